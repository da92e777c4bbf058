// The current user's registry hive (the only root the program uses).
#pragma once
#include "core.h"
#include <memory>
#include <optional>

namespace kit {

enum class TRegDataType { None, String, ExpandString, Integer, Binary, Other };

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// One open key; backends implement it.
class TRegKeyPeer {
public:
    virtual ~TRegKeyPeer() = default;
    virtual TRegDataType DataType(const std::string& name) = 0; // None when absent
    virtual std::optional<std::int32_t> ReadDword(const std::string& name) = 0;
    virtual std::optional<std::string> ReadSz(const std::string& name) = 0;
    virtual bool WriteDword(const std::string& name, std::int32_t value) = 0;
    virtual bool WriteSz(const std::string& name, const std::string& value) = 0;
    virtual bool DeleteValue(const std::string& name) = 0;
};
// Opens HKCU\path (leading backslash allowed); create makes missing keys, write asks for write access.
std::unique_ptr<TRegKeyPeer> OpenRegKey(const std::string& path, bool create, bool write); // backend

class TRegistry {
public:
    bool OpenKey(const std::string& path, bool canCreate);
    bool OpenKeyReadOnly(const std::string& path);
    bool KeyExists(const std::string& path);
    void CloseKey() { FKey.reset(); }
    bool ValueExists(const std::string& name);
    TRegDataType GetDataType(const std::string& name);
    // The readers raise ERegistryException when the value has another type.
    std::int32_t ReadInteger(const std::string& name);
    std::string ReadString(const std::string& name);
    // The writers report whether the system took the value.
    bool WriteInteger(const std::string& name, std::int32_t value);
    bool WriteString(const std::string& name, const std::string& value);
    bool DeleteValue(const std::string& name);

private:
    TRegKeyPeer& Key();
    std::unique_ptr<TRegKeyPeer> FKey;
};

} // namespace kit

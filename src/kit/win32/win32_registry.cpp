// The current user's registry hive.
#include "win32.h"
#include "../registry.h"
#include <vector>

namespace kit {

using namespace kit::win32;

namespace {

class Win32RegKey : public TRegKeyPeer {
public:
    explicit Win32RegKey(HKEY key) : FKey(key) {}
    TRegDataType DataType(const std::string& name) override {
        DWORD type = 0;
        if (RegQueryValueExW(FKey.get(), Widen(name).c_str(), nullptr, &type, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return TRegDataType::None;
        switch (type) {
        case REG_SZ: return TRegDataType::String;
        case REG_EXPAND_SZ: return TRegDataType::ExpandString;
        case REG_DWORD: return TRegDataType::Integer;
        case REG_BINARY: return TRegDataType::Binary;
        default: return TRegDataType::Other;
        }
    }
    std::optional<std::int32_t> ReadDword(const std::string& name) override {
        DWORD type = 0, value = 0, size = sizeof(value);
        if (RegQueryValueExW(FKey.get(), Widen(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                             &size) != ERROR_SUCCESS ||
            type != REG_DWORD || size != sizeof(value))
            return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    std::optional<std::string> ReadSz(const std::string& name) override {
        const std::wstring wname = Widen(name);
        DWORD type = 0, size = 0;
        if (RegQueryValueExW(FKey.get(), wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            return std::nullopt;
        std::vector<wchar_t> buf(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(FKey.get(), wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()),
                             &size) != ERROR_SUCCESS)
            return std::nullopt;
        return Narrow(std::wstring(buf.data()));
    }
    bool WriteDword(const std::string& name, std::int32_t value) override {
        DWORD v = static_cast<DWORD>(value);
        return RegSetValueExW(FKey.get(), Widen(name).c_str(), 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&v), sizeof(v)) == ERROR_SUCCESS;
    }
    bool WriteSz(const std::string& name, const std::string& value) override {
        const std::wstring w = Widen(value);
        return RegSetValueExW(FKey.get(), Widen(name).c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(w.c_str()),
                              static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    bool DeleteValue(const std::string& name) override {
        return RegDeleteValueW(FKey.get(), Widen(name).c_str()) == ERROR_SUCCESS;
    }

private:
    unique_hkey FKey;
};

} // namespace

std::unique_ptr<TRegKeyPeer> OpenRegKey(const std::string& path, bool create, bool write) {
    std::string p = path;
    while (!p.empty() && p.front() == '\\') p.erase(p.begin());
    const REGSAM access = write ? KEY_READ | KEY_WRITE : KEY_READ;
    HKEY key = nullptr;
    LONG rc = create ? RegCreateKeyExW(HKEY_CURRENT_USER, Widen(p).c_str(), 0, nullptr, 0, access, nullptr,
                                       &key, nullptr)
                     : RegOpenKeyExW(HKEY_CURRENT_USER, Widen(p).c_str(), 0, access, &key);
    if (rc != ERROR_SUCCESS) return nullptr;
    return std::make_unique<Win32RegKey>(key);
}

} // namespace kit

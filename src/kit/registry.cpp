#include "registry.h"

namespace kit {

bool TRegistry::OpenKey(const std::string& path, bool canCreate) {
    FKey = OpenRegKey(path, canCreate, true);
    return FKey != nullptr;
}

bool TRegistry::OpenKeyReadOnly(const std::string& path) {
    FKey = OpenRegKey(path, false, false);
    return FKey != nullptr;
}

bool TRegistry::KeyExists(const std::string& path) { return OpenRegKey(path, false, false) != nullptr; }

TRegKeyPeer& TRegistry::Key() {
    if (!FKey) throw ERegistryException("Kein Registrierungsschlüssel geöffnet");
    return *FKey;
}

bool TRegistry::ValueExists(const std::string& name) { return GetDataType(name) != TRegDataType::None; }

TRegDataType TRegistry::GetDataType(const std::string& name) { return Key().DataType(name); }

std::int32_t TRegistry::ReadInteger(const std::string& name) {
    auto v = Key().ReadDword(name);
    if (!v) throw ERegistryException("Ungültiger Datentyp für '" + name + "'");
    return *v;
}

std::string TRegistry::ReadString(const std::string& name) {
    if (GetDataType(name) == TRegDataType::None) return {};
    auto v = Key().ReadSz(name);
    if (!v) throw ERegistryException("Ungültiger Datentyp für '" + name + "'");
    return *v;
}

bool TRegistry::WriteInteger(const std::string& name, std::int32_t value) {
    return Key().WriteDword(name, value);
}

bool TRegistry::WriteString(const std::string& name, const std::string& value) {
    return Key().WriteSz(name, value);
}

bool TRegistry::DeleteValue(const std::string& name) { return Key().DeleteValue(name); }

} // namespace kit

// Files, special folders, code pages and the program's own version resource.
#include "win32.h"
#include "../system.h"
#include <shlobj.h>
#include <vector>

namespace kit {

using namespace kit::win32;

bool FileExists(const std::string& path) {
    DWORD a = GetFileAttributesW(Widen(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    unique_hfile f(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(f.get(), &size) || size.QuadPart > 0x7FFFFFFF) return std::nullopt;
    std::string data(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!data.empty() && !ReadFile(f.get(), data.data(), static_cast<DWORD>(data.size()), &read, nullptr))
        return std::nullopt;
    data.resize(read);
    return data;
}

bool WriteFileBytes(const std::string& path, const std::string& data) {
    unique_hfile f(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) return false;
    DWORD written = 0;
    return WriteFile(f.get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
           written == data.size();
}

std::string GetSpecialFolderPath(int csidl) {
    wchar_t buf[MAX_PATH + 1] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buf))) return {};
    return Narrow(buf);
}

std::string AnsiToUtf8(const std::string& bytes) {
    if (bytes.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), w.data(), n);
    return Narrow(w);
}

std::optional<std::string> ReadOwnVersionString(const std::string& queryPath) {
    return win32::ReadVersionString(ExeFileName(), queryPath);
}

} // namespace kit

namespace kit::win32 {

std::optional<std::string> ReadVersionString(const std::string& file, const std::string& queryPath) {
    const std::wstring exe = Widen(file);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
    if (size == 0) return std::nullopt;
    std::vector<BYTE> data(size);
    if (!GetFileVersionInfoW(exe.c_str(), 0, size, data.data())) return std::nullopt;
    LPVOID value = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(data.data(), Widen(queryPath).c_str(), &value, &len) || !value) return std::nullopt;
    const wchar_t* text = static_cast<const wchar_t*>(value);
    std::wstring s(text, len);
    while (!s.empty() && s.back() == L'\0') s.pop_back();
    return Narrow(s);
}

} // namespace kit::win32

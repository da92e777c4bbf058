// Files, special folders, code pages and the program's own version resource.
#include "win32.h"
#include "../system.h"
#include "../version_info.h"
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

std::optional<TFileStamp> FileStamp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &a) ||
        (a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return TFileStamp{static_cast<std::uint64_t>(a.nFileSizeHigh) << 32 | a.nFileSizeLow,
                      static_cast<std::uint64_t>(a.ftLastWriteTime.dwHighDateTime) << 32 |
                          a.ftLastWriteTime.dwLowDateTime};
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
    return win32::ModuleVersionString(win32::Instance(), queryPath);
}

} // namespace kit

namespace kit::win32 {

// Read from the resource itself: the system's version library is no library every process has
// loaded already (no KnownDLL), and the program's folder is no safe place to look for one.
std::optional<std::string> ModuleVersionString(HMODULE module, const std::string& queryPath) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (!found) return std::nullopt;
    const void* data = LockResource(LoadResource(module, found));
    const DWORD size = SizeofResource(module, found);
    if (!data || size == 0) return std::nullopt;
    return VersionInfoText(std::string_view(static_cast<const char*>(data), size), queryPath);
}

std::optional<std::string> ReadVersionString(const std::string& file, const std::string& queryPath) {
    HMODULE module = LoadLibraryExW(Widen(file).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return std::nullopt;
    auto value = ModuleVersionString(module, queryPath);
    FreeLibrary(module);
    return value;
}

} // namespace kit::win32

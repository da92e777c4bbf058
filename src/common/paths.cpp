#include "paths.h"
#include "../kit/system.h"
#include "ini_file.h"
#include "text.h"

namespace quindle {

std::string IniFileName;

namespace {
std::size_t LastDelimiter(const std::string& s, const char* delims) { return s.find_last_of(delims); }
} // namespace

std::string ExtractFilePath(const std::string& fileName) {
    std::size_t p = LastDelimiter(fileName, "\\/:");
    return p == std::string::npos ? std::string() : fileName.substr(0, p + 1);
}

std::string ExtractFileName(const std::string& fileName) {
    std::size_t p = LastDelimiter(fileName, "\\/:");
    return p == std::string::npos ? fileName : fileName.substr(p + 1);
}

std::string ChangeFileExt(const std::string& fileName, const std::string& ext) {
    std::size_t p = LastDelimiter(fileName, ".\\/:");
    if (p == std::string::npos || fileName[p] != '.') return fileName + ext;
    return fileName.substr(0, p) + ext;
}

std::string IncludeTrailingBackslash(const std::string& path) {
    if (!path.empty() && path.back() == '\\') return path;
    return path + "\\";
}

std::string GetSpecialFolder(int CSIDL) {
    std::string path = kit::GetSpecialFolderPath(CSIDL);
    if (path.size() > 260) path.resize(260);
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

std::string ResolveIniPath(const std::string& DefaultPath) {
    const std::string exeDir = ExtractFilePath(kit::ExeFileName());
    const std::string redirect = exeDir + "Pfad.ini";
    std::string folder;
    if (kit::FileExists(redirect)) {
        // Read as the system reads INI files: in the system code page (not UTF-8), or as Unicode
        // text from a UTF-16 file.
        const auto bytes = kit::ReadFileBytes(redirect).value_or(std::string());
        const TIniData data = TIniData::Parse(bytes);
        const TIniData::Line* line = data.FindKey("Pfad", "Ini");
        // An empty value is used as it stands (the root of the current drive); only a missing one falls back.
        folder = !line          ? ExtractFilePath(DefaultPath)
                 : data.Unicode ? std::string(line->Value)
                                : kit::AnsiToUtf8(std::string(line->Value));
        folder = IncludeTrailingBackslash(folder);
        if (!folder.empty() && folder[0] == '*') {
            folder = StringReplaceAll(folder, "*\\", "*");
            folder = StringReplaceAll(folder, "*", exeDir);
        }
    } else {
        folder = ExtractFilePath(DefaultPath);
    }
    return folder + ExtractFileName(DefaultPath);
}

std::string DefaultIniPath() {
    return GetSpecialFolder(kit::CSIDL_APPDATA_) + "\\Velmora\\Quindle\\" +
           ChangeFileExt(ExtractFileName(kit::ExeFileName()), ".ini");
}

} // namespace quindle

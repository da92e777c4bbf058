#include "velGlobals.h"
#include "../kit/system.h"
#include "velIniFiles.h"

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

std::string GetField(const std::string& Text, char Separator, int N) {
    if (N <= 0) return {};
    std::size_t start = 0;
    for (int i = 1; i < N; ++i) {
        std::size_t p = Text.find(Separator, start);
        if (p == std::string::npos) return {};
        start = p + 1;
    }
    std::size_t p = Text.find(Separator, start);
    return Text.substr(start, p == std::string::npos ? std::string::npos : p - start);
}

std::string GetSpecialFolder(int CSIDL) {
    std::string path = kit::GetSpecialFolderPath(CSIDL);
    if (path.size() > 260) path.resize(260);
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

std::string StringReplaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

std::string ResolveIniPath(const std::string& DefaultPath) {
    const std::string exeDir = ExtractFilePath(kit::ExeFileName());
    const std::string redirect = exeDir + "Pfad.ini";
    std::string folder;
    if (kit::FileExists(redirect)) {
        // Read as the system reads INI files, in the system code page (not UTF-8).
        const auto bytes = kit::ReadFileBytes(redirect).value_or(std::string());
        const TIniData data = TIniData::Parse(bytes);
        const TIniData::Line* line = data.FindKey("Pfad", "Ini");
        // An empty value is used as it stands (the root of the current drive); only a missing one falls back.
        folder = line ? kit::AnsiToUtf8(line->Value) : ExtractFilePath(DefaultPath);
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

std::string GetVersionString(const std::string& Key) {
    // Only the German table in code page 1252 is asked; no other language is tried.
    auto value = kit::ReadOwnVersionString("\\StringFileInfo\\040704E4\\" + Key);
    return value ? *value : "Undefiniert";
}

void BusyCursorOn() { kit::SetScreenCursor(kit::TCursor::HourGlass); }
void BusyCursorOff() { kit::SetScreenCursor(kit::TCursor::Default); }

} // namespace quindle

#include "velGlobals.h"
#include "../kit/system.h"
#include "../kit/utf.h"
#include "velIniFiles.h"
#include <algorithm>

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

std::string ShortText(const std::string& text, std::size_t maxChars) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
    e = std::min(e, text.find_first_of("\r\n", b));
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = b; i < e;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t len = std::min(kit::Utf8SequenceLength(c), e - i);
        // C0 controls, DEL, and the C1 controls U+0080 to U+009F (C2 80 to C2 9F).
        const bool control = c < 0x20 || c == 0x7F ||
                             (c == 0xC2 && len == 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (!control) {
            if (chars == maxChars) return out + "…";
            out.append(text, i, len);
            ++chars;
        }
        i += len;
    }
    return out;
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

std::string GetVersionString(const std::string& Key) {
    // Only the German table in code page 1252 is asked; no other language is tried.
    auto value = kit::ReadOwnVersionString("\\StringFileInfo\\040704E4\\" + Key);
    return value ? *value : "Undefiniert";
}

void BusyCursorOn() { kit::SetScreenCursor(kit::TCursor::HourGlass); }
void BusyCursorOff() { kit::SetScreenCursor(kit::TCursor::Default); }

} // namespace quindle

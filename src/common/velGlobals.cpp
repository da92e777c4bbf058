#include "velGlobals.h"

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

std::string GetField(std::string Text, char Separator, int N) {
    if (N <= 0) return {};
    for (int i = 1; i < N; ++i) {
        std::size_t p = Text.find(Separator);
        if (p == std::string::npos) return {};
        Text.erase(0, p + 1);
    }
    std::size_t p = Text.find(Separator);
    return p == std::string::npos ? Text : Text.substr(0, p);
}

} // namespace quindle

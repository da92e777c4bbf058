// Helpers shared by the whole program: file names, fields of a key=value line.
#pragma once
#include <string>

namespace quindle {

extern std::string IniFileName; // full path of an INI file in the data folder; only its folder is used

// Windows file-name parts ("\\", "/" and ":" end a folder).
std::string ExtractFilePath(const std::string& fileName); // with trailing backslash
std::string ExtractFileName(const std::string& fileName);
std::string ChangeFileExt(const std::string& fileName, const std::string& ext);
std::string IncludeTrailingBackslash(const std::string& path);

// The N-th field of Text, counted from 1; empty for N = 0 or too few separators.
std::string GetField(std::string Text, char Separator, int N);

} // namespace quindle

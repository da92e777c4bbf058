// File names and the data folder: where the event files live.
#pragma once
#include <string>

namespace quindle {

extern std::string IniFileName; // full path of an INI file in the data folder; only its folder is used

// Windows file-name parts ("\\", "/" and ":" end a folder).
std::string ExtractFilePath(const std::string& fileName); // with trailing backslash
std::string ExtractFileName(const std::string& fileName);
std::string ChangeFileExt(const std::string& fileName, const std::string& ext);
std::string IncludeTrailingBackslash(const std::string& path);

// Path of a shell special folder (CSIDL), without trailing backslash; empty if the shell has none.
std::string GetSpecialFolder(int CSIDL);
// The default INI path redirected by "Pfad.ini" beside the executable.
std::string ResolveIniPath(const std::string& DefaultPath);
// The data folder's INI path as start-up computes it.
std::string DefaultIniPath();

} // namespace quindle

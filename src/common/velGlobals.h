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
std::string GetField(const std::string& Text, char Separator, int N);

// Path of a shell special folder (CSIDL), without trailing backslash; empty if the shell has none.
std::string GetSpecialFolder(int CSIDL);
// The default INI path redirected by "Pfad.ini" beside the executable.
std::string ResolveIniPath(const std::string& DefaultPath);
// The data folder's INI path as start-up computes it.
std::string DefaultIniPath();
// A string of the program's German (040704E4) version table; "Undefiniert" if there is none.
std::string GetVersionString(const std::string& Key);
void BusyCursorOn();
void BusyCursorOff();

// A text from outside (a PAD file, say) made fit for a dialog: its first line only, without
// control characters, at most maxChars characters, "…" where it was cut.
std::string ShortText(const std::string& text, std::size_t maxChars);

// Replaces every occurrence of from by to.
std::string StringReplaceAll(std::string s, const std::string& from, const std::string& to);

} // namespace quindle

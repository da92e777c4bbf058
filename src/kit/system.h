// Small system services: named mutex, screen, cursor, files, process end.
#pragma once
#include "core.h"
#include <memory>
#include <optional>

namespace kit {

enum class TMutexResult { Created, AlreadyExists, Failed };
class TNamedMutexPeer {
public:
    virtual ~TNamedMutexPeer() = default;
};
// Creates an initially owned mutex in the session namespace; the peer holds the handle.
std::unique_ptr<TNamedMutexPeer> CreateNamedMutex(const std::string& name, TMutexResult& result); // backend

int ScreenWidth();  // backend: the full primary screen, not the work area
int ScreenHeight(); // backend

enum class TCursor { Default, HourGlass };
void SetScreenCursor(TCursor cursor); // backend
TCursor ScreenCursor();               // backend

// The hourglass for the life of the scope: the arrow comes back also when the work fails.
class TBusyCursor {
public:
    TBusyCursor() { SetScreenCursor(TCursor::HourGlass); }
    ~TBusyCursor() { SetScreenCursor(TCursor::Default); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

unsigned DoubleClickTime(); // backend, milliseconds
// The user's high-contrast mode: what the program paints itself then takes the system's colours.
bool HighContrast(); // backend

std::string ExeFileName();                  // backend: full path of the running executable
bool SetCurrentDir(const std::string& dir); // backend

// Files, by Windows path. ReadFileBytes gives nothing for a missing or unreadable file.
bool FileExists(const std::string& path);                              // backend
std::optional<std::string> ReadFileBytes(const std::string& path);     // backend
bool WriteFileBytes(const std::string& path, const std::string& data); // backend
// What tells one state of a file from another without reading it: its size and last write.
struct TFileStamp {
    std::uint64_t Size = 0, Written = 0;
    bool operator==(const TFileStamp&) const = default;
};
std::optional<TFileStamp> FileStamp(const std::string& path); // backend: nothing for a missing file
// A shell special folder by CSIDL, without trailing backslash; empty if the shell has none.
std::string GetSpecialFolderPath(int csidl); // backend
constexpr int CSIDL_APPDATA_ = 26;
// Bytes in the system's ANSI code page, as UTF-8.
std::string AnsiToUtf8(const std::string& bytes); // backend
// A string of the running program's own version resource, e.g. "\\StringFileInfo\\040704E4\\ProductVersion".
std::optional<std::string> ReadOwnVersionString(const std::string& queryPath); // backend
} // namespace kit

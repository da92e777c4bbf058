// Test control of the headless backend: a virtual clock, an in-memory notification area, registry,
// dialogs and screen. Everything here is process-wide; Reset() brings it back to a fresh machine.
#pragma once
#include "../core.h"
#include "../form.h"
#include "../menu.h"
#include "../registry.h"
#include "../system.h"
#include "../tray.h"
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kit::headless {

void Reset();

// Virtual time: the date the program sees, and timers that fire only when time is advanced.
void SetToday(std::chrono::year_month_day date);
void Advance(std::uint64_t ms); // fires every due timer in order, moving the clock along
std::uint64_t NowMs();          // milliseconds since the virtual start
std::size_t ActiveTimerCount();

// What the notification area shows for the one icon of the program.
struct TrayState {
    bool Present = false;
    std::string Text;
    TColor Color = clNone;
    std::string Hint; // as the shell shows it, cut at 127 characters
    int Adds = 0;     // how often the icon was added
    std::string TextAtFirstAdd;
    int Removes = 0;
    int Updates = 0;
};
const TrayState& Tray();
TTrayIcon* TrayIcon(); // the live tray icon model, if one exists
int TrayIconCount();   // icons in the notification area, from all tray icon objects

// Registry: HKCU only. Values keep their type so that tests can store a wrong one.
struct RegValue {
    TRegDataType Type = TRegDataType::None;
    std::int32_t Dword = 0;
    std::string Sz;
    bool operator==(const RegValue&) const = default;
};
void RegSet(const std::string& key, const std::string& name, RegValue value);
void RegCreateKey(const std::string& key);
std::optional<RegValue> RegGet(const std::string& key, const std::string& name);
bool RegKeyExists(const std::string& key);
std::vector<std::string> RegValueNamesInWriteOrder(const std::string& key);
void RegFailWrites(const std::string& name); // writes of this value name fail

// A mutex name held by another process.
void HoldMutexElsewhere(const std::string& name);

// Dialogs: every shown dialog is recorded; answers are taken from a queue (default: the default button).
struct ShownDialog {
    std::string Text, Caption;
    std::string Heading; // task dialogs only
    TMsgDlgType Type;
    unsigned Buttons;
};
const std::vector<ShownDialog>& Dialogs();
void QueueDialogAnswer(int answer);

// Popup menu: the test picks the item (by caption) to choose when the menu opens; "" chooses none.
void ChooseMenuItem(const std::string& caption);
const std::vector<std::string>& LastMenuCaptions();

// Files by Windows path (case-insensitive), the roaming profile folder and the version resource.
void SetFile(const std::string& path, const std::string& bytes);
void RemoveFile(const std::string& path);
std::optional<std::string> File(const std::string& path);
void SetSpecialFolder(const std::string& path); // "" = the shell has none
void SetVersionString(const std::string& queryPath, const std::string& value);

// URLs for the XML loader: a body, or nothing for a download that fails. Unknown URLs fail too.
void SetUrl(const std::string& url, std::optional<std::string> body);
const std::vector<std::string>& ShellOpened(); // targets handed to the shell

void SetScreenSize(int w, int h);
void SetExeFileName(const std::string& path);
const std::string& CurrentDir();
int ExitCode(); // -1 while the process has not ended
bool MessageLoopQuit();

// The system's end of the session: asks every form, then ends the process like Windows does.
bool QueryEndSession();
void EndSession(); // raises EProcessExit after the orderly end

// Visible forms and their state.
struct FormState {
    bool Visible = false;
    TRect Bounds;
    bool Centred = false;
    std::string Caption;
    int ClientWidth = 0;
    TWindowState State = TWindowState::Normal;
    bool Foreground = false;
    unsigned ClassStyle = 0, Style = 0;
};
std::vector<FormState*> Forms();
FormState* FormOf(TForm& form);

} // namespace kit::headless

// Test control of the headless backend: a virtual clock, an in-memory notification area, registry,
// dialogs and screen. Everything here is process-wide; Reset() brings it back to a fresh machine.
#pragma once
#include "../core.h"
#include "../dialogs.h"
#include "../canvas.h"
#include "../clock.h"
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
std::uint64_t NowMs();          // milliseconds since the virtual start (a local midnight)
// The system reports what may have changed the date (the clock set, waking up, unlocking).
void ClockEvent(TClockEvent event);
std::size_t ActiveTimerCount();
// How many timer ticks have fired since Reset: what woke the program (nothing else does here).
std::uint64_t TimerTicks();

// What the notification area shows for the one icon of the program.
struct TrayState {
    bool Present = false;
    std::string Text;
    TColor Color = clNone;
    std::string Hint; // as the shell shows it, cut at 127 characters
    int Adds = 0;     // how often the icon was added
    int Refused = 0;  // adds the shell refused
    std::string TextAtFirstAdd;
    int Removes = 0;
    int Updates = 0;
};
const TrayState& Tray();
TTrayIcon* TrayIcon(); // the live tray icon model, if one exists
int TrayIconCount();   // icons in the notification area, from all tray icon objects
// The shell refuses the next count adds (it does while it is busy at logon).
void RefuseTrayAdds(int count);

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
// Runs while a dialog is shown, as a user acting meanwhile would (the tray icon keeps working
// under a dialog); its answer, unless negative, is the button chosen.
void SetDialogHandler(std::function<int(const ShownDialog&)> handler);

// Popup menu: the test picks the item (by caption) to choose when the menu opens; "" chooses none.
void ChooseMenuItem(const std::string& caption);
const std::vector<std::string>& LastMenuCaptions();
// The items of the menu opened last, in order, submenu items after their parent one level deeper.
struct MenuEntry {
    std::string Caption;
    int Depth = 0;
    bool Enabled = true;
    int Image = -1;
    std::string ShortCut;
    bool operator==(const MenuEntry&) const = default;
};
const std::vector<MenuEntry>& LastMenu();
// Where the menu opened last (screen pixels), and the window it belonged to (nullptr: the tray's).
TPoint LastMenuPosition();
void* LastMenuOwner();

// Files by Windows path (case-insensitive), the roaming profile folder and the version resource.
void SetFile(const std::string& path, const std::string& bytes);
void RemoveFile(const std::string& path);
std::optional<std::string> File(const std::string& path);
int FileReads(); // how many times the program has read a file (ReadFileBytes), since the start
void SetSpecialFolder(const std::string& path); // "" = the shell has none
void SetVersionString(const std::string& queryPath, const std::string& value);

// URLs for the XML loader: a body, or nothing for a download that fails. Unknown URLs fail too.
void SetUrl(const std::string& url, std::optional<std::string> body);
const std::vector<std::string>& ShellOpened(); // targets handed to the shell

void SetScreenSize(int w, int h);
// The system's high-contrast mode (off until set).
void SetHighContrast(bool on);
void SetExeFileName(const std::string& path);
const std::string& CurrentDir();
int ExitCode(); // -1 while the process has not ended
bool MessageLoopQuit();

// The system's end of the session: asks every form, then ends the process like Windows does.
bool QueryEndSession();
void EndSession(); // raises EProcessExit after the orderly end
// Another program (the setup) asks the running copy to end.
void RequestClose();

// Forms and their state. Sizes are device pixels at the form's DPI.
struct FormState {
    bool Visible = false;
    TRect Bounds; // outer, in the normal state
    bool Centred = false;
    std::string Caption;
    int ClientWidth = 0, ClientHeight = 0;
    TWindowState State = TWindowState::Normal;
    bool Foreground = false;
    bool Enabled = true;
    bool Modal = false;
    bool TopMost = false;
    unsigned ClassStyle = 0, Style = 0, BorderIcons = 0;
    int MinWidth = 0, MinHeight = 0;
    int Dpi = 96;
};
std::vector<FormState*> Forms();
FormState* FormOf(TForm& form);
// The frame of a form at 96 DPI: borders (a dialog's fixed frame, a sizeable frame) and title bar.
constexpr int kDialogBorder = 3, kSizeableBorder = 4, kCaptionHeight = 23;

// Forms made from now on get this DPI (96 by default).
void SetDpi(int dpi);
// The work area of the primary monitor (default: the screen less a 40-pixel taskbar at the bottom).
void SetWorkArea(const TRect& r);
// The user drags the form's frame: its client area becomes width x height device pixels
// (kept at least at the form's minimum size).
void ResizeClient(TForm& form, int width, int height);
// Runs while a form is shown modally, as the user would act on it; a form still modal after it
// returns is closed like its close box. Without a handler a modal form closes at once.
void SetModalHandler(std::function<void(TForm&)> handler);

// The clipboard's text; a busy clipboard (another program holds it) refuses to open.
const std::string& Clipboard();
void SetClipboardBusy(bool busy);

// A key pressed in a form, as the system's dialog manager hands it on: the form's shortcuts, then
// the focused control; a key neither used is the dialog's: Esc closes the form, F1 opens the
// help of the focused control, the context-menu key and Shift+F10 open its popup menu.
void PressKey(TForm& form, int key, TShiftState shift = {});
// A click with the right button: down, up, and the context menu it asks for.
void RightClick(TControl& control, int x, int y);

// Controls: how often each was asked to paint again.
int RepaintCount(const TControl& control);
// What the controls told a screen reader since the last call, in order.
struct AccEvent {
    const TControl* Control;
    TAccEvent Event;
    int Child;
    bool operator==(const AccEvent&) const = default;
};
std::vector<AccEvent> TakeAccEvents();
// Help pages opened, as "file::/page".
const std::vector<std::string>& HelpShown();

// One recorded drawing call of a painted control.
struct CanvasOp {
    enum Kind { Fill, Gradient, Frame, Edge, Focus, Ellipse, Polygon, Line, Write, Picture, Background };
    Kind What;
    TRect Rect; // 96-DPI pixels; for a line: from (Left, Top) to (Right(), Bottom())
    TColor Color = clNone,
           Color2 = clNone; // fill, pen or text colour; gradient's right / edge's bottom-right
    std::string Text;
    TFont Font;
};
// Paints the control onto a canvas that records its calls, and returns them in order.
std::vector<CanvasOp> PaintOps(TControl& control, int dpi = 96);

} // namespace kit::headless

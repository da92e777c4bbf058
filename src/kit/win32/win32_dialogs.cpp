// Message boxes and task dialogs, captioned through the one portable caption rule, and kept
// inside the work area of their monitor.
#include "win32.h"
#include "../application.h"
#include "../dialogs.h"
#include "../placement.h"
#include "../scope.h"
#include <commctrl.h>

namespace kit::win32 {

TDialogHook& DialogHook() {
    static TDialogHook hook;
    return hook;
}
void SetDialogHook(TDialogHook hook) { DialogHook() = std::move(hook); }

std::wstring DialogText(const std::string& s) {
    std::wstring w;
    for (wchar_t c : Widen(s)) {
        w += c;
        if (c == L'\r') w += L'\n';
    }
    return w;
}

// Moves a window into the work area of its monitor, shrinking it first where it is larger.
void KeepInWorkArea(HWND hwnd) {
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi)) return;
    const RECT& wa = mi.rcWork;
    RECT r{};
    GetWindowRect(hwnd, &r);
    const TRect was{r.left, r.top, r.right - r.left, r.bottom - r.top};
    const TRect kept = KeepInArea(was, {wa.left, wa.top, wa.right - wa.left, wa.bottom - wa.top});
    if (kept != was)
        SetWindowPos(hwnd, nullptr, kept.Left, kept.Top, kept.Width, kept.Height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace kit::win32

namespace kit {

using namespace kit::win32;

namespace {

UINT IconFlag(TMsgDlgType t) {
    switch (t) {
    case TMsgDlgType::Warning: return MB_ICONWARNING;
    case TMsgDlgType::Error: return MB_ICONERROR;
    case TMsgDlgType::Information: return MB_ICONINFORMATION;
    case TMsgDlgType::Confirmation: return MB_ICONQUESTION;
    default: return 0;
    }
}

UINT ButtonFlags(unsigned buttons) {
    if ((buttons & mbYes) && (buttons & mbNo)) return (buttons & mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
    if ((buttons & mbOK) && (buttons & mbCancel)) return MB_OKCANCEL;
    return MB_OK;
}

HWND DialogOwner() { return GetActiveWindow(); }

// A message box places itself; a CBT hook sees its window before it shows and keeps it on screen.
thread_local HHOOK tBoxHook = nullptr;
LRESULT CALLBACK BoxHook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE) {
        wchar_t cls[16] = {};
        GetClassNameW(reinterpret_cast<HWND>(wp), cls, 16);
        if (lstrcmpW(cls, L"#32770") == 0) KeepInWorkArea(reinterpret_cast<HWND>(wp));
    }
    return CallNextHookEx(tBoxHook, code, wp, lp);
}

int ShowBox(const std::string& text, const std::string& caption, UINT flags) {
    unique_hhook hook(SetWindowsHookExW(WH_CBT, BoxHook, nullptr, GetCurrentThreadId()));
    const auto nest = ScopeExit([outer = std::exchange(tBoxHook, hook.get())] { tBoxHook = outer; });
    return MessageBoxW(DialogOwner(), DialogText(text).c_str(), Widen(caption).c_str(), flags);
}

HRESULT CALLBACK TaskDialogCallback(HWND hwnd, UINT msg, WPARAM, LPARAM, LONG_PTR) {
    if (msg == TDN_CREATED) KeepInWorkArea(hwnd);
    return S_OK;
}

} // namespace

int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons, int defaultButton) {
    const std::string caption = DialogCaption(type);
    if (DialogHook()) return DialogHook()("", text, caption);
    UINT def = 0;
    if (defaultButton == mrNo || (defaultButton == mrCancel && (buttons & mbOK))) def = MB_DEFBUTTON2;
    return ShowBox(text, caption, IconFlag(type) | ButtonFlags(buttons) | def | MB_SETFOREGROUND);
}

int MessageBoxPlain(const std::string& text, const std::string& caption, TMsgDlgType icon, unsigned buttons) {
    if (DialogHook()) return DialogHook()("", text, caption);
    return ShowBox(text, caption, IconFlag(icon) | ButtonFlags(buttons) | MB_SETFOREGROUND);
}

int TaskMessageDlg(const std::string& heading, const std::string& text, TMsgDlgType type, unsigned buttons,
                   int defaultButton) {
    const std::string caption = DialogCaption(type);
    if (DialogHook()) return DialogHook()(heading, text, caption);
    using Fn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
    static const Fn taskDialog =
        LibraryFunction<Fn>(LoadSystemLibrary(L"comctl32.dll"), "TaskDialogIndirect");
    const std::wstring wcaption = Widen(caption), wheading = Widen(heading), wtext = DialogText(text);
    if (taskDialog) {
        TASKDIALOGCONFIG tdc{};
        tdc.cbSize = sizeof(tdc);
        tdc.hwndParent = DialogOwner();
        tdc.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
        tdc.pszWindowTitle = wcaption.c_str();
        tdc.pszMainInstruction = wheading.c_str();
        tdc.pszContent = wtext.c_str();
        tdc.dwCommonButtons =
            ((buttons & mbYes) ? TDCBF_YES_BUTTON : 0) | ((buttons & mbNo) ? TDCBF_NO_BUTTON : 0) |
            ((buttons & mbOK) ? TDCBF_OK_BUTTON : 0) | ((buttons & mbCancel) ? TDCBF_CANCEL_BUTTON : 0);
        tdc.nDefaultButton = defaultButton;
        tdc.pfCallback = TaskDialogCallback;
        if (type == TMsgDlgType::Information) tdc.pszMainIcon = TD_INFORMATION_ICON;
        else if (type == TMsgDlgType::Warning) tdc.pszMainIcon = TD_WARNING_ICON;
        else if (type == TMsgDlgType::Error) tdc.pszMainIcon = TD_ERROR_ICON;
        int pressed = 0;
        if (SUCCEEDED(taskDialog(&tdc, &pressed, nullptr, nullptr))) return pressed;
    }
    // The classic box: same caption, text and buttons, no heading.
    return MessageDlg(text, type, buttons, defaultButton);
}

} // namespace kit

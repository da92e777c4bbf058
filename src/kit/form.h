// Forms: top-level windows with a model of their state and a native peer. A form holds controls;
// their native windows are made when the form is first shown, not before: the program idles in
// the tray most of its life.
#pragma once
#include "control.h"
#include <functional>
#include <memory>

namespace kit {

struct TCreateParams {
    unsigned ClassStyle = 0;
    unsigned Style = 0;
    unsigned ExStyle = 0;
};
// Window style flags as the system defines them.
constexpr unsigned CS_VREDRAW_ = 0x0001, CS_HREDRAW_ = 0x0002;
constexpr unsigned WS_CLIPCHILDREN_ = 0x02000000;

enum class TWindowState : std::uint8_t { Normal = 0, Minimized = 1, Maximized = 2 };
enum class TCloseAction { None, Hide, Free, Minimize };
enum class TBorderStyle { Sizeable, Dialog };
enum class TFormStyle { Normal, StayOnTop };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

class TForm;

class TFormPeer : public TControlPeer {
public:
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() = 0;
    virtual TRect Bounds() = 0;                 // outer bounds, device pixels
    virtual TRect NormalBounds() = 0;           // outer bounds in the normal state, device pixels
    virtual void SetBounds(const TRect& r) = 0; // outer bounds in the normal state, device pixels
    virtual TPoint ClientSize() = 0;            // device pixels
    virtual void CenterOnScreen() = 0;
    virtual void BringToFront() = 0;
    virtual TWindowState WindowState() = 0;
    virtual void SetWindowState(TWindowState s) = 0; // also before the window is first shown
    virtual int Dpi() = 0;
    virtual TPoint ClientToScreen(TPoint p) = 0; // 96-DPI client pixels to device screen pixels
    // Runs until the form's modal state ends (or the application ends).
    virtual void RunModal() = 0;
    // The modal state ended: the loop of RunModal must notice, also when nothing else arrives.
    virtual void ModalEnded() {}
};
std::unique_ptr<TFormPeer> NewFormPeer(TForm& form, const TCreateParams& params); // backend

// The work area of the primary monitor (the screen without the taskbar), device pixels.
TRect WorkArea(); // backend

class TForm : public TWinControl {
public:
    TForm();
    ~TForm() override;

    // Layout in 96-DPI pixels; the backend scales it for the window's monitor. The window's outer
    // height is DesignHeight, unless DesignClientHeight gives the client area's height instead.
    int DesignClientWidth = 300;
    int DesignHeight = 400;
    int DesignClientHeight = 0;
    int MinWidth = 0, MinHeight = 0; // outer size, 96-DPI pixels
    TBorderStyle BorderStyle = TBorderStyle::Sizeable;
    unsigned BorderIcons = biSystemMenu | biMinimize | biMaximize;
    TFormStyle FormStyle = TFormStyle::Normal;
    bool CenterOnShow = false;

    void Show();
    void Hide();
    bool Visible();
    // Shows the form and waits until it closes; returns how it closed (mrCancel by its close box).
    int ShowModal();
    bool Modal() const { return FModal; }
    int ModalResult() const { return FModalResult; }
    void Close(); // asks CloseQuery, then runs OnClose
    void BringToFront();
    TWindowState WindowState();
    void SetWindowState(TWindowState s);
    TRect Bounds();
    TRect NormalBounds();
    void SetBounds(const TRect& r);
    int Dpi() const override; // 96 until the window exists
    TPoint ClientToScreen(TPoint p);
    TPoint ScreenPoint(int x, int y) override { return ClientToScreen({x, y}); }
    TForm* AsForm() override { return this; }
    // The native window, for the shell's owner window and the like.
    void* NativeHandle();

    std::function<void(TObject*, bool&)> OnCloseQuery;
    std::function<void(TObject*, TCloseAction&)> OnClose;
    TNotifyEvent OnShow;

    // Called by the peer.
    virtual void Activate();
    virtual void DoShow();
    virtual bool QueryEndSession() { return true; }
    // The client area changed size (96-DPI pixels): children with Align set follow it.
    void ClientResized(int width, int height);
    // A key the form looks at before the focused control does; true when used.
    virtual bool ShortCut(int key, TShiftState shift);
    // F1: the help topic of the focused control or of its nearest parent that has one.
    void ShowHelpFor(TControl* focused);
    void HandleNeeded() { FormPeer(); }
    bool HoldsChildWindows() const override { return true; }
    void CreateHandle() override;

protected:
    virtual void CreateParams(TCreateParams& params);
    std::unique_ptr<TControlPeer> MakePeer() override;

public:
    // The native form, made on first use.
    TFormPeer& FormPeer();

private:
    bool FChildrenMade = false;
    bool FModal = false;
    int FModalResult = 0;
};

// Shows the main form when the start-up asked for it, then runs the message loop until Terminate.
void RunApplication();
// Windows ends the session: the main form goes first (and with it the tray icon), then the
// process ends in order.
void EndSession();

} // namespace kit

// Forms: top-level windows with a model of their state and a native peer.
#pragma once
#include "core.h"
#include <memory>

namespace kit {

struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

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

class TForm;

class TFormPeer {
public:
    virtual ~TFormPeer() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() = 0;
    virtual TRect Bounds() = 0;                  // outer bounds, device pixels
    virtual void SetBounds(const TRect& r) = 0;  // outer bounds, device pixels
    virtual void CenterOnScreen() = 0;
    virtual void BringToFront() = 0;
    virtual TWindowState WindowState() = 0;
    virtual void SetWindowState(TWindowState s) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
};
std::unique_ptr<TFormPeer> NewFormPeer(TForm& form, const TCreateParams& params); // backend

class TForm : public TObject {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Layout in 96-DPI pixels; the backend scales it for the window's monitor.
    std::string Caption;
    int DesignClientWidth = 300;
    int DesignHeight = 400;
    TBorderStyle BorderStyle = TBorderStyle::Sizeable;
    bool CenterOnShow = false;

    void Show();
    void Hide();
    bool Visible();
    void Close(); // asks CloseQuery, then runs OnClose
    void BringToFront();
    TWindowState WindowState();
    void SetWindowState(TWindowState s);
    void SetCaption(const std::string& caption);
    TRect Bounds();
    void SetBounds(const TRect& r);

    std::function<void(TObject*, bool&)> OnCloseQuery;
    std::function<void(TObject*, TCloseAction&)> OnClose;
    TNotifyEvent OnShow;

    // Called by the peer, through the application's exception boundary.
    virtual void Activate();
    virtual void DoShow();
    virtual bool QueryEndSession() { return true; }
    bool HandleAllocated() const { return FPeer != nullptr; }
    void HandleNeeded() { Peer(); }

protected:
    virtual void CreateParams(TCreateParams& params);
    TFormPeer& Peer();

private:
    std::unique_ptr<TFormPeer> FPeer;
};

} // namespace kit

// Controls: a tree of models with native peers, the way forms have them. The model is the truth;
// its setters tell the peer, and the peer reports the user's actions back through the model's
// event methods. Geometry is in 96-DPI pixels relative to the parent's client area; the backend
// scales it for the window's monitor.
#pragma once
#include "accessible.h"
#include "core.h"
#include <memory>
#include <string>
#include <vector>

namespace kit {

class TWinControl;
class TForm;
class TCanvas;
class TPopupMenu;

enum class TCursorShape { Default, HandPoint };
enum class TAlign { None, Client };
enum class TMouseButton { Left, Right, Middle };
struct TShiftState {
    bool Shift = false, Ctrl = false, Alt = false;
};

// Virtual key codes as the system numbers them, the same on every backend.
namespace vk {
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22,
              End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E,
              Apps = 0x5D, F1 = 0x70, F10 = 0x79;
constexpr int C = 'C';
} // namespace vk

// A hint: its text, and the part of the control (96-DPI pixels) it belongs to; the hint is shown
// beside that part and goes when the mouse leaves it.
struct THintInfo {
    std::string Text;
    TRect Rect;
};

class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    virtual void Changed() = 0;    // bounds, caption, font, visibility, state: take them from the model
    virtual void Invalidate() = 0; // paint again
    virtual void SetFocus() = 0;
    virtual bool Focused() = 0;
    virtual void* Handle() { return nullptr; } // the native window, where there is one
    // Tells a screen reader what changed in the control or one of its parts.
    virtual void AccNotify(TAccEvent, int) {}
};

class TControl : public TObject {
public:
    explicit TControl(TWinControl* parent);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TWinControl* Parent() const { return FParent; }
    TForm* Form() const; // the form the control sits on, if any

    std::string Name;
    int HelpContext = 0;
    int TabOrder = 0;
    bool TabStop = false;
    TCursorShape Cursor = TCursorShape::Default;
    TAlign Align = TAlign::None; // Client: fills the form's client area
    TPopupMenu* PopupMenu = nullptr;
    TNotifyEvent OnClick;

    const TRect& BoundsRect() const { return FBounds; }
    void SetBoundsRect(const TRect& r);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    // The control's own font, or its parent's while ParentFont is set.
    const TFont& Font() const;
    void SetFont(const TFont& font);
    void SetFontColor(TColor color);
    bool ParentFont() const { return FParentFont; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // Visible and enabled here and in every parent: the user can reach it.
    bool Showing() const;

    // The control's look changed: paint it again.
    virtual void Invalidate();
    void SetFocus();
    bool Focused() const;
    void Click();

    bool HandleAllocated() const { return FPeer != nullptr; }
    TControlPeer* Peer() const { return FPeer.get(); }
    // Makes the native peer, and those of the children.
    virtual void CreateHandle();
    virtual void DestroyHandle();
    // The scale of the form's monitor (96 at 100 %).
    virtual int Dpi() const;
    // A point of the control (96-DPI pixels) on the screen (device pixels), through its form.
    virtual TPoint ScreenPoint(int x, int y);
    virtual TForm* AsForm() { return nullptr; }

    // Events from a painted peer: coordinates in 96-DPI pixels, relative to the control.
    virtual void Paint(TCanvas&) {}
    virtual void MouseDown(TMouseButton, TShiftState, int, int) {}
    virtual void MouseMove(TShiftState, int, int) {}
    virtual void MouseUp(TMouseButton, TShiftState, int, int) {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // The mouse was taken away while a button was down (a box opened, another window came up):
    // no release will come.
    virtual void MouseCaptureLost() {}
    // A key pressed while the control has the focus; true when the control used it.
    virtual bool KeyDown(int, TShiftState) { return false; }
    virtual void Resized() {}
    virtual void FocusChanged(bool) {}
    // The hint at a point: its text and the part of the control it belongs to.
    virtual bool HintAt(int, int, THintInfo&) { return false; }
    // Only the part of the control whose hint is at a point: asked at every mouse move, while the
    // text is asked for when the hint shows.
    virtual bool HintRectAt(int x, int y, TRect& rect) {
        THintInfo hint;
        if (!HintAt(x, y, hint)) return false;
        rect = hint.Rect;
        return true;
    }
    // A key the form offers every control before the focused one sees it (Ctrl+Tab, say).
    virtual bool FormShortCut(int, TShiftState) { return false; }
    // The context menu was asked for at (x, y), or by the keyboard (fromKeyboard, at the focus).
    virtual void ContextPopup(int x, int y, bool fromKeyboard);
    // Where the keyboard's context menu opens, in 96-DPI pixels relative to the control.
    virtual TPoint KeyboardPopupPoint() const { return {FBounds.Width / 2, FBounds.Height / 2}; }
    // A key the dialog keys would otherwise take (Tab, Return) that the control wants for itself.
    virtual bool WantsKey(int) const { return false; }

    // For a screen reader, what a control the program draws is: its role, its name (the caption
    // without its "&" while empty), its value (a link's target, say) and its default action.
    TAccRole AccRole = TAccRole::Client;
    std::string AccName, AccValue, AccDefaultAction;
    // The control's parts for a screen reader; the plain control answers as one object from the
    // fields above, its default action a click.
    virtual TAccessibleParts* Accessible();
    // Tells a screen reader what changed (while the control has its window).
    void AccNotify(TAccEvent event, int child);

protected:
    virtual std::unique_ptr<TControlPeer> MakePeer() = 0;
    void Changed();
    // Called when the font in force changes (the own one, or the parent's while ParentFont is set).
    virtual void FontChanged();
    virtual void CaptionChanged() {}

public:
    // The window moved to a monitor with another scale: what depends on it is worked out again.
    virtual void Rescaled() {}

protected:
private:
    friend class TWinControl;
    TWinControl* FParent;
    TRect FBounds;
    std::string FCaption;
    TFont FFont;
    bool FParentFont = true;
    bool FVisible = true;
    bool FEnabled = true;
    std::unique_ptr<TControlPeer> FPeer;
    std::unique_ptr<TAccessibleParts> FAccessible;
};

// A control that holds others.
class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;
    // In the order they were made, which is also the order the keyboard's Tab visits them in.
    const std::vector<TControl*>& Controls() const { return FControls; }
    void CreateHandle() override;
    void DestroyHandle() override;
    // True where the backend gives the control a native window of its own that holds its children
    // (a page, a form); a group box only frames its children, which live in the parent's window.
    virtual bool HoldsChildWindows() const { return false; }
    // The nearest parent (or this) whose window holds this control's window, and where the
    // control's origin lies in it.
    static TWinControl* NativeParent(const TControl& control, int& dx, int& dy);

protected:
    void FontChanged() override;

private:
    friend class TControl;
    std::vector<TControl*> FControls;
};

// A control drawn by the program on the canvas, with mouse, key, focus and hint events.
class TCustomControl : public TControl {
public:
    using TControl::TControl;

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;
};
std::unique_ptr<TControlPeer> NewPaintedPeer(TControl& control); // backend

// A text label drawn by the system.
class TLabel : public TControl {
public:
    using TControl::TControl;
    enum class TAlignment { Left, Center };
    TAlignment Alignment = TAlignment::Left;
    bool AutoSize = true;  // the label's size follows its text
    TColor Color = clNone; // its background; none: the parent's shows through
    void Repaint() { Invalidate(); }
    void CreateHandle() override;
    void Rescaled() override;

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;
    void FontChanged() override;
    void CaptionChanged() override;

private:
    // With AutoSize, the label's size becomes its text's at the form's scale.
    void Fit();
};
std::unique_ptr<TControlPeer> NewLabelPeer(TLabel& label); // backend

} // namespace kit

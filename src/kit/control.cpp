#include "control.h"
#include "canvas.h"
#include "menu.h"
#include <algorithm>

namespace kit {

namespace {

// A control as one object, from its fields: a link label, a picture, a painted button.
class TControlAccessible : public TAccessibleParts {
public:
    explicit TControlAccessible(TControl& control) : FControl(control) {}
    int AccChildCount() const override { return 0; }
    TAccItem AccItem(int) const override {
        TAccItem item;
        item.Role = FControl.AccRole;
        item.Name = FControl.AccName.empty() ? CaptionText(FControl.Caption()) : FControl.AccName;
        item.Value = FControl.AccValue;
        item.DefaultAction = FControl.AccDefaultAction;
        if (!FControl.Enabled()) item.State |= accstate::Unavailable;
        if (FControl.TabStop) item.State |= accstate::Focusable;
        if (FControl.Focused()) item.State |= accstate::Focused;
        if (FControl.AccRole == TAccRole::Link) item.State |= accstate::Linked;
        item.Rect = {0, 0, FControl.BoundsRect().Width, FControl.BoundsRect().Height};
        return item;
    }
    int AccHitTest(int, int) const override { return 0; }
    int AccFocus() const override { return FControl.Focused() ? 0 : -1; }
    std::vector<int> AccSelection() const override { return {}; }
    int AccNavigate(int, TAccNav) const override { return -1; }
    bool AccDoDefaultAction(int child) override {
        if (child != 0 || FControl.AccDefaultAction.empty() || !FControl.Enabled()) return false;
        FControl.Click();
        return true;
    }
    bool AccSelect(int child, unsigned flags) override {
        if (child != 0 || !(flags & accselect::TakeFocus) || !FControl.TabStop) return false;
        FControl.SetFocus();
        return true;
    }

private:
    TControl& FControl;
};

} // namespace

TControl::TControl(TWinControl* parent) : FParent(parent) {
    if (FParent) FParent->FControls.push_back(this);
}

TControl::~TControl() {
    FPeer.reset();
    if (FParent) {
        auto& list = FParent->FControls;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

TForm* TControl::Form() const {
    for (TControl* c = const_cast<TControl*>(this); c; c = c->FParent)
        if (TForm* form = c->AsForm()) return form;
    return nullptr;
}

void TControl::Changed() {
    if (FPeer) FPeer->Changed();
}

void TControl::SetBoundsRect(const TRect& r) {
    if (r == FBounds) return;
    const bool resized = r.Width != FBounds.Width || r.Height != FBounds.Height;
    FBounds = r;
    Changed();
    if (resized) Resized();
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    CaptionChanged();
    Changed();
}

const TFont& TControl::Font() const {
    if (FParentFont && FParent) return FParent->Font();
    return FFont;
}

void TControl::SetFont(const TFont& font) {
    FParentFont = false;
    FFont = font;
    FontChanged();
}

void TControl::SetFontColor(TColor color) {
    if (FParentFont) FFont = Font();
    FParentFont = false;
    if (FFont.Color == color) return;
    FFont.Color = color;
    FontChanged();
}

void TControl::FontChanged() {
    Changed();
    Invalidate();
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    Changed();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    Changed();
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible || !c->FEnabled) return false;
    return true;
}

void TControl::Invalidate() {
    if (FPeer) FPeer->Invalidate();
}

void TControl::SetFocus() {
    if (FPeer) FPeer->SetFocus();
}

bool TControl::Focused() const { return FPeer && FPeer->Focused(); }

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::CreateHandle() {
    if (!FPeer) FPeer = MakePeer();
}

void TControl::DestroyHandle() { FPeer.reset(); }

int TControl::Dpi() const { return FParent ? FParent->Dpi() : 96; }

TPoint TControl::ScreenPoint(int x, int y) {
    if (!FParent) return {x, y};
    return FParent->ScreenPoint(x + FBounds.Left, y + FBounds.Top);
}

// The nearest control (or form) with a popup menu opens it at the mouse, or at the focus.
void TControl::ContextPopup(int x, int y, bool fromKeyboard) {
    if (fromKeyboard) {
        const TPoint p = KeyboardPopupPoint();
        x = p.X;
        y = p.Y;
    }
    TControl* root = this;
    while (root->FParent) root = root->FParent;
    for (TControl* c = this; c; c = c->FParent) {
        if (c->PopupMenu) {
            if (!Form() || !root->Peer()) return;
            const TPoint screen = ScreenPoint(x, y);
            // The menu belongs to the form's window.
            c->PopupMenu->Popup(screen.X, screen.Y, root->Peer()->Handle());
            return;
        }
    }
}

TWinControl::~TWinControl() {
    // Children that outlive their parent's destructor (members declared before it) forget it.
    for (TControl* c : FControls) c->FParent = nullptr;
}

void TWinControl::CreateHandle() {
    TControl::CreateHandle();
    for (TControl* c : FControls) c->CreateHandle();
}

void TWinControl::DestroyHandle() {
    for (TControl* c : FControls) c->DestroyHandle();
    TControl::DestroyHandle();
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : FControls)
        if (c->FParentFont) c->FontChanged();
}

TWinControl* TWinControl::NativeParent(const TControl& control, int& dx, int& dy) {
    dx = control.FBounds.Left;
    dy = control.FBounds.Top;
    for (TWinControl* p = control.FParent; p; p = p->FParent) {
        if (p->HoldsChildWindows()) return p;
        dx += p->FBounds.Left;
        dy += p->FBounds.Top;
    }
    return nullptr;
}

std::unique_ptr<TControlPeer> TCustomControl::MakePeer() { return NewPaintedPeer(*this); }

std::unique_ptr<TControlPeer> TLabel::MakePeer() { return NewLabelPeer(*this); }

// Measured only once the label has its window: the program idles in the tray with no fonts loaded.
void TLabel::Fit() {
    if (!AutoSize || !HandleAllocated()) return;
    const TPoint size = MeasureText(Caption(), Font(), Dpi());
    const TRect& b = BoundsRect();
    // A centred label keeps its centre.
    const int left = Alignment == TAlignment::Center && b.Width ? b.Left + (b.Width - size.X) / 2 : b.Left;
    SetBoundsRect({left, b.Top, size.X, size.Y});
}

void TLabel::CreateHandle() {
    TControl::CreateHandle();
    Fit();
}

void TLabel::Rescaled() { Fit(); }

void TLabel::FontChanged() {
    Fit();
    TControl::FontChanged();
}

void TLabel::CaptionChanged() { Fit(); }

TAccessibleParts* TControl::Accessible() {
    if (!FAccessible) FAccessible = std::make_unique<TControlAccessible>(*this);
    return FAccessible.get();
}

void TControl::AccNotify(TAccEvent event, int child) {
    if (FPeer) FPeer->AccNotify(event, child);
}

} // namespace kit

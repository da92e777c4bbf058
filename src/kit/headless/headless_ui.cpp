// The headless backend's windows: forms with their frame arithmetic, control peers that remember
// repaints and focus, and a canvas that records what a control paints.
#include "../application.h"
#include "../canvas.h"
#include "../clipboard.h"
#include "../form.h"
#include "../scope.h"
#include "../stdctrls.h"
#include "../system.h"
#include "headless.h"
#include <algorithm>
#include <map>
#include <utility>

namespace kit::headless {

namespace {

struct Ui {
    std::vector<std::pair<TForm*, FormState*>> Forms;
    int Dpi = 96;
    std::optional<TRect> WorkArea;
    std::function<void(TForm&)> ModalHandler;
    std::map<const TControl*, int> Repaints;
    TControl* Focused = nullptr;
    std::vector<std::string> HelpShown;
    std::string Clipboard;
    bool ClipboardBusy = false;
    std::vector<AccEvent> AccEvents;
};

Ui& U() {
    static Ui ui;
    return ui;
}

int Scaled(int v, int dpi) { return (v * dpi + 48) / 96; }

} // namespace

void ResetUi() { U() = Ui{}; }

std::vector<TForm*> AllForms() {
    std::vector<TForm*> out;
    for (auto& f : U().Forms) out.push_back(f.first);
    return out;
}

std::vector<FormState*> Forms() {
    std::vector<FormState*> out;
    for (auto& f : U().Forms) out.push_back(f.second);
    return out;
}

FormState* FormOf(TForm& form) {
    for (auto& f : U().Forms)
        if (f.first == &form) return f.second;
    return nullptr;
}

void SetDpi(int dpi) { U().Dpi = dpi; }
void SetWorkArea(const TRect& r) { U().WorkArea = r; }
void SetModalHandler(std::function<void(TForm&)> handler) { U().ModalHandler = std::move(handler); }

int RepaintCount(const TControl& control) {
    auto it = U().Repaints.find(&control);
    return it == U().Repaints.end() ? 0 : it->second;
}

const std::string& Clipboard() { return U().Clipboard; }
std::vector<AccEvent> TakeAccEvents() { return std::exchange(U().AccEvents, {}); }
void SetClipboardBusy(bool busy) { U().ClipboardBusy = busy; }

void PressKey(TForm& form, int key, TShiftState shift) {
    if (form.ShortCut(key, shift)) return;
    TControl* focused = U().Focused;
    if (focused && focused->Form() != &form) focused = nullptr;
    if (focused && focused->KeyDown(key, shift)) return;
    if (key == vk::Escape) {
        form.Close();
    } else if (key == vk::F1 && !shift.Shift && !shift.Ctrl) {
        form.ShowHelpFor(focused);
    } else if (key == vk::Apps || (key == vk::F10 && shift.Shift)) {
        (focused ? *focused : static_cast<TControl&>(form)).ContextPopup(0, 0, true);
    }
}

void RightClick(TControl& control, int x, int y) {
    control.MouseDown(TMouseButton::Right, {}, x, y);
    control.MouseUp(TMouseButton::Right, {}, x, y);
    control.ContextPopup(x, y, false);
}
const std::vector<std::string>& HelpShown() { return U().HelpShown; }

namespace {

class RecordingCanvas : public TCanvas {
public:
    explicit RecordingCanvas(int dpi) : FDpi(dpi) {}
    std::vector<CanvasOp> Ops;
    int Dpi() const override { return FDpi; }
    void FillRect(const TRect& r, TColor c) override { Add(CanvasOp::Fill, r, c); }
    void GradientH(const TRect& r, TColor a, TColor b) override { Add(CanvasOp::Gradient, r, a, b); }
    void FrameRect(const TRect& r, TColor c) override { Add(CanvasOp::Frame, r, c); }
    void Edge3D(const TRect& r, TColor a, TColor b) override { Add(CanvasOp::Edge, r, a, b); }
    void FocusRect(const TRect& r) override { Add(CanvasOp::Focus, r, clNone); }
    void Ellipse(const TRect& r, TColor pen, TColor brush) override { Add(CanvasOp::Ellipse, r, brush, pen); }
    void Polygon(const std::vector<TPoint>& pts, TColor pen, TColor brush) override {
        TRect box{pts.empty() ? 0 : pts[0].X, pts.empty() ? 0 : pts[0].Y, 0, 0};
        for (const TPoint& p : pts) {
            const int right = std::max(box.Right(), p.X), bottom = std::max(box.Bottom(), p.Y);
            box.Left = std::min(box.Left, p.X);
            box.Top = std::min(box.Top, p.Y);
            box.Width = right - box.Left;
            box.Height = bottom - box.Top;
        }
        Add(CanvasOp::Polygon, box, brush, pen);
    }
    void Line(int x1, int y1, int x2, int y2, TColor c) override {
        Add(CanvasOp::Line, {x1, y1, x2 - x1, y2 - y1}, c);
    }
    void TextRect(const TRect& r, const std::string& text, const TFont& font, TTextAlign, TTextLayout,
                  bool) override {
        CanvasOp op{CanvasOp::Write, r, font.Color, clNone, text, font};
        Ops.push_back(op);
    }
    TPoint TextExtent(const std::string& text, const TFont& font) override {
        return TNullCanvas(FDpi).TextExtent(text, font);
    }
    void Draw(int x, int y, const TBitmap32&) override { Add(CanvasOp::Picture, {x, y, 0, 0}, clNone); }
    void ParentBackground() override { Add(CanvasOp::Background, {}, clNone); }

private:
    void Add(CanvasOp::Kind k, const TRect& r, TColor c, TColor c2 = clNone) {
        Ops.push_back(CanvasOp{k, r, c, c2, {}, {}});
    }
    int FDpi;
};

// Every control peer: the model is the truth, the peer only counts what it was asked to do.
class HeadlessControl : public TControlPeer {
public:
    explicit HeadlessControl(TControl& control) : FControl(control) {}
    ~HeadlessControl() override {
        if (U().Focused == &FControl) U().Focused = nullptr;
        U().Repaints.erase(&FControl);
    }
    void Changed() override {}
    void Invalidate() override { ++U().Repaints[&FControl]; }
    void SetFocus() override {
        if (U().Focused == &FControl) return;
        TControl* old = std::exchange(U().Focused, &FControl);
        if (old) old->FocusChanged(false);
        FControl.FocusChanged(true);
    }
    bool Focused() override { return U().Focused == &FControl; }
    void AccNotify(TAccEvent event, int child) override {
        U().AccEvents.push_back({&FControl, event, child});
    }

private:
    TControl& FControl;
};

class HeadlessForm : public TFormPeer {
public:
    HeadlessForm(TForm& form, const TCreateParams& p)
        : FForm(form), FBorder(form.BorderStyle == TBorderStyle::Dialog ? kDialogBorder : kSizeableBorder) {
        const int dpi = U().Dpi;
        FState.Dpi = dpi;
        FState.Caption = form.Caption();
        FState.ClassStyle = p.ClassStyle;
        FState.Style = p.Style;
        FState.BorderIcons = form.BorderIcons;
        FState.TopMost = form.FormStyle == TFormStyle::StayOnTop;
        FState.MinWidth = Scaled(form.MinWidth, dpi);
        FState.MinHeight = Scaled(form.MinHeight, dpi);
        const int clientW = Scaled(form.DesignClientWidth, dpi);
        const int outerH = form.DesignClientHeight ? Scaled(form.DesignClientHeight, dpi) + FrameH()
                                                   : Scaled(form.DesignHeight, dpi);
        FState.Bounds = {0, 0, clientW + FrameW(), outerH};
        UpdateClient();
        U().Forms.push_back({&form, &FState});
    }
    ~HeadlessForm() override {
        auto& l = U().Forms;
        l.erase(std::remove_if(l.begin(), l.end(), [this](auto& f) { return f.first == &FForm; }), l.end());
        if (U().Focused == &FForm) U().Focused = nullptr;
    }
    void Changed() override { FState.Caption = FForm.Caption(); }
    void Invalidate() override { ++U().Repaints[&FForm]; }
    void SetFocus() override { U().Focused = &FForm; }
    bool Focused() override { return U().Focused == &FForm; }
    void SetVisible(bool v) override {
        FState.Visible = v;
        if (!v) FState.Foreground = false;
    }
    bool Visible() override { return FState.Visible; }
    TRect Bounds() override {
        if (FState.State == TWindowState::Maximized) return WorkArea();
        // As Windows keeps a minimised window: a title bar far off the screen.
        if (FState.State == TWindowState::Minimized) return {-32000, -32000, 160, 24};
        return FState.Bounds;
    }
    TRect NormalBounds() override { return FState.Bounds; }
    void SetBounds(const TRect& r) override {
        TRect b = r;
        b.Width = std::max(b.Width, FState.MinWidth);
        b.Height = std::max(b.Height, FState.MinHeight);
        FState.Bounds = b;
        UpdateClient();
    }
    TPoint ClientSize() override {
        if (FState.State == TWindowState::Maximized) {
            const TRect wa = WorkArea();
            return {wa.Width - FrameW(), wa.Height - FrameH()};
        }
        return {FState.ClientWidth, FState.ClientHeight};
    }
    void CenterOnScreen() override {
        FState.Bounds.Left = (ScreenWidth() - FState.Bounds.Width) / 2;
        FState.Bounds.Top = (ScreenHeight() - FState.Bounds.Height) / 2;
        FState.Centred = true;
    }
    void BringToFront() override { FState.Foreground = true; }
    TWindowState WindowState() override { return FState.State; }
    void SetWindowState(TWindowState s) override {
        if (s == FState.State) return;
        FState.State = s;
        ClientChanged();
    }
    int Dpi() override { return FState.Dpi; }
    TPoint ClientToScreen(TPoint p) override {
        const TRect b = Bounds();
        return {b.Left + Scaled(FBorder, FState.Dpi) + Scaled(p.X, FState.Dpi),
                b.Top + Scaled(FBorder + kCaptionHeight, FState.Dpi) + Scaled(p.Y, FState.Dpi)};
    }
    void RunModal() override {
        FState.Modal = true;
        // The other forms cannot be used meanwhile.
        std::vector<FormState*> disabled;
        for (auto& f : U().Forms)
            if (f.first != &FForm && f.second->Enabled) {
                f.second->Enabled = false;
                disabled.push_back(f.second);
            }
        const auto restore = ScopeExit([&] {
            FState.Modal = false;
            for (FormState* s : disabled)
                for (auto& f : U().Forms)
                    if (f.second == s) s->Enabled = true;
        });
        if (U().ModalHandler) {
            auto handler = U().ModalHandler;
            handler(FForm);
        }
        if (FForm.Modal() && !Application.Terminated) FForm.Close();
    }
    void* Handle() override { return &FState; }

    // The user resized the frame.
    void ResizeClient(int w, int h) {
        FState.Bounds.Width = std::max(w + FrameW(), FState.MinWidth);
        FState.Bounds.Height = std::max(h + FrameH(), FState.MinHeight);
        UpdateClient();
    }

private:
    int FrameW() const { return 2 * Scaled(FBorder, FState.Dpi); }
    int FrameH() const { return 2 * Scaled(FBorder, FState.Dpi) + Scaled(kCaptionHeight, FState.Dpi); }
    void UpdateClient() {
        FState.ClientWidth = FState.Bounds.Width - FrameW();
        FState.ClientHeight = FState.Bounds.Height - FrameH();
        ClientChanged();
    }
    void ClientChanged() {
        const TPoint c = ClientSize();
        FForm.ClientResized(c.X * 96 / FState.Dpi, c.Y * 96 / FState.Dpi);
    }
    TForm& FForm;
    const int FBorder;
    FormState FState;
};

} // namespace

void ResizeClient(TForm& form, int width, int height) {
    form.HandleNeeded();
    static_cast<HeadlessForm&>(form.FormPeer()).ResizeClient(width, height);
}

std::vector<CanvasOp> PaintOps(TControl& control, int dpi) {
    RecordingCanvas canvas(dpi);
    control.Paint(canvas);
    return std::move(canvas.Ops);
}

} // namespace kit::headless

namespace kit {

std::unique_ptr<TFormPeer> NewFormPeer(TForm& form, const TCreateParams& params) {
    return std::make_unique<headless::HeadlessForm>(form, params);
}

std::unique_ptr<TControlPeer> NewPaintedPeer(TControl& control) {
    return std::make_unique<headless::HeadlessControl>(control);
}

std::unique_ptr<TControlPeer> NewLabelPeer(TLabel& label) {
    return std::make_unique<headless::HeadlessControl>(label);
}
std::unique_ptr<TControlPeer> NewButtonPeer(TButton& c) {
    return std::make_unique<headless::HeadlessControl>(c);
}
std::unique_ptr<TControlPeer> NewCheckBoxPeer(TCheckBox& c) {
    return std::make_unique<headless::HeadlessControl>(c);
}
std::unique_ptr<TControlPeer> NewRadioButtonPeer(TRadioButton& c) {
    return std::make_unique<headless::HeadlessControl>(c);
}
std::unique_ptr<TControlPeer> NewSpinEditPeer(TSpinEdit& c) {
    return std::make_unique<headless::HeadlessControl>(c);
}
std::unique_ptr<TControlPeer> NewGroupBoxPeer(TGroupBox& c) {
    return std::make_unique<headless::HeadlessControl>(c);
}
std::unique_ptr<TControlPeer> NewBevelPeer(TBevel& c) {
    return std::make_unique<headless::HeadlessControl>(c);
}
std::unique_ptr<TControlPeer> NewPageControlPeer(TPageControl& c) {
    return std::make_unique<headless::HeadlessControl>(c);
}
std::unique_ptr<TControlPeer> NewTabSheetPeer(TTabSheet& c) {
    return std::make_unique<headless::HeadlessControl>(c);
}
TPoint MeasureText(const std::string& text, const TFont& font, int dpi) {
    return TNullCanvas(dpi).TextExtent(text, font);
}
TBitmap32 ProgramIcon(int sizePx, int) { return TBitmap32(sizePx, sizePx); }

TRect WorkArea() {
    if (headless::U().WorkArea) return *headless::U().WorkArea;
    return {0, 0, ScreenWidth(), ScreenHeight() - 40};
}

void ClipboardSetText(const std::string& text) {
    if (headless::U().ClipboardBusy)
        throw Exception("Zwischenablage kann nicht geöffnet werden: Zugriff verweigert");
    headless::U().Clipboard = text;
}

bool OpenHelpPage(const std::string& helpFile, const std::string& page) {
    headless::U().HelpShown.push_back(helpFile + "::/" + page);
    return true;
}

} // namespace kit

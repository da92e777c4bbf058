#include "stdctrls.h"
#include "canvas.h"
#include <algorithm>
#include <cctype>

namespace kit {

// --- button ------------------------------------------------------------------------------------

TButton::TButton(TWinControl* parent) : TControl(parent) { TabStop = true; }

TButton::~TButton() {
    if (FAction) FAction->Unbind(this);
}

void TButton::SetAction(TAction* action) {
    if (FAction) FAction->Unbind(this);
    FAction = action;
    if (!FAction) return;
    auto follow = [this] {
        SetCaption(FAction->Caption);
        SetEnabled(FAction->Enabled());
    };
    FAction->Bind(this, follow);
    follow();
}

void TButton::Press() {
    if (FAction) FAction->Execute();
    else Click();
}

std::unique_ptr<TControlPeer> TButton::MakePeer() { return NewButtonPeer(*this); }

// --- check box ---------------------------------------------------------------------------------

TCheckBox::TCheckBox(TWinControl* parent) : TControl(parent) { TabStop = true; }

void TCheckBox::SetState(TCheckBoxState state) {
    if (state == FState) return;
    FState = state;
    Changed();
    Click();
}

void TCheckBox::SetChecked(bool on) { SetState(on ? TCheckBoxState::Checked : TCheckBoxState::Unchecked); }

void TCheckBox::Toggle() { SetChecked(FState != TCheckBoxState::Checked); }

std::unique_ptr<TControlPeer> TCheckBox::MakePeer() { return NewCheckBoxPeer(*this); }

// --- radio button ------------------------------------------------------------------------------

TRadioButton::TRadioButton(TWinControl* parent) : TControl(parent) { UpdateTabStops(); }

void TRadioButton::UpdateTabStops() {
    if (!Parent()) {
        TabStop = true;
        return;
    }
    std::vector<TRadioButton*> group;
    bool anyOn = false;
    for (TControl* c : Parent()->Controls())
        if (auto* r = dynamic_cast<TRadioButton*>(c)) {
            group.push_back(r);
            anyOn = anyOn || r->FChecked;
        }
    for (TRadioButton* r : group) {
        const bool stop = anyOn ? r->FChecked : r == group.front();
        if (r->TabStop == stop) continue;
        r->TabStop = stop;
        r->Changed();
    }
}

bool TRadioButton::FirstOfGroup() const {
    if (!Parent()) return true;
    for (TControl* c : Parent()->Controls())
        if (auto* r = dynamic_cast<TRadioButton*>(c)) return r == this;
    return true;
}

void TRadioButton::SetChecked(bool on) {
    if (on == FChecked) return;
    FChecked = on;
    Changed();
    std::vector<TRadioButton*> turnedOff;
    if (on && Parent())
        for (TControl* c : Parent()->Controls())
            if (auto* r = dynamic_cast<TRadioButton*>(c); r && r != this && r->FChecked) {
                r->FChecked = false;
                r->Changed();
                turnedOff.push_back(r);
            }
    UpdateTabStops();
    for (TRadioButton* r : turnedOff)
        if (r->OnChange) r->OnChange(r);
    if (OnChange) OnChange(this);
    if (on) Click();
}

std::unique_ptr<TControlPeer> TRadioButton::MakePeer() { return NewRadioButtonPeer(*this); }

// --- spin box ----------------------------------------------------------------------------------

TSpinEdit::TSpinEdit(TWinControl* parent) : TControl(parent) { TabStop = true; }

void TSpinEdit::Assign(int v, bool updateText) {
    if (updateText) FText = std::to_string(v);
    Changed();
    if (v == FValue) return;
    FValue = v;
    if (OnChange) OnChange(this);
}

void TSpinEdit::SetValue(int v) { Assign(v, true); }

bool TSpinEdit::AcceptsChar(char32_t c) { return (c >= '0' && c <= '9') || c < 0x20; }

std::optional<std::string> TSpinEdit::AcceptsText(const std::string& text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && space(text[begin])) ++begin;
    while (end > begin && space(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    for (std::size_t i = begin; i < end; ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    return text.substr(begin, end - begin);
}

void TSpinEdit::TextChanged(const std::string& text) {
    if (text == FText) return;
    FText = text;
    if (text.empty()) return;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return;
        v = std::min<long long>(v * 10 + (c - '0'), 1000000000);
    }
    Assign(static_cast<int>(std::clamp<long long>(v, MinValue, MaxValue)), false);
}

void TSpinEdit::Step(int delta) {
    // From a number outside the bounds (set by code), a step lands inside them.
    Assign(std::clamp(FValue + delta, MinValue, MaxValue), true);
}

void TSpinEdit::Exit() {
    long long v = MinValue;
    if (!FText.empty()) {
        v = 0;
        for (char c : FText) {
            // Digits gathered from around other characters would make up a number nobody entered
            // ("26.05.2016" is not 60): such a text gives the number back as it was.
            if (c < '0' || c > '9') {
                Assign(FValue, true);
                return;
            }
            v = std::min<long long>(v * 10 + (c - '0'), 1000000000);
        }
    }
    Assign(static_cast<int>(std::clamp<long long>(v, MinValue, MaxValue)), true);
}

bool TSpinEdit::KeyDown(int key, TShiftState shift) {
    if (shift.Alt || shift.Ctrl) return false;
    switch (key) {
    case vk::Up: Step(1); return true;
    case vk::Down: Step(-1); return true;
    case vk::Prior: Step(10); return true;
    case vk::Next: Step(-10); return true;
    default: return false;
    }
}

void TSpinEdit::FocusChanged(bool focused) {
    if (!focused) Exit();
}

std::unique_ptr<TControlPeer> TSpinEdit::MakePeer() { return NewSpinEditPeer(*this); }

// --- group box, bevel, image -------------------------------------------------------------------

TGroupBox::TGroupBox(TWinControl* parent) : TWinControl(parent) {}
std::unique_ptr<TControlPeer> TGroupBox::MakePeer() { return NewGroupBoxPeer(*this); }

TBevel::TBevel(TWinControl* parent) : TControl(parent) {}
std::unique_ptr<TControlPeer> TBevel::MakePeer() { return NewBevelPeer(*this); }

TImage::TImage(TWinControl* parent) : TControl(parent) {}

std::unique_ptr<TControlPeer> TImage::MakePeer() { return NewPaintedPeer(*this); }

void TImage::Paint(TCanvas& canvas) {
    canvas.ParentBackground();
    if (!Draw) return;
    const TRect& b = BoundsRect();
    // Drawn at the device size it takes, once per size.
    const int w = canvas.Scale(b.Width), h = canvas.Scale(b.Height);
    if (FCache.Width != w || FCache.Height != h) FCache = Draw(w, h);
    canvas.Draw(0, 0, FCache);
    if (Focused()) canvas.FocusRect({0, 0, b.Width, b.Height});
}

bool TImage::KeyDown(int key, TShiftState shift) {
    if (!TabStop || (key != vk::Return && key != vk::Space) || shift.Ctrl || shift.Alt) return false;
    Click();
    return true;
}

// --- pages -------------------------------------------------------------------------------------

TPageControl::TPageControl(TWinControl* parent) : TWinControl(parent) { TabStop = true; }

std::vector<TTabSheet*> TPageControl::Pages() const {
    std::vector<TTabSheet*> out;
    for (TControl* c : Controls())
        if (auto* s = dynamic_cast<TTabSheet*>(c)) out.push_back(s);
    return out;
}

TTabSheet* TPageControl::ActivePage() const {
    const auto pages = Pages();
    return FActive >= 0 && FActive < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(FActive)]
                                                                    : nullptr;
}

void TPageControl::SetActivePageIndex(int index) {
    const auto pages = Pages();
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    FActive = index;
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i]->SetVisible(static_cast<int>(i) == index);
    Changed();
}

bool TPageControl::FormShortCut(int key, TShiftState shift) {
    const int count = static_cast<int>(Pages().size());
    if (count == 0) return false;
    if (shift.Ctrl && !shift.Alt && (key == vk::Tab || key == vk::Next || key == vk::Prior)) {
        const bool back = key == vk::Prior || (key == vk::Tab && shift.Shift);
        SetActivePageIndex((FActive + (back ? count - 1 : 1)) % count);
        if (TTabSheet* page = ActivePage(); page && !Focused()) SetFocus();
        return true;
    }
    if (shift.Alt && !shift.Ctrl && key >= 'A' && key <= 'Z') {
        const auto pages = Pages();
        for (int i = 0; i < count; ++i) {
            const std::string& caption = pages[static_cast<std::size_t>(i)]->Caption();
            const std::size_t amp = caption.find('&');
            if (amp == std::string::npos || amp + 1 >= caption.size()) continue;
            const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[amp + 1])));
            if (letter == key) {
                SetActivePageIndex(i);
                SetFocus();
                return true;
            }
        }
    }
    return false;
}

void TPageControl::SetPageArea(const TRect& area) {
    FPageArea = area;
    for (TTabSheet* page : Pages()) page->SetBoundsRect(area);
}

// Until the peer measures the tabs: a strip of tabs on top, a frame around the pages.
void TPageControl::Resized() {
    const TRect& b = BoundsRect();
    SetPageArea({4, 24, std::max(0, b.Width - 8), std::max(0, b.Height - 28)});
}

std::unique_ptr<TControlPeer> TPageControl::MakePeer() { return NewPageControlPeer(*this); }

TTabSheet::TTabSheet(TPageControl* parent) : TWinControl(parent) {
    SetVisible(parent->Pages().size() == 1); // the first page shows
}

std::unique_ptr<TControlPeer> TTabSheet::MakePeer() { return NewTabSheetPeer(*this); }

} // namespace kit

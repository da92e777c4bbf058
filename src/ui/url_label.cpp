#include "url_label.h"
#include "../kit/canvas.h"

namespace quindle {

// FOldColor is taken here, before a layout sets its own font colour, so the label always
// returns to this blue.
TUrlLbl::TUrlLbl(kit::TWinControl* AOwner) : TLabel(AOwner) {
    kit::TFont font;
    font.Name = "MS Sans Serif";
    font.Size = 8;
    font.Underline = true;
    font.Color = kit::clBlue;
    SetFont(font);
    Cursor = kit::TCursorShape::HandPoint;
    FOldColor = Font().Color;
    // A link the keyboard reaches too, and a screen reader reads as one.
    TabStop = true;
    AccRole = kit::TAccRole::Link;
}

std::unique_ptr<kit::TControlPeer> TUrlLbl::MakePeer() { return kit::NewPaintedPeer(*this); }

void TUrlLbl::Paint(kit::TCanvas& canvas) {
    const kit::TRect r{0, 0, BoundsRect().Width, BoundsRect().Height};
    canvas.ParentBackground();
    canvas.TextRect(r, Caption(), Font(), kit::TTextAlign::Left);
    if (Focused()) canvas.FocusRect(r);
}

// Return and Space follow the link, as a click does.
bool TUrlLbl::KeyDown(int key, kit::TShiftState shift) {
    if ((key != kit::vk::Return && key != kit::vk::Space) || shift.Ctrl || shift.Alt) return false;
    Click();
    return true;
}

void TUrlLbl::FocusChanged(bool) { Repaint(); }

void TUrlLbl::SetActiveLbl(bool value) {
    FActiveLbl = value;
    SetFontColor(value ? FFontColorActiveLbl : FOldColor);
}

void TUrlLbl::MouseEnter() {
    FMouseEnter = true;
    SetFontColor(FActiveLbl ? FFontColorActiveLbl : FFontColorMouseMove);
}

void TUrlLbl::MouseLeave() {
    FMouseEnter = false;
    SetFontColor(FActiveLbl ? FFontColorActiveLbl : FOldColor);
}

void TUrlLbl::MouseDown(kit::TMouseButton button, kit::TShiftState shift, int x, int y) {
    TLabel::MouseDown(button, shift, x, y);
    SetFontColor(FFontColorMouseDown);
}

void TUrlLbl::MouseUp(kit::TMouseButton button, kit::TShiftState shift, int x, int y) {
    TLabel::MouseUp(button, shift, x, y);
    SetFontColor(FMouseEnter ? FFontColorMouseMove : FOldColor);
    if (FActiveLbl) SetFontColor(FFontColorActiveLbl);
}

} // namespace quindle

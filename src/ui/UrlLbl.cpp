#include "UrlLbl.h"

namespace quindle {

// FOldColor is taken here, before a layout sets its own font colour, so the label always
// returns to this blue.
TUrlLbl::TUrlLbl() {
    Font.Name = "MS Sans Serif";
    Font.Size = 8;
    Font.Underline = true;
    Font.Color = kit::clBlue;
    Cursor = kit::TCursorShape::HandPoint;
    FOldColor = Font.Color;
}

void TUrlLbl::SetActiveLbl(bool value) {
    FActiveLbl = value;
    Font.Color = value ? FFontColorActiveLbl : FOldColor;
}

void TUrlLbl::SetColor(kit::TColor& field, kit::TColor value) {
    if (field == value) return;
    field = value;
    Repaint();
}
void TUrlLbl::SetFontColorActiveLbl(kit::TColor c) { SetColor(FFontColorActiveLbl, c); }
void TUrlLbl::SetFontColorMouseDown(kit::TColor c) { SetColor(FFontColorMouseDown, c); }
void TUrlLbl::SetFontColorMouseMove(kit::TColor c) { SetColor(FFontColorMouseMove, c); }

void TUrlLbl::MouseEnter() {
    FMouseEnter = true;
    Font.Color = FActiveLbl ? FFontColorActiveLbl : FFontColorMouseMove;
}

void TUrlLbl::MouseLeave() {
    FMouseEnter = false;
    Font.Color = FActiveLbl ? FFontColorActiveLbl : FOldColor;
}

void TUrlLbl::MouseDown() {
    TLabel::MouseDown();
    Font.Color = FFontColorMouseDown;
}

void TUrlLbl::MouseUp() {
    TLabel::MouseUp();
    Font.Color = FMouseEnter ? FFontColorMouseMove : FOldColor;
    if (FActiveLbl) Font.Color = FFontColorActiveLbl;
}

} // namespace quindle

// A label that behaves like a web link: underlined, blue, hand cursor, colours under the mouse.
#pragma once
#include "../kit/label.h"

namespace quindle {

class TUrlLbl : public kit::TLabel {
public:
    TUrlLbl();
    bool ActiveLbl() const { return FActiveLbl; }
    void SetActiveLbl(bool value);
    kit::TColor FontColorActiveLbl() const { return FFontColorActiveLbl; }
    kit::TColor FontColorMouseDown() const { return FFontColorMouseDown; }
    kit::TColor FontColorMouseMove() const { return FFontColorMouseMove; }
    void SetFontColorActiveLbl(kit::TColor c);
    void SetFontColorMouseDown(kit::TColor c);
    void SetFontColorMouseMove(kit::TColor c);

    void MouseDown() override;
    void MouseUp() override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    void SetColor(kit::TColor& field, kit::TColor value);
    bool FActiveLbl = false;
    kit::TColor FFontColorActiveLbl = kit::clPurple;
    kit::TColor FFontColorMouseDown = kit::clWhite;
    kit::TColor FFontColorMouseMove = kit::clRed;
    bool FMouseEnter = false;
    kit::TColor FOldColor;
};

} // namespace quindle

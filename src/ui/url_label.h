// A label that behaves like a web link: underlined, blue, hand cursor, colours under the mouse.
#pragma once
#include "../kit/control.h"

namespace quindle {

class TUrlLbl : public kit::TLabel {
public:
    explicit TUrlLbl(kit::TWinControl* AOwner);
    bool ActiveLbl() const { return FActiveLbl; }
    void SetActiveLbl(bool value);

    void Paint(kit::TCanvas& canvas) override;
    void MouseDown(kit::TMouseButton button, kit::TShiftState shift, int x, int y) override;
    void MouseUp(kit::TMouseButton button, kit::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool KeyDown(int key, kit::TShiftState shift) override;
    void FocusChanged(bool focused) override;
    bool WantsKey(int key) const override { return key == kit::vk::Return; }

protected:
    // Drawn by the program, so that the colours follow the mouse.
    std::unique_ptr<kit::TControlPeer> MakePeer() override;

private:
    bool FActiveLbl = false;
    static constexpr kit::TColor FFontColorActiveLbl = kit::clPurple;
    static constexpr kit::TColor FFontColorMouseDown = kit::clWhite;
    static constexpr kit::TColor FFontColorMouseMove = kit::clRed;
    bool FMouseEnter = false;
    kit::TColor FOldColor;
};

} // namespace quindle

// Text label model.
#pragma once
#include "core.h"
#include "tray.h"

namespace kit {

enum class TCursorShape { Default, HandPoint };

class TLabel : public TObject {
public:
    std::string Caption;
    TFont Font;
    TCursorShape Cursor = TCursorShape::Default;
    TNotifyEvent OnClick;
    int RepaintCount = 0;

    virtual ~TLabel() = default;
    virtual void Repaint() { ++RepaintCount; }
    virtual void MouseDown() {}
    virtual void MouseUp() {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    void Click() {
        if (OnClick) OnClick(this);
    }
};

} // namespace kit

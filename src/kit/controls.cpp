#include "controls.h"

namespace kit {

void TCheckBox::SetChecked(bool on) {
    TCheckBoxState s = on ? TCheckBoxState::Checked : TCheckBoxState::Unchecked;
    if (s == State) return;
    State = s;
    if (OnClick) OnClick(this);
}

void TCheckBox::Toggle() { SetChecked(State != TCheckBoxState::Checked); }

TRadioButton::TRadioButton(TRadioGroupParent& parent) : FParent(parent) { parent.Buttons.push_back(this); }

void TRadioButton::SetChecked(bool on) {
    if (on == FChecked) return;
    FChecked = on;
    if (!on) return;
    for (TRadioButton* b : FParent.Buttons)
        if (b != this) b->FChecked = false;
    if (OnClick) OnClick(this);
}

void TSpinEdit::SetValue(int v) {
    if (v == FValue) return;
    FValue = v;
    if (OnChange) OnChange(this);
}

} // namespace kit

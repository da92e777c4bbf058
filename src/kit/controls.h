// Models of the settings controls: three-state check box, radio button in a group, spin box.
// Their state is the program's live settings; the native peers come with the settings page.
#pragma once
#include "core.h"
#include <vector>

namespace kit {

enum class TCheckBoxState { Unchecked, Checked, Grayed };

class TCheckBox : public TObject {
public:
    TCheckBoxState State = TCheckBoxState::Grayed;
    TNotifyEvent OnClick;
    // Undecided counts as off everywhere.
    bool Checked() const { return State == TCheckBoxState::Checked; }
    void SetChecked(bool on);
    void Toggle(); // a user's click: undecided and off turn on, on turns off
};

class TRadioGroupParent;

class TRadioButton : public TObject {
public:
    explicit TRadioButton(TRadioGroupParent& parent);
    bool Checked() const { return FChecked; }
    // On: the other buttons of the parent go off and OnClick runs; off: only this button changes.
    void SetChecked(bool on);
    TNotifyEvent OnClick;
    std::string Caption;

private:
    friend class TRadioGroupParent;
    TRadioGroupParent& FParent;
    bool FChecked = false;
};

class TRadioGroupParent {
public:
    std::vector<TRadioButton*> Buttons;
};

class TSpinEdit : public TObject {
public:
    int MinValue = 1, MaxValue = 60;
    int Value() const { return FValue; }
    // Code may set any number; the bounds only limit what the user enters.
    void SetValue(int v);
    TNotifyEvent OnChange;

private:
    int FValue = 0;
};

} // namespace kit

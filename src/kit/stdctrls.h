// The standard controls: models with native peers. The model is the truth (the three-state
// cycle, radio exclusivity, the spin box's bounds live here); a peer draws the state and reports
// the user's actions back.
#pragma once
#include "action.h"
#include "control.h"
#include "raster.h"
#include <functional>
#include <optional>
#include <string>

namespace kit {

// A push button, optionally bound to an action (its caption, enabled state and command).
class TButton : public TControl {
public:
    explicit TButton(TWinControl* parent);
    ~TButton() override;
    TAction* Action() const { return FAction; }
    void SetAction(TAction* action);
    // A press: runs the action, or OnClick.
    void Press();

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;

private:
    TAction* FAction = nullptr;
};

enum class TCheckBoxState { Unchecked, Checked, Grayed };

// A check box with three states. The user cannot choose the third, undecided one: a click turns
// undecided into on, on into off and off into on.
class TCheckBox : public TControl {
public:
    explicit TCheckBox(TWinControl* parent);
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState state);
    // Undecided counts as off everywhere.
    bool Checked() const { return FState == TCheckBoxState::Checked; }
    // Code sets a box on or off; OnClick runs when the state changes.
    void SetChecked(bool on);
    void Toggle(); // a user's click

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;

private:
    TCheckBoxState FState = TCheckBoxState::Grayed;
};

// A radio button: turning one on turns every other radio button of the same parent off; its
// OnClick runs whenever it becomes on (by a click or by code), never when it goes off. OnChange
// runs whenever it goes on or off, also when another button of its group turns it off.
class TRadioButton : public TControl {
public:
    explicit TRadioButton(TWinControl* parent);
    bool Checked() const { return FChecked; }
    void SetChecked(bool on);
    TNotifyEvent OnChange;
    // The first radio button of its parent starts a group for the keyboard.
    bool FirstOfGroup() const;
    // The Tab key comes to a group at its checked button, or at its first when none is on.
    void UpdateTabStops();

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;

private:
    bool FChecked = false;
};

// A spin box for whole numbers within bounds: steps of 1 by the arrows, the arrow keys and the
// wheel, of 10 by Page Up and Page Down, stopping at the bounds. Only digits can be typed; when
// the field is left, a number outside the bounds becomes the nearer bound and an empty field the
// lower one.
class TSpinEdit : public TControl {
public:
    explicit TSpinEdit(TWinControl* parent);
    int MinValue = 1, MaxValue = 60;
    int Value() const { return FValue; }
    // Code may set any number; the bounds only limit what the user enters.
    void SetValue(int v);
    TNotifyEvent OnChange;

    // The text in the field, as typed.
    const std::string& Text() const { return FText; }
    // A typed character: digits and control characters (backspace) pass; false refuses it.
    static bool AcceptsChar(char32_t c);
    // Text put in as a whole (pasted, dropped, set from outside): its digits, without the white
    // space around them; nullopt refuses it as a whole (anything else in it, or no digit at all).
    static std::optional<std::string> AcceptsText(const std::string& text);
    // The user typed: the timers get the number, kept within the bounds, at once.
    void TextChanged(const std::string& text);
    // The user stepped (arrows, keys, wheel).
    void Step(int delta);
    // The field lost the focus.
    void Exit();
    bool KeyDown(int key, TShiftState shift) override;
    void FocusChanged(bool focused) override;

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;

private:
    void Assign(int v, bool updateText);
    int FValue = 0;
    std::string FText = "0";
};

// A frame with a caption around other controls (which live in the parent's window).
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TWinControl* parent);

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;
};

// A horizontal etched line.
class TBevel : public TControl {
public:
    explicit TBevel(TWinControl* parent);

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;
};

// A picture drawn for the size it is shown at (device pixels), so it is never stretched.
// With TabStop it takes the keyboard, shows its focus, and Return and Space click it.
class TImage : public TControl {
public:
    explicit TImage(TWinControl* parent);
    std::function<TBitmap32(int width, int height)> Draw;
    void Paint(TCanvas& canvas) override;
    bool KeyDown(int key, TShiftState shift) override;
    void FocusChanged(bool) override { Invalidate(); }
    bool WantsKey(int key) const override { return TabStop && key == vk::Return; }

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;

private:
    TBitmap32 FCache;
};
// The program's own icon (resource 1) at a size, as a picture; empty where there is none. With a
// colour depth, the icon's image of exactly that size and depth where it has one.
TBitmap32 ProgramIcon(int sizePx, int bitsPerPixel = 0); // backend

class TTabSheet;

// Tabs with one page each; the pages hold the controls. The pages' windows are siblings of the
// tab strip, not its children, so that the Tab key reaches the strip as it reaches a page's
// controls. Ctrl+Tab and Ctrl+Shift+Tab (and Ctrl+Page Down / Page Up) go to the next and previous
// page, Alt with a page's accelerator to that page.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TWinControl* parent);
    std::vector<TTabSheet*> Pages() const;
    int ActivePageIndex() const { return FActive; }
    TTabSheet* ActivePage() const;
    void SetActivePageIndex(int index);
    bool HotTrack = true;
    bool FormShortCut(int key, TShiftState shift) override;
    // The pages' area inside the control (96-DPI pixels), as the peer measures the tabs.
    void SetPageArea(const TRect& area);
    void Resized() override;

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;

private:
    int FActive = 0;
    TRect FPageArea;
};

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TPageControl* parent);
    bool HoldsChildWindows() const override { return true; }

protected:
    std::unique_ptr<TControlPeer> MakePeer() override;
};

// backend
std::unique_ptr<TControlPeer> NewButtonPeer(TButton& control);
std::unique_ptr<TControlPeer> NewCheckBoxPeer(TCheckBox& control);
std::unique_ptr<TControlPeer> NewRadioButtonPeer(TRadioButton& control);
std::unique_ptr<TControlPeer> NewSpinEditPeer(TSpinEdit& control);
std::unique_ptr<TControlPeer> NewGroupBoxPeer(TGroupBox& control);
std::unique_ptr<TControlPeer> NewBevelPeer(TBevel& control);
std::unique_ptr<TControlPeer> NewPageControlPeer(TPageControl& control);
std::unique_ptr<TControlPeer> NewTabSheetPeer(TTabSheet& control);

} // namespace kit

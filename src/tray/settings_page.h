// The settings page of the Info/Settings window: its controls show the settings, and what the
// user changes there goes into them at once.
#pragma once
#include "../kit/stdctrls.h"
#include "../settings/settings.h"
#include <array>
#include <chrono>
#include <utility>

namespace quindle {

class TSettingsPage {
public:
    TSettingsPage(kit::TPageControl* pages, TSettings& settings);

    // In the keyboard's tab order; each of the last two rows reads as one sentence.
    kit::TTabSheet TabSettings;
    kit::TCheckBox ChkAutoStart{&TabSettings};
    kit::TButton BtnCheckUpdates{&TabSettings}; // bound to the update action by the window
    kit::TGroupBox GrpTray{&TabSettings};
    kit::TRadioButton RadShowDayInTray{&GrpTray};
    kit::TRadioButton RadShowWeekNumberInTray{&GrpTray};
    kit::TCheckBox ChkShowWeekNumbers{&TabSettings};
    kit::TGroupBox GrpDateFormat{&TabSettings};
    kit::TRadioButton RadCustom{&GrpDateFormat};
    kit::TRadioButton RadLong{&GrpDateFormat};
    kit::TRadioButton RadShort{&GrpDateFormat};
    kit::TRadioButton RadISO{&GrpDateFormat};
    kit::TLabel LblCheckDate{&TabSettings};
    kit::TSpinEdit EdtCheckDate{&TabSettings};
    kit::TLabel LblCheckDateUnit{&TabSettings};
    kit::TCheckBox ChkCheckPosition{&TabSettings};
    kit::TSpinEdit EdtCheckPosition{&TabSettings};
    kit::TLabel LblCheckPositionUnit{&TabSettings};

    // The controls take the settings' values (after loading them), without reporting a change.
    void ShowSettings();
    // The format buttons' captions: the day given in each format; nothing updates them later.
    void FillIn(std::chrono::year_month_day today);

    // The user changed what the icon shows (a radio button turned on).
    kit::TNotifyEvent OnDisplayChanged;
    // The user changed a timer: an interval, or the periodic refresh.
    kit::TNotifyEvent OnTimersChanged;

private:
    void DisplayFormatClick(kit::TObject* Sender);
    void RadioChange(kit::TObject* Sender);
    void Changed(const kit::TNotifyEvent& event);
    std::array<std::pair<kit::TRadioButton*, TDateFormat>, 4> FormatButtons();
    std::array<std::pair<kit::TRadioButton*, TTrayNumber>, 2> TrayButtons();

    TSettings& FSettings;
    bool FShowing = false;
};

} // namespace quindle

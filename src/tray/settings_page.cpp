#include "settings_page.h"
#include "../common/help_topics.h"
#include "../kit/scope.h"

namespace quindle {

namespace {

kit::TCheckBoxState StateOf(std::optional<bool> setting) {
    return !setting   ? kit::TCheckBoxState::Grayed
           : *setting ? kit::TCheckBoxState::Checked
                      : kit::TCheckBoxState::Unchecked;
}

std::optional<bool> SettingOf(const kit::TCheckBox& box) {
    if (box.State() == kit::TCheckBoxState::Grayed) return std::nullopt;
    return box.Checked();
}

// The setting of a radio group: its button that is on, none when all are off.
template <class T, std::size_t N>
std::optional<T> ChosenIn(const std::array<std::pair<kit::TRadioButton*, T>, N>& buttons) {
    for (const auto& [button, value] : buttons)
        if (button->Checked()) return value;
    return std::nullopt;
}

template <class T, std::size_t N>
void Choose(const std::array<std::pair<kit::TRadioButton*, T>, N>& buttons, std::optional<T> chosen) {
    for (const auto& [button, value] : buttons) button->SetChecked(chosen == value);
}

} // namespace

// Positions and sizes in 96-DPI pixels, relative to the page or to the group box.
TSettingsPage::TSettingsPage(kit::TPageControl* pages, TSettings& settings)
    : TabSettings(pages), FSettings(settings) {
    TabSettings.SetCaption("&Einstellungen");
    TabSettings.HelpContext = kHelpSettings;
    ChkAutoStart.SetBoundsRect({8, 8, 127, 17});
    ChkAutoStart.SetCaption("Mit Windows starten");
    BtnCheckUpdates.SetBoundsRect({8, 35, 127, 25});
    GrpTray.SetBoundsRect({8, 69, 277, 61});
    GrpTray.SetCaption("Anzeige im TrayIcon ");
    RadShowDayInTray.SetBoundsRect({8, 20, 153, 17});
    RadShowDayInTray.SetCaption("Tag des Monats");
    RadShowWeekNumberInTray.SetBoundsRect({8, 37, 153, 17});
    RadShowWeekNumberInTray.SetCaption("Wochennummer");
    ChkShowWeekNumbers.SetBoundsRect({8, 135, 216, 17});
    ChkShowWeekNumbers.SetCaption("Wochennummern im Kalender anzeigen");
    GrpDateFormat.SetBoundsRect({8, 159, 277, 94});
    GrpDateFormat.SetCaption("Datumsformat zur Anzeige als Kurzhilfe ");
    RadCustom.SetBoundsRect({8, 20, 232, 17});
    RadLong.SetBoundsRect({8, 37, 232, 17});
    RadShort.SetBoundsRect({8, 54, 232, 17});
    RadISO.SetBoundsRect({8, 71, 232, 17});
    LblCheckDate.SetBoundsRect({8, 261, 0, 0});
    LblCheckDate.SetCaption("Datum alle");
    EdtCheckDate.SetBoundsRect({62, 258, 43, 21});
    LblCheckDateUnit.SetBoundsRect({107, 261, 0, 0});
    LblCheckDateUnit.SetCaption("Minuten überprüfen");
    ChkCheckPosition.SetBoundsRect({8, 290, 127, 17});
    ChkCheckPosition.SetCaption("TrayIcon-Position alle");
    EdtCheckPosition.SetBoundsRect({135, 290, 43, 21});
    LblCheckPositionUnit.SetBoundsRect({182, 293, 0, 0});
    LblCheckPositionUnit.SetCaption("Minuten aktualisieren");
    // Each box reads as its sentence, the number in place of the gap.
    EdtCheckDate.AccName = LblCheckDate.Caption() + " … " + LblCheckDateUnit.Caption();
    EdtCheckPosition.AccName = ChkCheckPosition.Caption() + " … " + LblCheckPositionUnit.Caption();
    EdtCheckDate.MinValue = EdtCheckPosition.MinValue = kMinMinutes;
    EdtCheckDate.MaxValue = EdtCheckPosition.MaxValue = kMaxMinutes;
    ShowSettings();

    ChkAutoStart.OnClick = [this](kit::TObject*) { FSettings.AutoStart = SettingOf(ChkAutoStart); };
    ChkShowWeekNumbers.OnClick = [this](kit::TObject*) {
        FSettings.ShowWeekNumbers = SettingOf(ChkShowWeekNumbers);
    };
    ChkCheckPosition.OnClick = [this](kit::TObject*) {
        FSettings.CheckPosition = SettingOf(ChkCheckPosition);
        Changed(OnTimersChanged);
    };
    EdtCheckDate.OnChange = [this](kit::TObject*) {
        FSettings.CheckDateMinutes = EdtCheckDate.Value();
        Changed(OnTimersChanged);
    };
    EdtCheckPosition.OnChange = [this](kit::TObject*) {
        FSettings.CheckPositionMinutes = EdtCheckPosition.Value();
        Changed(OnTimersChanged);
    };
    for (kit::TRadioButton* b :
         {&RadShowDayInTray, &RadShowWeekNumberInTray, &RadCustom, &RadLong, &RadShort, &RadISO}) {
        b->OnChange = [this](kit::TObject* sender) { RadioChange(sender); };
        b->OnClick = [this](kit::TObject* sender) { DisplayFormatClick(sender); };
    }
}

std::array<std::pair<kit::TRadioButton*, TDateFormat>, 4> TSettingsPage::FormatButtons() {
    return {{{&RadCustom, TDateFormat::Custom},
             {&RadLong, TDateFormat::Long},
             {&RadShort, TDateFormat::Short},
             {&RadISO, TDateFormat::Iso}}};
}

std::array<std::pair<kit::TRadioButton*, TTrayNumber>, 2> TSettingsPage::TrayButtons() {
    return {{{&RadShowDayInTray, TTrayNumber::Day}, {&RadShowWeekNumberInTray, TTrayNumber::Week}}};
}

void TSettingsPage::ShowSettings() {
    FShowing = true;
    const auto showing = kit::ScopeExit([this] { FShowing = false; });
    ChkAutoStart.SetState(StateOf(FSettings.AutoStart));
    Choose(TrayButtons(), FSettings.TrayNumber);
    ChkShowWeekNumbers.SetState(StateOf(FSettings.ShowWeekNumbers));
    Choose(FormatButtons(), FSettings.TooltipFormat);
    EdtCheckDate.SetValue(FSettings.CheckDateMinutes);
    ChkCheckPosition.SetState(StateOf(FSettings.CheckPosition));
    EdtCheckPosition.SetValue(FSettings.CheckPositionMinutes);
}

void TSettingsPage::FillIn(std::chrono::year_month_day today) {
    for (const auto& [button, format] : FormatButtons()) button->SetCaption(FormatDate(format, today));
}

// A button of either group went on or off (by the user, or turned off by another one).
void TSettingsPage::RadioChange(kit::TObject*) {
    if (FShowing) return;
    FSettings.TrayNumber = ChosenIn(TrayButtons());
    FSettings.TooltipFormat = ChosenIn(FormatButtons());
}

// A new tooltip format or tray number shows at once.
void TSettingsPage::DisplayFormatClick(kit::TObject*) { Changed(OnDisplayChanged); }

void TSettingsPage::Changed(const kit::TNotifyEvent& event) {
    if (!FShowing && event) event(&TabSettings);
}

} // namespace quindle

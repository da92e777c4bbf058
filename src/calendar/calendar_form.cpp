#include "calendar_form.h"
#include "../common/date_formats.h"
#include "../common/help_topics.h"
#include "../common/paths.h"
#include "../kit/clipboard.h"
#include "../kit/clock.h"
#include "../kit/locale.h"
#include "../kit/placement.h"
#include "../kit/system.h"
#include "event_files.h"

namespace quindle {

using namespace std::chrono;

TFrmCal* FrmCal = nullptr;

TFrmCal::TFrmCal(std::shared_ptr<const TEventFilesRead> read) {
    SetCaption("Kalender");
    BorderIcons = kit::biSystemMenu | kit::biMaximize;
    FormStyle = kit::TFormStyle::StayOnTop;
    DesignClientWidth = 182;
    DesignClientHeight = 275;
    MinWidth = 190;
    MinHeight = 209;
    HelpContext = kHelpCalendar;
    PopupMenu = &MnuCal;
    Cal.Align = kit::TAlign::Client;
    // The grid starts at May 2016; going to today when the window shows moves it only when today
    // is not on display.
    Cal.SetFirstMonth(2016y / May);
    Cal.DayNames = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    Cal.ArrowHints = {"Vorhergehendes Jahr", "Vorhergehender Monat", "Nächster Monat", "Nächstes Jahr"};
    // For a screen reader: the calendar by its name, each day by its long date.
    Cal.AccName = "Kalender";
    Cal.DayText = [](sys_days d) { return FormatDate(TDateFormat::Long, year_month_day{d}); };
    Cal.OnKeyDown = [this](int key, kit::TShiftState shift) { return CalKeyDown(key, shift); };
    OnShow = [this](kit::TObject* sender) { FormShow(sender); };

    MnuGotoToday = MnuCal.Items.Add(std::make_unique<kit::TMenuItem>(
        "&Gehe zu heute", [this](kit::TObject* sender) { MnuGotoTodayClick(sender); }));
    MnuCountDays = MnuCal.Items.Add(std::make_unique<kit::TMenuItem>(""));
    MnuCal.OnPopup = [this](kit::TObject* sender) { MnuCalPopup(sender); };
    FormCreate(std::move(read));
}

TFrmCal::~TFrmCal() {
    if (FrmCal == this) FrmCal = nullptr;
}

void TFrmCal::FormCreate(std::shared_ptr<const TEventFilesRead> read) {
    const kit::TBusyCursor busy; // the arrow comes back also when loading fails
    const std::string folder = ExtractFilePath(IniFileName);
    const year_month_day today = kit::Today();
    if (!read || !StillCurrent(*read, folder, today, kit::FormatSettings()))
        read = ReadEventFiles(folder, today, kit::FormatSettings());
    UseEventFiles(Events, std::move(read));
}

// At the bottom right of the work area, on today.
void TFrmCal::FormShow(kit::TObject*) {
    SetBounds(kit::BottomRight(NormalBounds(), kit::WorkArea()));
    Cal.GoToDate(sys_days{kit::Today()});
}

// The copy items show the current date; the last item counts the selected days.
void TFrmCal::MnuCalPopup(kit::TObject*) {
    FCopyDate.SetDate(year_month_day{Cal.Date()});
    MnuCountDays->Caption = "Anzahl der markierten Tage: " + std::to_string(Cal.SelectedCount());
}

void TFrmCal::MnuGotoTodayClick(kit::TObject*) { Cal.GoToDate(sys_days{kit::Today()}); }

// Ctrl+C copies the current date in the short format, as the short copy item would.
bool TFrmCal::CalKeyDown(int key, kit::TShiftState shift) {
    if (key == kit::vk::C && shift.Ctrl && !shift.Alt && !shift.Shift) {
        kit::ClipboardSetText(
            FormatDate(TDateFormat::Short, year_month_day{Cal.Date()}, TDateSeparator::Locale));
        return true;
    }
    return false;
}

void ShowCalendar(TSettings& settings, std::shared_ptr<const TEventFilesRead> read) {
    // Whatever happens from here on, the window goes and FrmCal forgets it.
    auto cal = std::make_unique<TFrmCal>(std::move(read));
    FrmCal = cal.get();
    cal->Cal.SetShowWeeks(On(settings.ShowWeekNumbers));
    kit::TRect size = cal->NormalBounds();
    if (settings.CalHeight != 0) size.Height = settings.CalHeight;
    if (settings.CalWidth != 0) size.Width = settings.CalWidth;
    cal->SetBounds(size);
    cal->SetWindowState(settings.CalWindowState);
    cal->ShowModal();
    // A maximised window keeps the normal size from before.
    settings.CalWindowState = cal->WindowState();
    if (settings.CalWindowState != kit::TWindowState::Maximized) {
        // The size it has when restored: a minimised window's own rectangle is a title bar.
        const kit::TRect closed = cal->NormalBounds();
        settings.CalHeight = closed.Height;
        settings.CalWidth = closed.Width;
    }
}

} // namespace quindle

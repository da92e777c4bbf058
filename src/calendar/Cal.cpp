#include "Cal.h"
#include "../common/datetext.h"
#include "../common/velGlobals.h"
#include "../common/velIniFiles.h"
#include "../kit/clipboard.h"
#include "../kit/clock.h"
#include "../kit/locale.h"
#include "../kit/system.h"

namespace quindle {

using namespace std::chrono;

TFrmCal* FrmCal = nullptr;

TFrmCal::TFrmCal() {
    SetCaption("Kalender");
    BorderIcons = kit::biSystemMenu | kit::biMaximize;
    FormStyle = kit::TFormStyle::StayOnTop;
    DesignClientWidth = 182;
    DesignClientHeight = 275;
    MinWidth = 190;
    MinHeight = 209;
    HelpContext = 1;
    PopupMenu = &MnuCal;
    Cal.Align = kit::TAlign::Client;
    Cal.OnKeyDown = [this](int key, kit::TShiftState shift) { return CalKeyDown(key, shift); };
    OnShow = [this](kit::TObject* sender) { FormShow(sender); };

    // No accelerators of the menu's own: a copy item copies its caption exactly.
    auto add = [](kit::TMenuItem& parent, const char* caption, kit::TNotifyEvent onClick) {
        return parent.Add(std::make_unique<kit::TMenuItem>(caption, std::move(onClick)));
    };
    auto copy = [this](kit::TObject* sender) { MnuCopyDateLongClick(sender); };
    MnuCopyDate = add(MnuCal.Items, "&Datum kopieren", {});
    MnuCopyDateCustom = add(*MnuCopyDate, "", copy);
    MnuCopyDateShort = add(*MnuCopyDate, "", copy);
    MnuCopyDateLong = add(*MnuCopyDate, "", copy);
    MnuCopyDateISO = add(*MnuCopyDate, "", copy);
    MnuGotoToday = add(MnuCal.Items, "&Gehe zu heute", [this](kit::TObject* sender) { MnuGotoTodayClick(sender); });
    MnuCountDays = add(MnuCal.Items, "", {});
    MnuCal.OnPopup = [this](kit::TObject* sender) { MnuCalPopup(sender); };
    FormCreate(this);
}

TFrmCal::~TFrmCal() {
    if (FrmCal == this) FrmCal = nullptr;
}

void TFrmCal::FormCreate(kit::TObject*) {
    const kit::TBusyCursor busy; // the arrow comes back also when loading fails
    LoadEventFile("Feiertage.ini", "Feiertage", TEventShape::evsNone, kit::clRed, kit::clRed, false);
    LoadEventFile("Geburtstage.ini", "Geburtstage", TEventShape::evsCircle, kit::clNone, kit::Rgb(0, 255, 0), true);
    LoadEventFile("Termine.ini", "Termine", TEventShape::evsCircle, kit::clNone, kit::Rgb(255, 255, 0), false);
}

// At the bottom right of the work area, measured from the screen's top-left corner; on today.
void TFrmCal::FormShow(kit::TObject*) {
    const kit::TRect area = kit::WorkArea();
    kit::TRect r = NormalBounds();
    r.Left = area.Width - r.Width;
    r.Top = area.Height - r.Height;
    SetBounds(r);
    GotoDate(sys_days{kit::Today()});
}

void TFrmCal::GotoDate(sys_days Date) { Cal.GoToDate(Date); }

void TFrmCal::MnuCalPopup(kit::TObject*) {
    const year_month_day d{Cal.Date()};
    MnuCopyDateCustom->Caption = FormatDateTime("d/ mmmm yyyy", d);
    MnuCopyDateShort->Caption = FormatDateTime("c", d);
    MnuCopyDateLong->Caption = FormatDateTime("dddddd", d);
    MnuCopyDateISO->Caption = FormatDateTime("yyyy-mm-dd", d);
    MnuCountDays->Caption = "Anzahl der markierten Tage: " + std::to_string(Cal.SelectedCount());
}

// The caption as it was when the menu opened, exactly as shown.
void TFrmCal::MnuCopyDateLongClick(kit::TObject* Sender) {
    if (auto* item = dynamic_cast<kit::TMenuItem*>(Sender)) kit::ClipboardSetText(item->Caption);
}

void TFrmCal::MnuGotoTodayClick(kit::TObject*) { GotoDate(sys_days{kit::Today()}); }

// Ctrl+C copies the current date in the short format, as the "c" copy item would.
bool TFrmCal::CalKeyDown(int key, kit::TShiftState shift) {
    if (key == kit::vk::C && shift.Ctrl && !shift.Alt && !shift.Shift) {
        kit::ClipboardSetText(FormatDateTime("c", year_month_day{Cal.Date()}));
        return true;
    }
    return false;
}

namespace {

// Removes every character up to U+0020 at both ends.
std::string_view TrimControls(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

sys_days AddYears(year_month_day d, int years) {
    year_month_day t = d + std::chrono::years{years};
    // A day the target month lacks (29 February) becomes the month's last day.
    if (!t.ok()) t = t.year() / t.month() / last;
    return sys_days{t};
}

} // namespace

void TFrmCal::LoadEventFile(const std::string& FileName, const std::string& Section, TEventShape Shape,
                            kit::TColor FontColor, kit::TColor Color, bool Yearly) {
    std::string prefix = FileName.substr(0, FileName.find('.'));
    if (!prefix.empty()) prefix.pop_back();
    prefix += ": ";
    const TvelIniFile ini(ExtractFilePath(IniFileName) + FileName);
    const int currentYear = static_cast<int>(kit::Today().year());
    const kit::TFormatSettings& fs = kit::FormatSettings();
    const sys_days earliest = sys_days{1899y / December / 31};

    std::string key, text, hint;
    auto AddEvent = [&](sys_days d, int years) {
        hint.assign(text);
        if (Yearly && years != 0) {
            hint += " (";
            hint += std::to_string(years);
            hint += years == 1 ? " Jahr, " : " Jahre, ";
            hint += key;
            hint += ')';
        }
        const int found = Events.IsDateInList(d);
        if (found < 0) {
            Events.Add({d, hint, Color, FontColor, Shape});
            return;
        }
        TEventMark& mark = Events[static_cast<std::size_t>(found)];
        mark.Hint += '\r';
        mark.Hint += hint;
        mark.Shape = TEventShape::evsCircle;
        mark.FontColor = kit::Rgb(192, 192, 192);
        mark.Color = kit::Rgb(0, 0, 255);
    };

    // Field 1 of each key=value pair is its key, field 2 its value up to a further "=". The strings
    // keep their memory from pair to pair: opening a calendar over a large file stays quick.
    ini.ForEachValue(Section, [&](std::string_view pairKey, std::string_view value) {
        key.assign(TrimControls(pairKey));
        if (std::size_t u = key.find('_'); u != std::string::npos) key.erase(u);
        text.assign(prefix);
        text.append(TrimControls(value.substr(0, value.find('='))));
        year_month_day date;
        if (!ReadDateKey(key, fs, currentYear, date) || sys_days{date} < earliest) return;
        if (!Yearly) {
            AddEvent(sys_days{date}, 0);
            return;
        }
        const int birthYear = static_cast<int>(date.year());
        for (int i = 0; i <= 200; ++i) {
            const int y = birthYear + i;
            if (i > 0 && (y < currentYear - 2 || y > currentYear + 5)) continue;
            if (y > 9999) break;
            AddEvent(AddYears(date, i), i);
        }
    });
}

} // namespace quindle

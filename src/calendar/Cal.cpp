#include "Cal.h"
#include "../common/datetext.h"
#include "../common/velGlobals.h"
#include "../common/velIniFiles.h"
#include "../kit/clock.h"
#include "../kit/locale.h"
#include "../kit/system.h"

namespace quindle {

using namespace std::chrono;

TFrmCal* FrmCal = nullptr;

TFrmCal::TFrmCal() { FormCreate(this); }

TFrmCal::~TFrmCal() {
    if (FrmCal == this) FrmCal = nullptr;
}

void TFrmCal::FormCreate(kit::TObject*) {
    const kit::TBusyCursor busy;
    LoadEventFile("Feiertage.ini", "Feiertage", TEventShape::evsNone, kit::clRed, kit::clRed, false);
    LoadEventFile("Geburtstage.ini", "Geburtstage", TEventShape::evsCircle, kit::clNone, kit::Rgb(0, 255, 0), true);
    LoadEventFile("Termine.ini", "Termine", TEventShape::evsCircle, kit::clNone, kit::Rgb(255, 255, 0), false);
}

namespace {

// Removes every character up to U+0020 at both ends.
std::string TrimControls(const std::string& s) {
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
        hint = text;
        if (Yearly && years != 0) {
            hint += " (";
            hint += std::to_string(years);
            hint += years == 1 ? " Jahr, " : " Jahre, ";
            hint += key;
            hint += ')';
        }
        const int found = Events.IsDateInList(d);
        if (found < 0) {
            Events.Add({d, std::move(hint), Color, FontColor, Shape});
            return;
        }
        TEventMark& mark = Events[static_cast<std::size_t>(found)];
        mark.Hint += '\r';
        mark.Hint += hint;
        mark.Shape = TEventShape::evsCircle;
        mark.FontColor = kit::Rgb(192, 192, 192);
        mark.Color = kit::Rgb(0, 0, 255);
    };

    for (const std::string& pair : ini.ReadSectionValues(Section)) {
        key = TrimControls(GetField(pair, '=', 1));
        if (std::size_t u = key.find('_'); u != std::string::npos) key.erase(u);
        text = prefix + TrimControls(GetField(pair, '=', 2));
        year_month_day date;
        if (!ReadDateKey(key, fs, currentYear, date) || sys_days{date} < earliest) continue;
        if (!Yearly) {
            AddEvent(sys_days{date}, 0);
            continue;
        }
        const int birthYear = static_cast<int>(date.year());
        for (int i = 0; i <= 200; ++i) {
            const int y = birthYear + i;
            if (i > 0 && (y < currentYear - 2 || y > currentYear + 5)) continue;
            if (y > 9999) break;
            AddEvent(AddYears(date, i), i);
        }
    }
}

} // namespace quindle

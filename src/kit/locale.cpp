#include "locale.h"

namespace kit {

TFormatSettings GermanFormatSettings() {
    TFormatSettings f;
    f.ShortDateFormat = "dd.MM.yyyy";
    f.LongDateFormat = "dddd, d. MMMM yyyy";
    f.DateSeparator = ".";
    f.LongTimeFormat = "HH:mm:ss";
    f.ShortTimeFormat = "HH:mm";
    f.TimeSeparator = ":";
    f.ShortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    f.LongMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    f.ShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    f.LongDayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    return f;
}

TFormatSettings EnglishUSFormatSettings() {
    TFormatSettings f;
    f.ShortDateFormat = "M/d/yyyy";
    f.LongDateFormat = "dddd, MMMM d, yyyy";
    f.DateSeparator = "/";
    f.LongTimeFormat = "h:mm:ss tt";
    f.ShortTimeFormat = "h:mm tt";
    f.TimeSeparator = ":";
    f.TimeAMString = "AM";
    f.TimePMString = "PM";
    f.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    f.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    f.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    f.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return f;
}

namespace {
TFormatSettings& Current() {
    static TFormatSettings settings = GermanFormatSettings();
    return settings;
}
} // namespace

const TFormatSettings& FormatSettings() { return Current(); }
void SetFormatSettings(const TFormatSettings& settings) { Current() = settings; }

} // namespace kit

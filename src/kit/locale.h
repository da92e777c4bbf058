// The user's regional settings as far as the date text needs them.
#pragma once
#include <array>
#include <string>

namespace kit {

struct TFormatSettings {
    std::string ShortDateFormat;
    std::string LongDateFormat;
    std::string DateSeparator; // may be empty: "/" then turns into nothing
    std::string LongTimeFormat;
    std::string ShortTimeFormat;
    std::string TimeSeparator;
    std::string TimeAMString;
    std::string TimePMString;
    std::array<std::string, 12> ShortMonthNames;
    std::array<std::string, 12> LongMonthNames;
    std::array<std::string, 7> ShortDayNames; // Sunday first
    std::array<std::string, 7> LongDayNames;  // Sunday first
};

// German as Windows gives it (dd.MM.yyyy; dddd, d. MMMM yyyy).
TFormatSettings GermanFormatSettings();
// English (United States): M/d/yyyy; dddd, MMMM d, yyyy.
TFormatSettings EnglishUSFormatSettings();

// The settings in force; read from the user's regional settings at start and on every change.
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);
void ReloadFormatSettings(); // backend: read the user's settings again

} // namespace kit

// The user's regional settings, overrides included, and the date text built from them.
#include "common/date_text.h"
#include "kit/locale.h"
#include "kit/win32/win32.h"
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// Changes a user override the way the regional settings dialog does, and restores it afterwards.
struct IntlOverride {
    IntlOverride(LCTYPE type, const wchar_t* value) : FType(type) {
        wchar_t buf[256];
        if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buf, 256) > 0) FOld = buf;
        SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value);
    }
    ~IntlOverride() { SetLocaleInfoW(LOCALE_USER_DEFAULT, FType, FOld.c_str()); }
    LCTYPE FType;
    std::wstring FOld;
};

TEST(Locale, ReadsGermanNamesFromTheSystem) {
    kit::ReloadFormatSettings();
    const auto& fs = kit::FormatSettings();
    EXPECT_EQ(fs.LongMonthNames[4], "Mai");
    EXPECT_EQ(fs.LongMonthNames[2], "März");
    EXPECT_EQ(fs.LongDayNames[0], "Sonntag");
    EXPECT_EQ(fs.LongDayNames[4], "Donnerstag");
    EXPECT_EQ(fs.DateSeparator, ".");
    EXPECT_EQ(quindle::FormatDateTime("d. mmmm yyyy", 2016y / 5 / 26), "26. Mai 2016");
}

TEST(Locale, UserOverridesOfTheDatePatternsAreHonoured) {
    IntlOverride shortDate(LOCALE_SSHORTDATE, L"dd.MM.yyyy");
    IntlOverride longDate(LOCALE_SLONGDATE, L"dddd, d. MMMM yyyy");
    kit::ReloadFormatSettings();
    EXPECT_EQ(kit::FormatSettings().ShortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(quindle::FormatDateTime("c", 2016y / 5 / 6), "06.05.2016");
    EXPECT_EQ(quindle::FormatDateTime("dddddd", 2016y / 5 / 26), "Donnerstag, 26. Mai 2016");
    {
        IntlOverride custom(LOCALE_SSHORTDATE, L"yyyy'/'MM'/'dd");
        kit::ReloadFormatSettings();
        EXPECT_EQ(quindle::FormatDateTime("ddddd", 2016y / 5 / 6), "2016/05/06");
    }
    IntlOverride separator(LOCALE_SDATE, L"-");
    kit::ReloadFormatSettings();
    EXPECT_EQ(quindle::FormatDateTime("d/ mmmm yyyy", 2016y / 5 / 26), "26- Mai 2016");
}

} // namespace

namespace {

// Windows announces a change of the regional settings; the program reads them again at once.
TEST(Locale, SettingChangeBroadcastReReadsTheSettings) {
    kit::ReloadFormatSettings();
    IntlOverride longDate(LOCALE_SLONGDATE, L"dddd, d. MMMM yyyy");
    kit::ReloadFormatSettings();
    ASSERT_EQ(kit::FormatSettings().LongDateFormat, "dddd, d. MMMM yyyy");
    {
        IntlOverride changed(LOCALE_SLONGDATE, L"d. MMMM yyyy (dddd)");
        EXPECT_EQ(kit::FormatSettings().LongDateFormat, "dddd, d. MMMM yyyy")
            << "not before the announcement";
        ASSERT_NE(kit::win32::AppWindow(), nullptr) << "needs a display";
        SendMessageW(kit::win32::AppWindow(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
        EXPECT_EQ(quindle::FormatDateTime("dddddd", 2016y / 5 / 26), "26. Mai 2016 (Donnerstag)");
        // Other announcements leave the settings alone.
        IntlOverride again(LOCALE_SLONGDATE, L"yyyy");
        SendMessageW(kit::win32::AppWindow(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
        EXPECT_EQ(quindle::FormatDateTime("dddddd", 2016y / 5 / 26), "26. Mai 2016 (Donnerstag)");
    }
    kit::ReloadFormatSettings();
}

} // namespace

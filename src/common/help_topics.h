// The help file's topics by number, and the page each one opens.
#pragma once
#include <map>
#include <string>

namespace quindle {

constexpr int kHelpCalendar = 1; // the calendar window
constexpr int kHelpMenu = 3;     // the tray menu and the Info page
constexpr int kHelpSettings = 5; // the settings page

inline const std::map<int, std::string>& HelpPages() {
    static const std::map<int, std::string> pages = {
        {kHelpCalendar, "kalender.htm"},
        {kHelpMenu, "menue.htm"},
        {kHelpSettings, "einstellungen.htm"},
    };
    return pages;
}

} // namespace quindle

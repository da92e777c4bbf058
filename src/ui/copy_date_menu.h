// The submenu "&Datum kopieren" of the tray menu and of the calendar's menu: one item per date
// format, each copying its caption as it was shown.
#pragma once
#include "../common/date_formats.h"
#include "../kit/menu.h"
#include <array>
#include <chrono>

namespace quindle {

class TCopyDateMenu {
public:
    // Adds "&Datum kopieren" with its four items to parent. The menu must add no accelerators of
    // its own: a copy item copies its caption exactly.
    TCopyDateMenu(kit::TMenuItem& parent, TDateSeparator separator, int imageIndex = -1);
    // Shows the date in the four formats: called each time the menu opens.
    void SetDate(std::chrono::year_month_day date);
    kit::TMenuItem* MnuCopyDate = nullptr;

private:
    TDateSeparator FSeparator;
    std::array<kit::TMenuItem*, kDateFormats.size()> FItems{};
};

// Puts the caption of the copy item clicked (the Sender) on the clipboard.
void CopyDateClick(kit::TObject* Sender);

} // namespace quindle

#include "copy_date_menu.h"
#include "../kit/clipboard.h"

namespace quindle {

TCopyDateMenu::TCopyDateMenu(kit::TMenuItem& parent, TDateSeparator separator, int imageIndex)
    : FSeparator(separator) {
    MnuCopyDate = parent.Add(std::make_unique<kit::TMenuItem>("&Datum kopieren"));
    MnuCopyDate->ImageIndex = imageIndex;
    for (kit::TMenuItem*& item : FItems)
        item = MnuCopyDate->Add(std::make_unique<kit::TMenuItem>("", CopyDateClick));
}

void TCopyDateMenu::SetDate(std::chrono::year_month_day date) {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->Caption = FormatDate(kDateFormats[i], date, FSeparator);
}

void CopyDateClick(kit::TObject* Sender) {
    if (auto* item = dynamic_cast<kit::TMenuItem*>(Sender)) kit::ClipboardSetText(item->Caption);
}

} // namespace quindle

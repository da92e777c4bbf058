#include "menu.h"
#include "application.h"

namespace kit {

void TPopupMenu::Popup(int x, int y) {
    TMenuItem* item = nullptr;
    Application.Guard([&] {
        if (OnPopup) OnPopup(this);
        item = TrackPopupMenuAt(*this, x, y);
    });
    if (item) Application.Guard([&] { item->Click(); });
}

} // namespace kit

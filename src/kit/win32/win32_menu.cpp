// Popup menus.
#include "win32.h"
#include "../menu.h"
#include <vector>

namespace kit {

using namespace kit::win32;

namespace {

void BuildMenu(HMENU menu, TMenuItem& parent, std::vector<TMenuItem*>& ids) {
    for (auto& item : parent.Items) {
        if (!item->Visible) continue;
        if (item->IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring caption = Widen(item->ShownCaption());
        if (!item->ShortCutText.empty()) caption += L"\t" + Widen(item->ShortCutText);
        UINT flags = MF_STRING | (item->IsEnabled() ? 0 : MF_GRAYED);
        if (!item->Items.empty()) {
            HMENU sub = CreatePopupMenu();
            BuildMenu(sub, *item, ids);
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
        } else {
            ids.push_back(item.get());
            AppendMenuW(menu, flags, ids.size(), caption.c_str());
        }
    }
}

} // namespace

TMenuItem* TrackPopupMenuAt(TPopupMenu& menu, int x, int y) {
    unique_hmenu hmenu(CreatePopupMenu());
    std::vector<TMenuItem*> ids;
    BuildMenu(hmenu.get(), menu.Items, ids);
    // A menu opened from one of our windows belongs to it; the tray's menu to the application
    // window, which must be in the foreground so that a click elsewhere closes the menu.
    HWND owner = GetActiveWindow();
    if (!owner || GetForegroundWindow() != owner) {
        owner = AppWindow();
        SetForegroundWindow(owner);
    }
    UINT cmd = static_cast<UINT>(TrackPopupMenu(hmenu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0,
                                                owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    return cmd >= 1 && cmd <= ids.size() ? ids[cmd - 1] : nullptr;
}

} // namespace kit

// Popup menus, with pictures drawn for the menu's scale beside the items of the first tier.
#include "win32.h"
#include "../menu.h"
#include "../scope.h"
#include <map>
#include <vector>

namespace kit::win32 {

namespace {

// The menu being shown: its pictures, drawn once per index and size while it is open.
struct TShownMenu {
    TImageList* Images = nullptr;
    int Size = 16;
    std::map<int, unique_hbitmap> Drawn;
};
TShownMenu* gShown = nullptr;

HBITMAP Picture(int index, bool disabled) {
    const int key = index * 2 + (disabled ? 1 : 0);
    auto it = gShown->Drawn.find(key);
    if (it != gShown->Drawn.end()) return it->second.get();
    TBitmap32 picture = gShown->Images->Draw(index, gShown->Size);
    if (disabled) {
        // A disabled item's picture: grey and faint.
        for (std::uint32_t& px : picture.Pixels) {
            const std::uint32_t a = px >> 24, r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            const std::uint32_t grey = (r * 30 + g * 59 + b * 11) / 100 / 2, alpha = a / 2;
            px = (alpha << 24) | (grey << 16) | (grey << 8) | grey;
        }
    }
    HBITMAP bmp = CreatePictureBitmap(picture);
    gShown->Drawn.emplace(key, unique_hbitmap(bmp));
    return bmp;
}

void BuildMenu(HMENU menu, TMenuItem& parent, std::vector<TMenuItem*>& ids, bool firstTier) {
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
            BuildMenu(sub, *item, ids, false);
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
        } else {
            ids.push_back(item.get());
            AppendMenuW(menu, flags, ids.size(), caption.c_str());
        }
        const int image = item->ShownImage();
        if (firstTier && image >= 0 && gShown && gShown->Images && image < gShown->Images->Count) {
            // The picture is drawn by us (alpha and all), the rest of the item by the system.
            MENUITEMINFOW mii{};
            mii.cbSize = sizeof(mii);
            mii.fMask = MIIM_BITMAP | MIIM_DATA;
            mii.hbmpItem = HBMMENU_CALLBACK;
            mii.dwItemData = static_cast<ULONG_PTR>(image + 1);
            SetMenuItemInfoW(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), TRUE, &mii);
        }
    }
}

bool DrawMenuPicture(UINT msg, LPARAM lp);

} // namespace

bool MenuPictureMessage(UINT msg, LPARAM lp) {
    bool handled = false;
    Dispatch([&] { handled = DrawMenuPicture(msg, lp); });
    return handled;
}

namespace {

bool DrawMenuPicture(UINT msg, LPARAM lp) {
    if (!gShown) return false;
    if (msg == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        if (mis->CtlType != ODT_MENU || mis->itemData == 0) return false;
        mis->itemWidth = static_cast<UINT>(gShown->Size + 4); // a little room between picture and text
        mis->itemHeight = static_cast<UINT>(gShown->Size);
        return true;
    }
    if (msg == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        if (dis->CtlType != ODT_MENU || dis->itemData == 0) return false;
        const int index = static_cast<int>(dis->itemData) - 1;
        HBITMAP bmp = Picture(index, (dis->itemState & (ODS_DISABLED | ODS_GRAYED)) != 0);
        unique_hdc mem(CreateCompatibleDC(dis->hDC));
        HGDIOBJ old = SelectObject(mem.get(), bmp);
        const RECT& r = dis->rcItem;
        const int x = r.left + (r.right - r.left - gShown->Size) / 2,
                  y = r.top + (r.bottom - r.top - gShown->Size) / 2;
        BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dis->hDC, x, y, gShown->Size, gShown->Size, mem.get(), 0, 0, gShown->Size, gShown->Size,
                      bf);
        SelectObject(mem.get(), old);
        return true;
    }
    return false;
}

} // namespace

} // namespace kit::win32

namespace kit {

using namespace kit::win32;

TMenuItem* TrackPopupMenuAt(TPopupMenu& menu, int x, int y) {
    // A menu opened from one of our windows belongs to it; the tray's menu to the application
    // window, which must be in the foreground so that a click elsewhere closes the menu.
    HWND owner = GetActiveWindow();
    if (!owner || GetForegroundWindow() != owner) {
        owner = AppWindow();
        SetForegroundWindow(owner);
    }
    TShownMenu shown;
    shown.Images = menu.Images;
    using Fn = int(WINAPI*)(int, UINT);
    static const Fn metricsForDpi = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    // The small-icon size at the menu's scale: 16 at 100 %, 20, 24 and 32 at 125, 150 and 200 %.
    shown.Size = metricsForDpi ? metricsForDpi(SM_CXSMICON, WindowDpi(owner)) : GetSystemMetrics(SM_CXSMICON);
    if (shown.Size <= 0) shown.Size = 16;
    const auto restore = ScopeExit([outer = std::exchange(gShown, &shown)] { gShown = outer; });
    unique_hmenu hmenu(CreatePopupMenu());
    std::vector<TMenuItem*> ids;
    BuildMenu(hmenu.get(), menu.Items, ids, true);
    // The pictures take the place of the check marks, which the menu has none of.
    MENUINFO mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIM_STYLE;
    mi.dwStyle = MNS_CHECKORBMP;
    SetMenuInfo(hmenu.get(), &mi);
    UINT cmd = static_cast<UINT>(
        TrackPopupMenu(hmenu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    return cmd >= 1 && cmd <= ids.size() ? ids[cmd - 1] : nullptr;
}

} // namespace kit

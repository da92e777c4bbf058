// Popup menus, with pictures drawn for the menu's scale beside the items of the first tier.
#include "win32.h"
#include "../menu.h"
#include "../scope.h"
#include <map>
#include <vector>

namespace kit::win32 {

bool RunsOnWine() {
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

namespace {

// The pictures of the menu being shown, drawn once per index and state at the menu's size; they
// live until the menu closes.
//
// On Windows they are the items' bitmaps, premultiplied 32-bpp pictures in the check column: the
// menu keeps the system's visual style (one owner-drawn picture turns a whole menu classic on
// Windows 10 and 11) and the system's gap between picture and text. Wine draws such a bitmap black
// where it is transparent and inverted when its item is highlighted, and starts the text at a fixed
// place over a picture wider than a check mark: there the pictures are drawn by the program
// (HBMMENU_CALLBACK) in a column of their own, a quarter of their size wider for the gap.
struct TMenuPictures {
    TImageList* Images = nullptr;
    int Size = 16;
    std::map<int, unique_hbitmap> Drawn;

    static bool OwnerDrawn() { return RunsOnWine(); }
    int Gap() const { return OwnerDrawn() ? Size / 4 : 0; }

    HBITMAP Picture(int index, bool disabled) {
        const int key = index * 2 + (disabled ? 1 : 0);
        auto it = Drawn.find(key);
        if (it != Drawn.end()) return it->second.get();
        HBITMAP bmp = CreatePictureBitmap(kit::MenuPicture(Images->Draw(index, Size), disabled));
        Drawn.emplace(key, unique_hbitmap(bmp));
        return bmp;
    }
};
TMenuPictures* gShown = nullptr;

void BuildMenu(HMENU menu, TMenuItem& parent, std::vector<TMenuItem*>& ids, TMenuPictures* pictures) {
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
            BuildMenu(sub, *item, ids, nullptr); // pictures on the first tier only
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
        } else {
            ids.push_back(item.get());
            AppendMenuW(menu, flags, ids.size(), caption.c_str());
        }
        const int image = item->ShownImage();
        if (!pictures || !pictures->Images || image < 0 || image >= pictures->Images->Count) continue;
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_BITMAP | MIIM_DATA;
        if (TMenuPictures::OwnerDrawn()) {
            mii.hbmpItem = HBMMENU_CALLBACK;
            mii.dwItemData = static_cast<ULONG_PTR>(image + 1);
        } else {
            mii.hbmpItem = pictures->Picture(image, !item->IsEnabled());
        }
        SetMenuItemInfoW(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), TRUE, &mii);
    }
}

bool OwnerDrawnPicture(UINT msg, LPARAM lp) {
    if (!gShown) return false;
    if (msg == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        if (mis->CtlType != ODT_MENU || mis->itemData == 0) return false;
        mis->itemWidth = static_cast<UINT>(gShown->Size + gShown->Gap());
        mis->itemHeight = static_cast<UINT>(gShown->Size);
        return true;
    }
    if (msg == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        if (dis->CtlType != ODT_MENU || dis->itemData == 0) return false;
        const int index = static_cast<int>(dis->itemData) - 1;
        HBITMAP bmp = gShown->Picture(index, (dis->itemState & (ODS_DISABLED | ODS_GRAYED)) != 0);
        unique_hdc mem(CreateCompatibleDC(dis->hDC));
        HGDIOBJ old = SelectObject(mem.get(), bmp);
        const RECT& r = dis->rcItem;
        // Over whatever the menu drew there (its colour, or the highlight): blended with its alpha.
        const int size = gShown->Size, y = r.top + (r.bottom - r.top - size) / 2;
        BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dis->hDC, r.left, y, size, size, mem.get(), 0, 0, size, size, bf);
        SelectObject(mem.get(), old);
        return true;
    }
    return false;
}

} // namespace

bool MenuPictureMessage(UINT msg, LPARAM lp) {
    bool handled = false;
    Dispatch([&] { handled = OwnerDrawnPicture(msg, lp); });
    return handled;
}

} // namespace kit::win32

namespace kit {

using namespace kit::win32;

TMenuItem* TrackPopupMenuAt(TPopupMenu& menu, int x, int y, void* ownerWindow) {
    // A window's context menu belongs to its window. The tray icon's belongs to the application
    // window, which Windows wants in the foreground so that the keyboard reaches the menu and a
    // click elsewhere closes it.
    const bool tray = ownerWindow == nullptr;
    HWND owner = tray ? AppWindow() : static_cast<HWND>(ownerWindow);
    if (tray) {
        // Wine gives the keys to the X window that has the input focus, and a hidden window has
        // none: there the application window shows as one pixel at the menu's corner while the
        // menu is open.
        if (RunsOnWine()) SetWindowPos(owner, HWND_TOPMOST, x, y, 1, 1, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        TakeForeground(owner);
    }
    const auto done = ScopeExit([&] {
        if (!tray) return;
        // The shell's rule for tray menus: a message after the menu, so that it closes at once when
        // the next click goes elsewhere.
        PostMessageW(owner, WM_NULL, 0, 0);
        if (RunsOnWine()) ShowWindow(owner, SW_HIDE);
    });
    TMenuPictures pictures;
    pictures.Images = menu.Images;
    using Fn = int(WINAPI*)(int, UINT);
    static const Fn metricsForDpi = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    // The small-icon size at the menu's scale: 16 at 100 %, 20, 24 and 32 at 125, 150 and 200 %.
    pictures.Size =
        metricsForDpi ? metricsForDpi(SM_CXSMICON, WindowDpi(owner)) : GetSystemMetrics(SM_CXSMICON);
    if (pictures.Size <= 0) pictures.Size = 16;
    const auto shown = ScopeExit([outer = std::exchange(gShown, &pictures)] { gShown = outer; });
    unique_hmenu hmenu(CreatePopupMenu());
    std::vector<TMenuItem*> ids;
    BuildMenu(hmenu.get(), menu.Items, ids, &pictures);
    // The pictures take the place of the check marks, which the menu has none of (where the
    // program draws them, they have a column of their own).
    MENUINFO mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIM_STYLE;
    mi.dwStyle = TMenuPictures::OwnerDrawn() ? 0 : MNS_CHECKORBMP;
    SetMenuInfo(hmenu.get(), &mi);
    const UINT cmd = static_cast<UINT>(
        TrackPopupMenu(hmenu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, owner, nullptr));
    return cmd >= 1 && cmd <= ids.size() ? ids[cmd - 1] : nullptr;
}

} // namespace kit

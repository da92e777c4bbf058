// Tray icon: rendering the page with its number, and the notification-area calls.
#include "win32.h"
#include "../application.h"
#include "../tray.h"
#include <shellapi.h>
#include <windowsx.h>
#include <map>

namespace kit::win32 {

class Win32Tray;

namespace {

std::map<UINT, Win32Tray*>& Icons() {
    static std::map<UINT, Win32Tray*> icons;
    return icons;
}

// GDI draws the text as a coverage mask; NONANTIALIASED keeps the digits crisp on the small page.
void RasterizeText(const std::string& text, const TFont& font, int size, int x, int y, TGlyphMask& mask,
                   bool measureOnly) {
    unique_hdc dc(CreateCompatibleDC(nullptr));
    void* bits = nullptr;
    unique_hbitmap bmp(CreateDib32(size, size, &bits));
    if (!bmp || !bits) return;
    // The 16-pixel icon uses the font as designed (11 pixels at 96 DPI); larger icons scale it.
    // "MS Sans Serif" is a bitmap font on Windows with few sizes, its TrueType twin scales cleanly.
    const int dpi = 96 * size / 16;
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(font.Size, dpi, 72);
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = font.Underline ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(font.Charset);
    lf.lfQuality = NONANTIALIASED_QUALITY;
    std::wstring face =
        Widen(size == 16 || font.Name != "MS Sans Serif" ? font.Name : "Microsoft Sans Serif");
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    unique_hfont hfont(CreateFontIndirectW(&lf));
    HGDIOBJ oldBmp = SelectObject(dc.get(), bmp.get());
    HGDIOBJ oldFont = SelectObject(dc.get(), hfont.get());
    const std::wstring w = Widen(text);
    SIZE ext{};
    GetTextExtentPoint32W(dc.get(), w.c_str(), static_cast<int>(w.size()), &ext);
    mask.TextWidth = ext.cx;
    mask.TextHeight = ext.cy;
    if (!measureOnly) {
        SetBkMode(dc.get(), TRANSPARENT);
        SetTextColor(dc.get(), Rgb(255, 255, 255));
        TextOutW(dc.get(), x, y, w.c_str(), static_cast<int>(w.size()));
        GdiFlush();
        const auto* px = static_cast<const std::uint32_t*>(bits);
        mask.Bits.assign(static_cast<std::size_t>(size) * size, 0);
        for (std::size_t i = 0; i < mask.Bits.size(); ++i) mask.Bits[i] = (px[i] & 0xFF) >= 128 ? 1 : 0;
    }
    SelectObject(dc.get(), oldFont);
    SelectObject(dc.get(), oldBmp);
}

} // namespace

HICON CreateTrayHIcon(const TTrayIcon& icon, int size) {
    const auto px = RenderTrayIcon(icon.Picture(), icon.Text(), icon.Font(), icon.OffsetX(), icon.OffsetY(),
                                   size, RasterizeText);
    BITMAPV5HEADER h{};
    h.bV5Size = sizeof(h);
    h.bV5Width = size;
    h.bV5Height = -size;
    h.bV5Planes = 1;
    h.bV5BitCount = 32;
    h.bV5Compression = BI_BITFIELDS;
    h.bV5RedMask = 0x00FF0000;
    h.bV5GreenMask = 0x0000FF00;
    h.bV5BlueMask = 0x000000FF;
    h.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    unique_screen_dc screen(GetDC(nullptr));
    unique_hbitmap color(
        CreateDIBSection(screen.get(), reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!color || !bits) return nullptr;
    memcpy(bits, px.data(), px.size() * 4);
    // The AND mask: set where the page is transparent, for displays that ignore the alpha channel.
    const int stride = ((size + 15) / 16) * 2;
    std::string maskBits(static_cast<std::size_t>(stride) * size, '\0');
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((px[static_cast<std::size_t>(y) * size + x] >> 24) == 0)
                maskBits[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<char>(0x80 >> (x % 8));
    unique_hbitmap mask(CreateBitmap(size, size, 1, 1, maskBits.data()));
    ICONINFO ii{};
    ii.fIcon = TRUE;
    ii.hbmColor = color.get();
    ii.hbmMask = mask.get();
    return CreateIconIndirect(&ii);
}

class Win32Tray : public TTrayIconPeer {
public:
    explicit Win32Tray(TTrayIcon& icon) : FIcon(icon) {
        static UINT nextId = 1;
        FId = nextId++;
        Icons()[FId] = this;
    }
    ~Win32Tray() override { Icons().erase(FId); }

    bool Add() override {
        Render();
        NOTIFYICONDATAW nid = Data(NIF_ICON | NIF_MESSAGE | NIF_TIP | NIF_SHOWTIP);
        // A shell that kept our icon (Wine after TaskbarCreated) refuses the add: update it instead.
        if (!Shell_NotifyIconW(NIM_ADD, &nid) && !Shell_NotifyIconW(NIM_MODIFY, &nid)) return false;
        // Version 4: the keyboard on the icon arrives as WM_CONTEXTMENU, NIN_SELECT and
        // NIN_KEYSELECT instead of made-up mouse messages, with the icon's place as the anchor.
        nid.uVersion = NOTIFYICON_VERSION_4;
        Shell_NotifyIconW(NIM_SETVERSION, &nid);
        return true;
    }
    void Remove() override {
        NOTIFYICONDATAW nid = Data(0);
        Shell_NotifyIconW(NIM_DELETE, &nid);
    }
    void Update() override {
        Render();
        NOTIFYICONDATAW nid = Data(NIF_ICON | NIF_TIP | NIF_SHOWTIP);
        Shell_NotifyIconW(NIM_MODIFY, &nid);
    }
    void CursorPos(int& x, int& y) override {
        POINT p{};
        GetCursorPos(&p);
        x = p.x;
        y = p.y;
    }
    void ReturnFocus() override {
        NOTIFYICONDATAW nid = Data(0);
        Shell_NotifyIconW(NIM_SETFOCUS, &nid);
    }
    void Notify(WPARAM anchor, UINT event) {
        const std::uint32_t time = static_cast<std::uint32_t>(GetMessageTime());
        const std::optional<TTrayMouse> what = FFilter.Classify(Notification(event), time);
        if (!what) return;
        const UINT id = FId;
        FIcon.MouseEvent(*what, GET_X_LPARAM(anchor), GET_Y_LPARAM(anchor));
        // The menu is closed now; the icon may be gone with the program meanwhile.
        auto alive = Icons().find(id);
        if (*what == TTrayMouse::RightDown && alive != Icons().end())
            alive->second->FFilter.MenuClosed(static_cast<std::uint32_t>(GetTickCount()));
    }
    TTrayIcon& Icon() { return FIcon; }

private:
    static TTrayNotification Notification(UINT event) {
        switch (event) {
        case WM_LBUTTONUP: return TTrayNotification::LeftUp;
        case WM_LBUTTONDBLCLK: return TTrayNotification::LeftDoubleClick;
        case WM_RBUTTONDOWN: return TTrayNotification::RightDown;
        case WM_RBUTTONUP: return TTrayNotification::RightUp;
        case WM_CONTEXTMENU: return TTrayNotification::ContextMenu;
        case NIN_SELECT: return TTrayNotification::Select;
        case NIN_KEYSELECT: return TTrayNotification::KeySelect;
        default: return TTrayNotification::Other;
        }
    }
    void Render() { FHIcon.reset(CreateTrayHIcon(FIcon, SmallIconSize())); }
    NOTIFYICONDATAW Data(UINT flags) {
        NOTIFYICONDATAW nid{};
        nid.cbSize = sizeof(nid);
        nid.hWnd = AppWindow();
        nid.uID = FId;
        nid.uFlags = flags;
        nid.uCallbackMessage = WM_TRAYNOTIFY;
        nid.hIcon = FHIcon.get();
        // szTip holds 127 characters and the terminating zero; the shell shows no more. It is also
        // the icon's name for a screen reader. On interface version 4 the shell shows it only
        // with NIF_SHOWTIP.
        const std::wstring tip = Widen(FIcon.ShownHint());
        lstrcpynW(nid.szTip, tip.c_str(), static_cast<int>(std::size(nid.szTip)));
        return nid;
    }
    TTrayIcon& FIcon;
    UINT FId = 0;
    unique_hicon FHIcon;
    TTrayNotificationFilter FFilter;
};

TTrayNotify ReadTrayNotify(WPARAM wp, LPARAM lp, DWORD messagePos) {
    if (HIWORD(lp) != 0) return {HIWORD(lp), LOWORD(lp), wp};
    return {static_cast<UINT>(wp), LOWORD(lp), static_cast<WPARAM>(messagePos)};
}

void DispatchTrayNotify(WPARAM wp, LPARAM lp) {
    const TTrayNotify n = ReadTrayNotify(wp, lp, GetMessagePos());
    auto it = Icons().find(n.Id);
    if (it != Icons().end()) it->second->Notify(n.Anchor, n.Event);
}

void BroadcastTaskbarCreated() {
    for (auto& [id, tray] : std::map<UINT, Win32Tray*>(Icons())) tray->Icon().TaskbarCreated();
}

void RefreshTrayIcons() {
    for (auto& [id, tray] : std::map<UINT, Win32Tray*>(Icons()))
        if (tray->Icon().IconVisible()) tray->Update();
}

} // namespace kit::win32

namespace kit {
std::unique_ptr<TTrayIconPeer> NewTrayIconPeer(TTrayIcon& icon) {
    return std::make_unique<win32::Win32Tray>(icon);
}
} // namespace kit

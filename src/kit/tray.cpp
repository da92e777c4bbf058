#include "tray.h"
#include "application.h"
#include "system.h"
#include "utf.h"
#include <algorithm>

namespace kit {

std::vector<std::uint32_t> RenderTrayIcon(const TTrayPicture& picture, const std::string& text,
                                          const TFont& font, int offsetX, int offsetY, int size,
                                          const TTextRasterizer& raster) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(size) * size, 0);
    // Each source pixel becomes a whole block, so the page's straight edges stay sharp at any size.
    for (int y = 0; y < size; ++y) {
        const char* row = picture[static_cast<std::size_t>(y * 16 / size)];
        for (int x = 0; x < size; ++x) {
            std::uint32_t c = 0;
            switch (row ? row[x * 16 / size] : '.') {
            case 'W': c = 0xFFFFFFFFu; break;
            case 'K': c = 0xFF000000u; break;
            case 'S': c = 0xFFC0C0C0u; break;
            default: c = 0; break;
            }
            px[static_cast<std::size_t>(y) * size + x] = c;
        }
    }
    if (text.empty() || !raster) return px;
    TGlyphMask mask;
    raster(text, font, size, 0, 0, mask, true);
    // The placement rule of the 16-pixel icon: (15 - extent) halved, plus the offsets; scaled along.
    const int last = size - 1;
    const int left = (last - mask.TextWidth) / 2 + offsetX * size / 16;
    const int top = (last - mask.TextHeight) / 2 + offsetY * size / 16;
    mask.Bits.assign(static_cast<std::size_t>(size) * size, 0);
    raster(text, font, size, left, top, mask, false);
    const TColor rgb = ColorToRGB(font.Color);
    const std::uint32_t argb = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    for (std::size_t i = 0; i < px.size(); ++i)
        if (mask.Bits[i]) px[i] = argb;
    return px;
}

TTrayIcon::TTrayIcon() : FPeer(NewTrayIconPeer(*this)) {}

TTrayIcon::~TTrayIcon() {
    FClickTimer.reset();
    FRetryTimer.reset();
    if (FAdded) FPeer->Remove();
}

void TTrayIcon::Changed() {
    if (FAdded) FPeer->Update();
}

void TTrayIcon::SetText(const std::string& text) {
    if (text == FText) return;
    FText = text;
    Changed();
}

void TTrayIcon::SetFontColor(TColor color) {
    if (color == FFont.Color) return;
    FFont.Color = color;
    Changed();
}

void TTrayIcon::SetFont(const TFont& font) {
    FFont = font;
    Changed();
}

void TTrayIcon::SetHint(const std::string& hint) {
    if (hint == FHint) return;
    FHint = hint;
    Changed();
}

std::string TTrayIcon::ShownHint() const { return CutToUtf16Units(FHint, 127); }

void TTrayIcon::SetIconVisible(bool visible) {
    FIconVisible = visible;
    if (visible && !FAdded) {
        FAdded = true;
        FRetries = 0;
        TryAdd();
    } else if (!visible && FAdded) {
        if (FRetryTimer) FRetryTimer->SetEnabled(false);
        FPeer->Remove();
        FAdded = false;
    }
}

// The shell refuses an icon while it is busy (at logon, say): it is tried again after half a
// second, then after one, two, four, eight and sixteen seconds.
void TTrayIcon::TryAdd() {
    if (FRetryTimer) FRetryTimer->SetEnabled(false);
    if (FPeer->Add() || FRetries >= 6) return;
    if (!FRetryTimer) {
        FRetryTimer = std::make_unique<TTimer>();
        FRetryTimer->SetEnabled(false);
        FRetryTimer->SetOnTimer([this](TObject*) {
            ++FRetries;
            TryAdd();
        });
    }
    FRetryTimer->SetInterval(500u << FRetries);
    FRetryTimer->SetEnabled(true);
}

void TTrayIcon::MouseEvent(TTrayMouse what, int x, int y) {
    switch (what) {
    case TTrayMouse::LeftUp:
        // The button-up that ends a double click is no click of its own.
        if (FAfterDoubleClick) {
            FAfterDoubleClick = false;
            return;
        }
        if (!OnDblClick) {
            Fire(OnClick);
            return;
        }
        // With a double-click handler a single click counts only once the double-click time is over.
        if (!FClickTimer) {
            FClickTimer = std::make_unique<TTimer>();
            FClickTimer->SetEnabled(false);
            FClickTimer->SetOnTimer([this](TObject*) {
                FClickTimer->SetEnabled(false);
                if (OnClick) OnClick(this); // the timer's tick is guarded already
            });
        }
        FClickTimer->SetInterval(DoubleClickTime());
        FClickTimer->SetEnabled(false);
        FClickTimer->SetEnabled(true);
        Fire(OnClickPending);
        break;
    case TTrayMouse::LeftDoubleClick:
        if (FClickTimer) FClickTimer->SetEnabled(false);
        FAfterDoubleClick = true;
        Fire(OnDblClick);
        break;
    case TTrayMouse::RightDown:
        if (PopupMenu) {
            FPeer->CursorPos(x, y);
            PopupMenu->Popup(x, y);
        }
        break;
    case TTrayMouse::KeyMenu:
        // At the icon; left without a choice, the keyboard goes back to the notification area.
        if (PopupMenu && !PopupMenu->Popup(x, y)) FPeer->ReturnFocus();
        break;
    case TTrayMouse::Select:
        // Enter on the icon: the click's action, at once.
        if (FClickTimer) FClickTimer->SetEnabled(false);
        Fire(OnClick);
        break;
    case TTrayMouse::KeySelect:
        // Enter or Space on the icon chosen with the keyboard: the double click's action.
        if (FClickTimer) FClickTimer->SetEnabled(false);
        Fire(OnDblClick);
        break;
    }
}

std::optional<TTrayMouse> TTrayNotificationFilter::Classify(TTrayNotification n, std::uint32_t time) {
    auto within = [&](std::optional<std::uint32_t> at) { return at && time - *at < kSameAction; };
    switch (n) {
    case TTrayNotification::LeftUp: FLastLeftUp = time; return TTrayMouse::LeftUp;
    case TTrayNotification::LeftDoubleClick: FLastLeftUp = time; return TTrayMouse::LeftDoubleClick;
    case TTrayNotification::RightDown:
        FMenuFromMouse = true;
        FMenuOpen = true;
        return TTrayMouse::RightDown;
    case TTrayNotification::RightUp: return std::nullopt;
    case TTrayNotification::ContextMenu: {
        // The release of the right click that opened the menu (or is opening it): no second menu.
        const bool fromClick = FMenuFromMouse && (FMenuOpen || time - FMenuClosedAt < kSameAction);
        FMenuFromMouse = false;
        if (fromClick) return std::nullopt;
        return TTrayMouse::KeyMenu;
    }
    case TTrayNotification::Select:
        // After a click it only repeats it.
        if (within(FLastLeftUp)) return std::nullopt;
        return TTrayMouse::Select;
    case TTrayNotification::KeySelect: {
        // Enter may report it twice.
        const bool again = within(FLastKeySelect);
        FLastKeySelect = time;
        if (again) return std::nullopt;
        return TTrayMouse::KeySelect;
    }
    case TTrayNotification::Other: break;
    }
    return std::nullopt;
}

void TTrayNotificationFilter::MenuClosed(std::uint32_t time) {
    FMenuOpen = false;
    FMenuClosedAt = time;
}

// A click handler runs behind the exception boundary, as every event handler does.
// The handler is copied first: it may end the program and with it this icon.
void TTrayIcon::Fire(const TNotifyEvent& handler) {
    if (!handler) return;
    const TNotifyEvent run = handler;
    Application.Guard([&] { run(this); });
}

void TTrayIcon::TaskbarCreated() {
    // The new shell knows nothing of us: add the icon again if it is meant to be there.
    if (!FIconVisible) return;
    FRetries = 0;
    TryAdd();
}

} // namespace kit

// Tray icon with text: a number drawn on a small background picture, a tooltip and a popup menu.
#pragma once
#include "core.h"
#include "menu.h"
#include "timer.h"
#include <array>
#include <optional>
#include <memory>
#include <vector>

namespace kit {

// A 16 x 16 picture, one character per pixel: '.' transparent, 'W' white, 'K' black, 'S' silver.
using TTrayPicture = std::array<const char*, 16>;

// The text's coverage mask as a backend draws it: 1 where a stroke is, in a size x size grid.
struct TGlyphMask {
    int TextWidth = 0, TextHeight = 0;
    std::vector<std::uint8_t> Bits; // size * size, row-major
};
// Draws text with the font scaled to a size-pixel icon, its top-left corner at (x, y).
using TTextRasterizer = std::function<void(const std::string& text, const TFont& font, int size, int x, int y,
                                           TGlyphMask& mask, bool measureOnly)>;

// Renders the icon as premultiplied-free ARGB pixels (0xAARRGGBB), size x size, row-major.
// The 16 x 16 picture is scaled by whole pixel blocks, the text is drawn at the scaled font size.
std::vector<std::uint32_t> RenderTrayIcon(const TTrayPicture& picture, const std::string& text,
                                          const TFont& font, int offsetX, int offsetY, int size,
                                          const TTextRasterizer& raster);

class TTrayIcon;
class TTrayIconPeer {
public:
    virtual ~TTrayIconPeer() = default;
    // Puts the icon (current picture and tooltip) into the notification area; false when the shell
    // refused (it does while it is busy starting).
    virtual bool Add() = 0;
    virtual void Remove() = 0; // take it out
    virtual void Update() = 0; // render again and refresh picture and tooltip in place
    virtual void CursorPos(int& x, int& y) = 0;
    // Gives the keyboard focus back to the notification area (after a menu opened by the keyboard
    // was left without a choice).
    virtual void ReturnFocus() {}
};
std::unique_ptr<TTrayIconPeer> NewTrayIconPeer(TTrayIcon& icon); // backend

// What the user did on the icon. Select is Enter on an icon chosen with the mouse, KeySelect
// Enter or Space on an icon chosen with the keyboard, KeyMenu the menu key or Shift+F10.
enum class TTrayMouse { LeftUp, LeftDoubleClick, RightDown, Select, KeySelect, KeyMenu };

// The shell's notifications for an icon (interface version 4), as they come.
enum class TTrayNotification {
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    ContextMenu,
    Select,
    KeySelect,
    Other
};

// Turns the shell's notifications into what the user did. A left click arrives as the button's
// release followed by NIN_SELECT, a right click as the button going down (which opens the menu)
// and, unless the open menu took the release, WM_CONTEXTMENU; the keyboard's menu key comes as
// WM_CONTEXTMENU alone. Times are the messages' times in milliseconds.
class TTrayNotificationFilter {
public:
    std::optional<TTrayMouse> Classify(TTrayNotification n, std::uint32_t time);
    // The menu that a right click opened has closed.
    void MenuClosed(std::uint32_t time);

private:
    static constexpr std::uint32_t kSameAction = 500; // one action's notifications come this close
    bool FMenuFromMouse = false;                      // the menu open, or closed last, came from a click
    bool FMenuOpen = false;
    std::uint32_t FMenuClosedAt = 0;
    std::optional<std::uint32_t> FLastLeftUp, FLastKeySelect;
};

class TTrayIcon : public TObject {
public:
    TTrayIcon();
    ~TTrayIcon() override;

    const std::string& Text() const { return FText; }
    const std::string& Hint() const { return FHint; }
    const TFont& Font() const { return FFont; }
    bool IconVisible() const { return FIconVisible; }
    const TTrayPicture& Picture() const { return FPicture; }
    int OffsetX() const { return FOffsetX; }
    int OffsetY() const { return FOffsetY; }

    void SetText(const std::string& text);
    void SetFontColor(TColor color);
    void SetFont(const TFont& font);
    void SetHint(const std::string& hint);
    void SetIconVisible(bool visible);
    void SetPicture(const TTrayPicture& picture) { FPicture = picture; }
    void SetOffsets(int x, int y) {
        FOffsetX = x;
        FOffsetY = y;
    }

    TPopupMenu* PopupMenu = nullptr;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // A click that may still become a double click: its button is up, and the double-click time
    // runs (only with OnDblClick set). What the double click will need can be made ready here,
    // in the pause before the second click.
    TNotifyEvent OnClickPending;

    // From the peer.
    // (x, y): where the menu of KeyMenu opens, the icon's centre.
    void MouseEvent(TTrayMouse what, int x = 0, int y = 0);
    void TaskbarCreated();
    // The tooltip as the shell shows it: at most 127 characters (UTF-16 units).
    std::string ShownHint() const;

private:
    void Changed();
    void Fire(const TNotifyEvent& handler);
    std::string FText;
    std::string FHint;
    TFont FFont;
    TTrayPicture FPicture{};
    int FOffsetX = 0, FOffsetY = 0;
    bool FIconVisible = false;
    bool FAdded = false;
    bool FAfterDoubleClick = false;
    std::unique_ptr<TTimer> FClickTimer;
    // A refused add is tried again after a pause that doubles each time.
    void TryAdd();
    std::unique_ptr<TTimer> FRetryTimer;
    int FRetries = 0;
    std::unique_ptr<TTrayIconPeer> FPeer;
};

} // namespace kit

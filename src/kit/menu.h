// Popup menus.
#pragma once
#include "action.h"
#include "core.h"
#include "raster.h"
#include <memory>
#include <vector>

namespace kit {

class TMenuItem : public TObject {
public:
    explicit TMenuItem(std::string caption = {}, TNotifyEvent onClick = {})
        : Caption(std::move(caption)), OnClick(std::move(onClick)) {}
    std::string Caption; // "-" is a separator
    std::string ShortCutText;
    bool Enabled = true;
    bool Visible = true;
    int ImageIndex = -1;
    TNotifyEvent OnClick;
    // An item bound to an action takes its caption, enabled state and picture, and runs it.
    TAction* Action = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> Items;
    TMenuItem* Add(std::unique_ptr<TMenuItem> item) {
        Items.push_back(std::move(item));
        return Items.back().get();
    }
    bool IsSeparator() const { return Caption == "-"; }
    const std::string& ShownCaption() const { return Action ? Action->Caption : Caption; }
    bool IsEnabled() const { return Action ? Action->Enabled() && Enabled : Enabled; }
    int ShownImage() const { return Action ? Action->ImageIndex : ImageIndex; }
    void Click() {
        if (Action) Action->Execute();
        else if (OnClick) OnClick(this);
    }
};

// Pictures by index, drawn for the size they are shown at (never a small one stretched).
struct TImageList {
    int Count = 0;
    std::function<TBitmap32(int index, int sizePx)> Draw;
};

class TPopupMenu : public TObject {
public:
    TMenuItem Items;
    TImageList* Images = nullptr; // for the items of the first tier
    TNotifyEvent OnPopup;
    // Opens at screen position (x, y), as the context menu of a window (its native handle) or,
    // without one, as the tray icon's menu; runs OnPopup first, then the chosen item's OnClick,
    // each behind the application's exception boundary. False when the menu closed unused.
    bool Popup(int x, int y, void* ownerWindow = nullptr);
};

// A menu item's picture as it is shown: as drawn, or grey and faint for a disabled item.
// Premultiplied ARGB in and out.
TBitmap32 MenuPicture(TBitmap32 picture, bool disabled);

// backend: shows the menu and returns the chosen item, or nullptr.
TMenuItem* TrackPopupMenuAt(TPopupMenu& menu, int x, int y, void* ownerWindow);

} // namespace kit

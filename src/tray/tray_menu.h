// The tray icon's popup menu. It carries out itself what needs nothing of the main window
// (copying today's date, opening an event file, help); its other items run the main window's
// commands.
#pragma once
#include "../kit/action.h"
#include "../kit/menu.h"
#include "../ui/copy_date_menu.h"
#include <memory>

namespace quindle {

struct TTrayCommands {
    kit::TNotifyEvent ShowInfo, ShowCalendar, CheckDate, CheckPosition, OpenHomepage, Close;
    kit::TAction* CheckUpdates = nullptr; // shared with the settings page's button
};

class TTrayMenu {
public:
    explicit TTrayMenu(const TTrayCommands& commands);

    kit::TPopupMenu MnuPopup;
    kit::TImageList Images;           // the ten pictures of the menu
    kit::TMenuItem* MnuCal = nullptr; // enabled exactly while no calendar window is open

private:
    void MnuPopupPopup(kit::TObject* Sender);
    std::unique_ptr<TCopyDateMenu> FCopyDate;
};

} // namespace quindle

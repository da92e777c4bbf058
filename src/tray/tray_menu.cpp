#include "tray_menu.h"
#include "../calendar/event_files.h"
#include "../common/help_topics.h"
#include "../common/paths.h"
#include "../kit/application.h"
#include "../kit/clock.h"
#include "../kit/dialogs.h"
#include "../kit/shell.h"
#include "../kit/system.h"
#include "../ui/pictures.h"

namespace quindle {

namespace {

// The event file in the editor the system has for INI files; a missing one is named, not made.
void EditEventFile(const TEventFile& file) {
    const std::string path = ExtractFilePath(IniFileName) + file.FileName;
    if (!kit::FileExists(path))
        throw kit::EReport("Die Datei \"" + path + "\" wurde nicht gefunden.", kit::TMsgDlgType::Error);
    kit::ShellOpen(path);
}

} // namespace

TTrayMenu::TTrayMenu(const TTrayCommands& commands) {
    MnuPopup.Images = &Images;
    Images.Count = kMenuPictureCount;
    Images.Draw = [](int index, int size) { return DrawMenuPicture(index, size); };
    // The menu adds no accelerators of its own: a copy item copies its caption exactly.
    auto add = [](kit::TMenuItem& parent, const char* caption, kit::TNotifyEvent onClick, int image) {
        kit::TMenuItem* item = parent.Add(std::make_unique<kit::TMenuItem>(caption, std::move(onClick)));
        item->ImageIndex = image;
        return item;
    };
    kit::TMenuItem& top = MnuPopup.Items;
    add(top, "&Info/Einstellungen", commands.ShowInfo, 3);
    MnuCal = add(top, "&Kalender anzeigen", commands.ShowCalendar, 1);
    FCopyDate = std::make_unique<TCopyDateMenu>(top, TDateSeparator::LiteralDot, 4);
    kit::TMenuItem* editEvents = add(top, "&Termine bearbeiten", {}, 8);
    for (const TEventFile& file : kEventFiles)
        add(
            *editEvents, file.MenuCaption, [&file](kit::TObject*) { EditEventFile(file); }, -1);
    add(top, "-", {}, -1);
    add(top, "Datum &prüfen", commands.CheckDate, 6);
    add(top, "&Position prüfen", commands.CheckPosition, 7);
    add(top, "-", {}, -1);
    add(
        top, "&Hilfe", [](kit::TObject*) { kit::Application.HelpContext(kHelpMenu); }, 5)
        ->ShortCutText = "F1";
    add(top, "", {}, -1)->Action = commands.CheckUpdates;
    add(top, "Quindle-H&omepage", commands.OpenHomepage, 0);
    add(top, "-", {}, -1);
    add(top, "&Schließen", commands.Close, 2);
    MnuPopup.OnPopup = [this](kit::TObject* sender) { MnuPopupPopup(sender); };
}

// Each time the menu opens: today in the four formats.
void TTrayMenu::MnuPopupPopup(kit::TObject*) { FCopyDate->SetDate(kit::Today()); }

} // namespace quindle

// TFrmMain: the program's main window. Hidden most of the time, it is the Info/Settings window
// when shown; it owns the settings, the tray icon with its menu and timers, and the single-instance
// guard for the whole run.
#pragma once
#include "../kit/clock.h"
#include "../kit/stdctrls.h"
#include "../kit/timer.h"
#include "../kit/tray.h"
#include "../settings/settings.h"
#include "../ui/base_form.h"
#include "info_page.h"
#include "settings_page.h"
#include "single_instance.h"
#include "tray_menu.h"
#include <memory>

namespace quindle {

class TEventFilesRead;

class TFrmMain : public TvelBaseForm {
    TSettings FSettings; // before the settings page, which shows them

public:
    TFrmMain();
    ~TFrmMain() override;

    const TSettings& Settings() const { return FSettings; }
    bool CanClose() const { return FCanClose; }

    // Before the controls that are bound to it, so that it outlives them: the tray menu's item and
    // the settings page's button.
    kit::TAction ActCheckUpdates;

    // The Info/Settings window: a page control with the Info page and the settings page.
    kit::TPageControl Pages{this};
    TInfoPage Info{&Pages};
    TSettingsPage SettingsPage{&Pages, FSettings};

    // Non-visual members. The guard comes first: a second copy ends before it shows an icon.
    std::unique_ptr<TSingleInstance> SingleInstance1;
    std::unique_ptr<kit::TTrayIcon> Tray;
    std::unique_ptr<kit::TTimer> TimerCheckDate;
    std::unique_ptr<TTrayMenu> Menu;
    std::unique_ptr<kit::TTimer> TimerCheckPosition;
    std::unique_ptr<kit::TTimer> TimerCheckPositionOnce; // released after its one tick
    // One shot at the next local midnight, armed again by each date check that finds a new day.
    std::unique_ptr<kit::TTimer> TimerMidnight;

    bool QueryEndSession() override; // WM_QUERYENDSESSION

private:
    std::unique_ptr<kit::TTrayIcon> CreateTray();
    TTrayCommands TrayCommands();
    void FormCreate(kit::TObject* Sender);
    void FormCloseQuery(kit::TObject* Sender, bool& CanClose);
    void FormClose(kit::TObject* Sender, kit::TCloseAction& Action);
    void ApplyTimers();

    // Handlers of the tray icon, its menu and the windows.
    void TrayClick(kit::TObject* Sender);
    void TrayClickPending(kit::TObject* Sender);
    void MnuInfoClick(kit::TObject* Sender);
    void MnuCalClick(kit::TObject* Sender);
    void MnuCloseClick(kit::TObject* Sender);
    void LblUrlClick(kit::TObject* Sender);
    void ActCheckUpdatesExecute(kit::TObject* Sender);
    // The timers, and the clock's events.
    void TimerCheckDateTimer(kit::TObject* Sender);
    void TimerCheckPositionTimer(kit::TObject* Sender);
    void TimerMidnightTimer(kit::TObject* Sender);
    void ClockChanged(kit::TClockEvent Event);
    void ArmMidnight();

    bool FCanClose = false;
    // The event files, read at the first click of what may become a double click on the icon.
    std::shared_ptr<const TEventFilesRead> FEventsRead;
    std::chrono::year_month_day FMidnightAfter{}; // the day whose end TimerMidnight waits for
};

extern TFrmMain* FrmMain;

} // namespace quindle

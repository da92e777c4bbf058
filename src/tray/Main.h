// TFrmMain: the hidden main window and Info/Settings dialog, owner of the tray display.
#pragma once
#include "../app/SingleInstance.h"
#include "../kit/controls.h"
#include "../kit/control.h"
#include "../kit/menu.h"
#include "../kit/timer.h"
#include "../kit/tray.h"
#include "../ui/velBaseForm.h"
#include <memory>

namespace quindle {

class TFrmMain : public TvelBaseForm {
public:
    TFrmMain();
    ~TFrmMain() override;

    kit::TLabel LblVersion{this};

    // Settings controls of the Info/Settings window (the live settings).
    kit::TCheckBox ChkAutoStart;
    kit::TRadioGroupParent GrpTray;
    kit::TRadioButton ChkShowDayInTray{GrpTray};
    kit::TRadioButton ChkShowWeekNumberInTray{GrpTray};
    kit::TCheckBox ChkShowWeekNumbers;
    kit::TRadioGroupParent GrpDateFormat;
    kit::TRadioButton RadCustom{GrpDateFormat};
    kit::TRadioButton RadLong{GrpDateFormat};
    kit::TRadioButton RadShort{GrpDateFormat};
    kit::TRadioButton RadISO{GrpDateFormat};
    kit::TSpinEdit EdtCheckDate;
    kit::TCheckBox ChkCheckPosition;
    kit::TSpinEdit EdtCheckPosition;

    // Non-visual members, created in this order: the icon exists before the guard runs.
    std::unique_ptr<kit::TTrayIcon> Tray;
    std::unique_ptr<kit::TTimer> TimerCheckDate;
    std::unique_ptr<kit::TPopupMenu> MnuPopup;
    std::unique_ptr<kit::TTimer> TimerCheckPosition;
    std::unique_ptr<kit::TTimer> TimerCheckPositionOnce; // released after its one tick
    std::unique_ptr<TSingleInstance> SingleInstance1;
    kit::TAction ActCheckUpdates; // the tray menu's item and the settings page's button

    kit::TMenuItem* MnuCal = nullptr; // enabled exactly while no calendar window is open
    kit::TMenuItem* MnuCheckDate = nullptr;
    kit::TMenuItem* MnuCheckPosition = nullptr;
    kit::TMenuItem* NachUpdatessuchen1 = nullptr;
    kit::TMenuItem* MnuClose = nullptr;

    void FormCreate(kit::TObject* Sender);
    void TrayStartup(kit::TObject* Sender, bool& ShowMainForm);
    void FormCloseQuery(kit::TObject* Sender, bool& CanClose);
    void FormClose(kit::TObject* Sender, kit::TCloseAction& Action);
    void MnuCloseClick(kit::TObject* Sender);
    void MnuCalClick(kit::TObject* Sender);
    void TrayClick(kit::TObject* Sender);
    bool QueryEndSession() override; // WM_QUERYENDSESSION

    std::string GetDateStr();
    void TimerCheckDateTimer(kit::TObject* Sender);
    void TimerCheckPositionTimer(kit::TObject* Sender);
    void EdtCheckDateChange(kit::TObject* Sender);
    void EdtCheckPositionChange(kit::TObject* Sender);
    void ChkCheckPositionClick(kit::TObject* Sender);
    void RadCustomClick(kit::TObject* Sender);
    void ActCheckUpdatesExecute(kit::TObject* Sender);

    bool CanClose() const { return FCanClose; }
    std::int32_t CalHeight() const { return FCalHeight; }
    std::int32_t CalWidth() const { return FCalWidth; }
    kit::TWindowState CalWindowState() const { return FCalWindowState; }

private:
    std::unique_ptr<kit::TTrayIcon> CreateTray();
    std::unique_ptr<kit::TPopupMenu> CreatePopupMenu();
    void FillInfoPage();
    void LoadSettings();
    void SaveSettings();

    bool FCanClose = false;
    std::int32_t FCalHeight = 0;
    std::int32_t FCalWidth = 0;
    kit::TWindowState FCalWindowState = kit::TWindowState::Normal;
};

extern TFrmMain* FrmMain;

} // namespace quindle

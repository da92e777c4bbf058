// TFrmMain: the hidden main window and Info/Settings dialog, owner of the tray display.
#pragma once
#include "../app/SingleInstance.h"
#include "../kit/clock.h"
#include "../kit/control.h"
#include "../kit/menu.h"
#include "../kit/stdctrls.h"
#include "../kit/timer.h"
#include "../kit/tray.h"
#include "../ui/UrlLbl.h"
#include "../ui/velBaseForm.h"
#include <memory>

namespace quindle {

class TFrmMain : public TvelBaseForm {
public:
    TFrmMain();
    ~TFrmMain() override;

    // Before the controls that are bound to it, so that it outlives them.
    kit::TAction ActCheckUpdates; // the tray menu's item and the settings page's button

    // The Info/Settings window: a page control with the Info page and the settings page. The
    // settings controls are the live settings.
    kit::TPageControl PageControl1{this};
    kit::TTabSheet TabInfo{&PageControl1};
    kit::TImage Image2{&TabInfo};
    kit::TLabel LblProductName{&TabInfo};
    kit::TLabel LblVersion{&TabInfo};
    TUrlLbl LblEMail{&TabInfo};
    kit::TBevel Bevel1{&TabInfo};
    kit::TLabel LblInfo{&TabInfo};
    kit::TImage ImgLogo{&TabInfo};
    kit::TBevel Bevel2{&TabInfo};
    kit::TTabSheet TabSettings{&PageControl1};
    kit::TCheckBox ChkAutoStart{&TabSettings};
    kit::TButton BtnCheckUpdates{&TabSettings};
    kit::TGroupBox GrpTray{&TabSettings};
    kit::TRadioButton ChkShowDayInTray{&GrpTray};
    kit::TRadioButton ChkShowWeekNumberInTray{&GrpTray};
    kit::TCheckBox ChkShowWeekNumbers{&TabSettings};
    kit::TGroupBox GrpDateFormat{&TabSettings};
    kit::TRadioButton RadCustom{&GrpDateFormat};
    kit::TRadioButton RadLong{&GrpDateFormat};
    kit::TRadioButton RadShort{&GrpDateFormat};
    kit::TRadioButton RadISO{&GrpDateFormat};
    kit::TLabel Label1{&TabSettings};
    kit::TSpinEdit EdtCheckDate{&TabSettings};
    kit::TLabel Label5{&TabSettings};
    kit::TCheckBox ChkCheckPosition{&TabSettings};
    kit::TSpinEdit EdtCheckPosition{&TabSettings};
    kit::TLabel Label6{&TabSettings};

    // Non-visual members, created in this order: the icon exists before the guard runs.
    std::unique_ptr<kit::TTrayIcon> Tray;
    std::unique_ptr<kit::TTimer> TimerCheckDate;
    std::unique_ptr<kit::TPopupMenu> MnuPopup;
    std::unique_ptr<kit::TTimer> TimerCheckPosition;
    kit::TImageList Images; // the ten pictures of the tray menu
    std::unique_ptr<kit::TTimer> TimerCheckPositionOnce; // released after its one tick
    std::unique_ptr<TSingleInstance> SingleInstance1;
    // One shot at the next local midnight, armed again by each date check that finds a new day.
    std::unique_ptr<kit::TTimer> TimerMidnight;

    kit::TMenuItem* MnuInfo = nullptr;
    kit::TMenuItem* MnuCal = nullptr; // enabled exactly while no calendar window is open
    kit::TMenuItem* MnuCopyDate = nullptr;
    kit::TMenuItem* MnuCopyDateCustom = nullptr;
    kit::TMenuItem* MnuCopyDateShort = nullptr;
    kit::TMenuItem* MnuCopyDateLong = nullptr;
    kit::TMenuItem* MnuCopyDateISO = nullptr;
    kit::TMenuItem* erminebearbeiten1 = nullptr;
    kit::TMenuItem* MnuEditFeiertage = nullptr;
    kit::TMenuItem* MnuEditGeburtstage = nullptr;
    kit::TMenuItem* MnuEditTermine = nullptr;
    kit::TMenuItem* MnuCheckDate = nullptr;
    kit::TMenuItem* MnuCheckPosition = nullptr;
    kit::TMenuItem* MnuHelp = nullptr;
    kit::TMenuItem* NachUpdatessuchen1 = nullptr;
    kit::TMenuItem* MnuHomepage = nullptr;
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
    void TimerMidnightTimer(kit::TObject* Sender);
    void ClockChanged(kit::TClockEvent Event);
    void EdtCheckDateChange(kit::TObject* Sender);
    void EdtCheckPositionChange(kit::TObject* Sender);
    void ChkCheckPositionClick(kit::TObject* Sender);
    void RadCustomClick(kit::TObject* Sender);
    void ActCheckUpdatesExecute(kit::TObject* Sender);
    void MnuPopupPopup(kit::TObject* Sender);
    void MnuInfoClick(kit::TObject* Sender);
    void MnuCopyDateLongClick(kit::TObject* Sender);
    void MnuEditTermineClick(kit::TObject* Sender);
    void MnuHelpClick(kit::TObject* Sender);
    void LblUrlClick(kit::TObject* Sender);
    void LblEMailClick(kit::TObject* Sender);

    bool CanClose() const { return FCanClose; }
    std::int32_t CalHeight() const { return FCalHeight; }
    std::int32_t CalWidth() const { return FCalWidth; }
    kit::TWindowState CalWindowState() const { return FCalWindowState; }

private:
    std::unique_ptr<kit::TTrayIcon> CreateTray();
    std::unique_ptr<kit::TPopupMenu> CreatePopupMenu();
    void LayOutInfoPage();
    void LayOutSettingsPage();
    void FillInfoPage();
    void LoadSettings();
    void SaveSettings();

    void ArmMidnight();
    bool FCanClose = false;
    std::chrono::year_month_day FMidnightAfter{}; // the day whose end TimerMidnight waits for
    std::int32_t FCalHeight = 0;
    std::int32_t FCalWidth = 0;
    kit::TWindowState FCalWindowState = kit::TWindowState::Normal;
};

extern TFrmMain* FrmMain;

} // namespace quindle

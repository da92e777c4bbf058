#include "main_form.h"
#include "../calendar/calendar_form.h"
#include "../calendar/event_files.h"
#include "../common/help_topics.h"
#include "../common/maker.h"
#include "../common/paths.h"
#include "../kit/application.h"
#include "../kit/scope.h"
#include "../kit/shell.h"
#include "../kit/system.h"
#include "../update/update_check.h"
#include "tray_display.h"
#include "tray_picture.h"
#include <utility>

namespace quindle {

using kit::TObject;

TFrmMain* FrmMain = nullptr;

namespace {

constexpr std::uint32_t kMinute = 60000;

kit::TNotifyEvent Bind(TFrmMain* self, void (TFrmMain::*handler)(TObject*)) {
    return [self, handler](TObject* sender) { (self->*handler)(sender); };
}

} // namespace

TFrmMain::TFrmMain() {
    SetCaption("Velmora Quindle - Info/Einstellungen");
    DesignClientWidth = 296;
    DesignHeight = 400;
    BorderStyle = kit::TBorderStyle::Dialog;
    CenterOnShow = true;
    HelpContext = kHelpMenu;
    kit::TFont tahoma;
    tahoma.Name = "Tahoma";
    tahoma.Size = 8;
    Pages.SetFont(tahoma); // and with it everything on the pages
    Pages.Align = kit::TAlign::Client;
    ActCheckUpdates.Caption = "Nach Updates suchen";
    ActCheckUpdates.Hint = "Nach Updates suchen";
    ActCheckUpdates.ImageIndex = 9;
    ActCheckUpdates.OnExecute = Bind(this, &TFrmMain::ActCheckUpdatesExecute);
    SettingsPage.BtnCheckUpdates.SetAction(&ActCheckUpdates);
    Info.ImgLogo.OnClick = Bind(this, &TFrmMain::LblUrlClick);
    SettingsPage.OnDisplayChanged = Bind(this, &TFrmMain::TimerCheckDateTimer);
    SettingsPage.OnTimersChanged = [this](TObject*) { ApplyTimers(); };
    OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](TObject* s, kit::TCloseAction& action) { FormClose(s, action); };

    SingleInstance1 = std::make_unique<TSingleInstance>(this);
    Tray = CreateTray();
    TimerCheckDate = std::make_unique<kit::TTimer>();
    TimerCheckDate->SetEnabled(false);
    TimerCheckDate->SetInterval(kMinute);
    TimerCheckDate->SetOnTimer(Bind(this, &TFrmMain::TimerCheckDateTimer));
    Menu = std::make_unique<TTrayMenu>(TrayCommands());
    Tray->PopupMenu = &Menu->MnuPopup;
    TimerCheckPosition = std::make_unique<kit::TTimer>();
    TimerCheckPosition->SetEnabled(false);
    TimerCheckPosition->SetInterval(5 * kMinute);
    TimerCheckPosition->SetOnTimer(Bind(this, &TFrmMain::TimerCheckPositionTimer));
    TimerCheckPositionOnce = std::make_unique<kit::TTimer>();
    TimerCheckPositionOnce->SetInterval(30000);
    TimerCheckPositionOnce->SetOnTimer(Bind(this, &TFrmMain::TimerCheckPositionTimer));
    TimerMidnight = std::make_unique<kit::TTimer>();
    TimerMidnight->SetEnabled(false);
    TimerMidnight->SetOnTimer(Bind(this, &TFrmMain::TimerMidnightTimer));
    kit::Application.OnClockEvent = [this](kit::TClockEvent e) { ClockChanged(e); };
    // Another program (the setup) asks us to end: as "&Schließen" ends it, settings saved.
    kit::Application.OnCloseRequest = [this] { MnuCloseClick(this); };

    // The hidden window exists from here on: it hears the end of the session.
    HandleNeeded();
    // Only the very first start, before any settings were saved, shows the window.
    kit::Application.ShowMainForm = FirstStart();
    kit::Application.Guard([this] { FormCreate(this); });
}

TFrmMain::~TFrmMain() {
    kit::Application.OnClockEvent = nullptr;
    kit::Application.OnCloseRequest = nullptr;
    if (FrmMain == this) FrmMain = nullptr;
}

std::unique_ptr<kit::TTrayIcon> TFrmMain::CreateTray() {
    auto tray = std::make_unique<kit::TTrayIcon>();
    tray->SetPicture(kTrayPage);
    tray->SetText("0");
    kit::TFont font;
    font.Name = "MS Sans Serif";
    font.Size = 8;
    font.Color = kit::clBlack;
    tray->SetFont(font);
    tray->SetOffsets(0, 2);
    tray->OnClick = Bind(this, &TFrmMain::TrayClick);
    tray->OnDblClick = Bind(this, &TFrmMain::MnuCalClick);
    tray->OnClickPending = Bind(this, &TFrmMain::TrayClickPending);
    // The icon goes into the notification area as soon as it is visible.
    tray->SetIconVisible(true);
    return tray;
}

TTrayCommands TFrmMain::TrayCommands() {
    TTrayCommands c;
    c.ShowInfo = Bind(this, &TFrmMain::MnuInfoClick);
    c.ShowCalendar = Bind(this, &TFrmMain::MnuCalClick);
    c.CheckDate = Bind(this, &TFrmMain::TimerCheckDateTimer);
    c.CheckPosition = Bind(this, &TFrmMain::TimerCheckPositionTimer);
    c.OpenHomepage = Bind(this, &TFrmMain::LblUrlClick);
    c.Close = Bind(this, &TFrmMain::MnuCloseClick);
    c.CheckUpdates = &ActCheckUpdates;
    return c;
}

void TFrmMain::FormCreate(TObject*) {
    FCanClose = false;
    IniFileName = ResolveIniPath(DefaultIniPath());
    const std::string exe = kit::ExeFileName();
    kit::Application.HelpFile = ChangeFileExt(exe, ".CHM");
    kit::SetCurrentDir(ExtractFilePath(exe)); // a failure changes nothing that matters
    Info.FillIn();
    // The start day's date: nothing updates these captions later.
    SettingsPage.FillIn(kit::Today());
    LoadSettings(FSettings);
    SettingsPage.ShowSettings();
    ApplyTimers();
    TimerCheckDate->SetEnabled(true);
    TimerCheckDateTimer(this);
    TimerCheckPositionTimer(this);
}

// The intervals and the periodic refresh as set. An interval set again unchanged does not restart
// its countdown.
void TFrmMain::ApplyTimers() {
    TimerCheckDate->SetInterval(static_cast<std::uint32_t>(FSettings.CheckDateMinutes) * kMinute);
    TimerCheckPosition->SetInterval(static_cast<std::uint32_t>(FSettings.CheckPositionMinutes) * kMinute);
    TimerCheckPosition->SetEnabled(On(FSettings.CheckPosition));
}

void TFrmMain::FormCloseQuery(TObject*, bool& CanClose) {
    CanClose = FCanClose;
    if (!CanClose) Hide();
}

void TFrmMain::FormClose(TObject*, kit::TCloseAction&) { SaveSettings(FSettings); }

bool TFrmMain::QueryEndSession() {
    // Saved here, once: FormClose does not run when the session ends.
    FCanClose = true;
    SaveSettings(FSettings);
    return true;
}

void TFrmMain::TrayClick(TObject*) {
    FEventsRead.reset(); // no double click: not needed
    if (FrmCal) FrmCal->BringToFront();
}

// The first click of a double click that opens the calendar: its event files are read in the pause
// before the second click, so that the calendar opens as fast over large files as over none. The
// calendar takes what was read only if the files are still as they were.
void TFrmMain::TrayClickPending(TObject*) {
    FEventsRead.reset();
    if (!FrmCal && Menu->MnuCal->Enabled)
        FEventsRead = ReadEventFiles(ExtractFilePath(IniFileName), kit::Today(), kit::FormatSettings());
}

// Restored if it was minimised, shown, in front.
void TFrmMain::MnuInfoClick(TObject*) {
    if (WindowState() == kit::TWindowState::Minimized) SetWindowState(kit::TWindowState::Normal);
    Show();
    BringToFront();
}

void TFrmMain::MnuCalClick(TObject*) {
    // A second request while a calendar is open closes it.
    if (!Menu->MnuCal->Enabled) {
        FEventsRead.reset();
        if (FrmCal) FrmCal->Close();
        return;
    }
    Menu->MnuCal->Enabled = false;
    const auto reenable = kit::ScopeExit([this] {
        if (FrmMain == this) Menu->MnuCal->Enabled = true; // unless the program ended meanwhile
    });
    ShowCalendar(FSettings, std::exchange(FEventsRead, nullptr));
}

void TFrmMain::MnuCloseClick(TObject*) {
    FCanClose = true;
    Close();
}

void TFrmMain::LblUrlClick(TObject*) { kit::ShellOpen(HomepageUrl()); }

// One check at a time: its dialogs keep the messages flowing, so the tray menu (and the settings
// page's button) could start another on top of it. The action is off until the check is over,
// its failure box included: the boundary shows that inside.
void TFrmMain::ActCheckUpdatesExecute(TObject*) {
    ActCheckUpdates.SetEnabled(false);
    const auto reenable = kit::ScopeExit([this] {
        if (FrmMain == this) ActCheckUpdates.SetEnabled(true); // unless the program ended meanwhile
    });
    kit::Application.Guard([] { TvelUpdateCheck::Check(PadUrl(), true); });
}

void TFrmMain::TimerCheckDateTimer(TObject*) {
    const TTrayDisplay display = TrayDisplay(kit::Today(), FSettings);
    Tray->SetHint(display.Hint);
    Tray->SetText(display.Text);
    Tray->SetFontColor(display.Color);
    ArmMidnight();
}

// The day changes on the icon at midnight, not up to an interval later. Window timers do not run
// while the computer sleeps and know nothing of a clock that was set: the clock events below
// check the date too.
void TFrmMain::ArmMidnight() {
    const auto today = kit::Today();
    if (today == FMidnightAfter && TimerMidnight->Enabled()) return;
    FMidnightAfter = today;
    TimerMidnight->SetEnabled(false);
    TimerMidnight->SetInterval(kit::MillisecondsToMidnight());
    TimerMidnight->SetEnabled(true);
}

void TFrmMain::TimerMidnightTimer(TObject* Sender) {
    // Armed anew after the check, also when the tick came a moment before midnight.
    TimerMidnight->SetEnabled(false);
    TimerCheckDateTimer(Sender);
}

void TFrmMain::ClockChanged(kit::TClockEvent) {
    TimerMidnight->SetEnabled(false);
    TimerCheckDateTimer(this);
}

void TFrmMain::TimerCheckPositionTimer(TObject* Sender) {
    Tray->SetIconVisible(false);
    Tray->SetIconVisible(true);
    if (TimerCheckPositionOnce && Sender == TimerCheckPositionOnce.get()) TimerCheckPositionOnce.reset();
}

} // namespace quindle

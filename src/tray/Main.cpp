#include "Main.h"
#include "../common/datetext.h"
#include "../common/velGlobals.h"
#include "../kit/application.h"
#include "../kit/clock.h"
#include "../kit/registry.h"
#include "../kit/system.h"
#include <optional>
#include "../update/velUpdateCheck.h"
#include "../calendar/Cal.h"
#include "../common/Maker.h"
#include "../kit/clipboard.h"
#include "../kit/dialogs.h"
#include "../kit/shell.h"
#include "../ui/Pictures.h"
#include "TrayPage.h"

namespace quindle {

using kit::TObject;

TFrmMain* FrmMain = nullptr;

namespace {
constexpr const char* kSettingsKey = "\\Software\\Velmora\\Quindle";
constexpr const char* kRunKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";
constexpr std::uint32_t kMinute = 60000;

kit::TNotifyEvent Bind(TFrmMain* self, void (TFrmMain::*handler)(TObject*)) {
    return [self, handler](TObject* sender) { (self->*handler)(sender); };
}
} // namespace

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
    tray->OnStartup = [this](TObject* sender, bool& show) { TrayStartup(sender, show); };
    tray->OnClick = Bind(this, &TFrmMain::TrayClick);
    tray->OnDblClick = Bind(this, &TFrmMain::MnuCalClick);
    // The icon goes into the notification area as soon as it is visible.
    tray->SetIconVisible(true);
    return tray;
}

std::unique_ptr<kit::TPopupMenu> TFrmMain::CreatePopupMenu() {
    auto menu = std::make_unique<kit::TPopupMenu>();
    menu->Images = &Images;
    // The menu adds no accelerators of its own: a copy item copies its caption exactly.
    auto add = [this](kit::TMenuItem& parent, const char* caption, void (TFrmMain::*handler)(TObject*), int image) {
        kit::TMenuItem* item =
            parent.Add(std::make_unique<kit::TMenuItem>(caption, handler ? Bind(this, handler) : kit::TNotifyEvent{}));
        item->ImageIndex = image;
        return item;
    };
    kit::TMenuItem& top = menu->Items;
    MnuInfo = add(top, "&Info/Einstellungen", &TFrmMain::MnuInfoClick, 3);
    MnuCal = add(top, "&Kalender anzeigen", &TFrmMain::MnuCalClick, 1);
    MnuCopyDate = add(top, "&Datum kopieren", nullptr, 4);
    MnuCopyDateCustom = add(*MnuCopyDate, "", &TFrmMain::MnuCopyDateLongClick, -1);
    MnuCopyDateShort = add(*MnuCopyDate, "", &TFrmMain::MnuCopyDateLongClick, -1);
    MnuCopyDateLong = add(*MnuCopyDate, "", &TFrmMain::MnuCopyDateLongClick, -1);
    MnuCopyDateISO = add(*MnuCopyDate, "", &TFrmMain::MnuCopyDateLongClick, -1);
    erminebearbeiten1 = add(top, "&Termine bearbeiten", nullptr, 8);
    MnuEditFeiertage = add(*erminebearbeiten1, "&Feiertage", &TFrmMain::MnuEditTermineClick, -1);
    MnuEditGeburtstage = add(*erminebearbeiten1, "&Geburtstage", &TFrmMain::MnuEditTermineClick, -1);
    MnuEditTermine = add(*erminebearbeiten1, "&Termine", &TFrmMain::MnuEditTermineClick, -1);
    add(top, "-", nullptr, -1); // N3
    MnuCheckDate = add(top, "Datum &prüfen", &TFrmMain::TimerCheckDateTimer, 6);
    MnuCheckPosition = add(top, "&Position prüfen", &TFrmMain::TimerCheckPositionTimer, 7);
    add(top, "-", nullptr, -1); // N2
    MnuHelp = add(top, "&Hilfe", &TFrmMain::MnuHelpClick, 5);
    MnuHelp->ShortCutText = "F1";
    NachUpdatessuchen1 = add(top, "", nullptr, -1);
    NachUpdatessuchen1->Action = &ActCheckUpdates;
    MnuHomepage = add(top, "Quindle-H&omepage", &TFrmMain::LblUrlClick, 0);
    add(top, "-", nullptr, -1); // N1
    MnuClose = add(top, "&Schließen", &TFrmMain::MnuCloseClick, 2);
    menu->OnPopup = Bind(this, &TFrmMain::MnuPopupPopup);
    return menu;
}

// Positions and sizes in 96-DPI pixels, relative to the page (or to the group box inside one).
void TFrmMain::LayOutInfoPage() {
    TabInfo.SetCaption("&Info");
    Image2.SetBoundsRect({18, 16, 32, 32});
    Image2.Draw = [](int w, int h) { return kit::ProgramIcon(std::min(w, h)); };
    kit::TFont big;
    big.Name = "Tahoma";
    big.PixelHeight = 21;
    big.Color = kit::clWindowText;
    LblProductName.SetFont(big);
    LblProductName.SetBoundsRect({71, 13, 0, 0});
    LblProductName.SetCaption("Velmora Quindle");
    LblVersion.SetBoundsRect({136, 38, 0, 0});
    LblVersion.SetCaption("Version %s");
    kit::TFont link;
    link.Name = "Tahoma";
    link.Size = 8;
    link.Color = kit::clBlue;
    link.Underline = true;
    LblEMail.SetFont(link);
    LblEMail.SetBoundsRect({102, 76, 0, 0});
    LblEMail.SetCaption(SupportMail());
    LblEMail.SetActiveLbl(false);
    LblEMail.OnClick = Bind(this, &TFrmMain::LblEMailClick);
    Bevel1.SetBoundsRect({10, 105, 271, 2});
    LblInfo.Alignment = kit::TLabel::TAlignment::Center;
    LblInfo.SetBoundsRect({57, 120, 181, 13}); // centred on these 181 pixels, as wide as its text
    LblInfo.SetCaption("Aktuelle Version und weitere Infos bei");
    // The logo: 814 x 162 as drawn, shown in 204 x 40.
    ImgLogo.SetBoundsRect({45, 139, 204, 40});
    ImgLogo.Draw = [](int w, int h) { return DrawLogo(w, h); };
    ImgLogo.Cursor = kit::TCursorShape::HandPoint;
    ImgLogo.OnClick = Bind(this, &TFrmMain::LblUrlClick);
    Bevel2.SetBoundsRect({12, 197, 271, 2});
}

void TFrmMain::LayOutSettingsPage() {
    TabSettings.SetCaption("&Einstellungen");
    TabSettings.HelpContext = 5;
    ChkAutoStart.SetBoundsRect({8, 8, 127, 17});
    ChkAutoStart.SetCaption("Mit Windows starten");
    BtnCheckUpdates.SetBoundsRect({8, 35, 127, 25});
    BtnCheckUpdates.SetAction(&ActCheckUpdates);
    GrpTray.SetBoundsRect({8, 69, 277, 61});
    GrpTray.SetCaption("Anzeige im TrayIcon ");
    ChkShowDayInTray.SetBoundsRect({8, 20, 153, 17});
    ChkShowDayInTray.SetCaption("Tag des Monats");
    ChkShowWeekNumberInTray.SetBoundsRect({8, 37, 153, 17});
    ChkShowWeekNumberInTray.SetCaption("Wochennummer");
    ChkShowWeekNumbers.SetBoundsRect({8, 135, 216, 17});
    ChkShowWeekNumbers.SetCaption("Wochennummern im Kalender anzeigen");
    GrpDateFormat.SetBoundsRect({8, 159, 277, 94});
    GrpDateFormat.SetCaption("Datumsformat zur Anzeige als Kurzhilfe ");
    RadCustom.SetBoundsRect({8, 20, 232, 17});
    RadLong.SetBoundsRect({8, 37, 232, 17});
    RadShort.SetBoundsRect({8, 54, 232, 17});
    RadISO.SetBoundsRect({8, 71, 232, 17});
    Label1.SetBoundsRect({8, 261, 0, 0});
    Label1.SetCaption("Datum alle");
    EdtCheckDate.SetBoundsRect({62, 258, 43, 21});
    Label5.SetBoundsRect({107, 261, 0, 0});
    Label5.SetCaption("Minuten überprüfen");
    ChkCheckPosition.SetBoundsRect({8, 290, 127, 17});
    ChkCheckPosition.SetCaption("TrayIcon-Position alle");
    EdtCheckPosition.SetBoundsRect({135, 290, 43, 21});
    Label6.SetBoundsRect({182, 293, 0, 0});
    Label6.SetCaption("Minuten aktualisieren");
}

TFrmMain::TFrmMain() {
    SetCaption("Velmora Quindle - Info/Einstellungen");
    DesignClientWidth = 296;
    DesignHeight = 400;
    BorderStyle = kit::TBorderStyle::Dialog;
    CenterOnShow = true;
    HelpContext = 3;
    kit::TFont tahoma;
    tahoma.Name = "Tahoma";
    tahoma.Size = 8;
    PageControl1.SetFont(tahoma); // and with it everything on the pages
    PageControl1.Align = kit::TAlign::Client;
    ActCheckUpdates.Caption = "Nach Updates suchen";
    ActCheckUpdates.Hint = "Nach Updates suchen";
    ActCheckUpdates.ImageIndex = 9;
    ActCheckUpdates.OnExecute = Bind(this, &TFrmMain::ActCheckUpdatesExecute);
    LayOutInfoPage();
    LayOutSettingsPage();
    OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](TObject* s, kit::TCloseAction& action) { FormClose(s, action); };

    ChkShowDayInTray.SetChecked(true);
    RadCustom.SetChecked(true);
    EdtCheckDate.SetValue(1);
    EdtCheckPosition.SetValue(5);
    for (kit::TRadioButton* b : {&ChkShowDayInTray, &ChkShowWeekNumberInTray, &RadCustom, &RadLong, &RadShort, &RadISO})
        b->OnClick = Bind(this, &TFrmMain::RadCustomClick);
    EdtCheckDate.OnChange = Bind(this, &TFrmMain::EdtCheckDateChange);
    EdtCheckPosition.OnChange = Bind(this, &TFrmMain::EdtCheckPositionChange);
    ChkCheckPosition.OnClick = Bind(this, &TFrmMain::ChkCheckPositionClick);

    Tray = CreateTray();
    TimerCheckDate = std::make_unique<kit::TTimer>();
    TimerCheckDate->SetEnabled(false);
    TimerCheckDate->SetInterval(kMinute);
    TimerCheckDate->SetOnTimer(Bind(this, &TFrmMain::TimerCheckDateTimer));
    MnuPopup = CreatePopupMenu();
    Tray->PopupMenu = MnuPopup.get();
    TimerCheckPosition = std::make_unique<kit::TTimer>();
    TimerCheckPosition->SetEnabled(false);
    TimerCheckPosition->SetInterval(5 * kMinute);
    TimerCheckPosition->SetOnTimer(Bind(this, &TFrmMain::TimerCheckPositionTimer));
    Images.Count = kMenuPictureCount;
    Images.Draw = [](int index, int size) { return DrawMenuPicture(index, size); };
    TimerCheckPositionOnce = std::make_unique<kit::TTimer>();
    TimerCheckPositionOnce->SetInterval(30000);
    TimerCheckPositionOnce->SetOnTimer(Bind(this, &TFrmMain::TimerCheckPositionTimer));
    SingleInstance1 = std::make_unique<TSingleInstance>(this);
    TimerMidnight = std::make_unique<kit::TTimer>();
    TimerMidnight->SetEnabled(false);
    TimerMidnight->SetOnTimer(Bind(this, &TFrmMain::TimerMidnightTimer));
    kit::Application.OnClockEvent = [this](kit::TClockEvent e) { ClockChanged(e); };
    kit::Application.OnCloseRequest = [this] { MnuCloseClick(this); };

    // The hidden window exists from here on: it hears the end of the session.
    HandleNeeded();
    Tray->Loaded();
    kit::Application.Guard([this] { FormCreate(this); });
}

TFrmMain::~TFrmMain() {
    kit::Application.OnClockEvent = nullptr;
    kit::Application.OnCloseRequest = nullptr;
    if (FrmMain == this) FrmMain = nullptr;
}

void TFrmMain::FormCreate(TObject*) {
    FCalHeight = 0;
    FCalWidth = 0;
    FCalWindowState = kit::TWindowState::Normal;
    FCanClose = false;
    IniFileName = ResolveIniPath(DefaultIniPath());
    const std::string exe = kit::ExeFileName();
    kit::Application.HelpFile = ChangeFileExt(exe, ".CHM");
    kit::SetCurrentDir(ExtractFilePath(exe)); // a failure changes nothing that matters
    FillInfoPage();
    LoadSettings();
    EdtCheckDateChange(this);
    EdtCheckPositionChange(this);
    ChkCheckPositionClick(this);
    TimerCheckDate->SetEnabled(true);
    TimerCheckDateTimer(this);
    TimerCheckPositionTimer(this);
}

void TFrmMain::FillInfoPage() {
    LblVersion.SetCaption(StringReplaceAll(LblVersion.Caption(), "%s", GetVersionString("ProductVersion")));
    // The start day's date: nothing updates these captions later.
    const auto today = kit::Today();
    RadCustom.SetCaption(FormatDateTime("d. mmmm yyyy", today));
    RadShort.SetCaption(FormatDateTime("c", today));
    RadLong.SetCaption(FormatDateTime("dddddd", today));
    RadISO.SetCaption(FormatDateTime("yyyy-mm-dd", today));
}

namespace {

// A value of another type than DWORD counts as absent: the rest of the settings still load.
std::optional<std::int32_t> ReadDword(kit::TRegistry& reg, const char* name) {
    if (reg.GetDataType(name) != kit::TRegDataType::Integer) return std::nullopt;
    return reg.ReadInteger(name);
}

// Numbers outside 1 to 60 can only come from an edited registry; 0 or less would stop the timer.
int ClampMinutes(std::int32_t v) { return v < 1 ? 1 : v > 60 ? 60 : v; }

} // namespace

void TFrmMain::LoadSettings() {
    kit::TRegistry reg;
    if (!reg.OpenKey(kSettingsKey, false)) return;
    auto check = [&](const char* name, kit::TCheckBox& box) {
        if (auto v = ReadDword(reg, name)) box.SetChecked(*v != 0);
    };
    auto radio = [&](const char* name, kit::TRadioButton& button) {
        if (auto v = ReadDword(reg, name)) button.SetChecked(*v != 0);
    };
    auto spin = [&](const char* name, kit::TSpinEdit& edit) {
        if (auto v = ReadDword(reg, name)) edit.SetValue(ClampMinutes(*v));
    };
    check("ChkAutoStart", ChkAutoStart);
    radio("RadCustom", RadCustom);
    radio("RadLong", RadLong);
    radio("RadShort", RadShort);
    radio("RadISO", RadISO);
    spin("EdtCheckDate", EdtCheckDate);
    spin("EdtCheckPosition", EdtCheckPosition);
    check("ChkCheckPosition", ChkCheckPosition);
    check("ChkShowWeekNumbers", ChkShowWeekNumbers);
    radio("ChkShowDayInTray", ChkShowDayInTray);
    radio("ChkShowWeekNumberInTray", ChkShowWeekNumberInTray);
    if (auto v = ReadDword(reg, "CalHeight")) FCalHeight = *v < 0 ? 0 : *v;
    if (auto v = ReadDword(reg, "CalWidth")) FCalWidth = *v < 0 ? 0 : *v;
    if (auto v = ReadDword(reg, "CalWindowState"))
        FCalWindowState = *v >= 0 && *v <= 2 ? static_cast<kit::TWindowState>(*v) : kit::TWindowState::Normal;
    reg.CloseKey();
}

void TFrmMain::SaveSettings() {
    kit::TRegistry reg;
    if (reg.OpenKey(kSettingsKey, true)) {
        // A value that cannot be written is skipped; the others and the autostart entry still go out.
        auto put = [&](const char* name, std::int32_t value) {
            try {
                reg.WriteInteger(name, value);
            } catch (const kit::ERegistryException&) {
            }
        };
        put("ChkAutoStart", ChkAutoStart.Checked());
        put("RadCustom", RadCustom.Checked());
        put("RadLong", RadLong.Checked());
        put("RadShort", RadShort.Checked());
        put("RadISO", RadISO.Checked());
        put("EdtCheckDate", EdtCheckDate.Value());
        put("EdtCheckPosition", EdtCheckPosition.Value());
        put("ChkCheckPosition", ChkCheckPosition.Checked());
        put("ChkShowWeekNumbers", ChkShowWeekNumbers.Checked());
        put("ChkShowDayInTray", ChkShowDayInTray.Checked());
        put("ChkShowWeekNumberInTray", ChkShowWeekNumberInTray.Checked());
        put("CalHeight", FCalHeight);
        put("CalWidth", FCalWidth);
        put("CalWindowState", static_cast<std::int32_t>(FCalWindowState));
        reg.CloseKey();
    }
    kit::TRegistry run;
    if (run.OpenKey(kRunKey, true)) {
        const std::string& name = kit::Application.Title;
        const bool existed = run.ValueExists(name);
        try {
            if (ChkAutoStart.Checked())
                run.WriteString(name, kit::ExeFileName()); // the full path, no quotes, no arguments
            else if (existed)
                run.DeleteValue(name);
        } catch (const kit::ERegistryException&) {
        }
        run.CloseKey();
    }
}

void TFrmMain::TrayStartup(TObject*, bool& ShowMainForm) {
    // Only the very first start, before any settings were saved, shows the window.
    kit::TRegistry reg;
    ShowMainForm = !reg.KeyExists(kSettingsKey);
}

void TFrmMain::FormCloseQuery(TObject*, bool& CanClose) {
    CanClose = FCanClose;
    if (!CanClose) Tray->HideMainForm();
}

void TFrmMain::FormClose(TObject*, kit::TCloseAction&) { SaveSettings(); }

void TFrmMain::MnuCalClick(TObject*) {
    // A second request while a calendar is open closes it.
    if (!MnuCal->Enabled) {
        if (FrmCal) FrmCal->Close();
        return;
    }
    std::unique_ptr<TFrmCal> cal;
    // Whatever happens from here on, the window goes, FrmCal forgets it and the item comes back.
    struct Cleanup {
        TFrmMain* self;
        std::unique_ptr<TFrmCal>& cal;
        ~Cleanup() {
            cal.reset();
            FrmCal = nullptr;
            if (FrmMain == self) self->MnuCal->Enabled = true; // unless the program ended meanwhile
        }
    } cleanup{this, cal};
    cal = std::make_unique<TFrmCal>();
    FrmCal = cal.get();
    MnuCal->Enabled = false;
    cal->Cal.SetShowWeeks(ChkShowWeekNumbers.Checked());
    kit::TRect size = cal->NormalBounds();
    if (FCalHeight != 0) size.Height = FCalHeight;
    if (FCalWidth != 0) size.Width = FCalWidth;
    cal->SetBounds(size);
    cal->SetWindowState(FCalWindowState);
    cal->ShowModal();
    // A maximised window keeps the normal size from before.
    FCalWindowState = cal->WindowState();
    if (FCalWindowState != kit::TWindowState::Maximized) {
        // The size it has when restored: a minimised window's own rectangle is a title bar.
        const kit::TRect closed = cal->NormalBounds();
        FCalHeight = closed.Height;
        FCalWidth = closed.Width;
    }
}

// Each time the tray menu opens: today in the four formats ("." a literal dot here).
void TFrmMain::MnuPopupPopup(TObject*) {
    const auto today = kit::Today();
    MnuCopyDateCustom->Caption = FormatDateTime("d. mmmm yyyy", today);
    MnuCopyDateShort->Caption = FormatDateTime("c", today);
    MnuCopyDateLong->Caption = FormatDateTime("dddddd", today);
    MnuCopyDateISO->Caption = FormatDateTime("yyyy-mm-dd", today);
}

void TFrmMain::MnuInfoClick(TObject*) { Tray->ShowMainForm(); }

void TFrmMain::MnuCopyDateLongClick(TObject* Sender) {
    if (auto* item = dynamic_cast<kit::TMenuItem*>(Sender)) kit::ClipboardSetText(item->Caption);
}

// The event file in the editor the system has for INI files; a missing one is named, not made.
void TFrmMain::MnuEditTermineClick(TObject* Sender) {
    std::string file = ExtractFilePath(IniFileName);
    if (Sender == MnuEditTermine)
        file += "Termine.ini";
    else if (Sender == MnuEditGeburtstage)
        file += "Geburtstage.ini";
    else
        file += "Feiertage.ini";
    if (kit::FileExists(file))
        kit::ShellOpen(file);
    else
        kit::MessageDlg("Die Datei \"" + file + "\" wurde nicht gefunden.", kit::TMsgDlgType::Error, kit::mbOK, kit::mrOk);
}

void TFrmMain::MnuHelpClick(TObject*) { kit::Application.HelpContext(3); }

void TFrmMain::LblUrlClick(TObject*) { kit::ShellOpen(HomepageUrl()); }

// A message to the support address with the product and version as its subject; every space is
// sent as %20, nothing else is encoded.
void TFrmMain::LblEMailClick(TObject*) {
    const std::string mail = "mailto:" + LblEMail.Caption() + "?subject=" + LblProductName.Caption() + " " +
                             GetVersionString("ProductVersion");
    kit::ShellOpen(StringReplaceAll(mail, " ", "%20"));
}

void TFrmMain::TrayClick(TObject*) {
    if (FrmCal) FrmCal->BringToFront();
}

void TFrmMain::MnuCloseClick(TObject*) {
    FCanClose = true;
    Close();
}

bool TFrmMain::QueryEndSession() {
    // Saved here, once: FormClose does not run when the session ends.
    FCanClose = true;
    SaveSettings();
    return true;
}

std::string TFrmMain::GetDateStr() {
    const auto today = kit::Today();
    if (RadShort.Checked()) return FormatDateTime("c", today);
    if (RadLong.Checked()) return FormatDateTime("dddddd", today);
    if (RadISO.Checked()) return FormatDateTime("yyyy-mm-dd", today);
    return FormatDateTime("d. mmmm yyyy", today);
}

void TFrmMain::TimerCheckDateTimer(TObject*) {
    const std::string dateText = GetDateStr();
    const auto today = kit::Today();
    const int week = IsoWeekNumber(today);
    Tray->SetHint(dateText + "\r" + std::to_string(week) + ". Kalenderwoche");
    Tray->SetText(std::to_string(ChkShowDayInTray.Checked() ? static_cast<int>(static_cast<unsigned>(today.day()))
                                                            : week));
    if (ChkShowWeekNumberInTray.Checked())
        Tray->SetFontColor(kit::clBlue);
    else if (std::chrono::weekday{std::chrono::sys_days{today}} == std::chrono::Sunday)
        Tray->SetFontColor(kit::clRed);
    else
        Tray->SetFontColor(kit::clWindowText);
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

void TFrmMain::EdtCheckDateChange(TObject*) {
    TimerCheckDate->SetInterval(static_cast<std::uint32_t>(EdtCheckDate.Value()) * kMinute);
}

void TFrmMain::EdtCheckPositionChange(TObject*) {
    TimerCheckPosition->SetInterval(static_cast<std::uint32_t>(EdtCheckPosition.Value()) * kMinute);
}

void TFrmMain::ChkCheckPositionClick(TObject*) { TimerCheckPosition->SetEnabled(ChkCheckPosition.Checked()); }

void TFrmMain::RadCustomClick(TObject* Sender) { TimerCheckDateTimer(Sender); }

// One check at a time: its dialogs keep the messages flowing, so the tray menu (and the settings
// page's button) could start another on top of it. The action is off until the check is over.
void TFrmMain::ActCheckUpdatesExecute(TObject*) {
    ActCheckUpdates.SetEnabled(false);
    struct Reenable {
        TFrmMain* self;
        ~Reenable() {
            if (FrmMain == self) self->ActCheckUpdates.SetEnabled(true); // unless the program ended meanwhile
        }
    } reenable{this};
    TvelUpdateCheck::Check(PadUrl(), true);
}

} // namespace quindle

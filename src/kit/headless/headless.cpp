#include "headless.h"
#include "../application.h"
#include "../clock.h"
#include "../form.h"
#include "../locale.h"
#include "../dialogs.h"
#include "../shell.h"
#include "../utf.h"
#include <algorithm>
#include <set>

namespace kit::headless {

namespace {

struct TimerEntry {
    std::uint64_t Due = 0;
    std::uint32_t Interval = 0;
    std::function<void()>* Tick = nullptr;
};

struct KeyData {
    std::map<std::string, RegValue> Values; // by lower-case name
    std::map<std::string, std::string> Names;
    std::vector<std::string> WriteOrder;
};

struct World {
    std::chrono::sys_days StartDay{std::chrono::year{2016} / 5 / 26};
    std::uint64_t Now = 0;
    std::map<int, TimerEntry> Timers; // by id
    int NextTimerId = 1;
    std::uint64_t Ticks = 0;
    TrayState TrayShown;
    TTrayIcon* LiveTray = nullptr;
    int IconsPresent = 0;
    std::map<std::string, KeyData> Keys; // by lower-case path without leading backslash
    std::set<std::string> FailingWrites;
    std::set<std::string> Mutexes;
    std::vector<ShownDialog> DialogLog;
    std::vector<int> Answers;
    std::string MenuChoice;
    std::vector<std::string> MenuCaptions;
    std::vector<MenuEntry> Menu;
    int TrayRefusals = 0;
    TPoint MenuAt;
    void* MenuOwner = nullptr;
    std::function<int(const ShownDialog&)> DialogHandler;
    int ScreenW = 1280, ScreenH = 1024;
    bool HighContrast = false;
    std::string Exe = "C:\\Programme\\Velmora\\Quindle.exe";
    std::string Dir = "C:\\";
    int Exit = -1;
    bool Quit = false;
    TCursor Cursor = TCursor::Default;
    std::map<std::string, std::string> Files;     // by lower-case path
    std::map<std::string, std::uint64_t> Written; // when each file was last written, as a count of writes
    std::uint64_t Writes = 0;
    int Reads = 0;
    std::string AppData = "C:\\Users\\Benutzer\\AppData\\Roaming";
    std::map<std::string, std::string> Version;
    std::vector<std::string> Opened;
};

World& W() {
    static World w;
    return w;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string NormKey(const std::string& path) {
    std::string p = path;
    while (!p.empty() && p.front() == '\\') p.erase(p.begin());
    while (!p.empty() && p.back() == '\\') p.pop_back();
    return Lower(p);
}

void CreateKeyChain(const std::string& norm) {
    std::size_t pos = 0;
    while (true) {
        pos = norm.find('\\', pos);
        W().Keys[norm.substr(0, pos)];
        if (pos == std::string::npos) break;
        ++pos;
    }
}

} // namespace

void ResetXml();
void ResetUi();
std::vector<TForm*> AllForms();

void Reset() {
    auto& w = W();
    w = World{};
    ResetXml();
    ResetUi();
    SetFormatSettings(GermanFormatSettings());
}

void ClockEvent(TClockEvent event) { Application.ClockEvent(event); }

void SetToday(std::chrono::year_month_day date) {
    // Today moves with the virtual clock: the start day is chosen so that now falls on this date.
    W().StartDay = std::chrono::sys_days{date} - std::chrono::days{static_cast<long>(W().Now / 86400000)};
}

std::uint64_t NowMs() { return W().Now; }
std::size_t ActiveTimerCount() { return W().Timers.size(); }
std::uint64_t TimerTicks() { return W().Ticks; }

void Advance(std::uint64_t ms) {
    auto& w = W();
    const std::uint64_t target = w.Now + ms;
    while (true) {
        auto next = std::min_element(w.Timers.begin(), w.Timers.end(), [](const auto& a, const auto& b) {
            return a.second.Due != b.second.Due ? a.second.Due < b.second.Due : a.first < b.first;
        });
        if (next == w.Timers.end() || next->second.Due > target) break;
        w.Now = next->second.Due;
        next->second.Due += next->second.Interval;
        // The tick may stop or destroy its own timer: take a copy of the callback first.
        std::function<void()> tick = *next->second.Tick;
        ++w.Ticks;
        tick();
    }
    w.Now = target;
}

const TrayState& Tray() { return W().TrayShown; }
TTrayIcon* TrayIcon() { return W().LiveTray; }
void RefuseTrayAdds(int count) { W().TrayRefusals = count; }
int TrayIconCount() { return W().IconsPresent; }

void RegSet(const std::string& key, const std::string& name, RegValue value) {
    std::string k = NormKey(key);
    CreateKeyChain(k);
    auto& kd = W().Keys[k];
    kd.Values[Lower(name)] = value;
    kd.Names[Lower(name)] = name;
}

void RegCreateKey(const std::string& key) { CreateKeyChain(NormKey(key)); }

std::optional<RegValue> RegGet(const std::string& key, const std::string& name) {
    auto k = W().Keys.find(NormKey(key));
    if (k == W().Keys.end()) return std::nullopt;
    auto v = k->second.Values.find(Lower(name));
    if (v == k->second.Values.end()) return std::nullopt;
    return v->second;
}

bool RegKeyExists(const std::string& key) { return W().Keys.count(NormKey(key)) != 0; }

std::vector<std::string> RegValueNamesInWriteOrder(const std::string& key) {
    auto k = W().Keys.find(NormKey(key));
    return k == W().Keys.end() ? std::vector<std::string>{} : k->second.WriteOrder;
}

void RegFailWrites(const std::string& name) { W().FailingWrites.insert(Lower(name)); }

void HoldMutexElsewhere(const std::string& name) { W().Mutexes.insert(name); }

const std::vector<ShownDialog>& Dialogs() { return W().DialogLog; }
void QueueDialogAnswer(int answer) { W().Answers.push_back(answer); }

void ChooseMenuItem(const std::string& caption) { W().MenuChoice = caption; }
const std::vector<std::string>& LastMenuCaptions() { return W().MenuCaptions; }
TPoint LastMenuPosition() { return W().MenuAt; }
void* LastMenuOwner() { return W().MenuOwner; }

const std::vector<MenuEntry>& LastMenu() { return W().Menu; }
void SetDialogHandler(std::function<int(const ShownDialog&)> handler) {
    W().DialogHandler = std::move(handler);
}

void SetFile(const std::string& path, const std::string& bytes) {
    W().Files[Lower(path)] = bytes;
    W().Written[Lower(path)] = ++W().Writes;
}
void RemoveFile(const std::string& path) { W().Files.erase(Lower(path)); }
int FileReads() { return W().Reads; }
std::optional<std::string> File(const std::string& path) {
    auto f = W().Files.find(Lower(path));
    if (f == W().Files.end()) return std::nullopt;
    return f->second;
}
void SetSpecialFolder(const std::string& path) { W().AppData = path; }
void SetVersionString(const std::string& queryPath, const std::string& value) {
    W().Version[queryPath] = value;
}

void SetHighContrast(bool on) { W().HighContrast = on; }

void SetScreenSize(int w, int h) {
    W().ScreenW = w;
    W().ScreenH = h;
}
void SetExeFileName(const std::string& path) { W().Exe = path; }
const std::string& CurrentDir() { return W().Dir; }
int ExitCode() { return W().Exit; }
bool MessageLoopQuit() { return W().Quit; }

bool QueryEndSession() {
    bool ok = true;
    for (TForm* form : AllForms()) {
        bool answer = true;
        Application.Guard([&] { answer = form->QueryEndSession(); });
        ok = ok && answer;
    }
    return ok;
}

void EndSession() { kit::EndSession(); }

void RequestClose() {
    if (Application.OnCloseRequest) Application.Guard([] { Application.OnCloseRequest(); });
}

const std::vector<std::string>& ShellOpened() { return W().Opened; }

} // namespace kit::headless

// ---- backend entry points -------------------------------------------------------------------

namespace kit {

using headless::W;

TColor ColorToRGB(TColor c) {
    if (!(c & clSystemColor)) return c;
    switch (c) {
    case clWindow: return clWhite;
    case clBtnFace: return Rgb(240, 240, 240);
    case clHighlight: return Rgb(0, 120, 215);
    default: return clBlack;
    }
}

std::chrono::year_month_day Today() {
    return std::chrono::year_month_day{W().StartDay +
                                       std::chrono::days{static_cast<long>(W().Now / 86400000)}};
}

void ReloadFormatSettings() {}

std::uint32_t MillisecondsToMidnight() { return static_cast<std::uint32_t>(86400000 - W().Now % 86400000); }

namespace {

class HeadlessTimer : public TTimerPeer {
public:
    explicit HeadlessTimer(std::function<void()> tick) : FTick(std::move(tick)) {}
    ~HeadlessTimer() override { Stop(); }
    void Start(std::uint32_t ms) override {
        Stop();
        FId = W().NextTimerId++;
        W().Timers[FId] = {W().Now + ms, ms, &FTick};
    }
    void Stop() override {
        if (FId) W().Timers.erase(FId);
        FId = 0;
    }

private:
    std::function<void()> FTick;
    int FId = 0;
};

class HeadlessTray : public TTrayIconPeer {
public:
    explicit HeadlessTray(TTrayIcon& icon) : FIcon(icon) { W().LiveTray = &icon; }
    ~HeadlessTray() override {
        if (W().LiveTray == &FIcon) W().LiveTray = nullptr;
    }
    bool Add() override {
        auto& s = W().TrayShown;
        if (W().TrayRefusals > 0) {
            --W().TrayRefusals;
            ++s.Refused;
            return false;
        }
        // Adding an icon the shell already has fails there; it is then only modified.
        if (!FPresent) ++W().IconsPresent;
        FPresent = true;
        ++s.Adds;
        Show();
        if (s.Adds == 1) s.TextAtFirstAdd = s.Text;
        return true;
    }
    void Remove() override {
        if (FPresent) --W().IconsPresent;
        FPresent = false;
        ++W().TrayShown.Removes;
        W().TrayShown.Present = W().IconsPresent > 0;
    }
    void Update() override {
        ++W().TrayShown.Updates;
        Show();
    }
    void CursorPos(int& x, int& y) override {
        x = W().ScreenW - 10;
        y = W().ScreenH - 10;
    }

private:
    void Show() {
        auto& s = W().TrayShown;
        s.Present = true;
        s.Text = FIcon.Text();
        s.Color = ColorToRGB(FIcon.Font().Color);
        s.Hint = FIcon.ShownHint();
    }
    TTrayIcon& FIcon;
    bool FPresent = false;
};

class HeadlessRegKey : public TRegKeyPeer {
public:
    HeadlessRegKey(std::string key, bool write) : FKey(std::move(key)), FWrite(write) {}
    headless::KeyData* Data() {
        auto k = W().Keys.find(FKey);
        return k == W().Keys.end() ? nullptr : &k->second;
    }
    const headless::RegValue* Find(const std::string& name) {
        auto* d = Data();
        if (!d) return nullptr;
        auto v = d->Values.find(headless::Lower(name));
        return v == d->Values.end() ? nullptr : &v->second;
    }
    TRegDataType DataType(const std::string& name) override {
        auto* v = Find(name);
        return v ? v->Type : TRegDataType::None;
    }
    std::optional<std::int32_t> ReadDword(const std::string& name) override {
        auto* v = Find(name);
        if (!v || v->Type != TRegDataType::Integer) return std::nullopt;
        return v->Dword;
    }
    std::optional<std::string> ReadSz(const std::string& name) override {
        auto* v = Find(name);
        if (!v || (v->Type != TRegDataType::String && v->Type != TRegDataType::ExpandString))
            return std::nullopt;
        return v->Sz;
    }
    bool Write(const std::string& name, headless::RegValue value) {
        auto* d = Data();
        if (!FWrite || !d || W().FailingWrites.count(headless::Lower(name))) return false;
        d->Values[headless::Lower(name)] = value;
        d->Names[headless::Lower(name)] = name;
        d->WriteOrder.push_back(name);
        return true;
    }
    bool WriteDword(const std::string& name, std::int32_t value) override {
        return Write(name, {TRegDataType::Integer, value, {}});
    }
    bool WriteSz(const std::string& name, const std::string& value) override {
        return Write(name, {TRegDataType::String, 0, value});
    }
    bool DeleteValue(const std::string& name) override {
        auto* d = Data();
        if (!FWrite || !d) return false;
        return d->Values.erase(headless::Lower(name)) != 0;
    }

private:
    std::string FKey;
    bool FWrite;
};

class HeadlessMutex : public TNamedMutexPeer {
public:
    explicit HeadlessMutex(std::string name) : FName(std::move(name)) {}
    ~HeadlessMutex() override { W().Mutexes.erase(FName); }

private:
    std::string FName;
};

int NextAnswer(int fallback) {
    auto& a = W().Answers;
    if (a.empty()) return fallback;
    int v = a.front();
    a.erase(a.begin());
    return v;
}

} // namespace

std::unique_ptr<TTimerPeer> NewTimerPeer(std::function<void()> onTick) {
    return std::make_unique<HeadlessTimer>(std::move(onTick));
}

std::unique_ptr<TTrayIconPeer> NewTrayIconPeer(TTrayIcon& icon) {
    return std::make_unique<HeadlessTray>(icon);
}

std::unique_ptr<TRegKeyPeer> OpenRegKey(const std::string& path, bool create, bool write) {
    std::string k = headless::NormKey(path);
    if (!W().Keys.count(k)) {
        if (!create) return nullptr;
        headless::CreateKeyChain(k);
    }
    return std::make_unique<HeadlessRegKey>(k, write);
}

std::unique_ptr<TNamedMutexPeer> CreateNamedMutex(const std::string& name, TMutexResult& result) {
    if (W().Mutexes.count(name)) {
        result = TMutexResult::AlreadyExists;
        return nullptr;
    }
    W().Mutexes.insert(name);
    result = TMutexResult::Created;
    return std::make_unique<HeadlessMutex>(name);
}

TMenuItem* TrackPopupMenuAt(TPopupMenu& menu, int x, int y, void* ownerWindow) {
    auto& w = W();
    w.MenuCaptions.clear();
    w.Menu.clear();
    w.MenuAt = {x, y};
    w.MenuOwner = ownerWindow;
    TMenuItem* chosen = nullptr;
    std::function<void(TMenuItem&, int)> walk = [&](TMenuItem& parent, int depth) {
        for (auto& item : parent.Items) {
            if (!item->Visible) continue;
            w.MenuCaptions.push_back(item->ShownCaption());
            w.Menu.push_back(
                {item->ShownCaption(), depth, item->IsEnabled(), item->ShownImage(), item->ShortCutText});
            if (item->ShownCaption() == w.MenuChoice && item->IsEnabled() && item->Items.empty())
                chosen = item.get();
            walk(*item, depth + 1);
        }
    };
    walk(menu.Items, 0);
    return chosen;
}

int ScreenWidth() { return W().ScreenW; }
int ScreenHeight() { return W().ScreenH; }
void SetScreenCursor(TCursor c) { W().Cursor = c; }
TCursor ScreenCursor() { return W().Cursor; }
unsigned DoubleClickTime() { return 500; }
bool HighContrast() { return W().HighContrast; }

namespace {
int ShowDialog(headless::ShownDialog dialog, int defaultButton) {
    W().DialogLog.push_back(dialog);
    if (auto handler = W().DialogHandler) {
        const int answer = handler(dialog);
        if (answer >= 0) return answer;
    }
    return NextAnswer(defaultButton);
}
} // namespace

int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons, int defaultButton) {
    return ShowDialog({text, DialogCaption(type), {}, type, buttons}, defaultButton);
}

int TaskMessageDlg(const std::string& heading, const std::string& text, TMsgDlgType type, unsigned buttons,
                   int defaultButton) {
    return ShowDialog({text, DialogCaption(type), heading, type, buttons}, defaultButton);
}

int MessageBoxPlain(const std::string& text, const std::string& caption, TMsgDlgType icon, unsigned buttons) {
    return ShowDialog({text, caption, {}, icon, buttons}, (buttons & mbYes) ? mrYes : mrOk);
}

std::string ExeFileName() { return W().Exe; }

void ShellOpen(const std::string& target) { W().Opened.push_back(target); }

bool FileExists(const std::string& path) { return headless::File(path).has_value(); }
std::optional<std::string> ReadFileBytes(const std::string& path) {
    ++W().Reads;
    return headless::File(path);
}
std::optional<TFileStamp> FileStamp(const std::string& path) {
    auto f = W().Files.find(headless::Lower(path));
    if (f == W().Files.end()) return std::nullopt;
    return TFileStamp{f->second.size(), W().Written[f->first]};
}
bool WriteFileBytes(const std::string& path, const std::string& data) {
    headless::SetFile(path, data);
    return true;
}
std::string GetSpecialFolderPath(int csidl) { return csidl == CSIDL_APPDATA_ ? W().AppData : std::string(); }

std::string AnsiToUtf8(const std::string& bytes) {
    // Windows-1252: Latin-1 with typographic characters in 0x80..0x9F.
    static const char16_t k80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                     0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    for (unsigned char c : bytes) AppendUtf8(out, c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c);
    return out;
}

std::optional<std::string> ReadOwnVersionString(const std::string& queryPath) {
    auto v = W().Version.find(queryPath);
    if (v == W().Version.end()) return std::nullopt;
    return v->second;
}

bool SetCurrentDir(const std::string& dir) {
    W().Dir = dir;
    return true;
}

void RunMessageLoop() {}
void QuitMessageLoop() { W().Quit = true; }

void ExitProcessNow(int code) {
    W().Exit = code;
    throw EProcessExit(code);
}

} // namespace kit

#include "settings.h"
#include "../kit/application.h"
#include "../kit/registry.h"
#include "../kit/system.h"
#include <algorithm>
#include <functional>
#include <vector>

namespace quindle {

namespace {

constexpr const char* kSettingsKey = "\\Software\\Velmora\\Quindle";
constexpr const char* kRunKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";

// One stored value: its registry name (a DWORD), how a stored number becomes the setting and
// how the setting is stored.
struct TStoredValue {
    const char* Name;
    std::function<void(TSettings&, std::int32_t)> Load;
    std::function<std::int32_t(const TSettings&)> Save;
};

// Any number but 0 is on.
TStoredValue Switch(const char* name, std::optional<bool> TSettings::*setting) {
    return {name, [setting](TSettings& s, std::int32_t v) { s.*setting = v != 0; },
            [setting](const TSettings& s) -> std::int32_t { return On(s.*setting); }};
}

// One button of a choice, stored on its own: a value other than 0 chooses it; 0 turns it off if
// it is the one chosen, which leaves none. In the reading order, the last button on wins.
template <class T> TStoredValue Choice(const char* name, std::optional<T> TSettings::*setting, T button) {
    return {name,
            [setting, button](TSettings& s, std::int32_t v) {
                if (v != 0) s.*setting = button;
                else if (s.*setting == button) s.*setting = std::nullopt;
            },
            [setting, button](const TSettings& s) -> std::int32_t { return s.*setting == button; }};
}

// Numbers outside the bounds can only come from an edited registry; 0 or less would stop a timer.
TStoredValue Minutes(const char* name, int TSettings::*setting) {
    return {name,
            [setting](TSettings& s, std::int32_t v) { s.*setting = std::clamp(v, kMinMinutes, kMaxMinutes); },
            [setting](const TSettings& s) -> std::int32_t { return s.*setting; }};
}

// A negative size is none.
TStoredValue Pixels(const char* name, std::int32_t TSettings::*setting) {
    return {name, [setting](TSettings& s, std::int32_t v) { s.*setting = std::max<std::int32_t>(v, 0); },
            [setting](const TSettings& s) { return s.*setting; }};
}

// Normal 0, minimised 1, maximised 2; any other number is normal.
TStoredValue WindowState(const char* name, kit::TWindowState TSettings::*setting) {
    return {name,
            [setting](TSettings& s, std::int32_t v) {
                s.*setting = v >= 0 && v <= 2 ? static_cast<kit::TWindowState>(v) : kit::TWindowState::Normal;
            },
            [setting](const TSettings& s) { return static_cast<std::int32_t>(s.*setting); }};
}

// Every stored value, in the order they are read and written: within a choice, the order decides
// which of several buttons stored as on wins.
const std::vector<TStoredValue>& StoredValues() {
    static const std::vector<TStoredValue> values = {
        Switch("ChkAutoStart", &TSettings::AutoStart),
        Choice("RadCustom", &TSettings::TooltipFormat, TDateFormat::Custom),
        Choice("RadLong", &TSettings::TooltipFormat, TDateFormat::Long),
        Choice("RadShort", &TSettings::TooltipFormat, TDateFormat::Short),
        Choice("RadISO", &TSettings::TooltipFormat, TDateFormat::Iso),
        Minutes("EdtCheckDate", &TSettings::CheckDateMinutes),
        Minutes("EdtCheckPosition", &TSettings::CheckPositionMinutes),
        Switch("ChkCheckPosition", &TSettings::CheckPosition),
        Switch("ChkShowWeekNumbers", &TSettings::ShowWeekNumbers),
        Choice("ChkShowDayInTray", &TSettings::TrayNumber, TTrayNumber::Day),
        Choice("ChkShowWeekNumberInTray", &TSettings::TrayNumber, TTrayNumber::Week),
        Pixels("CalHeight", &TSettings::CalHeight),
        Pixels("CalWidth", &TSettings::CalWidth),
        WindowState("CalWindowState", &TSettings::CalWindowState),
    };
    return values;
}

std::string Quoted(std::string path) {
    path.insert(path.begin(), '"');
    path.push_back('"');
    return path;
}

} // namespace

void LoadSettings(TSettings& settings) {
    kit::TRegistry reg;
    if (!reg.OpenKey(kSettingsKey, false)) return;
    for (const TStoredValue& value : StoredValues()) {
        // A value of another type than DWORD counts as absent: the rest of the settings still load.
        if (reg.GetDataType(value.Name) != kit::TRegDataType::Integer) continue;
        value.Load(settings, reg.ReadInteger(value.Name));
    }
}

// A value that cannot be written is skipped; the others and the autostart entry still go out.
void SaveSettings(const TSettings& settings) {
    kit::TRegistry reg;
    if (reg.OpenKey(kSettingsKey, true))
        for (const TStoredValue& value : StoredValues()) reg.WriteInteger(value.Name, value.Save(settings));
    kit::TRegistry run;
    if (!run.OpenKey(kRunKey, true)) return;
    const std::string& name = kit::Application.Title;
    // In quotes: Windows runs an unquoted path by trying it cut at the first space first, and the
    // setup installs into "...\Programs\Velmora Quindle\", tried as "...\Programs\Velmora.exe".
    // Earlier versions wrote no quotes; the entry goes by its name, so either form is replaced or
    // removed (one of another copy too: the switch is one setting for every copy of the program).
    if (On(settings.AutoStart)) run.WriteString(name, Quoted(kit::ExeFileName()));
    else if (run.ValueExists(name)) run.DeleteValue(name);
}

bool FirstStart() {
    kit::TRegistry reg;
    return !reg.KeyExists(kSettingsKey);
}

} // namespace quindle

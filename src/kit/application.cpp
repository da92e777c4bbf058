#include "application.h"
#include "locale.h"
#include "system.h"

namespace kit {

TApplication Application;

void TApplication::Initialize() {
    Terminated = false;
    ReloadFormatSettings();
}

void TApplication::Terminate() {
    Terminated = true;
    QuitMessageLoop();
}

void TApplication::ClockEvent(TClockEvent event) {
    if (OnClockEvent) Guard([&] { OnClockEvent(event); });
}

void TApplication::HelpContext(int topic) {
    auto page = HelpPages.find(topic);
    if (page == HelpPages.end()) return;
    if (!FileExists(HelpFile)) throw Exception("Die Hilfedatei \"" + HelpFile + "\" wurde nicht gefunden");
    if (!OpenHelpPage(HelpFile, page->second))
        throw Exception("Die Hilfe \"" + HelpFile + "\" konnte nicht angezeigt werden");
}

std::string DialogCaption(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Warning: return "Warnung";
    case TMsgDlgType::Error: return "Fehler";
    case TMsgDlgType::Information: return "Informationen";
    case TMsgDlgType::Confirmation: return "Bestätigen";
    case TMsgDlgType::Custom: break;
    }
    return Application.Title;
}

std::string AddFullStop(const std::string& message) {
    // Bytes compare unsigned, so any UTF-8 ending sorts after "." and gets its full stop.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

void TApplication::ShowException(const std::string& message) {
    MessageBoxPlain(AddFullStop(message), Title, TMsgDlgType::Error, mbOK);
}

void TApplication::ShowExceptionNoThrow(const std::string& message) noexcept {
    try {
        ShowException(message);
    } catch (...) {}
}

void TApplication::ShowReportNoThrow(const EReport& report) noexcept {
    try {
        MessageDlg(report.what(), report.Type, mbOK, mrOk);
    } catch (...) {}
}

} // namespace kit

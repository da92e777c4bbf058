#include "application.h"
#include "form.h"
#include "locale.h"
#include "dialogs.h"
#include "system.h"

namespace kit {

TApplication Application;

void TApplication::Initialize() {
    Terminated = false;
    ReloadFormatSettings();
}

void TApplication::Run() {
    if (MainForm && ShowMainForm) MainForm->Show();
    if (!Terminated) RunMessageLoop();
}

void TApplication::Terminate() {
    Terminated = true;
    QuitMessageLoop();
}

void TApplication::Restore() { RestoreApplication(); }

void TApplication::ClockEvent(TClockEvent event) {
    if (OnClockEvent) Guard([&] { OnClockEvent(event); });
}

void TApplication::HelpContext(int topic) {
    auto page = HelpPages.find(topic);
    if (page == HelpPages.end()) return;
    if (!FileExists(HelpFile))
        throw Exception("Die Hilfedatei \"" + HelpFile + "\" wurde nicht gefunden");
    if (!OpenHelpPage(HelpFile, page->second))
        throw Exception("Die Hilfe \"" + HelpFile + "\" konnte nicht angezeigt werden");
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
    } catch (...) {
    }
}

void TApplication::EndSession() {
    // The orderly end: the main form goes first (and with it the tray icon), then the process.
    if (TForm* form = MainForm) {
        MainForm = nullptr;
        delete form;
    }
    ExitProcessNow(0);
}

} // namespace kit

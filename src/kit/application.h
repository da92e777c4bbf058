// The application object: title, help file, the exception boundary and the default error display.
#pragma once
#include "clock.h"
#include "core.h"
#include "dialogs.h"
#include <exception>
#include <map>

namespace kit {

class TForm;

class TApplication {
public:
    std::string Title;
    std::string HelpFile;
    // The page of the help file that each topic number opens.
    std::map<int, std::string> HelpPages;
    // The main form (form.h runs it and ends it): an unowned window whose taskbar button goes
    // with it; the other forms belong to it.
    TForm* MainForm = nullptr;
    bool ShowMainForm = true;
    bool Terminated = false;

    void Initialize();
    void Terminate();
    // Opens a help topic by number; a missing help file is reported in German.
    void HelpContext(int topic);
    // The clock may show another date now; the backend calls ClockEvent.
    std::function<void(TClockEvent)> OnClockEvent;
    void ClockEvent(TClockEvent event);
    // Another program (the setup) asks the running copy to end; the backend runs this behind Guard.
    std::function<void()> OnCloseRequest;

    // The default error display: error box captioned with the title, full stop added.
    void ShowException(const std::string& message);
    // The exception boundary around every event handler (timer ticks, menu commands, control
    // events): an exception that escapes f is shown and the program carries on. A report (EReport)
    // is shown as the dialog it asks for; only the orderly end of the process passes through.
    template <class F> void Guard(F&& f) {
        try {
            f();
        } catch (const EProcessExit&) {
            throw;
        } catch (const EReport& e) {
            ShowReportNoThrow(e);
        } catch (const std::exception& e) {
            ShowExceptionNoThrow(e.what());
        } catch (...) {
            ShowExceptionNoThrow("Unbekannter Fehler");
        }
    }

private:
    void ShowExceptionNoThrow(const std::string& message) noexcept;
    void ShowReportNoThrow(const EReport& report) noexcept;
};

extern TApplication Application;

// The caption of a dialog of this type: "Warnung", "Fehler", "Informationen", "Bestätigen", or the
// application title for a plain (Custom) dialog. Every backend captions its dialogs through this.
std::string DialogCaption(TMsgDlgType type);

// The message text with a full stop added unless it ends in "." or in a character sorting before it.
std::string AddFullStop(const std::string& message);

// backend
// Opens "file::/page" in the system's help viewer; false when it could not be shown.
bool OpenHelpPage(const std::string& helpFile, const std::string& page);
void RunMessageLoop();
void QuitMessageLoop();
[[noreturn]] void ExitProcessNow(int code);

} // namespace kit

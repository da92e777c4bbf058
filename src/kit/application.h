// The application object: title, help file, main form, message loop, exception boundary.
#pragma once
#include "core.h"
#include <exception>

namespace kit {

class TForm;

class TApplication {
public:
    std::string Title;
    std::string HelpFile;
    TForm* MainForm = nullptr;
    bool ShowMainForm = true;
    bool Terminated = false;

    void Initialize();
    // Shows the main form if asked to, then runs the message loop until Terminate.
    void Run();
    void Terminate();
    void Restore(); // un-minimises the application

    // The default error display: error box captioned with the title, full stop added.
    void ShowException(const std::string& message);
    // Runs f; an exception that escapes it is shown and the program carries on.
    template <class F> void Guard(F&& f) noexcept {
        try {
            f();
        } catch (const std::exception& e) {
            ShowExceptionNoThrow(e.what());
        } catch (...) {
            ShowExceptionNoThrow("Unbekannter Fehler");
        }
    }
    // Called when Windows confirms the end of the session: ends the process in order.
    void EndSession();

private:
    void ShowExceptionNoThrow(const std::string& message) noexcept;
};

extern TApplication Application;

// The message text with a full stop added unless it ends in "." or in a character sorting before it.
std::string AddFullStop(const std::string& message);

// backend
void RunMessageLoop();
void QuitMessageLoop();
void RestoreApplication();
[[noreturn]] void ExitProcessNow(int code);

} // namespace kit

#include "program.h"
#include "../common/help_topics.h"
#include "../kit/application.h"
#include "../kit/form.h"
#include "../tray/main_form.h"

namespace quindle {

bool StartQuindle(int& exitCode) {
    using kit::Application;
    Application.Initialize();
    // The main form owns the taskbar button: it is an ordinary top-level window, so hiding it
    // hides the button too.
    Application.Title = "Velmora Quindle";
    Application.HelpFile = "Quindle.chm";
    Application.HelpPages = HelpPages();
    try {
        FrmMain = new TFrmMain();
    } catch (const kit::EProcessExit& exit) {
        exitCode = exit.Code;
        return false;
    }
    Application.MainForm = FrmMain;
    exitCode = 0;
    return true;
}

void StopQuindle() {
    kit::Application.MainForm = nullptr;
    delete FrmMain; // clears FrmMain
}

int RunQuindle() {
    int exitCode = 0;
    if (!StartQuindle(exitCode)) return exitCode;
    kit::RunApplication();
    StopQuindle();
    return 0;
}

} // namespace quindle

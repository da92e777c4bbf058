// A program that ends its session while an update check waits: session_child.exe PAD-URL.
// Its main window, captioned "Quindle Session Child", saves the settings on WM_QUERYENDSESSION as
// the program's main window does and ends in order on WM_ENDSESSION; the update check against the
// URL (a server that never answers) is running meanwhile. Exit code 0 when Windows ended it, 3 when
// the check came back first.
#include "kit/application.h"
#include "kit/form.h"
#include "kit/win32/win32.h"
#include "settings/settings.h"
#include "update/update_check.h"
#include <objbase.h>

namespace {

class TChildMain : public kit::TForm {
public:
    TChildMain() { SetCaption("Quindle Session Child"); }
    bool QueryEndSession() override {
        quindle::TSettings settings;
        quindle::SaveSettings(settings);
        return true;
    }
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    kit::win32::RestrictLibrarySearch();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    kit::Application.Title = "Velmora Quindle";
    auto* main = new TChildMain();
    kit::Application.MainForm = main;
    main->HandleNeeded();
    kit::Application.Guard([&] { quindle::TvelUpdateCheck::Check(kit::win32::Narrow(argv[1]), true); });
    return 3;
}

// The real task dialog and message box, closed by a timer as a user would.
#include "kit/application.h"
#include "kit/dialogs.h"
#include "kit/win32/win32.h"
#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

struct Closer {
    const wchar_t* caption;
    bool found = false;
};
Closer* gCloser = nullptr;

// Finds the dialog by its caption and presses its No (task dialog) or OK button.
void CALLBACK CloseDialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dlg = FindWindowW(L"#32770", gCloser->caption);
    if (!dlg) return;
    gCloser->found = true;
    SendMessageW(dlg, TDM_CLICK_BUTTON, IDNO, 0);              // a task dialog closes with No
    if (IsWindow(dlg)) PostMessageW(dlg, WM_COMMAND, IDOK, 0); // a classic box with OK
    KillTimer(nullptr, id);
}

TEST(Dialogs, ConfirmationTaskDialogShowsAndAnswers) {
    kit::win32::SetDialogHook({});
    kit::Application.Title = "Velmora Quindle";
    Closer closer{L"Bestätigen"};
    gCloser = &closer;
    SetTimer(nullptr, 0, 1500, CloseDialog);
    const int answer =
        kit::TaskMessageDlg("Neue Programmversion verfügbar", "Zeile 1\rZeile 2",
                            kit::TMsgDlgType::Confirmation, kit::mbYes | kit::mbNo, kit::mrYes);
    EXPECT_TRUE(closer.found) << "a dialog captioned \"Bestätigen\"";
    EXPECT_EQ(answer, kit::mrNo);
}

TEST(Dialogs, PlainBoxCarriesTheTitle) {
    kit::win32::SetDialogHook({});
    Closer closer{L"Velmora Quindle"};
    gCloser = &closer;
    SetTimer(nullptr, 0, 1500, CloseDialog);
    const int answer = kit::MessageBoxPlain("Die Versionsinformationen konnten nicht geladen werden.",
                                            "Velmora Quindle", kit::TMsgDlgType::Custom, kit::mbOK);
    EXPECT_TRUE(closer.found);
    EXPECT_EQ(answer, kit::mrOk);
}

} // namespace

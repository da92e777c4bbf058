// The pages of a page control are dialogs: the dialog manager's own handling of a DPI change is
// turned off for them and their controls, which the program lays out itself.
#include "kit/form.h"
#include "kit/stdctrls.h"
#include "kit/win32/win32.h"
#include <gtest/gtest.h>
#include <map>

namespace {

struct Call {
    int mask, values;
};
std::map<HWND, Call> gDialogCalls, gControlCalls;

BOOL WINAPI RecordDialog(HWND h, DIALOG_DPI_CHANGE_BEHAVIORS mask, DIALOG_DPI_CHANGE_BEHAVIORS values) {
    gDialogCalls[h] = {mask, values};
    return TRUE;
}
BOOL WINAPI RecordControl(HWND h, DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS mask,
                          DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS values) {
    gControlCalls[h] = {mask, values};
    return TRUE;
}

HWND Hwnd(kit::TControl& c) { return static_cast<HWND>(c.Peer()->Handle()); }

struct Window {
    kit::TForm form;
    kit::TPageControl pages{&form};
    kit::TTabSheet sheet{&pages};
    kit::TCheckBox box{&sheet};
    kit::TSpinEdit spin{&sheet};
    kit::TLabel label{&form}; // on the form, no dialog
    Window() {
        pages.SetBoundsRect({8, 8, 200, 150});
        box.SetBoundsRect({8, 8, 150, 17});
        spin.SetBoundsRect({8, 40, 43, 21});
        label.SetBoundsRect({8, 170, 100, 13});
        form.Show();
    }
};

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(
        parent,
        [](HWND h, LPARAM lp) -> BOOL {
            auto* out = reinterpret_cast<std::vector<HWND>*>(lp);
            if (GetParent(h) == reinterpret_cast<HWND>(out->front())) out->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&(found = {parent})));
    found.erase(found.begin());
    return found;
}

TEST(DialogDpi, ThePageAndItsControlsAreLeftToTheProgram) {
    kit::win32::TDialogDpiFunctions& functions = kit::win32::DialogDpiFunctions();
    const kit::win32::TDialogDpiFunctions system = functions;
    functions = {&RecordDialog, &RecordControl};
    {
        Window w;
        const HWND sheet = Hwnd(w.sheet);
        ASSERT_EQ(gDialogCalls.count(sheet), 1u);
        EXPECT_EQ(gDialogCalls[sheet].mask, DDC_DISABLE_ALL);
        EXPECT_EQ(gDialogCalls[sheet].values, DDC_DISABLE_ALL);
        const std::vector<HWND> controls = Children(sheet);
        EXPECT_EQ(controls.size(), 3u) << "the check box, the edit and its up-down control";
        const int off = DCDC_DISABLE_FONT_UPDATE | DCDC_DISABLE_RELAYOUT;
        for (HWND c : controls) {
            ASSERT_EQ(gControlCalls.count(c), 1u);
            EXPECT_EQ(gControlCalls[c].mask, off);
            EXPECT_EQ(gControlCalls[c].values, off);
        }
        EXPECT_EQ(gControlCalls.count(Hwnd(w.label)), 0u) << "a control of no dialog";
        EXPECT_EQ(gDialogCalls.size(), 1u);
    }
    functions = system;
}

// With the system's own (Windows 10 1703 and later): what it keeps. Wine 8 has none of the four.
TEST(DialogDpi, TheSystemKeepsWhatItWasTold) {
    if (!kit::win32::DialogDpiFunctions().SetDialogDpiChangeBehavior)
        GTEST_SKIP() << "this system has no SetDialogDpiChangeBehavior";
    using TGetDialog = DIALOG_DPI_CHANGE_BEHAVIORS(WINAPI*)(HWND);
    using TGetControl = DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS(WINAPI*)(HWND);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto getDialog = kit::win32::LibraryFunction<TGetDialog>(user32, "GetDialogDpiChangeBehavior");
    const auto getControl =
        kit::win32::LibraryFunction<TGetControl>(user32, "GetDialogControlDpiChangeBehavior");
    Window w;
    ASSERT_TRUE(getDialog && getControl);
    EXPECT_EQ(getDialog(Hwnd(w.sheet)), DDC_DISABLE_ALL);
    EXPECT_EQ(getControl(Hwnd(w.box)), DCDC_DISABLE_FONT_UPDATE | DCDC_DISABLE_RELAYOUT);
}

} // namespace

// The settings controls' native peers: what the user clicks and types reaches the model, and the
// model's state is what the control shows.
#include "kit/form.h"
#include "kit/stdctrls.h"
#include "kit/win32/win32.h"
#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

HWND Hwnd(kit::TControl& c) { return static_cast<HWND>(c.Peer()->Handle()); }

std::wstring Text(HWND h) {
    wchar_t buf[64] = {};
    GetWindowTextW(h, buf, 64);
    return buf;
}

// Lets the window handle what is queued.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

struct Window {
    kit::TForm form;
    kit::TCheckBox box{&form};
    kit::TSpinEdit spin{&form};
    kit::TRadioButton a{&form}, b{&form};
    Window() {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        box.SetBoundsRect({8, 8, 150, 17});
        box.SetCaption("Mit Windows starten");
        spin.SetBoundsRect({8, 40, 43, 21});
        spin.SetValue(5);
        a.SetBoundsRect({8, 70, 100, 17});
        b.SetBoundsRect({8, 90, 100, 17});
        a.SetChecked(true);
        form.Show();
        Pump();
    }
};

TEST(ControlsWin32, CheckBoxShowsThreeStatesAndAClickNeverGivesTheThird) {
    Window w;
    HWND box = Hwnd(w.box);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_INDETERMINATE) << "undecided, drawn greyed";
    const LRESULT cycle[] = {BST_CHECKED, BST_UNCHECKED, BST_CHECKED};
    for (LRESULT expected : cycle) {
        SendMessageW(box, BM_CLICK, 0, 0);
        Pump();
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), expected);
        EXPECT_EQ(w.box.Checked(), expected == BST_CHECKED);
    }
}

TEST(ControlsWin32, RadioButtonsAreExclusiveWithinTheirParent) {
    Window w;
    SendMessageW(Hwnd(w.b), BM_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(w.b.Checked());
    EXPECT_FALSE(w.a.Checked());
    EXPECT_EQ(SendMessageW(Hwnd(w.a), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(Hwnd(w.b), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST(ControlsWin32, SpinBoxRefusesLettersAndClampsWhenLeft) {
    Window w;
    HWND edit = Hwnd(w.spin);
    EXPECT_EQ(Text(edit), L"5");
    struct Case {
        const wchar_t* typed;
        const wchar_t* left;
        int value;
    };
    const Case cases[] = {{L"75", L"60", 60}, {L"0", L"1", 1}, {L"", L"1", 1}, {L"12", L"12", 12}};
    for (const auto& c : cases) {
        // Typed over the whole field, as a user would.
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, WM_CHAR, VK_BACK, 0);
        for (const wchar_t* p = c.typed; *p; ++p) SendMessageW(edit, WM_CHAR, *p, 0);
        Pump();
        SetFocus(Hwnd(w.box)); // the field loses the focus
        Pump();
        EXPECT_EQ(Text(edit), c.left) << c.typed;
        EXPECT_EQ(w.spin.Value(), c.value) << c.typed;
    }
    // A letter typed is refused; a digit is taken.
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, L'x', 0);

    EXPECT_EQ(Text(edit), L"12");
    SendMessageW(edit, WM_CHAR, L'7', 0);
    Pump();
    EXPECT_EQ(Text(edit), L"7");
    EXPECT_EQ(w.spin.Value(), 7);
    // The up arrow key and Page Up step by 1 and 10.
    SendMessageW(edit, WM_KEYDOWN, VK_UP, 0);
    SendMessageW(edit, WM_KEYDOWN, VK_PRIOR, 0);
    Pump();
    EXPECT_EQ(w.spin.Value(), 18);
    EXPECT_EQ(Text(edit), L"18");
}

void PutOnClipboard(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(mem), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(mem);
    SetClipboardData(CF_UNICODETEXT, mem);
    CloseClipboard();
}

// Text that comes in as a whole follows the typing rule as a whole: a date pasted into the field
// is refused (it once became 60 by its digits), digits are taken; the same for a text set from
// outside and for text that arrives any other way (as a drop inserts it).
TEST(ControlsWin32, SpinBoxTakesWholeTextsOfDigitsOnly) {
    Window w;
    HWND edit = Hwnd(w.spin);
    w.spin.SetValue(20);
    struct Case {
        const wchar_t* clip;
        const wchar_t* shown;
    };
    const Case pastes[] = {{L"Donnerstag, 26. Mai 2016", L"20"},
                           {L"26.05.2016", L"20"},
                           {L"1 5", L"20"},
                           {L" 15\r\n", L"15"},
                           {L"45", L"45"}};
    for (const auto& c : pastes) {
        for (bool key : {false, true}) {
            w.spin.SetValue(20);
            PutOnClipboard(c.clip);
            SetFocus(edit);
            SendMessageW(edit, EM_SETSEL, 0, -1);
            if (key) SendMessageW(edit, WM_CHAR, 0x16, 0); // Ctrl+V
            else SendMessageW(edit, WM_PASTE, 0, 0);
            Pump();
            EXPECT_EQ(Text(edit), c.shown) << c.clip << (key ? " by Ctrl+V" : " by WM_PASTE");
            SetFocus(Hwnd(w.box));
            Pump();
            EXPECT_EQ(Text(edit), c.shown) << c.clip;
            EXPECT_EQ(std::to_wstring(w.spin.Value()), c.shown) << c.clip;
        }
    }
    // Set from outside.
    EXPECT_FALSE(SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"26.05.2016")));
    EXPECT_EQ(Text(edit), L"45");
    EXPECT_TRUE(SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"33")));
    Pump();
    EXPECT_EQ(w.spin.Value(), 33);
    // Inserted where the caret is, past the paste and the typing rules.
    SendMessageW(edit, EM_SETSEL, 2, 2);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L".05."));
    Pump();
    EXPECT_EQ(Text(edit), L"33");
    EXPECT_EQ(w.spin.Value(), 33);
    SetFocus(Hwnd(w.box));
    Pump();
    EXPECT_EQ(w.spin.Value(), 33);
}

} // namespace

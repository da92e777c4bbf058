// What a screen reader gets from the painted controls through the system's accessibility library:
// the same calls, in the same process, that it makes across processes.
#include "kit/form.h"
#include "kit/planner.h"
#include "kit/stdctrls.h"
#include "kit/win32/win32.h"
#include <gtest/gtest.h>
#include <oleacc.h>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

HWND Hwnd(kit::TControl& c) { return static_cast<HWND>(c.Peer()->Handle()); }

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

VARIANT Child(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// A text property of a child as a UTF-8 string; "<none>" when the object has none.
template <class Get> std::string Text(IAccessible* acc, LONG id, Get get) {
    BSTR b = nullptr;
    const HRESULT hr = (acc->*get)(Child(id), &b);
    if (hr != S_OK || !b) return hr == S_FALSE ? "<none>" : "<error>";
    const std::string s = kit::win32::Narrow(std::wstring(b, SysStringLen(b)));
    SysFreeString(b);
    return s;
}

LONG Long(IAccessible* acc, LONG id, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT v;
    VariantInit(&v);
    if ((acc->*get)(Child(id), &v) != S_OK || v.vt != VT_I4) return -1;
    return v.lVal;
}

struct WinEvent {
    DWORD event;
    HWND hwnd;
    LONG object, child;
    bool operator==(const WinEvent&) const = default;
};
std::vector<WinEvent> gEvents;
void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    gEvents.push_back({event, hwnd, object, child});
}

struct CalendarWindow {
    kit::TForm form;
    kit::TPlannerCalendarGroup cal{&form};
    IAccessible* acc = nullptr;
    CalendarWindow() {
        form.SetBounds({100, 100, 260, 280});
        cal.SetBoundsRect({0, 0, 200, 200});
        cal.TabStop = true;
        cal.AccName = "Kalender";
        cal.ArrowHints = {"Vorhergehendes Jahr", "Vorhergehender Monat", "Nächster Monat", "Nächstes Jahr"};
        cal.SetFirstMonth(2016y / May);
        cal.GoToDate(sys_days{2016y / May / 3});
        for (std::uint32_t event : {0u, 1u})
            cal.Events.Add(
                {sys_days{2016y / May / 5}, kit::Rgb(0, 0, 255), kit::clNone, kit::TEventShape::evsCircle},
                event);
        cal.Events.SetHintBuilder([](std::uint32_t event, sys_days, std::string& out) {
            out += event == 0 ? "Feiertag: Christi Himmelfahrt" : "Geburtstag: Max";
        });
        form.Show();
        Pump();
        EXPECT_EQ(AccessibleObjectFromWindow(Hwnd(cal), static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible), reinterpret_cast<void**>(&acc)),
                  S_OK);
    }
    ~CalendarWindow() {
        if (acc) acc->Release();
    }
    static LONG Day(int day) { return 4 + day; } // after the four arrows
};

TEST(AccessibilityWin32, TheCalendarIsATableOfArrowsAndDays) {
    CalendarWindow w;
    IAccessible* acc = w.acc;
    ASSERT_NE(acc, nullptr);
    LONG count = 0;
    ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 4 + 31);
    EXPECT_EQ(Text(acc, CHILDID_SELF, &IAccessible::get_accName), "Kalender");
    EXPECT_EQ(Long(acc, CHILDID_SELF, &IAccessible::get_accRole), ROLE_SYSTEM_TABLE);
    EXPECT_EQ(Text(acc, CHILDID_SELF, &IAccessible::get_accValue), "3. Mai 2016");
    EXPECT_EQ(Text(acc, 3, &IAccessible::get_accName), "Nächster Monat");
    EXPECT_EQ(Long(acc, 3, &IAccessible::get_accRole), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Text(acc, w.Day(5), &IAccessible::get_accName), "5. Mai 2016");
    EXPECT_EQ(Long(acc, w.Day(5), &IAccessible::get_accRole), ROLE_SYSTEM_CELL);
    EXPECT_EQ(Text(acc, w.Day(5), &IAccessible::get_accDescription),
              "Feiertag: Christi Himmelfahrt; Geburtstag: Max");
    EXPECT_EQ(Text(acc, w.Day(6), &IAccessible::get_accDescription), "<none>");
    EXPECT_EQ(Text(acc, w.Day(6), &IAccessible::get_accDefaultAction), "Auswählen");
    EXPECT_TRUE(Long(acc, w.Day(3), &IAccessible::get_accState) & STATE_SYSTEM_SELECTED);
    EXPECT_FALSE(Long(acc, w.Day(4), &IAccessible::get_accState) & STATE_SYSTEM_SELECTED);
    BSTR none = nullptr;
    EXPECT_EQ(acc->get_accName(Child(count + 1), &none), E_INVALIDARG);

    // Places on the screen, and the part found at a point.
    const kit::TRect r = w.cal.DayRect(sys_days{2016y / May / 5});
    POINT origin{};
    ClientToScreen(Hwnd(w.cal), &origin);
    LONG x, y, cx, cy;
    ASSERT_EQ(acc->accLocation(&x, &y, &cx, &cy, Child(w.Day(5))), S_OK);
    const int dpi = w.cal.Dpi();
    EXPECT_EQ(x, origin.x + MulDiv(r.Left, dpi, 96));
    EXPECT_EQ(y, origin.y + MulDiv(r.Top, dpi, 96));
    EXPECT_GT(cx, 0);
    EXPECT_GT(cy, 0);
    VARIANT hit;
    ASSERT_EQ(acc->accHitTest(x + cx / 2, y + cy / 2, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, w.Day(5));
    EXPECT_EQ(acc->accHitTest(origin.x - 50, origin.y - 50, &hit), S_FALSE) << "outside the control";

    VARIANT to;
    ASSERT_EQ(acc->accNavigate(NAVDIR_DOWN, Child(w.Day(5)), &to), S_OK);
    EXPECT_EQ(to.lVal, w.Day(12));
    EXPECT_EQ(acc->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &to), S_OK);
    EXPECT_EQ(to.lVal, 1);
}

TEST(AccessibilityWin32, ActionsSelectionFocusAndTheEventsAScreenReaderHears) {
    CalendarWindow w;
    IAccessible* acc = w.acc;
    ASSERT_NE(acc, nullptr);
    HWND hwnd = Hwnd(w.cal);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, OnWinEvent,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);

    // A screen reader's "select": focus and selection on 10 May, then 11 and 12 added.
    ASSERT_EQ(acc->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, Child(w.Day(10))), S_OK);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_EQ(w.cal.Date(), sys_days{2016y / May / 10});
    VARIANT v;
    ASSERT_EQ(acc->get_accFocus(&v), S_OK);
    EXPECT_EQ(v.lVal, w.Day(10));
    ASSERT_EQ(acc->get_accSelection(&v), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, w.Day(10));
    ASSERT_EQ(acc->accSelect(SELFLAG_EXTENDSELECTION, Child(w.Day(12))), S_OK);
    ASSERT_EQ(acc->get_accSelection(&v), S_OK);
    ASSERT_EQ(v.vt, VT_UNKNOWN) << "several: a list of ids";
    IEnumVARIANT* list = nullptr;
    ASSERT_EQ(v.punkVal->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&list)), S_OK);
    v.punkVal->Release();
    VARIANT ids[4];
    ULONG fetched = 0;
    EXPECT_EQ(list->Next(4, ids, &fetched), S_FALSE);
    list->Release();
    ASSERT_EQ(fetched, 3u);
    std::vector<LONG> got{ids[0].lVal, ids[1].lVal, ids[2].lVal};
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<LONG>{w.Day(10), w.Day(11), w.Day(12)}));

    // The keyboard: from the focused day (10 May; extending left the focus there) the focus and the
    // selection move to the next day, and the group's value with them.
    Pump();
    gEvents.clear();
    SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump();
    const std::vector<WinEvent> want{{EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, w.Day(11)},
                                     {EVENT_OBJECT_SELECTION, hwnd, OBJID_CLIENT, w.Day(11)},
                                     {EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF}};
    std::vector<WinEvent> got2;
    std::copy_if(gEvents.begin(), gEvents.end(), std::back_inserter(got2),
                 [&](const WinEvent& e) { return e.hwnd == hwnd; });
    EXPECT_EQ(got2, want);
    EXPECT_EQ(Text(acc, CHILDID_SELF, &IAccessible::get_accValue), "11. Mai 2016");

    // An arrow's default action presses it.
    EXPECT_EQ(Text(acc, 3, &IAccessible::get_accDefaultAction), "Drücken");
    ASSERT_EQ(acc->accDoDefaultAction(Child(3)), S_OK);
    EXPECT_EQ(w.cal.FirstMonth(), 2016y / June);
    UnhookWinEvent(hook);
}

// A screen reader may hold the object after the window is gone: it then hears "not connected".
TEST(AccessibilityWin32, AnObjectOutlivingItsWindowAnswersNotConnected) {
    IAccessible* held = nullptr;
    {
        CalendarWindow w;
        ASSERT_NE(w.acc, nullptr);
        held = w.acc;
        held->AddRef();
    }
    LONG count = 0;
    EXPECT_EQ(held->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(held->get_accName(Child(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(held->accDoDefaultAction(Child(3)), CO_E_OBJNOTCONNECTED);
    held->Release();
}

// A painted picture that is a link: a link with its name and target; its action opens it.
TEST(AccessibilityWin32, APaintedLinkReadsAsALink) {
    kit::TForm form;
    kit::TImage logo{&form};
    form.SetBounds({100, 100, 260, 120});
    logo.SetBoundsRect({8, 8, 204, 40});
    logo.Draw = [](int width, int height) { return kit::TBitmap32(width, height); };
    logo.TabStop = true;
    logo.AccRole = kit::TAccRole::Link;
    logo.AccName = "Velmora-Homepage";
    logo.AccValue = "https://example.org/";
    logo.AccDefaultAction = "Öffnen";
    int clicks = 0;
    logo.OnClick = [&](kit::TObject*) { ++clicks; };
    form.Show();
    Pump();
    IAccessible* acc = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(Hwnd(logo), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&acc)),
              S_OK);
    EXPECT_EQ(Long(acc, CHILDID_SELF, &IAccessible::get_accRole), ROLE_SYSTEM_LINK);
    EXPECT_EQ(Text(acc, CHILDID_SELF, &IAccessible::get_accName), "Velmora-Homepage");
    EXPECT_EQ(Text(acc, CHILDID_SELF, &IAccessible::get_accValue), "https://example.org/");
    EXPECT_TRUE(Long(acc, CHILDID_SELF, &IAccessible::get_accState) & STATE_SYSTEM_LINKED);
    ASSERT_EQ(acc->accDoDefaultAction(Child(CHILDID_SELF)), S_OK);
    EXPECT_EQ(clicks, 1);
    // Return on the focused picture follows the link too: the dialog keys leave it alone.
    SetFocus(Hwnd(logo));
    EXPECT_TRUE(SendMessageW(Hwnd(logo), WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS);
    SendMessageW(Hwnd(logo), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(clicks, 2);
    acc->Release();
}

} // namespace

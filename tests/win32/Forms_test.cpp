// Forms against the real system: their icons at the window's DPI, the DPI itself, the foreground,
// and the manifest that tells Windows what the program is ready for.
#include "kit/form.h"
#include "kit/win32/win32.h"
#include <gtest/gtest.h>
#include <msxml2.h>
#include <objbase.h>
#include <set>

namespace {

HWND Hwnd(kit::TForm& f) { return static_cast<HWND>(f.NativeHandle()); }

struct IconLook {
    int size = 0, bitsPerPixel = 0;
};

IconLook Look(HICON icon) {
    IconLook look;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return look;
    BITMAP bm{};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(bm), &bm)) {
        look.size = bm.bmWidth;
        look.bitsPerPixel = bm.bmBitsPixel;
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return look;
}

HICON WindowIcon(HWND h, WPARAM which) {
    return reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, which, 0));
}

// A window takes its icons when it first shows, at its DPI, and again when the DPI changes; the
// icons it had are destroyed then. The 32-bit pictures, not the 16-colour ones.
TEST(FormIcons, TheWindowsIconsFollowItsDpi) {
    kit::TForm form;
    form.Show();
    const HWND h = Hwnd(form);
    const UINT dpi = kit::win32::WindowDpi(h);
    HICON big = WindowIcon(h, ICON_BIG), small = WindowIcon(h, ICON_SMALL);
    EXPECT_EQ(Look(big).size, kit::win32::SystemMetricForDpi(SM_CXICON, dpi));
    EXPECT_EQ(Look(small).size, kit::win32::SystemMetricForDpi(SM_CXSMICON, dpi));
    EXPECT_EQ(Look(small).bitsPerPixel, 32);
    for (const UINT newDpi : {144u, 120u, 168u, 96u}) {
        RECT r{};
        GetWindowRect(h, &r);
        SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi), reinterpret_cast<LPARAM>(&r));
        const IconLook newBig = Look(WindowIcon(h, ICON_BIG)), newSmall = Look(WindowIcon(h, ICON_SMALL));
        EXPECT_EQ(newBig.size, kit::win32::SystemMetricForDpi(SM_CXICON, newDpi)) << newDpi;
        EXPECT_EQ(newSmall.size, kit::win32::SystemMetricForDpi(SM_CXSMICON, newDpi)) << newDpi;
        EXPECT_EQ(newSmall.bitsPerPixel, 32) << newDpi;
        ICONINFO gone{};
        EXPECT_FALSE(GetIconInfo(big, &gone)) << newDpi << ": the big icon before is destroyed";
        EXPECT_FALSE(GetIconInfo(small, &gone)) << newDpi << ": the small one too";
        big = WindowIcon(h, ICON_BIG);
        small = WindowIcon(h, ICON_SMALL);
    }
    EXPECT_EQ(kit::win32::SystemMetricForDpi(SM_CXSMICON, 144), 24) << "the sizes the icon file has";
    EXPECT_EQ(kit::win32::SystemMetricForDpi(SM_CXICON, 120), 40);
}

RECT WindowRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

bool Same(const RECT& r, const kit::TRect& t) {
    return r.left == t.Left && r.top == t.Top && r.right == t.Right() && r.bottom == t.Bottom();
}

// Where DWM gives no frame (Wine has none to give), a form's bounds are its window's rectangle, as
// they always were: placed hidden, shown, placed again, maximised and restored. (Where it gives one,
// Windows 10 and 11, the bounds are the drawn frame: the arithmetic is in the unit tests.)
TEST(FormBounds, WithoutDwmTheBoundsAreTheWindowsRectangle) {
    using Fn = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
    const auto dwm = kit::win32::LibraryFunction<Fn>(kit::win32::LoadSystemLibrary(L"dwmapi.dll"),
                                                     "DwmGetWindowAttribute");
    kit::TForm form;
    const HWND h = Hwnd(form);
    RECT frame{};
    const HRESULT drawn =
        dwm ? dwm(h, 9 /* DWMWA_EXTENDED_FRAME_BOUNDS */, &frame, sizeof(frame)) : E_NOTIMPL;
    if (SUCCEEDED(drawn) && (frame.left != WindowRect(h).left || frame.right != WindowRect(h).right))
        GTEST_SKIP() << "DWM draws a frame of its own here";
    const kit::TRect hidden{40, 30, 300, 200}, shown{60, 50, 320, 240}, normal{70, 60, 280, 210};
    form.SetBounds(hidden);
    EXPECT_TRUE(Same(WindowRect(h), hidden));
    form.Show();
    EXPECT_TRUE(Same(WindowRect(h), hidden)) << "showing does not move it";
    EXPECT_EQ(form.Bounds(), hidden);
    form.SetBounds(shown);
    EXPECT_TRUE(Same(WindowRect(h), shown));
    EXPECT_EQ(form.NormalBounds(), shown);
    form.SetWindowState(kit::TWindowState::Maximized);
    form.SetBounds(normal);
    EXPECT_EQ(form.NormalBounds(), normal);
    form.SetWindowState(kit::TWindowState::Normal);
    EXPECT_TRUE(Same(WindowRect(h), normal));
}

// The monitor's DPI through shcore, WindowDpi's way on Windows 8.1, agrees with GetDpiForWindow
// where a system has both (which of them WindowDpi takes cannot be chosen here).
TEST(FormDpi, TheMonitorsDpiAgreesWithTheWindows) {
    kit::TForm form;
    form.Show();
    const HWND h = Hwnd(form);
    const UINT monitorDpi = kit::win32::MonitorDpi(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST));
    EXPECT_GE(monitorDpi, 96u);
    EXPECT_EQ(monitorDpi, kit::win32::WindowDpi(h));
}

// Under Wine the X input focus follows the foreground only when the thread's message time is newer
// than the X server's last focus change; a window taking the foreground after a notification that
// was sent (the tray icon's) would otherwise keep the keys away from itself.
TEST(FormForeground, UnderWineTakingTheForegroundBringsTheMessageTimeUpToNow) {
    if (!kit::win32::RunsOnWine()) GTEST_SKIP() << "Windows does not stamp the focus with it";
    kit::TForm form;
    form.Show();
    const HWND h = Hwnd(form);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(400);
    ASSERT_GE(GetTickCount() - static_cast<DWORD>(GetMessageTime()), 300u);
    kit::win32::TakeForeground(h);
    EXPECT_LT(GetTickCount() - static_cast<DWORD>(GetMessageTime()), 100u);
    EXPECT_EQ(GetForegroundWindow(), h);
    EXPECT_FALSE(PeekMessageW(&msg, h, WM_APP, 0xBFFF, PM_NOREMOVE)) << "nothing of it left in the queue";
}

// The text of a manifest resource of a module.
std::wstring ManifestOf(HMODULE module) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    if (!found) return {};
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return kit::win32::Widen(std::string(data, SizeofResource(module, found)));
}

// Quindle.exe's manifest is well-formed (Windows refuses to start a program whose manifest is not)
// and names Windows 7 SP1 to 11 as supported, long paths, DPI awareness and the common controls 6.
TEST(Manifest, QuindleExeTellsWindowsWhatItIsReadyFor) {
    std::string exe = QUINDLE_EXE_PATH;
    for (char& ch : exe)
        if (ch == '/') ch = '\\';
    HMODULE module = LoadLibraryExW(kit::win32::Widen("Z:" + exe).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    const std::wstring text = ManifestOf(module);
    FreeLibrary(module);
    ASSERT_FALSE(text.empty());
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        const CLSID domDocument60 = {
            0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
        const IID domDocument2 = {
            0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};
        IXMLDOMDocument2* doc = nullptr;
        ASSERT_EQ(CoCreateInstance(domDocument60, nullptr, CLSCTX_INPROC_SERVER, domDocument2,
                                   reinterpret_cast<void**>(&doc)),
                  S_OK);
        VARIANT_BOOL ok = VARIANT_FALSE;
        BSTR xml = SysAllocString(text.c_str());
        EXPECT_EQ(doc->loadXML(xml, &ok), S_OK);
        SysFreeString(xml);
        EXPECT_EQ(ok, VARIANT_TRUE) << "well-formed";
        VARIANT namespaces;
        VariantInit(&namespaces);
        namespaces.vt = VT_BSTR;
        namespaces.bstrVal =
            SysAllocString(L"xmlns:c='urn:schemas-microsoft-com:compatibility.v1' "
                           L"xmlns:w='http://schemas.microsoft.com/SMI/2016/WindowsSettings' "
                           L"xmlns:v='urn:schemas-microsoft-com:asm.v1'");
        BSTR name = SysAllocString(L"SelectionNamespaces");
        doc->setProperty(name, namespaces);
        SysFreeString(name);
        VariantClear(&namespaces);
        auto texts = [&](const wchar_t* path) {
            std::set<std::wstring> found;
            IXMLDOMNodeList* list = nullptr;
            BSTR query = SysAllocString(path);
            if (doc->selectNodes(query, &list) == S_OK && list) {
                IXMLDOMNode* node = nullptr;
                while (list->nextNode(&node) == S_OK && node) {
                    BSTR t = nullptr;
                    if (node->get_text(&t) == S_OK && t) found.insert(std::wstring(t, SysStringLen(t)));
                    SysFreeString(t);
                    node->Release();
                }
                list->Release();
            }
            SysFreeString(query);
            return found;
        };
        const std::set<std::wstring> supported = {
            L"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // 7
            L"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // 8
            L"{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // 8.1
            L"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // 10 and 11
        };
        EXPECT_EQ(texts(L"//c:compatibility/c:application/c:supportedOS/@Id"), supported);
        EXPECT_EQ(texts(L"//w:longPathAware"), std::set<std::wstring>{L"true"});
        EXPECT_EQ(texts(L"//w:dpiAwareness"), std::set<std::wstring>{L"PerMonitorV2, PerMonitor"});
        EXPECT_EQ(texts(L"//v:dependentAssembly/v:assemblyIdentity/@version"),
                  std::set<std::wstring>{L"6.0.0.0"});
        doc->Release();
    }
    CoUninitialize();
}

} // namespace

// Full repaints of the calendar group's largest layout (10 x 5 months, 1802 x 902 client pixels at
// 96 DPI) against the system's month calendar (SysMonthCal32) on the same client area, in one
// process, alternating window by window; prints the median per repaint.
//   paint_bench [REPAINTS [OUTPUT FILE]]
// Ours is timed through its real window (the kit's painted-control class, which paints into a
// memory bitmap and copies it once), with no marks and with every day on display marked (what
// 10 000 event lines give). To show where our time goes, the paint is also timed into a memory
// bitmap alone and per drawing operation, and its texts are drawn again step by step.
// QUINDLE_SHOTS, when set, names a folder for a PPM picture of each window as it was timed;
// QUINDLE_EVENTS a folder with event files, to time the opening of the calendar with them.
#include "calendar/calendar_form.h"
#include "common/paths.h"
#include "kit/application.h"
#include "kit/canvas.h"
#include "kit/clock.h"
#include "kit/form.h"
#include "kit/planner.h"
#include "kit/win32/win32.h"
#include <commctrl.h>
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

constexpr int kClientWidth = 10 * 180 + 2, kClientHeight = 5 * 180 + 2;

double NowMs() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / perMs;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Out;
void Print(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Out += line;
}

// Dispatches what is queued and what arrives within `ms` (the X server's expose events after a
// window was raised come a little later than the raise itself).
void Pump(DWORD ms) {
    const double end = NowMs() + ms;
    MSG msg;
    for (;;) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const double left = end - NowMs();
        if (left <= 0) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left) + 1, QS_ALLINPUT);
    }
}

// The canvas of the control's WM_PAINT, timed per operation.
class TimingCanvas : public kit::TCanvas {
public:
    enum TOp { opFill, opGradient, opFrame, opEdge, opFocus, opEllipse, opPolygon, opLine, opText, Count };
    static constexpr const char* kNames[Count] = {"FillRect", "GradientH", "FrameRect",
                                                  "Edge3D",   "FocusRect", "Ellipse",
                                                  "Polygon",  "Line",      "TextRect"};
    explicit TimingCanvas(kit::TCanvas& inner) : FInner(inner) {}
    double Ms[Count] = {};
    int Calls[Count] = {};

    int Dpi() const override { return FInner.Dpi(); }
    void FillRect(const kit::TRect& r, kit::TColor c) override {
        Time(opFill, [&] { FInner.FillRect(r, c); });
    }
    void GradientH(const kit::TRect& r, kit::TColor a, kit::TColor b) override {
        Time(opGradient, [&] { FInner.GradientH(r, a, b); });
    }
    void FrameRect(const kit::TRect& r, kit::TColor c) override {
        Time(opFrame, [&] { FInner.FrameRect(r, c); });
    }
    void Edge3D(const kit::TRect& r, kit::TColor a, kit::TColor b) override {
        Time(opEdge, [&] { FInner.Edge3D(r, a, b); });
    }
    void FocusRect(const kit::TRect& r) override {
        Time(opFocus, [&] { FInner.FocusRect(r); });
    }
    void Ellipse(const kit::TRect& r, kit::TColor p, kit::TColor b) override {
        Time(opEllipse, [&] { FInner.Ellipse(r, p, b); });
    }
    void Polygon(const std::vector<kit::TPoint>& pts, kit::TColor p, kit::TColor b) override {
        Time(opPolygon, [&] { FInner.Polygon(pts, p, b); });
    }
    void Line(int x1, int y1, int x2, int y2, kit::TColor c) override {
        Time(opLine, [&] { FInner.Line(x1, y1, x2, y2, c); });
    }
    void TextRect(const kit::TRect& r, const std::string& text, const kit::TFont& font, kit::TTextAlign align,
                  kit::TTextLayout layout, bool wordWrap) override {
        Time(opText, [&] { FInner.TextRect(r, text, font, align, layout, wordWrap); });
    }
    kit::TPoint TextExtent(const std::string& text, const kit::TFont& font) override {
        return FInner.TextExtent(text, font);
    }
    void Draw(int x, int y, const kit::TBitmap32& picture) override { FInner.Draw(x, y, picture); }
    void ParentBackground() override { FInner.ParentBackground(); }

private:
    template <class F> void Time(TOp op, F&& f) {
        const double t0 = NowMs();
        f();
        Ms[op] += NowMs() - t0;
        ++Calls[op];
    }
    kit::TCanvas& FInner;
};

// The texts of one paint, to draw them again with fonts of each rendering quality.
class TextRecorder : public kit::TNullCanvas {
public:
    struct TItem {
        kit::TRect Rect;
        std::wstring Text;
    };
    std::vector<TItem> Items;
    void TextRect(const kit::TRect& r, const std::string& text, const kit::TFont&, kit::TTextAlign,
                  kit::TTextLayout, bool) override {
        Items.push_back({r, kit::win32::Widen(text)});
    }
};

// A 32-bpp DIB section of the control's size, as the control's WM_PAINT makes one.
struct MemoryBitmap {
    kit::win32::unique_hdc dc;
    kit::win32::unique_hbitmap bmp;
    HGDIOBJ old = nullptr;
    kit::win32::TDibPixels pixels;
    MemoryBitmap(HWND like, int w, int h) {
        HDC screen = GetDC(like);
        dc.reset(CreateCompatibleDC(screen));
        void* bits = nullptr;
        bmp.reset(kit::win32::CreateDib32(w, h, &bits));
        pixels = {static_cast<std::uint32_t*>(bits), w, h};
        ReleaseDC(like, screen);
        old = SelectObject(dc.get(), bmp.get());
    }
    ~MemoryBitmap() { SelectObject(dc.get(), old); }
};

// Every day on display marked, in the shares the three event files give: holidays (no shape, red
// number), birthdays (lime circle), appointments (yellow circle).
void MarkEveryDay(kit::TPlannerCalendarGroup& cal) {
    int i = 0;
    for (sys_days d = cal.FirstDay(); d < cal.EndDay(); d += days{1}, ++i) {
        switch (i % 3) {
        case 0: cal.Events.Add({d, kit::clRed, kit::clRed, kit::TEventShape::evsNone}); break;
        case 1: cal.Events.Add({d, kit::Rgb(0, 255, 0), kit::clNone, kit::TEventShape::evsCircle}); break;
        default: cal.Events.Add({d, kit::Rgb(255, 255, 0), kit::clNone, kit::TEventShape::evsCircle}); break;
        }
    }
}

struct Contender {
    const char* name;
    HWND top;     // the top-level window, raised before each repaint
    HWND painted; // the window whose repaint is timed
    std::vector<double> ms;
};

// Whether the painted window is the one seen at its corners and centre (nothing covers it).
bool Uncovered(HWND painted) {
    RECT r;
    GetClientRect(painted, &r);
    const POINT pts[] = {{2, 2},
                         {r.right - 3, 2},
                         {2, r.bottom - 3},
                         {r.right - 3, r.bottom - 3},
                         {r.right / 2, r.bottom / 2}};
    for (POINT p : pts) {
        ClientToScreen(painted, &p);
        HWND h = WindowFromPoint(p);
        if (h != painted && !IsChild(painted, h)) return false;
    }
    return true;
}

void Raise(const Contender& c) {
    SetWindowPos(c.top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Pump(40);
    RedrawWindow(c.top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(10);
}

double Repaint(HWND painted) {
    const double t0 = NowMs();
    RedrawWindow(painted, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GdiFlush();
    return NowMs() - t0;
}

// What the screen shows of a window, as a PPM file (for a look; QUINDLE_SHOTS names the folder).
void Shot(HWND top, const char* name) {
    const char* dir = getenv("QUINDLE_SHOTS");
    if (!dir) return;
    RECT r;
    GetWindowRect(top, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(bi.bmiHeader), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    kit::win32::unique_hdc mem(CreateCompatibleDC(screen));
    kit::win32::unique_hbitmap bmp(CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    HGDIOBJ old = SelectObject(mem.get(), bmp.get());
    BitBlt(mem.get(), 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    ReleaseDC(nullptr, screen);
    if (FILE* f = fopen((std::string(dir) + "\\" + name + ".ppm").c_str(), "wb")) {
        fprintf(f, "P6 %d %d 255\n", w, h);
        const auto* px = static_cast<const std::uint32_t*>(bits);
        for (int i = 0; i < w * h; ++i) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(px[i] >> 16),
                                          static_cast<unsigned char>(px[i] >> 8),
                                          static_cast<unsigned char>(px[i])};
            fwrite(rgb, 1, 3, f);
        }
        fclose(f);
    }
    SelectObject(mem.get(), old);
}

LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_SIZE) {
        if (HWND child = GetWindow(h, GW_CHILD)) MoveWindow(child, 0, 0, LOWORD(l), HIWORD(l), TRUE);
        return 0;
    }
    return DefWindowProcW(h, m, w, l);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int repaints = argc > 1 ? std::max(1, _wtoi(argv[1])) : 30;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    kit::Application.Initialize();

    // Ours: a form whose client area the calendar group fills, as in the calendar window.
    kit::TForm plain, marked;
    kit::TPlannerCalendarGroup plainCal(&plain), markedCal(&marked);
    for (auto* f : {&plain, &marked}) {
        f->DesignClientWidth = kClientWidth;
        f->DesignClientHeight = kClientHeight;
    }
    plain.SetCaption("Kalender");
    marked.SetCaption("Kalender (markiert)");
    const sys_days today{kit::Today()};
    for (auto* c : {&plainCal, &markedCal}) {
        c->Align = kit::TAlign::Client;
        c->Form()->Show();
        c->GoToDate(today);
    }
    MarkEveryDay(markedCal);

    // The system's month calendar in a plain window with the same client area, filling it.
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"PaintBenchHost";
    RegisterClassW(&wc);
    RECT outer{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND host = CreateWindowExW(0, wc.lpszClassName, L"SysMonthCal32", WS_OVERLAPPEDWINDOW, 0, 0,
                                outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                wc.hInstance, nullptr);
    HWND system = CreateWindowExW(0, MONTHCAL_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, host, nullptr,
                                  wc.hInstance, nullptr);
    RECT one{};
    SendMessageW(system, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&one));
    ShowWindow(host, SW_SHOWNOACTIVATE);
    RECT hostClient{};
    GetClientRect(host, &hostClient);
    MoveWindow(system, 0, 0, hostClient.right, hostClient.bottom, TRUE);
    Pump(100);
    // The control lays out as many months as fit its size.
    const int calendars = static_cast<int>(SendMessageW(system, MCM_GETCALENDARCOUNT, 0, 0));

    HWND plainTop = static_cast<HWND>(plain.NativeHandle()),
         markedTop = static_cast<HWND>(marked.NativeHandle());
    for (HWND h : {plainTop, markedTop, host})
        SetWindowPos(h, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(200);

    std::vector<Contender> all = {
        {"ours, no marks", plainTop, static_cast<HWND>(plainCal.Peer()->Handle()), {}},
        {"ours, every day marked", markedTop, static_cast<HWND>(markedCal.Peer()->Handle()), {}},
        {"SysMonthCal32", host, system, {}},
    };
    RECT pc{};
    GetClientRect(all[0].painted, &pc);
    Print("DPI %u; ours: %d x %d months (%d marks), painted window %ld x %ld\n",
          kit::win32::WindowDpi(all[0].painted), plainCal.Columns(), plainCal.Rows(),
          static_cast<int>(markedCal.Events.Count()), pc.right, pc.bottom);
    Print("SysMonthCal32: client %ld x %ld, one month needs %ld x %ld (MCM_GETMINREQRECT), shows %d months\n",
          hostClient.right, hostClient.bottom, one.right, one.bottom, calendars);
    for (const Contender& c : all) {
        Raise(c);
        if (!Uncovered(c.painted)) Print("warning: %s is covered while it is timed\n", c.name);
        Repaint(c.painted); // warm-up: fonts, brushes, the bitmap's first allocation
        Pump(50);
        Shot(c.top, c.painted == all[0].painted   ? "paint-bench-ours"
                    : c.painted == all[1].painted ? "paint-bench-ours-marked"
                                                  : "paint-bench-sysmonthcal32");
    }

    // Alternating, one repaint at a time, each with its window on top and nothing pending.
    for (int i = 0; i < repaints; ++i)
        for (Contender& c : all) {
            Raise(c);
            c.ms.push_back(Repaint(c.painted));
        }

    // Where our time goes: the same paint into a memory bitmap only, whole and per operation.
    std::vector<double> memory;
    std::vector<std::vector<double>> perOp(TimingCanvas::Count);
    int calls[TimingCanvas::Count] = {};
    std::vector<double> blit;
    {
        MemoryBitmap mem(all[1].painted, pc.right, pc.bottom);
        for (int i = 0; i < repaints; ++i) {
            {
                const double t0 = NowMs();
                auto canvas = kit::win32::NewGdiCanvas(mem.dc.get(), 96, all[1].painted, mem.pixels);
                markedCal.Paint(*canvas);
                GdiFlush();
                memory.push_back(NowMs() - t0);
            }
            {
                auto gdi = kit::win32::NewGdiCanvas(mem.dc.get(), 96, all[1].painted, mem.pixels);
                TimingCanvas timing(*gdi);
                markedCal.Paint(timing);
                GdiFlush();
                for (int k = 0; k < TimingCanvas::Count; ++k) {
                    perOp[k].push_back(timing.Ms[k]);
                    calls[k] = timing.Calls[k];
                }
            }
            {
                Raise(all[1]);
                HDC dc = GetDC(all[1].painted);
                const double t0 = NowMs();
                BitBlt(dc, 0, 0, pc.right, pc.bottom, mem.dc.get(), 0, 0, SRCCOPY);
                GdiFlush();
                blit.push_back(NowMs() - t0);
                ReleaseDC(all[1].painted, dc);
            }
        }
    }

    // The same texts drawn again, step by step towards what TextRect does for each: DrawTextW
    // alone with the paint's font (Tahoma 8 pt bold) selected once, at each rendering quality;
    // then with the font selected and deselected around each text; then also with the kit's font
    // cache asked and the colour set for each text.
    TextRecorder texts;
    markedCal.Paint(texts);
    struct TVariant {
        const char* name;
        BYTE quality;
        int perText; // 0: font selected once, 1: selected around each text, 2: and CachedFont + colour
        std::vector<double> ms;
    } variants[] = {{"font once, CLEARTYPE_QUALITY", CLEARTYPE_QUALITY, 0, {}},
                    {"font once, ANTIALIASED_QUALITY", ANTIALIASED_QUALITY, 0, {}},
                    {"font once, DEFAULT_QUALITY", DEFAULT_QUALITY, 0, {}},
                    {"font once, NONANTIALIASED", NONANTIALIASED_QUALITY, 0, {}},
                    {"SelectObject per text", CLEARTYPE_QUALITY, 1, {}},
                    {"+ CachedFont, SetTextColor", CLEARTYPE_QUALITY, 2, {}}};
    {
        MemoryBitmap mem(all[1].painted, pc.right, pc.bottom);
        HDC dc = mem.dc.get();
        SetBkMode(dc, TRANSPARENT);
        kit::TFont dayFont;
        dayFont.Name = "Tahoma";
        dayFont.Size = 8;
        dayFont.Bold = true;
        for (int i = 0; i < repaints; ++i)
            for (TVariant& v : variants) {
                LOGFONTW lf{};
                lf.lfHeight = -MulDiv(8, 96, 72);
                lf.lfWeight = FW_BOLD;
                lf.lfQuality = v.quality;
                lstrcpyW(lf.lfFaceName, L"Tahoma");
                kit::win32::unique_hfont font(CreateFontIndirectW(&lf));
                HGDIOBJ old = SelectObject(dc, v.perText ? GetStockObject(SYSTEM_FONT) : font.get());
                const double t0 = NowMs();
                for (const TextRecorder::TItem& t : texts.Items) {
                    RECT r{t.Rect.Left, t.Rect.Top, t.Rect.Right(), t.Rect.Bottom()};
                    HGDIOBJ before = nullptr;
                    if (v.perText == 1) before = SelectObject(dc, font.get());
                    if (v.perText == 2) {
                        before = SelectObject(dc, kit::win32::CachedFont(dayFont, 96));
                        SetTextColor(dc, RGB(0, 0, 0));
                    }
                    DrawTextW(dc, t.Text.c_str(), static_cast<int>(t.Text.size()), &r,
                              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                    if (before) SelectObject(dc, before);
                }
                GdiFlush();
                v.ms.push_back(NowMs() - t0);
                SelectObject(dc, old);
            }
    }

    // Opening the calendar's model as the double click does, with the event files of a folder
    // (QUINDLE_EVENTS): how much of the opening is reading them, under the same system. The files
    // are read when the window is made, the marks of the months on display (5 x 3, as in
    // bench.sh) made for its first paint.
    std::vector<double> opening;
    std::size_t openedMarks = 0, shownMarks = 0;
    if (const char* events = getenv("QUINDLE_EVENTS")) {
        quindle::IniFileName = std::string(events) + "\\Quindle.ini";
        for (int i = 0; i < repaints; ++i) {
            const double t0 = NowMs();
            quindle::TFrmCal cal;
            cal.Cal.SetBoundsRect({0, 0, 5 * 180 + 2, 3 * 180 + 2});
            cal.Cal.GoToDate(today);
            cal.Events.Prepare(cal.Cal.FirstDay(), cal.Cal.EndDay());
            opening.push_back(NowMs() - t0);
            if (i + 1 < repaints) continue;
            for (sys_days d = cal.Cal.FirstDay(); d < cal.Cal.EndDay(); d += days{1})
                shownMarks += cal.Events.Find(d) >= 0;
            openedMarks = cal.Events.Count();
        }
    }

    Print("repaints: %d each, alternating (RedrawWindow RDW_INVALIDATE|RDW_ERASE|RDW_UPDATENOW, GdiFlush)\n",
          repaints);
    const double system_ms = Median(all[2].ms);
    for (const Contender& c : all)
        Print("  %-24s median %7.2f ms  (min %7.2f, max %7.2f)  ratio to SysMonthCal32 %5.2f\n", c.name,
              Median(c.ms), *std::min_element(c.ms.begin(), c.ms.end()),
              *std::max_element(c.ms.begin(), c.ms.end()), Median(c.ms) / system_ms);
    Print("ours, every day marked, into a memory bitmap alone: median %.2f ms; its copy to the window %.2f "
          "ms\n",
          Median(memory), Median(blit));
    Print("  per operation (median ms per paint, calls):\n");
    for (int k = 0; k < TimingCanvas::Count; ++k)
        if (calls[k])
            Print("    %-10s %7.2f ms  %5d calls\n", TimingCanvas::kNames[k], Median(perOp[k]), calls[k]);

    Print("  the paint's %d texts drawn again (median ms per paint):\n",
          static_cast<int>(texts.Items.size()));
    for (const TVariant& v : variants) Print("    %-32s %7.2f ms\n", v.name, Median(v.ms));

    if (!opening.empty())
        Print(
            "opening the calendar (TFrmCal, its event files read, the marks of 5 x 3 months made: %d of %d): "
            "median %.2f ms\n",
            static_cast<int>(shownMarks), static_cast<int>(openedMarks), Median(opening));

    fputs(Out.c_str(), stdout);
    fflush(stdout);
    if (argc > 2) {
        if (FILE* f = _wfopen(argv[2], L"wb")) {
            fputs(Out.c_str(), f);
            fclose(f);
        }
    }
    DestroyWindow(host);
    return 0;
}

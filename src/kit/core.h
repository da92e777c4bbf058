// Basic types shared by the whole kit: objects, events, colours, the exception type.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace kit {

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// 0x00BBGGRR for RGB colours; the high bit marks a system colour (its index in the low byte).
using TColor = std::uint32_t;
constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clHotLight = clSystemColor | 26;
constexpr TColor clNone = 0x1FFFFFFFu;
constexpr TColor clBlack = Rgb(0, 0, 0);
constexpr TColor clRed = Rgb(255, 0, 0);
constexpr TColor clBlue = Rgb(0, 0, 255);
constexpr TColor clWhite = Rgb(255, 255, 255);
constexpr TColor clPurple = Rgb(128, 0, 128);
// Resolves a system colour through the backend; RGB colours pass unchanged.
TColor ColorToRGB(TColor c);

// A font by name and size in points; PixelHeight, when set, gives the characters' height (the em,
// without the line's leading) in 96-DPI pixels instead.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8; // points
    int PixelHeight = 0;
    TColor Color = clBlack;
    bool Bold = false;
    bool Underline = false;
    int Charset = 0; // ANSI_CHARSET
    bool operator==(const TFont&) const = default;
};

// A rectangle: left and top edge, width and height.
struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool Contains(int x, int y) const {
        return x >= Left && x < Left + Width && y >= Top && y < Top + Height;
    }
    bool operator==(const TRect&) const = default;
};

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Every failure is an exception carrying a German message text.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Thrown to end the process in order (stack unwinding destroys what was built) with an exit code.
class EProcessExit {
public:
    explicit EProcessExit(int code) : Code(code) {}
    int Code;
};

} // namespace kit

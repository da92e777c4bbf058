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
constexpr TColor clNone = 0x1FFFFFFFu;
constexpr TColor clBlack = Rgb(0, 0, 0);
constexpr TColor clRed = Rgb(255, 0, 0);
constexpr TColor clBlue = Rgb(0, 0, 255);
constexpr TColor clWhite = Rgb(255, 255, 255);
constexpr TColor clPurple = Rgb(128, 0, 128);
// Resolves a system colour through the backend; RGB colours pass unchanged.
TColor ColorToRGB(TColor c);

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

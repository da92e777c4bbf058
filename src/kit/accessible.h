// What a screen reader learns of a control the program paints itself: the control and its parts
// (the days and arrows of a calendar, say), each with a role, a name, a value, a description,
// states and a place. The model is portable and tested natively; the Win32 backend hands it out
// through the system's accessibility interface (IAccessible), and UI Automation reads it from there.
#pragma once
#include "core.h"
#include <string>
#include <vector>

namespace kit {

// Roles and states as the system numbers them (MSAA), so that the backend passes them on unchanged.
enum class TAccRole : unsigned {
    Client = 0x0A,
    Graphic = 0x28,
    StaticText = 0x29,
    PushButton = 0x2B,
    Link = 0x1E,
    Table = 0x18,
    Cell = 0x1D,
};
namespace accstate {
constexpr unsigned Unavailable = 0x1, Selected = 0x2, Focused = 0x4, Pressed = 0x8, HotTracked = 0x80,
                   Invisible = 0x8000, Offscreen = 0x10000, Focusable = 0x100000, Selectable = 0x200000,
                   Linked = 0x400000, MultiSelectable = 0x1000000, ExtSelectable = 0x2000000;
} // namespace accstate

// How accSelect changes the focus and the selection (the system's SELFLAG values).
namespace accselect {
constexpr unsigned TakeFocus = 0x1, TakeSelection = 0x2, ExtendSelection = 0x4, AddSelection = 0x8,
                   RemoveSelection = 0x10;
} // namespace accselect

// Directions of accNavigate (the system's NAVDIR values).
enum class TAccNav {
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    Next = 5,
    Previous = 6,
    FirstChild = 7,
    LastChild = 8
};

// What the control tells a screen reader while it is in use (the system's EVENT_OBJECT_* values).
enum class TAccEvent : unsigned {
    Reorder = 0x8004,      // the parts changed (the calendar's grid moved)
    Focus = 0x8005,        // the focus moved to a part
    Selection = 0x8006,    // the selection became this one part
    SelectionAdd = 0x8007, // a part joined the selection
    SelectionRemove = 0x8008,
    SelectionWithin = 0x8009, // the selection changed in more than one part
    NameChange = 0x800C,
    ValueChange = 0x800E,
};

// One object: the control itself (child 0) or one of its parts (1 to ChildCount). Places are in
// 96-DPI pixels relative to the control.
struct TAccItem {
    TAccRole Role = TAccRole::Client;
    std::string Name, Value, Description, DefaultAction;
    unsigned State = 0;
    TRect Rect;
};

// A control's parts for a screen reader. Child ids: 0 the control itself, 1 to ChildCount() its
// parts; -1 for none.
class TAccessibleParts {
public:
    virtual ~TAccessibleParts() = default;
    virtual int AccChildCount() const = 0;
    virtual TAccItem AccItem(int child) const = 0;
    // The part at a point of the control (96-DPI pixels); 0 for the control itself.
    virtual int AccHitTest(int x, int y) const = 0;
    // The part with the keyboard focus, 0 when the control has it itself, -1 when it has none.
    virtual int AccFocus() const = 0;
    virtual std::vector<int> AccSelection() const = 0;
    virtual int AccNavigate(int from, TAccNav direction) const = 0;
    // Carries out the part's default action; false when it has none.
    virtual bool AccDoDefaultAction(int child) = 0;
    // Focus and selection as accSelect asks (accselect flags); false when the part cannot take them.
    virtual bool AccSelect(int child, unsigned flags) = 0;
};

// A caption as it is read: its "&" marks gone ("&&" is one "&").
std::string CaptionText(const std::string& caption);

} // namespace kit

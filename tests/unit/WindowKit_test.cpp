#include "kit/headless/headless.h"
#include "ui/url_label.h"
#include "ui/base_form.h"
#include <gtest/gtest.h>

namespace quindle {
namespace {

namespace hl = kit::headless;

class Probe : public TvelBaseForm {
public:
    int firstActivations = 0;
    void FirstActivate() override { ++firstActivations; }
};

TEST(BaseForm, ShowKeepsTheWindowOnTheScreen) {
    struct Case {
        kit::TRect before;
        kit::TRect after;
    };
    const Case cases[] = {
        {{100, 100, 300, 400}, {100, 100, 300, 400}}, // fits
        {{700, 100, 900, 500}, {0, 100, 800, 500}},   // wider than the screen: shrunk, moved left
        {{100, 300, 300, 700}, {100, 0, 300, 600}},   // taller: shrunk, moved up
        {{500, 200, 300, 400}, {500, 200, 300, 400}}, // ends exactly at the right and bottom edge
        {{501, 201, 300, 400}, {0, 0, 300, 400}},     // one pixel past
        {{-50, -20, 900, 700}, {-50, -20, 800, 600}}, // past the left and top edge: not moved
    };
    for (const auto& c : cases) {
        hl::Reset();
        hl::SetScreenSize(800, 600);
        Probe form;
        form.SetBounds(c.before);
        form.Show();
        const kit::TRect r = form.Bounds();
        EXPECT_EQ(r.Left, c.after.Left) << c.before.Left;
        EXPECT_EQ(r.Top, c.after.Top) << c.before.Top;
        EXPECT_EQ(r.Width, c.after.Width);
        EXPECT_EQ(r.Height, c.after.Height);
    }
}

TEST(BaseForm, RedrawsOnResizeClipsChildrenAndActivatesFirstOnce) {
    hl::Reset();
    Probe form;
    form.Show();
    auto* state = hl::FormOf(form);
    EXPECT_EQ(state->ClassStyle & 3u, 3u);
    EXPECT_TRUE(state->Style & kit::WS_CLIPCHILDREN_);
    form.Activate();
    form.Activate();
    EXPECT_EQ(form.firstActivations, 1);
}

TEST(UrlLbl, ColourFollowsTheMouse) {
    TUrlLbl l(nullptr);
    EXPECT_EQ(l.Font().Color, kit::clBlue);
    EXPECT_TRUE(l.Font().Underline);
    EXPECT_EQ(l.Cursor, kit::TCursorShape::HandPoint);
    l.MouseEnter();
    EXPECT_EQ(l.Font().Color, kit::clRed);
    l.MouseDown(kit::TMouseButton::Left, {}, 0, 0);
    EXPECT_EQ(l.Font().Color, kit::clWhite);
    l.MouseUp(kit::TMouseButton::Left, {}, 0, 0);
    EXPECT_EQ(l.Font().Color, kit::clRed);
    // Pressed, dragged off, released: back to the old colour, not the hover colour.
    l.MouseDown(kit::TMouseButton::Left, {}, 0, 0);
    l.MouseLeave();
    l.MouseUp(kit::TMouseButton::Left, {}, 0, 0);
    EXPECT_EQ(l.Font().Color, kit::clBlue);
}

TEST(UrlLbl, ActiveLabelAndLayoutColour) {
    TUrlLbl l(nullptr);
    l.SetFontColor(kit::clBlack); // a layout that stores another font colour
    l.SetActiveLbl(false);        // loading ActiveLbl sets the colour at once
    EXPECT_EQ(l.Font().Color, kit::clBlue);
    l.SetActiveLbl(true);
    EXPECT_EQ(l.Font().Color, kit::clPurple);
    l.MouseEnter();
    EXPECT_EQ(l.Font().Color, kit::clPurple);
    l.MouseDown(kit::TMouseButton::Left, {}, 0, 0);
    l.MouseUp(kit::TMouseButton::Left, {}, 0, 0);
    EXPECT_EQ(l.Font().Color, kit::clPurple);
}

} // namespace
} // namespace quindle

#include "TestProgram.h"
#include "common/maker.h"
#include "update/update_check.h"

namespace quindle::test {
namespace {

using TrayMenuTest = ProgramTest;

std::string NewerPad() {
    return "<XML_DIZ_INFO><Program_Info><Program_Name>Velmora Quindle</Program_Name><Program_Version>99"
           "</Program_Version><Program_Release_Month>5</Program_Release_Month><Program_Release_Day>26"
           "</Program_Release_Day><Program_Release_Year>2016</Program_Release_Year></Program_Info><Web_Info>"
           "<Download_URLs><Primary_Download_URL>https://www.velmora.de/q.zip</Primary_Download_URL>"
           "</Download_URLs></Web_Info></XML_DIZ_INFO>";
}

const hl::MenuEntry* Entry(const std::string& caption) {
    for (const auto& e : hl::LastMenu())
        if (e.Caption == caption) return &e;
    return nullptr;
}

// While a check shows its question, the tray menu still opens (the dialog keeps the messages
// flowing); "Nach Updates suchen" is greyed then, and choosing it starts nothing.
TEST_F(TrayMenuTest, OneUpdateCheckAtATime) {
    hl::SetVersionString("\\StringFileInfo\\040704E4\\ProductVersion", "1.0");
    hl::SetUrl(PadUrl(), NewerPad());
    ASSERT_TRUE(Start());
    int questions = 0;
    bool greyed = false;
    hl::SetDialogHandler([&](const hl::ShownDialog& d) {
        if (d.Heading != "Neue Programmversion verfügbar") return -1;
        if (++questions == 1) {
            hl::ChooseMenuItem("Nach Updates suchen");
            Main().Tray->MouseEvent(kit::TTrayMouse::RightDown);
            const hl::MenuEntry* item = Entry("Nach Updates suchen");
            greyed = item && !item->Enabled;
        }
        return kit::mrNo;
    });
    hl::ChooseMenuItem("Nach Updates suchen");
    Main().Tray->MouseEvent(kit::TTrayMouse::RightDown);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(greyed);
    // Once the check is over, the item works again.
    hl::SetDialogHandler({});
    hl::QueueDialogAnswer(kit::mrNo);
    Main().Tray->MouseEvent(kit::TTrayMouse::RightDown);
    ASSERT_NE(Entry("Nach Updates suchen"), nullptr);
    EXPECT_TRUE(Entry("Nach Updates suchen")->Enabled);
    EXPECT_EQ(hl::Dialogs().size(), 2u);
}

} // namespace
} // namespace quindle::test

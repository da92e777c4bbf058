// Starts the whole program on the headless backend.
#pragma once
#include "app/program.h"
#include "kit/application.h"
#include "kit/form.h"
#include "kit/headless/headless.h"
#include "tray/main_form.h"
#include <gtest/gtest.h>

namespace quindle::test {

namespace hl = kit::headless;
using namespace std::chrono;

constexpr const char* kKey = "\\Software\\Velmora\\Quindle";

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { hl::Reset(); }
    void TearDown() override {
        if (FrmMain) StopQuindle();
    }
    // Starts like a real start and runs the loop's first step (showing the window if asked).
    bool Start() {
        int code = -1;
        if (!StartQuindle(code)) {
            exitCode = code;
            return false;
        }
        kit::RunApplication();
        return true;
    }
    TFrmMain& Main() { return *FrmMain; }
    // Opens the tray menu with a right click and chooses an item ("" chooses none).
    void Choose(const std::string& caption) {
        hl::ChooseMenuItem(caption);
        Main().Tray->MouseEvent(kit::TTrayMouse::RightDown);
    }
    int exitCode = -1;
};

} // namespace quindle::test

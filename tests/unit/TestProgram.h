// Starts the whole program on the headless backend.
#pragma once
#include "app/Program.h"
#include "kit/application.h"
#include "kit/headless/headless.h"
#include "tray/Main.h"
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
        kit::Application.Run();
        return true;
    }
    TFrmMain& Main() { return *FrmMain; }
    int exitCode = -1;
};

} // namespace quindle::test

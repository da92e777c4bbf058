// The stack protector's runtime of the program (kit/win32/win32_stack_guard.cpp), as built into this
// test program with the same flags.
#include "kit/win32/win32.h"
#include <gtest/gtest.h>
#include <cstring>

extern "C" void* __stack_chk_guard;

namespace {

volatile std::size_t gLength = 64;

// Copies more than its buffer holds: the guard behind the buffer is overwritten.
__attribute__((noinline)) void Overrun(const char* from) {
    char buffer[8];
    std::memcpy(buffer, from, gLength);
    OutputDebugStringA(buffer);
}

TEST(StackGuard, TheGuardIsSetAtStartAndAnOverrunEndsTheProgram) {
    const auto guard = reinterpret_cast<unsigned long long>(__stack_chk_guard);
    EXPECT_NE(guard, 0x00002B992DDFA232ull) << "the value from the link, not one of this start";
    EXPECT_EQ(guard >> 48, 0u) << "the top 16 bits are clear";
    char text[64];
    std::memset(text, 'A', sizeof text);
    EXPECT_EXIT(Overrun(text), ::testing::ExitedWithCode(static_cast<int>(STATUS_STACK_BUFFER_OVERRUN)), "");
}

} // namespace

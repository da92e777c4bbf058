// The stack protector's runtime (gcc's -fstack-protector-strong), in place of libssp's: that one
// takes its random value from the CryptoAPI in a static constructor, which loads a cryptographic
// provider library at every start, before wWinMain could restrict where libraries come from.
#include "win32.h"

#if defined(__MINGW32__)

extern "C" {

// Every protected function copies this into its frame and compares on the way out. Given a value
// at link time too, for the moments before the constructor below.
void* __stack_chk_guard = reinterpret_cast<void*>(0x00002B992DDFA232ull);

// A damaged stack ends the program at once, as a /GS failure does: no handler of the program's
// own may run on it.
[[noreturn]] void __stack_chk_fail() {
    if (IsProcessorFeaturePresent(PF_FASTFAIL_AVAILABLE)) {
        // __fastfail(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE): the system ends the process and reports it.
        __asm__ volatile("int $0x29" : : "c"(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE));
    }
    TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    for (;;) {}
}

} // extern "C"

namespace {

// Before any other constructor. It changes the value the protected functions compare with, so it
// must not be protected itself, and no protected function may be running beneath it (the C
// runtime, which calls it, is not).
__attribute__((constructor(101), no_stack_protector)) void SetStackGuard() {
    // What the C runtime of the other compiler mixes for its cookie: clock, ids, counter, and an
    // address on the stack, which ASLR places anew for every process.
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    unsigned long long v = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) ^ now.dwLowDateTime;
    v ^= static_cast<unsigned long long>(GetCurrentThreadId()) << 32 ^ GetCurrentProcessId();
    v ^= static_cast<unsigned long long>(counter.QuadPart) << 32 ^
         static_cast<unsigned long long>(counter.QuadPart);
    v ^= GetTickCount64() << 16;
    v ^= reinterpret_cast<unsigned long long>(&v);
    // The top 16 bits stay clear, so that the value can never be written whole by a string overrun.
    v &= 0x0000FFFFFFFFFFFFull;
    if (v == 0) v = 0x00002B992DDFA232ull;
    __stack_chk_guard = reinterpret_cast<void*>(v);
}

} // namespace

#endif

// Program entry on Windows.
#include "../kit/win32/win32.h"
#include "program.h"

#include <cstdlib>
#include <objbase.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The XML library's apartment lives as long as the program.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int code = quindle::RunQuindle();
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}

// An exception nobody catches ends the program. The runtime's default handler would print the
// exception's demangled type to a console a windowed program does not have, and bring 45 KB of
// demangler along for it.
#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
#endif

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

#if defined(__GLIBCXX__)
// libstdc++'s default terminate handler writes the escaping exception's type, demangled, to
// stderr, which a GUI program does not have, and then aborts; it brings the C++ demangler and a
// printf along, about a tenth of Quindle.exe. Every handler runs behind Application.Guard; should
// an exception escape anyway, the program ends as that handler would have ended it.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
} // namespace __gnu_cxx
#endif

// Program entry on Windows.
#include "../kit/win32/win32.h"
#include "program.h"

#include <cstdlib>
#include <objbase.h>

#if defined(__GLIBCXX__)
// libstdc++'s handler of std::terminate writes the demangled type of the exception to stderr, which a
// GUI program does not have, before it aborts; it brings the demangler and a printf along, 55 KB of
// the 512 the program may take. This one ends as that one does. Named after the library's own and
// defined here, in an object that is always linked, so that the library's is never taken.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
} // namespace __gnu_cxx
#endif

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything loads a library.
    kit::win32::RestrictLibrarySearch();
    // The XML library's apartment lives as long as the program.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int code = quindle::RunQuindle();
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}

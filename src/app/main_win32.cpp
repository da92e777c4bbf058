// Program entry on Windows.
#include "../kit/win32/win32.h"
#include "program.h"

#include <objbase.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything loads a library.
    kit::win32::RestrictLibrarySearch();
    // The XML library's apartment lives as long as the program.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int code = quindle::RunQuindle();
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}

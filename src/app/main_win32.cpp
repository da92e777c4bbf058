// Program entry on Windows.
#include "../kit/win32/win32.h"
#include "Program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return quindle::RunQuindle(); }

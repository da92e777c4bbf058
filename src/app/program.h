#pragma once

namespace quindle {
// Program entry up to the message loop: title, main form, start-up sequence. Returns false when the
// process ends at once (a second copy), with the exit code in exitCode.
bool StartQuindle(int& exitCode);
// Destroys the main form: the tray icon goes, the single-instance mutex is closed.
void StopQuindle();
// The program from entry to end; returns the exit code.
int RunQuindle();
} // namespace quindle

// The clipboard, as plain Unicode text.
#pragma once
#include "core.h"

namespace kit {

// Puts text on the clipboard, replacing what it held. Raises kit::Exception
// "Zwischenablage kann nicht geöffnet werden: <the system's text>" when another program holds it.
void ClipboardSetText(const std::string& text); // backend

} // namespace kit

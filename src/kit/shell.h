// The shell's actions on documents and addresses.
#pragma once
#include "core.h"

namespace kit {

// Has the shell carry out its default action ("open") on a document, folder or URL, in a normal
// window, owned by the application's main window. The shell's result is not reported.
void ShellOpen(const std::string& target); // backend

} // namespace kit

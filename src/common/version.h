// The program's own version, from its version resource.
#pragma once
#include <string>

namespace quindle {

// A string of the program's German (040704E4) version table; "Undefiniert" if there is none.
std::string GetVersionString(const std::string& Key);

} // namespace quindle

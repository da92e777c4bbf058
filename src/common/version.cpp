#include "version.h"
#include "../kit/system.h"

namespace quindle {

std::string GetVersionString(const std::string& Key) {
    // Only the German table in code page 1252 is asked; no other language is tried.
    auto value = kit::ReadOwnVersionString("\\StringFileInfo\\040704E4\\" + Key);
    return value ? *value : "Undefiniert";
}

} // namespace quindle

// The version resource (VS_VERSIONINFO) read without the system's version library.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// The text value at a path such as "\\StringFileInfo\\040704E4\\ProductVersion" in the bytes of a
// version resource, as UTF-8; nothing when the path leads nowhere or to a value that is no text.
// Keys compare without regard to case, as the system's VerQueryValue does.
std::optional<std::string> VersionInfoText(std::string_view resource, std::string_view path);

} // namespace kit

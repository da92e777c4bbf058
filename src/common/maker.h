// The maker's addresses, in one place: the homepage, the support mail and the PAD file.
#pragma once
#include <string>

namespace quindle {

std::string HomepageUrl();
std::string SupportMail();
// The program's PAD file on the maker's server (the host is a build setting).
std::string PadUrl();

} // namespace quindle

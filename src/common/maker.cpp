#include "maker.h"

#ifndef QUINDLE_PAD_HOST
#define QUINDLE_PAD_HOST "www.velmora.de"
#endif

namespace quindle {

std::string HomepageUrl() { return "https://www.velmora.de/quindle/"; }
std::string SupportMail() { return "quindle@velmora.de"; }
std::string PadUrl() { return std::string("http://") + QUINDLE_PAD_HOST + "/pad/quindle.xml"; }

} // namespace quindle

// feiertage <firstYear> <years>: writes the holiday file "Feiertage.ini" for those years to
// standard output. scripts/release.sh runs it for the release year and the nine after it.
#include "Feiertage.h"
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

bool ReadNumber(const char* text, int& value) {
    const char* end = text + std::strlen(text);
    auto [rest, error] = std::from_chars(text, end, value);
    return error == std::errc() && rest == end && rest != text;
}

} // namespace

int main(int argc, char** argv) {
    using namespace quindle::tools;
    int firstYear = 0, years = 0;
    if (argc != 3 || !ReadNumber(argv[1], firstYear) || !ReadNumber(argv[2], years) || years < 1 ||
        firstYear < kFirstHolidayYear || firstYear > kLastHolidayYear ||
        years > kLastHolidayYear - firstYear + 1) {
        std::fprintf(stderr,
                     "usage: feiertage <firstYear> <years>\n"
                     "  writes Feiertage.ini for the years firstYear to firstYear + years - 1\n"
                     "  (within %d to %d) to standard output\n",
                     kFirstHolidayYear, kLastHolidayYear);
        return 2;
    }
#ifdef _WIN32
    // The text carries its own CR LF: no second CR from the console's text mode.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::string text = FeiertageIni(firstYear, years);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::perror("feiertage");
        return 1;
    }
    return 0;
}

// The date-key reader on arbitrary keys, in a German and an English locale.
#include "common/date_text.h"
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string key(reinterpret_cast<const char*>(data), size);
    static const kit::TFormatSettings german = kit::GermanFormatSettings();
    static const kit::TFormatSettings english = kit::EnglishUSFormatSettings();
    for (const auto* fs : {&german, &english}) {
        std::chrono::year_month_day d;
        if (quindle::ReadDateKey(key, *fs, 2016, d)) {
            if (!d.ok() || static_cast<int>(d.year()) < 1 || static_cast<int>(d.year()) > 9999)
                __builtin_trap();
            // A date that was read formats and reads back to itself in the long form.
            const std::string again = quindle::FormatDateTime("d/m/yyyy", d, *fs);
            std::chrono::year_month_day d2;
            const std::string ordered = fs == &german ? again : quindle::FormatDateTime("m/d/yyyy", d, *fs);
            if (!quindle::ReadDateKey(ordered, *fs, 2016, d2) || d2 != d) __builtin_trap();
        }
    }
    return 0;
}

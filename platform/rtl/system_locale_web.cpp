// The user's decimal separator in WebAssembly: in the browser, that of the
// browser's first language (navigator.language); under node (zelvano-cli
// and the tests), that of the POSIX locale the process was started with —
// LC_ALL, else LC_NUMERIC, else LANG, as the C library and Qt read them —
// where "C", "POSIX" and no setting mean the full stop. The separator is
// the one the language's number format writes (Intl.NumberFormat).
//   de-DE, de_DE.UTF-8 -> ','   en-US, C -> '.'   ar-EG -> U+066B
#include "system_locale.h"

#include <emscripten.h>

namespace rtl {

namespace {

// clang-format off
EM_JS(int, decimalSeparatorOfLanguage, (), {
    var language = "";
    if (typeof navigator !== "undefined" && navigator.language) {
        language = navigator.language;
    } else if (typeof process !== "undefined" && process.env) {
        var env = process.env;
        var posix = env.LC_ALL || env.LC_NUMERIC || env.LANG || "";
        // de_DE.UTF-8@euro -> de-DE; C and POSIX name no language.
        posix = posix.split(".")[0].split("@")[0];
        if (posix !== "C" && posix !== "POSIX") language = posix.replace(/_/g, "-");
    }
    if (!language) return 46;
    try {
        var parts = new Intl.NumberFormat(language).formatToParts(1.5);
        for (var i = 0; i < parts.length; ++i) {
            if (parts[i].type === "decimal" && parts[i].value.length > 0)
                return parts[i].value.charCodeAt(0);
        }
    } catch (e) {
        // A language the number format does not know: the full stop.
    }
    return 46;
});
// clang-format on

}  // namespace

NumberFormat systemNumberFormat() {
    return NumberFormat{static_cast<char16_t>(decimalSeparatorOfLanguage())};
}

}  // namespace rtl

// Reading a number from any text a user can paste.
//
// Each input is tried twice, as UTF-8 and as bytes mapped to Latin-1, with
// each decimal separator. Reading either gives a value or raises
// EConvertError whose message names the text exactly; nothing else escapes,
// and no fault flag is left set. The form of the text is recognised here a
// second time, independently: a text is accepted only in that form, and a
// text in that form within the exactness promise (at most 19 significant
// digits, scaled by at most 10^27 either way) is accepted with the correctly
// rounded value, which strtold computes in the C locale on a normalised copy.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/errors.h"
#include "rtl/number_text.h"

namespace {

using rtl::Extended;

[[noreturn]] void fail(const char* what, std::u16string_view text, char16_t separator) {
    std::fprintf(stderr, "read_number: %s\n  text: '%s'  separator: U+%04X\n", what,
                 rtl::toUtf8(std::u16string(text)).c_str(), static_cast<unsigned>(separator));
    std::abort();
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A text of the accepted form, taken apart.
struct Form {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    bool exponentNegative = false;
    std::string exponentDigits;
};

// blanks · [+|-] · digits [separator digits] (one digit or the separator at
// least) · [E|e [+|-] digits, taken while the exponent is below 500] · blanks
std::optional<Form> recognise(std::u16string_view text, char16_t separator) {
    Form form;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ') ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) form.negative = text[i++] == u'-';
    while (i < n && isDigit(text[i])) form.integerDigits += static_cast<char>(text[i++]);
    bool separatorSeen = false;
    if (i < n && text[i] == separator) {
        separatorSeen = true;
        ++i;
        while (i < n && isDigit(text[i])) form.fractionDigits += static_cast<char>(text[i++]);
    }
    if (form.integerDigits.empty() && form.fractionDigits.empty() && !separatorSeen)
        return std::nullopt;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) form.exponentNegative = text[i++] == u'-';
        int exponent = 0;
        while (i < n && isDigit(text[i])) {
            if (exponent >= 500) return std::nullopt;  // a digit after the exponent reached 500
            exponent = exponent * 10 + (text[i] - u'0');
            form.exponentDigits += static_cast<char>(text[i++]);
        }
    }
    while (i < n && text[i] == u' ') ++i;
    if (i != n) return std::nullopt;
    return form;
}

struct Scaled {
    bool exact = false;          // within the exactness promise
    bool droppedNonZero = false;  // a non-zero digit beyond the 19th significant one
};

// The whole number of the first 19 significant digits (zeros beyond them
// dropped) and the power of ten that scales it.
Scaled promise(const Form& form) {
    const std::string digits = form.integerDigits + form.fractionDigits;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {true, false};  // zero, at any scale
    const std::string significant = digits.substr(first);
    const long long kept = std::min<long long>(19, static_cast<long long>(significant.size()));
    const bool droppedNonZero =
        significant.find_first_not_of('0', static_cast<std::size_t>(kept)) != std::string::npos;
    long long exponent = form.exponentDigits.empty() ? 0 : std::atoll(form.exponentDigits.c_str());
    if (form.exponentNegative) exponent = -exponent;
    const long long power = exponent - static_cast<long long>(form.fractionDigits.size()) +
                            (static_cast<long long>(significant.size()) - kept);
    return {!droppedNonZero && power >= -27 && power <= 27, droppedNonZero};
}

Extended correctlyRounded(const Form& form) {
    std::string copy = form.negative ? "-" : "";
    copy += form.integerDigits.empty() ? "0" : form.integerDigits;
    copy += '.';
    copy += form.fractionDigits.empty() ? "0" : form.fractionDigits;
    copy += form.exponentNegative ? "e-" : "e";
    copy += form.exponentDigits.empty() ? "0" : form.exponentDigits;
    return std::strtold(copy.c_str(), nullptr);
}

bool sameValue(Extended a, Extended b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

void check(std::u16string_view text, char16_t separator) {
    const std::optional<Form> form = recognise(text, separator);
    Extended value = 0;
    bool accepted = false;
    try {
        value = rtl::readNumber(text, rtl::NumberFormat{separator});
        accepted = true;
    } catch (const rtl::EConvertError& error) {
        const std::u16string expected =
            u"'" + std::u16string(text) + u"' ist kein gültiger Gleitkommawert";
        if (error.message() != expected) fail("wrong message", text, separator);
    }
    if (std::fetestexcept(FE_ALL_EXCEPT) != 0) fail("a fault flag stayed set", text, separator);

    Extended tried = 0;
    if (rtl::tryReadNumber(text, rtl::NumberFormat{separator}, tried) != accepted)
        fail("tryReadNumber disagrees with readNumber", text, separator);
    if (accepted && !sameValue(tried, value)) fail("tryReadNumber gives another value", text, separator);

    if (!form) {
        if (accepted) fail("accepted a text of the wrong form", text, separator);
        return;
    }
    const Scaled scaled = promise(*form);
    const Extended expected = correctlyRounded(*form);
    if (scaled.exact) {
        if (!accepted) fail("rejected a number within the promise", text, separator);
        if (!sameValue(value, expected)) fail("not the correctly rounded value", text, separator);
    } else if (!accepted && !scaled.droppedNonZero && std::fabs(expected) < 1e4931L) {
        // With 19 significant digits or fewer only a value beyond the
        // extended range is rejected.
        fail("rejected a number within the extended range", text, separator);
    }
    if (accepted && !std::isfinite(value)) fail("accepted an infinite value", text, separator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u16string latin1(size, u'\0');
    for (std::size_t i = 0; i < size; ++i) latin1[i] = data[i];
    const std::u16string utf8 = rtl::fromUtf8(bytes);
    for (const char16_t separator : {u',', u'.', u'\u066B'}) {
        check(utf8, separator);
        check(latin1, separator);
    }
    return 0;
}

// Reading a number from any text a user can paste.
//
// Each input is tried twice, as UTF-8 and as bytes mapped to Latin-1, with
// each decimal separator. Reading either gives a value or raises
// EConvertError whose message names the text exactly; nothing else escapes,
// and the floating-point environment is left as it was. The form of the text
// is recognised here a second time, independently: a text is accepted only
// in that form. On x86-64, where the C library's long double is the same
// 80-bit format, every text of that form is decided by strtold (correctly
// rounded, in the C locale, on a normalised copy): the whole number of its
// digits overflowing rejects it, a value beyond the range rejects it, and
// otherwise it is accepted with exactly strtold's bits.
#include <cfenv>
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
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            form.exponentNegative = text[i++] == u'-';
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

#if defined(__x86_64__)

// What strtold says about a text of the accepted form: rejected, or the
// value's bits.
struct Expected {
    bool accepted = false;
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
};

Expected expectedReading(const Form& form) {
    // The whole number W of all the mantissa's digits; with more than 4933
    // significant digits it is beyond the largest value (about 1.19e4932),
    // otherwise strtold says whether it overflows by itself.
    const std::string digits = form.integerDigits + form.fractionDigits;
    const std::size_t first = digits.find_first_not_of('0');
    const std::string whole = first == std::string::npos ? "0" : digits.substr(first);
    if (whole.size() > 4933) return {};
    if (__builtin_isinf(std::strtold(whole.c_str(), nullptr))) return {};

    std::string copy = form.negative ? "-" : "";
    copy += form.integerDigits.empty() ? "0" : form.integerDigits;
    copy += '.';
    copy += form.fractionDigits.empty() ? "0" : form.fractionDigits;
    copy += form.exponentNegative ? "e-" : "e";
    copy += form.exponentDigits.empty() ? "0" : form.exponentDigits;
    const long double value = std::strtold(copy.c_str(), nullptr);
    if (__builtin_isinf(value)) return {};
    Expected expected;
    expected.accepted = true;
    std::memcpy(&expected.significand, &value, 8);
    std::memcpy(&expected.signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    return expected;
}

#endif

void check(std::u16string_view text, char16_t separator) {
    const rtl::NumberFormat format{separator};
    const std::optional<Form> form = recognise(text, separator);
    std::fenv_t before;
    std::fegetenv(&before);
    const int flagsBefore = std::fetestexcept(FE_ALL_EXCEPT);
    Extended value;
    bool accepted = false;
    try {
        value = rtl::readNumber(text, format);
        accepted = true;
    } catch (const rtl::EConvertError& error) {
        const std::u16string expected =
            u"'" + std::u16string(text) + u"' ist kein gültiger Gleitkommawert";
        if (error.message() != expected) fail("wrong message", text, separator);
    }
    if (std::fetestexcept(FE_ALL_EXCEPT) != flagsBefore)
        fail("a floating-point flag changed", text, separator);
    std::fesetenv(&before);

    Extended tried;
    if (rtl::tryReadNumber(text, format, tried) != accepted)
        fail("tryReadNumber disagrees with readNumber", text, separator);
    if (accepted && !rtl::sameBits(tried, value))
        fail("tryReadNumber gives another value", text, separator);

    if (!form) {
        if (accepted) fail("accepted a text of the wrong form", text, separator);
        return;
    }
    if (accepted && value.biasedExponent() == 0x7FFF)
        fail("accepted an infinity or a NaN", text, separator);
#if defined(__x86_64__)
    const Expected expected = expectedReading(*form);
    if (accepted != expected.accepted)
        fail(accepted ? "accepted a text whose whole number or value overflows"
                      : "rejected a number in range",
             text, separator);
    if (accepted && (value.significand() != expected.significand ||
                     value.signAndExponent() != expected.signAndExponent))
        fail("not the correctly rounded value", text, separator);
#endif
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

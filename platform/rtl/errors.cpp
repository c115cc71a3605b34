/*
 * Builds the error objects with their German messages and converts text between UTF-16 and UTF-8.
 * A message stays UTF-16 from construction until takeMessage moves it out, and what() converts it
 * through toUtf8 and keeps the result. Both converters replace malformed input with U+FFFD and
 * carry on, so bad text does not make them fail.
 */
#include "errors.h"

namespace rtl {

Exception::Exception(std::u16string message) : message_(std::move(message)) {}

Exception::Exception(std::u16string message, TextRange quoted)
    : message_(std::move(message)), quoted_(quoted) {}

const char* Exception::what() const noexcept {
    // A separate flag is needed because an empty message also gives an empty UTF-8 text.
    if (!utf8Made_) {
        try {
            utf8_ = toUtf8(message_);
        } catch (...) {  // no memory for the copy: what() may not throw
            // The flag stays false, so a later call tries the conversion again.
            return "rtl::Exception";
        }
        utf8Made_ = true;
    }
    return utf8_.c_str();
}

// The range is dropped because it would point into a text that has gone. A UTF-8 copy that what()
// made earlier remains.
std::u16string Exception::takeMessage() noexcept {
    quoted_.reset();
    return std::move(message_);
}

EOutOfMemory::EOutOfMemory() : Exception(std::u16string(kMessage)) {}

EZeroDivide::EZeroDivide() : EMathError(u"Gleitkommadivision durch Null") {}
EInvalidOp::EInvalidOp() : EMathError(u"Ungültige Gleitkommaoperation") {}
EOverflow::EOverflow() : EMathError(u"Gleitkommaüberlauf") {}

EConvertError InvalidFloatError(std::u16string_view text) {
    constexpr std::u16string_view kAfter = u"' ist kein gültiger Gleitkommawert";
    std::u16string message;
    message.reserve(1 + text.size() + kAfter.size() + 1);  // + the box's full stop
    message += u'\'';
    message += text;
    message += kAfter;
    // The quoted part starts at 1, just after the opening apostrophe.
    return EConvertError(std::move(message), TextRange{1, text.size()});
}

std::u16string errorBoxText(std::u16string message) {
    // A message ending in ')' (0x29) gets no full stop either, its code being below that of '.'.
    if (!message.empty() && message.back() > u'.') message += u'.';
    return message;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    appendUtf8(text, out);
    return out;
}

void appendUtf8(std::u16string_view text, std::string& out) {
    // Reserves only for an empty target, leaving repeated appends to the string's own growth.
    if (out.empty()) out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) {
        return i < text.size() && (byte(i) & 0xC0) == 0x80;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = byte(i);
        // Any sequence rejected below keeps these defaults, so one byte is replaced and decoding
        // resumes at the next: C3 28 gives U+FFFD and '('.
        char32_t c = 0xFFFD;
        std::size_t length = 1;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF && continuation(i + 1)) {
            c = ((b & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
            const char32_t v =
                ((b & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
            // Refuses overlong forms such as E0 80 80 and encoded surrogates such as ED A0 80.
            if (v >= 0x800 && !(v >= 0xD800 && v <= 0xDFFF)) {
                c = v;
                length = 3;
            }
        } else if (b >= 0xF0 && b <= 0xF4 && continuation(i + 1) && continuation(i + 2) &&
                   continuation(i + 3)) {
            const char32_t v = ((b & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12) |
                               ((byte(i + 2) & 0x3Fu) << 6) | (byte(i + 3) & 0x3Fu);
            // F4 90 80 80 would be 0x110000, beyond the last code point, and is refused.
            if (v >= 0x10000 && v <= 0x10FFFF) {
                c = v;
                length = 4;
            }
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

}  // namespace rtl

// Error classes of the run-time library.
//
// Every failure a handler can meet is one of these objects; nothing is ever
// returned as a code. The hierarchy mirrors what the program's messages need:
//
//   Exception
//   ├── EConvertError          a text that is no number
//   ├── EOutOfMemory           "Zu wenig Arbeitsspeicher"
//   └── EExternal              a floating-point fault
//       └── EMathError
//           ├── EZeroDivide    "Gleitkommadivision durch Null"
//           ├── EInvalidOp     "Ungültige Gleitkommaoperation"
//           └── EOverflow      "Gleitkommaüberlauf"
//
// Messages are UTF-16 (like every field text) so that a field's text can be
// carried into a message unchanged, whatever it holds. what() gives UTF-8.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// A part of a text: its first UTF-16 unit and its length in units.
struct TextRange {
    std::size_t start = 0;
    std::size_t length = 0;
};

class Exception : public std::exception {
public:
    explicit Exception(std::u16string message);
    // A message that quotes a text the user gave, at `quoted`.
    Exception(std::u16string message, TextRange quoted);

    const std::u16string& message() const noexcept { return message_; }
    // Where the message quotes a text the user gave, if it does. The message
    // is the same either way; the error box uses this to set the user's text
    // apart from its own words.
    //   InvalidFloatError(u"1,2,3").quotedText() -> {1, 5}
    const std::optional<TextRange>& quotedText() const noexcept { return quoted_; }

    // The message as UTF-8, made when first asked for: a message can carry a
    // whole pasted text, and most callers never need a second copy of it.
    const char* what() const noexcept override;

    // Moves the message out for a caller that keeps it, without copying a
    // long quoted text; the error's message is empty afterwards.
    std::u16string takeMessage() noexcept;

private:
    std::u16string message_;
    std::optional<TextRange> quoted_;
    mutable std::string utf8_;
    mutable bool utf8Made_ = false;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Not enough memory for what was asked: the program's own word for
// std::bad_alloc, so that the name of the library's exception never reaches
// the user.
class EOutOfMemory : public Exception {
public:
    static constexpr std::u16string_view kMessage = u"Zu wenig Arbeitsspeicher";
    EOutOfMemory();
};

class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

class EOverflow : public EMathError {
public:
    EOverflow();
};

// The conversion error for a text that is no number:
//   InvalidFloatError(u"1,2,3").message() -> u"'1,2,3' ist kein gültiger Gleitkommawert"
//   InvalidFloatError(u"1,2,3").quotedText() -> {1, 5}
// The text is inserted as it stands; it is never read as a format. The
// message keeps room for the error box's full stop, so that adding it to a
// very long message does not copy the message.
EConvertError InvalidFloatError(std::u16string_view text);

// The error box's text for an error message: a full stop is added when the
// message is not empty and its last character (UTF-16 unit) has a code above
// '.' (0x2E). The window's error box and the command line both show this.
//   errorBoxText(u"Gleitkommadivision durch Null") -> u"Gleitkommadivision durch Null."
//   errorBoxText(u"Fertig.") -> u"Fertig."   errorBoxText(u"Nanu!") -> u"Nanu!"
//   errorBoxText(u"") -> u""
std::u16string errorBoxText(std::u16string message);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
// The same, appended to `out`. A text cut between the two halves of a
// surrogate pair gives U+FFFD for each half: cut before a high surrogate.
void appendUtf8(std::u16string_view text, std::string& out);
// UTF-8 to UTF-16; each malformed byte becomes U+FFFD.
std::u16string fromUtf8(std::string_view text);

}  // namespace rtl

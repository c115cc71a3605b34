// What every backend's controls share.
#include "controls.h"

namespace vcl {

namespace {

// Control characters such as tab and line breaks count as blank too, as does the no-break space.
bool isBlank(char16_t c) { return c <= u' ' || c == 0xA0; }

// The result views the caller's characters, so it must not outlive them.
std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::u16string accessibleNameOf(std::u16string_view caption) {
    std::u16string_view name = trimmed(caption);
    if (!name.empty() && name.back() == u':') name.remove_suffix(1);
    // Blanks before the colon need this second trim: "Zeit : " gives "Zeit :", "Zeit ", then
    // "Zeit".
    return std::u16string(trimmed(name));
}

}  // namespace vcl

// The C++ half's calls into the page (window.js): elements made, changed and
// read by their number. Texts go across as UTF-16 in the program's memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vcl/forms.h"

namespace vcl::dom {

// A new element of that kind ("label", "edit", "button", "image") in the
// element `parent`, at its place and in its font.
int create(const char* kind, const char* name, int parent, const Bounds& bounds, FontKind font);

// A label's or button's caption.
void setCaption(int element, std::u16string_view caption);
// A field's text, as it stands (SetText gives it its first line only).
void setValue(int element, std::u16string_view text);
std::u16string value(int element);
std::size_t valueLength(int element);

void setHidden(int element, bool hidden);
void setInert(int element, bool inert);
void moveTo(int element, int left, int top);
void setAttribute(int element, const char* name, std::u16string_view value);

// The name, as UTF-16, of a name the form description gives in ASCII.
std::u16string fromAscii(const char* text);

}  // namespace vcl::dom

// The calls into the page that every control shares.
#include "dom.h"

#include <emscripten.h>

namespace vcl::dom {

namespace {

// clang-format off
EM_JS(int, createElement, (const char16_t* kind, int kindLength, const char16_t* name,
                           int nameLength, int parent, int left, int top, int width, int height,
                           int font), {
    return zelvanoWindow.create(zelvanoWindow.text(kind, kindLength),
                                zelvanoWindow.text(name, nameLength), parent, left, top, width,
                                height, font);
});

// Goes in as text, not markup: a "<" in a caption shows as a "<". Whatever the element held before
// is replaced.
EM_JS(void, setTextContent, (int element, const char16_t* text, int length), {
    zelvanoWindow.element(element).textContent = zelvanoWindow.text(text, length);
});

EM_JS(void, setFieldValue, (int element, const char16_t* text, int length), {
    zelvanoWindow.element(element).value = zelvanoWindow.text(text, length);
});

// JavaScript counts a string's length in UTF-16 units, so the number is also the count of char16_t
// needed.
EM_JS(int, fieldValueLength, (int element), {
    return zelvanoWindow.element(element).value.length;
});

// No length is passed: the caller must have made room at `into` for the whole value.
EM_JS(void, copyFieldValue, (int element, char16_t* into), {
    zelvanoWindow.writeText(zelvanoWindow.element(element).value, into);
});

EM_JS(void, setElementHidden, (int element, int hidden), {
    zelvanoWindow.element(element).hidden = !!hidden;
});

EM_JS(void, setElementInert, (int element, int inert), {
    zelvanoWindow.element(element).inert = !!inert;
});

EM_JS(void, moveElement, (int element, int left, int top), {
    zelvanoWindow.place(zelvanoWindow.element(element), left, top, 0, 0);
});

EM_JS(void, setElementAttribute, (int element, const char16_t* name, int nameLength,
                                  const char16_t* value, int valueLength), {
    zelvanoWindow.element(element).setAttribute(zelvanoWindow.text(name, nameLength),
                                                zelvanoWindow.text(value, valueLength));
});
// clang-format on

int length(std::u16string_view text) { return static_cast<int>(text.size()); }

}  // namespace

// Widens byte by byte without decoding, so only ASCII comes out right; null gives an empty string.
std::u16string fromAscii(const char* text) {
    std::u16string wide;
    for (const char* c = text ? text : ""; *c; ++c) wide += static_cast<char16_t>(*c);
    return wide;
}

// The page gets bare pointers and lengths, so both widened strings are held in locals until the
// call returns. The result is the element's number, which the other functions here take.
int create(const char* kind, const char* name, int parent, const Bounds& bounds, FontKind font) {
    const std::u16string wideKind = fromAscii(kind), wideName = fromAscii(name);
    return createElement(wideKind.data(), length(wideKind), wideName.data(), length(wideName),
                         parent, bounds.left, bounds.top, bounds.width, bounds.height,
                         static_cast<int>(font));
}

void setCaption(int element, std::u16string_view caption) {
    setTextContent(element, caption.data(), length(caption));
}

// For fields, whose text is their value and not their content. A value set by script raises no
// input event in the page.
void setValue(int element, std::u16string_view text) {
    setFieldValue(element, text.data(), length(text));
}

std::size_t valueLength(int element) { return static_cast<std::size_t>(fieldValueLength(element)); }

// Asks for the length, then has the page fill a string of that size: for "12,5" it makes room for
// 4 units and copies 4. Both calls run straight through, so the field can't change between them.
// An empty field needs no copy.
std::u16string value(int element) {
    std::u16string text(valueLength(element), u'\0');
    if (!text.empty()) copyFieldValue(element, text.data());
    return text;
}

void setHidden(int element, bool hidden) { setElementHidden(element, hidden ? 1 : 0); }
// An inert element stays on view but takes neither clicks nor the focus, unlike a hidden one,
// which isn't drawn.
void setInert(int element, bool inert) { setElementInert(element, inert ? 1 : 0); }
void moveTo(int element, int left, int top) { moveElement(element, left, top); }

// Only the name is widened from ASCII; the value is UTF-16 already and may hold any characters. An
// empty value leaves the attribute present but empty rather than removing it.
void setAttribute(int element, const char* name, std::u16string_view value) {
    const std::u16string wideName = fromAscii(name);
    setElementAttribute(element, wideName.data(), length(wideName), value.data(), length(value));
}

}  // namespace vcl::dom

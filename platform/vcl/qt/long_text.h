// A field holding a text far longer than it shows.
#pragma once

#include <QtGlobal>

class QLineEdit;

namespace vcl {

// From this many characters on, a text is long: the field lays it out whole
// for every repaint, a blink of its cursor among them.
constexpr int kLongFieldText = 10000;

// While the field has the focus and holds a long text, its cursor stands
// still instead of blinking (the blinking costs the repaints of the whole
// text's layout, a whole core with a text of some megabytes); it blinks again
// once the field loses the focus or its text is short again.
void steadyCursorForLongTexts(QLineEdit& edit);

// Lays a long text out without shaping: while the field holds a long text
// (or is about to: `length` is the text's length after the change), its font
// asks for no shaping (QFont::PreferNoShaping), so the toolkit maps the
// characters of scripts that need no shaping (Latin, digits, ...) straight
// to glyphs instead of running the shaper over the whole text after each
// change. Other scripts are shaped as before. A short text keeps the field's
// font exactly as it was. steadyCursorForLongTexts() also does this after
// every change; calling it before a change that makes the text long spares
// the one layout of the whole text with shaping.
void fitLayoutToLength(QLineEdit& edit, qsizetype length);

}  // namespace vcl

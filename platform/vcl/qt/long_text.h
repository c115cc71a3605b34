// A field holding a text far longer than it shows.
#pragma once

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

}  // namespace vcl

// An edit field in the browser.
#pragma once

#include "control.h"

namespace vcl {

// A single-line text field that asks for a numeric keyboard: every typed
// character runs OnKeyPress (window.js hands them over one by one), and a
// text that comes in as a whole (a paste, a drop) is taken up to its first
// line break as one step the field can undo.
class TEdit : public Control {
public:
    TKeyPressEvent OnKeyPress;
};

}  // namespace vcl

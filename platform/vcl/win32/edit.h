// An edit field over the Windows API.
#pragma once

#include <string>
#include <string_view>

#include "control.h"

namespace vcl {

// A single-line EDIT: every typed character runs OnKeyPress, every text that
// comes in as a whole is taken up to its first line break.
class TEdit : public Control {
public:
    TKeyPressEvent OnKeyPress;
    // Inserts a text as a paste does: at the selection, up to its first line
    // break, as one step the field can undo.
    void PasteText(std::u16string_view text);
    // The clipboard's text, pasted.
    void Paste();

    // What assistive tools hear: the caption of the label that names the
    // field, and of the label that gives its unit.
    std::u16string accessibleName, accessibleDescription;
};

}  // namespace vcl

// An edit field over the Windows API.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "control.h"

namespace vcl {

class LongText;

// A single-line EDIT: every typed character runs OnKeyPress, every text that
// comes in as a whole is taken up to its first line break.
class TEdit : public Control {
public:
    TEdit();
    ~TEdit() override;

    TKeyPressEvent OnKeyPress;
    // Inserts a text as a paste does: at the selection, up to its first line
    // break, as one step the field can undo.
    void PasteText(std::u16string_view text);
    // The clipboard's text, pasted.
    void Paste();

    // What assistive tools hear: the caption of the label that names the
    // field, and of the label that gives its unit.
    std::u16string accessibleName, accessibleDescription;

    // While the text is long (long_text.h), what shows and edits it; null
    // while the EDIT does.
    std::unique_ptr<LongText> longText;
    // Hands the text to a LongText, when a change would make it long.
    void BecomeLong();
};

}  // namespace vcl

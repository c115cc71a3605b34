// The notice box: the simple message box through which the calculators
// tell the user something.
#pragma once

#include <string_view>

namespace vcl {

// Shows `text` as plain text in a modal box captioned with the application
// title, without an icon, with one "OK" button that is both the default
// (Enter) and the cancel button (Esc); the title bar's close button closes
// it too. While it is open every other window of the program is disabled
// and the main window is not topmost. Returns when the box is closed.
void ShowMessage(std::u16string_view text);

}  // namespace vcl

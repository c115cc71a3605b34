// The notice box: the calculators' own messages.
#pragma once

#include <QString>

namespace vcl {

// Shows `text` as plain text in a modal box captioned with the application
// title, without an icon, with one "OK" button that is both the default
// (Enter) and the cancel button (Esc); the title bar's close button closes
// it too. Returns when the box is closed.
void ShowMessage(const QString& text);

}  // namespace vcl

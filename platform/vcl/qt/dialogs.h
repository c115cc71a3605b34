// The notice box, and the one-button box that both the notice box and the
// error box are.
#pragma once

#include <QMessageBox>
#include <QString>

namespace vcl {

// Shows `text` as plain text in a modal box captioned with the application
// title, without an icon, with one "OK" button that is both the default
// (Enter) and the cancel button (Esc); the title bar's close button closes
// it too. Returns when the box is closed.
void ShowMessage(const QString& text);

// The box behind ShowMessage and the error box: owned by the active window
// (else the main form), captioned with the application title, `text` as
// plain text with the given icon, one "OK" for Enter, Esc and the title
// bar's close button; announced to assistive tools with its text.
void showOkBox(QMessageBox::Icon icon, const QString& text);

}  // namespace vcl

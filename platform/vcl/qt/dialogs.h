// The one-button box that both the notice box and the error box are, over Qt Widgets.
#pragma once

#include <QMessageBox>
#include <QString>

#include "vcl/dialogs.h"

namespace vcl {

// The box behind ShowMessage and the error box: owned by the active window
// (else the main form), captioned with the application title, `text` as
// plain text with the given icon, one "OK" for Enter, Esc and the title
// bar's close button; announced to assistive tools with its text.
void showOkBox(QMessageBox::Icon icon, const QString& text);

}  // namespace vcl

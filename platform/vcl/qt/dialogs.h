// The one-button box that both the notice box and the error box are, over Qt Widgets.
#pragma once

#include <QMessageBox>
#include <QString>

class QAccessibleInterface;
class QObject;

#include "vcl/dialogs.h"

namespace vcl {

// The box behind ShowMessage and the error box: owned by the active window
// (else the main form), captioned with the application title, `text` as
// plain text with the given icon, one "OK" for Enter, Esc and the title
// bar's close button. Assistive tools hear the error box (Critical) as an
// alert with an error icon named "Fehler", the notice box as a dialog.
void showOkBox(QMessageBox::Icon icon, const QString& text);

// The accessible interface of such a box, or null for any other object (an
// accessible factory: QAccessible::installFactory).
QAccessibleInterface* accessibleBox(const QString& className, QObject* object);

}  // namespace vcl

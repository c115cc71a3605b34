/*
 * Runs a modal message box built on the stack and returns once it is closed; ShowMessage is that
 * box without an icon.
 */
#include "dialogs.h"

#include <QApplication>
#include <QPushButton>

#include "controls.h"
#include "forms.h"
#include "vcl/application.h"

namespace vcl {

void showOkBox(QMessageBox::Icon icon, const QString& text) {
    QWidget* owner = QApplication::activeWindow();
    // With no active window and Application still null, the box has no owner and an empty title.
    if (!owner && Application && Application->MainForm())
        owner = widgetOf(*Application->MainForm());
    QMessageBox box(icon, Application ? toQString(Application->Title()) : QString(), text,
                    QMessageBox::NoButton, owner);
    // The default, Qt::AutoText, would render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleDescription(text);  // announced with the alert
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void ShowMessage(std::u16string_view text) { showOkBox(QMessageBox::NoIcon, toQString(text)); }

}  // namespace vcl

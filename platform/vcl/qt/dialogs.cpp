#include "dialogs.h"

#include <QApplication>
#include <QPushButton>

#include "application.h"
#include "forms.h"

namespace vcl {

void showOkBox(QMessageBox::Icon icon, const QString& text) {
    QWidget* owner = QApplication::activeWindow();
    if (!owner && Application) owner = Application->MainForm();
    QMessageBox box(icon, Application ? Application->Title() : QString(), text,
                    QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleDescription(text);  // announced with the alert
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void ShowMessage(const QString& text) { showOkBox(QMessageBox::NoIcon, text); }

}  // namespace vcl

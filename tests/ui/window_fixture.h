// Helpers for tests that drive the real main window: a fresh window, typing
// as X11 delivers keys, and the boxes that a click opens.
#pragma once

#include <QFont>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>
#include <vector>

#include <QTest>

#include "ui/main_window.h"
#include "vcl/application.h"
#include "vcl/qt/button.h"
#include "vcl/qt/edit.h"
#include "vcl/qt/form.h"
#include "vcl/qt/image.h"
#include "vcl/qt/label.h"
#include "vcl/qt/panel.h"
#include "vcl/qt/tab_control.h"
#include "vcl/qt/text_conversion.h"
#include "zelvano_version.h"

namespace window_test {

using ui::mainWindow;
using ui::MainWindow;
using vcl::TButton;
using vcl::TEdit;
using vcl::TImage;
using vcl::TLabel;
using vcl::TPanel;

// A box as the user saw it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    Qt::TextFormat format = Qt::AutoText;
    QFont font;
    bool mainWindowEnabled = true;  // while the box was open
    bool mainWindowOnTop = true;    // while the box was open: its native window's flag
    QRect geometry;                 // the box on the screen, without its frame
    QFont labelFont;                // the label that shows the text, and its width
    int labelWidth = 0;
};

enum class CloseWith { Enter, Escape, TitleBar };

// Runs `action` (a click, typically). Every message box that opens meanwhile
// is recorded and then closed the given way, so the action can go on.
std::vector<SeenBox> closingBoxes(const std::function<void()>& action,
                                  CloseWith how = CloseWith::Enter);

// The main window's top-level widget (the form's window).
inline QWidget* windowWidget() { return vcl::widgetOf(*mainWindow); }

// The control a row of the form description created, or null before its
// page is loaded.
template <class Form>
QWidget* controlOf(const Form& form, const vcl::ControlRow<Form>& row) {
    return std::visit([&form](auto member) -> QWidget* { return form.*member; }, row.member);
}

// Creates, shows and activates a fresh main window in ui::mainWindow, and
// returns once every page has its controls; destroys it again.
MainWindow* openWindow();
void closeWindow();

// The window's page panels in tab order, and the edits of each calculator
// page in the order of the page's description, as the form description
// binds them.
std::vector<TPanel*> pagePanels();
std::vector<TEdit*> fieldEdits(const ui::CalculatorLayout& calculator);
std::vector<TEdit*> fieldEdits(const calc::PageDescription& page);
TButton* computeButton(const ui::CalculatorLayout& calculator);
TButton* clearButton(const ui::CalculatorLayout& calculator);

// Selects a tab as the user does, by a click on it.
void clickTab(int index);
// The tab of the page that `control` is or lies on; -1 for none.
int tabOf(const QWidget* control);

// Types each character of `text` as a key press with that text.
void type(TEdit* edit, const QString& text);
// Ctrl+<letter> as X11 delivers it: the key, the Control modifier and the
// control character (Ctrl+V carries U+0016).
void typeControl(TEdit* edit, Qt::Key letter);
// Ctrl+<letter> as a synthesised event delivers it: with the letter as text.
void typeControlAsLetter(TEdit* edit, Qt::Key letter);

QStringList texts(const std::vector<TEdit*>& edits);

// The main function of a window test: the application object set up as the
// program sets it up, then the test class's slots.
template <typename Test>
int runWindowTest(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->SetTitle(u"" ZELVANO_TITLE);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace window_test

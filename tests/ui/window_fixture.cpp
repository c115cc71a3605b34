/*
 * Drives the real main window for the tests and reads back what it shows. openWindow() sets the
 * shared mainWindow pointer; the helpers that look up pages, edits and buttons go through it, so
 * they belong between openWindow() and closeWindow(). They follow the member pointers of the form
 * description instead of naming controls. The typing helpers send events straight to the edit they
 * are given. closingBoxes() works from a timer, because a modal box holds up the code that opened
 * it.
 */
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "vcl/qt/box_layout.h"

namespace window_test {

// The watcher fires inside the event loop that a modal box runs within `action`, so it can read
// and close the box while `action` is still waiting. An action that opens no box yields an empty
// vector.
std::vector<SeenBox> closingBoxes(const std::function<void()>& action, CloseWith how) {
    std::vector<SeenBox> seen;
    QSet<QObject*> handled;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box not yet visible stays unhandled, so a later tick picks it up. One already recorded
        // is skipped while it is still closing.
        if (!box || handled.contains(box) || !box->isVisible()) return;
        handled.insert(box);
        SeenBox record;
        record.title = box->windowTitle();
        record.text = box->text();
        record.icon = box->icon();
        record.format = box->textFormat();
        record.font = box->font();
        for (QAbstractButton* button : box->buttons()) record.buttons << button->text();
        if (box->defaultButton()) record.defaultButton = box->defaultButton()->text();
        // Modality alone does not clear isEnabled(), so false here can mean that the window was
        // disabled explicitly, but also that it is missing or still the active one.
        record.mainWindowEnabled =
            mainWindow && windowWidget()->isEnabled() && !windowWidget()->isActiveWindow();
        // Asks the native window, not the widget, for the flag; & binds tighter than &&, so the
        // flag test is the last operand.
        record.mainWindowOnTop = mainWindow && windowWidget()->windowHandle() &&
                                 windowWidget()->windowHandle()->flags() & Qt::WindowStaysOnTopHint;
        record.geometry = box->geometry();
        // A box without such a label gives null here, and the label fields keep their defaults.
        if (auto* label =
                dynamic_cast<vcl::BoxText*>(box->findChild<QLabel*>(QStringLiteral("boxText")))) {
            record.labelFont = label->font();
            record.labelWidth = label->contentsRect().width();
            record.labelHeight = label->contentsRect().height();
            record.shownText = label->text();
            record.lineWidths = label->LineWidths();
            record.textHeight = label->heightForWidth(record.labelWidth);
            if (QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(label))
                record.accessibleText = shown->text(QAccessible::Name);
        }
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box)) {
            record.role = accessible->role();
            record.accessibleDescription = accessible->text(QAccessible::Description);
        }
        if (auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            record.iconName = icon->accessibleName();
        // Everything is read before the box is closed, as closing hides it.
        seen.push_back(record);
        switch (how) {
        case CloseWith::Enter: QTest::keyClick(box, Qt::Key_Return); break;
        case CloseWith::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
        case CloseWith::TitleBar: box->close(); break;
        }
    });
    watcher.start();
    action();
    watcher.stop();
    return seen;
}

// A timeout only warns, and the test goes on. The old pointer is overwritten, so closeWindow() has
// to come before the next call.
MainWindow* openWindow() {
    mainWindow = new MainWindow();
    mainWindow->DoCreate();
    mainWindow->Show();
    windowWidget()->activateWindow();
    if (!QTest::qWaitForWindowActive(windowWidget()))
        qWarning("the main window did not become active");
    // The pages after the first get their controls right after the first paint.
    if (!QTest::qWaitFor([] { return mainWindow->AllPagesLoaded(); }))
        qWarning("the pages after the first were not loaded");
    return mainWindow;
}

// The null pointer makes a second call harmless and is what closingBoxes() checks for.
void closeWindow() {
    delete mainWindow;
    mainWindow = nullptr;
}

// The position in the result is the tab index, which tabOf() relies on.
std::vector<TPanel*> pagePanels() {
    std::vector<TPanel*> panels;
    for (const auto& page : ui::mainWindowDescription().pages)
        panels.push_back(mainWindow->*page.panel);
    return panels;
}

std::vector<TEdit*> fieldEdits(const ui::CalculatorLayout& calculator) {
    std::vector<TEdit*> edits;
    for (TEdit* MainWindow::* edit : calculator.edits) edits.push_back(mainWindow->*edit);
    return edits;
}

// Pages are matched by address, so a copy of a description finds nothing and ends the program
// through qFatal.
std::vector<TEdit*> fieldEdits(const calc::PageDescription& page) {
    for (const ui::CalculatorLayout& calculator : ui::calculatorLayouts()) {
        if (calculator.page == &page) return fieldEdits(calculator);
    }
    qFatal("no calculator page %s in the window", std::string(page.name).c_str());
}

TButton* computeButton(const ui::CalculatorLayout& calculator) {
    return mainWindow->*calculator.computeButton;
}

TButton* clearButton(const ui::CalculatorLayout& calculator) {
    return mainWindow->*calculator.clearButton;
}

void clickTab(int index) {
    QTabBar* tabs = mainWindow->tabControl->TabStrip();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
}

// Climbs from the control through its parents until one is a page panel: an edit on the second
// page reaches panels[1] and gives 1. The tab strip, or null, gives -1.
int tabOf(const QWidget* control) {
    const std::vector<TPanel*> panels = pagePanels();
    for (; control; control = control->parentWidget()) {
        const auto page = std::find(panels.begin(), panels.end(), control);
        if (page != panels.end()) return int(page - panels.begin());
    }
    return -1;
}

void type(TEdit* edit, const QString& text) {
    // Goes by UTF-16 unit, so a character outside the basic plane would arrive as two key presses.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
        } else {  // a key of another layout: no Qt key code, just its text
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
}

void typeControl(TEdit* edit, Qt::Key letter) {
    // Holds for Key_A to Key_Z only: A gives 1, H gives 8 (Backspace), V gives 22, which is
    // U+0016.
    const QChar control(static_cast<char16_t>(letter - Qt::Key_A + 1));
    QKeyEvent press(QEvent::KeyPress, letter, Qt::ControlModifier, QString(control));
    QApplication::sendEvent(edit, &press);
}

void typeControlAsLetter(TEdit* edit, Qt::Key letter) {
    QTest::keyClick(edit, letter, Qt::ControlModifier);
}

QStringList texts(const std::vector<TEdit*>& edits) {
    QStringList result;
    for (TEdit* edit : edits) result << edit->text();
    return result;
}

}  // namespace window_test

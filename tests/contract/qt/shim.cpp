// The contract's shim over the Qt backend: the offscreen platform, events
// sent as the window system would send them (QTest), and what shows read
// from the widgets and their accessible interfaces.
#include "../shim.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "vcl/qt/form.h"
#include "vcl/qt/tab_control.h"

namespace contract {

namespace {

// An empty name stands for the form itself. A null component, or one that is no QWidget, makes the
// cast null and ends in the exception, so callers use the result without checking it.
QWidget* widgetNamed(const vcl::TForm& form, const char* name) {
    if (!*name) return vcl::widgetOf(form);
    auto* widget = dynamic_cast<QWidget*>(form.FindComponent(name));
    if (!widget) throw vcl::EComponentError(std::string(name) + " is no widget");
    return widget;
}

std::u16string fromQString(const QString& text) { return text.toStdU16String(); }

// The widget that takes the keys: the one with the focus, else the window.
QWidget* keyTarget(const vcl::TForm& form) {
    // The focus is asked of the whole application, not of `form`, which serves only as the
    // fallback when no widget has it.
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : vcl::widgetOf(form);
}

}  // namespace

std::unique_ptr<vcl::TApplication> startApplication(int& argc, char** argv) {
    // Qt chooses its platform plugin while the application object is constructed, so the variable
    // has to be set before that. A value already in the environment wins, which lets the tests run
    // on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<vcl::TApplication>(argc, argv);
}

void pumpEvents() {
    // An event handled in one round may post another, which the next round picks up. A longer
    // chain, or work that waits for a timer, can outlast the three rounds; pumpUntil is the one to
    // use there.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

bool pumpUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    // The condition is asked before the clock, so one that already holds returns without handling
    // an event, and one that comes true in the last round still counts.
    while (!done()) {
        if (clock.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns at once when nothing is waiting; the short wait lets time pass for
        // timers instead of spinning.
        QTest::qWait(1);
    }
    return true;
}

void showAndActivate(vcl::TForm& form) {
    form.Show();
    QWidget* window = vcl::widgetOf(form);
    window->activateWindow();
    // A form that stays inactive gives only a warning, and the caller goes on. Focus and keys
    // depend on the active window, so this warning is the first thing to look for when such tests
    // fail.
    if (!QTest::qWaitForWindowActive(window)) qWarning("the form did not become active");
}

// ---------------------------------------------------------------------------
// What the user sees

vcl::Bounds boundsOf(const vcl::TForm& form, const char* name) {
    // geometry() is relative to the parent widget and leaves out a window frame. For the form
    // itself, a top-level window, it is the place on the screen.
    const QRect r = widgetNamed(form, name)->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

std::string parentOf(const vcl::TForm& form, const char* name) {
    QWidget* parent = widgetNamed(form, name)->parentWidget();
    // The form's widget is compared by pointer, so its own object name is never returned. A parent
    // that has no object name reads as "" too.
    if (!parent || parent == vcl::widgetOf(form)) return "";
    return parent->objectName().toStdString();
}

ShownFont fontOf(const vcl::TForm& form, const char* name) {
    const QFont font = widgetNamed(form, name)->font();
    // families() may be empty, and then family() stands in. pixelSize() is -1 for a font whose
    // size was set in points, so a comparison holds only for fonts set in pixels.
    return {font.families().value(0, font.family()).toStdString(), font.pixelSize(), font.bold()};
}

bool isShown(const vcl::TForm& form, const char* name) {
    // isVisible() is false as soon as one ancestor is hidden, so a control on a hidden page does
    // not count as shown. One that is merely covered by another does.
    return widgetNamed(form, name)->isVisible();
}

std::u16string captionOf(const vcl::TForm& form, const char* name) {
    QWidget* widget = widgetNamed(form, name);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // QLabel guesses the format unless told otherwise, and text that looks like markup would
        // then be rendered as such. The marker makes a comparison with the expected caption fail
        // for a label not set to plain text.
        if (label->textFormat() != Qt::PlainText) return u"(not plain text)";
        return fromQString(label->text());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return fromQString(button->text());
    return fromQString(widget->windowTitle());
}

// The tab strip is the tab control's own widget: named by the control.
std::string focusedControl(const vcl::TForm& form) {
    // The focus may sit on a helper widget inside a control, so the walk goes up to the first
    // widget that is also a vcl::TObject. It stops before the form's own widget: a form that has
    // the focus itself gives "".
    for (QWidget* w = QApplication::focusWidget(); w && w != vcl::widgetOf(form);
         w = w->parentWidget()) {
        if (dynamic_cast<vcl::TObject*>(w)) return w->objectName().toStdString();
    }
    return "";
}

bool keepsWindowsOnTop() { return true; }

bool isTopmost(const vcl::TForm& form) {
    // The flags are read from the native window, not from the widget. There is no native window
    // until the widget has been created on the platform, and until then the answer is false.
    const QWindow* native = vcl::widgetOf(form)->windowHandle();
    return native && (native->flags() & Qt::WindowStaysOnTopHint);
}

namespace {

std::u16string accessibleText(const vcl::TForm& form, const char* name, QAccessible::Text kind) {
    // The interface stays in Qt's own cache and is not deleted here. A widget without one reads as
    // an empty text.
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(widgetNamed(form, name));
    return accessible ? fromQString(accessible->text(kind)) : std::u16string();
}

}  // namespace

std::u16string accessibleNameOf(const vcl::TForm& form, const char* name) {
    return accessibleText(form, name, QAccessible::Name);
}

std::u16string accessibleDescriptionOf(const vcl::TForm& form, const char* name) {
    return accessibleText(form, name, QAccessible::Description);
}

// ---------------------------------------------------------------------------
// What the user does

void click(const vcl::TForm& form, const char* name) {
    // Without a position QTest clicks the middle of the widget.
    QTest::mouseClick(widgetNamed(form, name), Qt::LeftButton);
    pumpEvents();
}

void clickTab(const vcl::TForm& form, int index) {
    auto* tabs = dynamic_cast<vcl::TTabControl*>(widgetNamed(form, "PageTabs"));
    if (!tabs) {  // any form's tab control: the first one
        tabs = vcl::widgetOf(form)->findChild<vcl::TTabControl*>();
    }
    QTabBar* strip = tabs->TabStrip();
    // tabRect() is in the strip's coordinates, so the click must go to the strip and not to the
    // tab control around it.
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(index).center());
    pumpEvents();
}

void focus(const vcl::TForm& form, const char* name) {
    // A widget with a focus proxy hands the focus on, so the proxy is addressed directly. The
    // reason matters as well: a QLineEdit selects all its text when the focus comes by Tab, but
    // not when it comes by the mouse.
    QWidget* widget = widgetNamed(form, name);
    (widget->focusProxy() ? widget->focusProxy() : widget)->setFocus(Qt::MouseFocusReason);
    pumpEvents();
}

// As X11 delivers keys: a key code, the modifiers and the key's text.
void typeKeys(const vcl::TForm& form, std::u16string_view characters) {
    for (const char16_t c : characters) {
        // Looked up again for each character, because the handler of the key before may have moved
        // the focus.
        QWidget* target = keyTarget(form);
        if (c >= 1 && c <= 26 && c != 8 && c != 13) {
            const auto letter = static_cast<Qt::Key>(Qt::Key_A + (c - 1));
            QKeyEvent press(QEvent::KeyPress, letter, Qt::ControlModifier, QString(QChar(c)));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, letter, Qt::ControlModifier, QString(QChar(c)));
            QApplication::sendEvent(target, &release);
        } else if (c == 8) {
            QTest::keyClick(target, Qt::Key_Backspace);
        } else if (c == 13) {
            QTest::keyClick(target, Qt::Key_Return);
        } else if (c == 27) {
            QTest::keyClick(target, Qt::Key_Escape);
        } else if (c < 0x80) {
            QTest::keyClick(target, static_cast<char>(c));
        } else {  // a key of another layout: no key code of Qt's, just its text
            // The string is taken one UTF-16 unit at a time: U+00E4 is one press, while a
            // character beyond U+FFFF would arrive as two.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
            QApplication::sendEvent(target, &press);
        }
        pumpEvents();
    }
}

void press(const vcl::TForm& form, Key key) {
    QWidget* target = keyTarget(form);
    switch (key) {
    case Key::Tab: QTest::keyClick(target, Qt::Key_Tab); break;
    // Qt reports Tab with Shift held as a key of its own, Key_Backtab, and keeps the Shift
    // modifier on it.
    case Key::ShiftTab: QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier); break;
    case Key::CtrlTab: QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier); break;
    case Key::CtrlShiftTab:
        QTest::keyClick(target, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Key::Return: QTest::keyClick(target, Qt::Key_Return); break;
    // Qt has separate codes for the two keys: Key_Return on the main block and Key_Enter on the
    // keypad. A handler that knows only one of them misses the other.
    case Key::KeypadEnter: QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier); break;
    case Key::Space: QTest::keyClick(target, Qt::Key_Space); break;
    }
    pumpEvents();
}

bool paste(const vcl::TForm& form, std::u16string_view text) {
    const QString pasted = QString::fromUtf16(text.data(), qsizetype(text.size()));
    QApplication::clipboard()->setText(pasted);
    // Reading the text back shows whether the platform's clipboard really took it; if not, no key
    // is sent and the control stays as it was.
    if (QApplication::clipboard()->text() != pasted) return false;
    QTest::keyClick(keyTarget(form), Qt::Key_Insert, Qt::ShiftModifier);
    pumpEvents();
    return true;
}

// ---------------------------------------------------------------------------
// Boxes

std::vector<SeenBox> closingBoxes(const std::function<void()>& action, CloseWith how,
                                  const std::function<void()>& whileOpen) {
    std::vector<SeenBox> seen;
    // Boxes already dealt with. A box is entered before `whileOpen` runs and before it is closed,
    // since either may handle events and let the timer fire again while the box still shows.
    QSet<QObject*> handled;
    // A modal box keeps `action` from returning, but its nested event loop still fires timers, so
    // the watcher can work from inside it. The lambda refers to locals of this function, and the
    // timer, a local too, takes the connection with it.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // Any box that shows, modal or not: one that is not must fail, not hang.
        QMessageBox* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<QMessageBox*>(window);
            if (shown && shown->isVisible() && !handled.contains(shown)) box = shown;
        }
        if (!box) return;
        handled.insert(box);
        SeenBox record;
        record.caption = fromQString(box->windowTitle());
        // A box that might render its text as markup gives the same marker as captionOf does for a
        // label.
        record.text =
            box->textFormat() == Qt::PlainText ? fromQString(box->text()) : u"(not plain text)";
        record.errorIcon = box->icon() == QMessageBox::Critical;
        record.anyIcon = box->icon() != QMessageBox::NoIcon;
        for (QAbstractButton* button : box->buttons())
            record.buttons.push_back(fromQString(button->text()));
        // Without a main form the record keeps its defaults, not blocked and topmost, which are
        // the opposite of what a proper box gives.
        const vcl::TForm* main = vcl::Application ? vcl::Application->MainForm() : nullptr;
        if (main) {
            QWidget* window = vcl::widgetOf(*main);
            // Being modal is not enough: the box must also be the modal widget that is active now,
            // and must not be the main form's own window.
            record.mainFormBlocked = box->isModal() && QApplication::activeModalWidget() == box &&
                                     box->window() != window;
            record.mainFormTopmost = isTopmost(*main);
        }
        // The record is complete by now, so nothing the callback does to the box or the main form
        // changes it.
        if (whileOpen) whileOpen();
        switch (how) {
        case CloseWith::OkButton:
            if (!box->buttons().isEmpty())
                QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
            break;
        case CloseWith::Enter: QTest::keyClick(box, Qt::Key_Return); break;
        case CloseWith::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
        case CloseWith::TitleBar: box->close(); break;
        }
        seen.push_back(record);
    });
    // The timer must run before `action` starts, as the action may not come back until its box is
    // closed. After it is stopped, the last round of events settles what closing the box left
    // behind.
    watcher.start();
    action();
    watcher.stop();
    pumpEvents();
    return seen;
}

}  // namespace contract

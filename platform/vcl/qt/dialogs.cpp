// The notice box and the error box over Qt Widgets.
#include "dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <vector>

#include "box_layout.h"
#include "form.h"
#include "rtl/errors.h"
#include "text_conversion.h"
#include "vcl/application.h"
#include "vcl/box_text.h"

namespace vcl {

namespace {

// The program's windows that stay on top give up that place while a box is
// open, so that they cannot cover the box, and take it again when the box
// closes. The flag is changed on each window's native window only: changing
// the widget's own window flags would create the window anew (hidden, and
// shown again elsewhere). On X11 the toolkit sends the window manager the
// change of _NET_WM_STATE_ABOVE for a window that is shown.
class TopmostPause {
public:
    TopmostPause() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QWindow* native = window->windowHandle();
            if (!dynamic_cast<FormPeer*>(window) || !native ||
                !(native->flags() & Qt::WindowStaysOnTopHint))
                continue;
            native->setFlags(native->flags() & ~Qt::WindowStaysOnTopHint);
            paused_.push_back(native);
        }
    }
    ~TopmostPause() {
        for (const QPointer<QWindow>& native : paused_) {
            if (native) native->setFlags(native->flags() | Qt::WindowStaysOnTopHint);
        }
    }
    TopmostPause(const TopmostPause&) = delete;
    TopmostPause& operator=(const TopmostPause&) = delete;

private:
    std::vector<QPointer<QWindow>> paused_;
};

// A box centred on a screen once it has its size (which the message box
// works out as it is shown), the frame the window manager will add
// included: the frame of the box itself when it is known, else that of the
// window that owns it.
class CentredBox : public QMessageBox {
public:
    CentredBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* owner,
               QScreen* screen)
        : QMessageBox(icon, title, text, QMessageBox::NoButton, owner), screen_(screen) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!screen_) return;
        QMargins frame;
        if (const QWindow* own = windowHandle()) frame = own->frameMargins();
        if (frame.isNull() && parentWidget() && parentWidget()->window()->windowHandle())
            frame = parentWidget()->window()->windowHandle()->frameMargins();
        const QRect area = screen_->availableGeometry();
        const QSize outer = size().grownBy(frame);
        const QPoint outerTopLeft(
            std::max(area.left(), area.left() + (area.width() - outer.width()) / 2),
            std::max(area.top(), area.top() + (area.height() - outer.height()) / 2));
        // Placed by its client area: the frame a window manager adds is not
        // known before the box is shown, and the toolkit would put the client
        // area where the frame was asked for.
        setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), size()));
    }

private:
    QPointer<QScreen> screen_;
};

// The screen a box is centred on: the notice box on the primary screen, or
// on the screen of the active window when that is another one; the error
// box on the screen of the window that owns it.
QScreen* screenForBox(QMessageBox::Icon icon, QWidget* active, QWidget* owner) {
    if (active && active->screen()) return active->screen();
    if (icon == QMessageBox::Critical && owner && owner->screen()) return owner->screen();
    return QGuiApplication::primaryScreen();
}

}  // namespace

void showOkBox(QMessageBox::Icon icon, const QString& text) {
    QWidget* active = QApplication::activeWindow();
    QWidget* owner = active;
    if (!owner && Application && Application->MainForm())
        owner = widgetOf(*Application->MainForm());
    QScreen* screen = screenForBox(icon, active, owner);
    CentredBox box(icon, Application ? toQString(Application->Title()) : QString(), text, owner,
                   screen);
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleDescription(text);  // announced with the alert, as it stands
    // A word wider than the box can be gets break opportunities where it must
    // break; the box's width stays within half the screen.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->ensurePolished();
        const int widest = boxLineWidth(screen ? screen->availableGeometry().width() : 1024);
        box.setText(breakLongWords(text, label->fontMetrics(), widest));
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    const TopmostPause pause;
    box.exec();
}

void ShowMessage(std::u16string_view text) { showOkBox(QMessageBox::NoIcon, toQString(text)); }

void TApplication::ShowException(const std::exception& error) {
    std::optional<rtl::TextRange> quoted;
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&error)) quoted = own->quotedText();
    showOkBox(QMessageBox::Critical, toQString(errorBoxText(messageOf(error), quoted)));
}

}  // namespace vcl

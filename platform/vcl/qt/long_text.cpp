#include "long_text.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>

namespace vcl {

namespace {

// The desktop's cursor flash time while a long text's field stops the
// blinking, and that field. Only the field with the focus blinks, so one at
// a time is enough.
int pausedFlashTime = 0;
const QLineEdit* pausedBy = nullptr;

void resume() {
    pausedBy = nullptr;
    QGuiApplication::styleHints()->setCursorFlashTime(pausedFlashTime);
}

void updateBlinking(const QLineEdit& edit) {
    QStyleHints* hints = QGuiApplication::styleHints();
    const bool still = edit.hasFocus() && edit.text().size() >= kLongFieldText;
    if (still && !pausedBy && hints->cursorFlashTime() > 0) {
        pausedFlashTime = hints->cursorFlashTime();
        pausedBy = &edit;
        hints->setCursorFlashTime(0);
    } else if (!still && pausedBy == &edit) {
        resume();
    }
}

class LongTextWatcher : public QObject {
public:
    explicit LongTextWatcher(QLineEdit& edit) : QObject(&edit), edit_(edit) {
        connect(&edit, &QLineEdit::textChanged, this, [this] {
            fitLayoutToLength(edit_, edit_.text().size());
            updateBlinking(edit_);
        });
    }
    // A field destroyed with the focus (its window closed) sends no focus-out.
    ~LongTextWatcher() override {
        if (pausedBy == &edit_) resume();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &edit_ &&
            (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            updateBlinking(edit_);
        return false;
    }

private:
    QLineEdit& edit_;
};

}  // namespace

void fitLayoutToLength(QLineEdit& edit, qsizetype length) {
    QFont font = edit.font();
    const bool unshaped = font.styleStrategy() & QFont::PreferNoShaping;
    const bool wanted = length >= kLongFieldText;
    if (unshaped == wanted) return;
    font.setStyleStrategy(
        QFont::StyleStrategy(wanted ? font.styleStrategy() | QFont::PreferNoShaping
                                    : font.styleStrategy() & ~QFont::PreferNoShaping));
    edit.setFont(font);
}

void steadyCursorForLongTexts(QLineEdit& edit) {
    edit.installEventFilter(new LongTextWatcher(edit));
}

}  // namespace vcl

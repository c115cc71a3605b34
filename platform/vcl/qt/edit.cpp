// An edit field over Qt Widgets: its key filter, its paste and its long text.
#include "edit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <utility>

#include "accessible_roles.h"
#include "edit_accessible.h"
#include "edit_menu.h"
#include "form.h"
#include "rtl/single_line.h"
#include "text_conversion.h"
#include "vcl/application.h"

namespace vcl {

// ---------------------------------------------------------------------------
// Typed characters

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kDelete = 127;

bool isPrintable(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == kDelete) return false;
    }
    return true;
}

}  // namespace

std::optional<std::u16string> typedCharacters(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event.key();

    if (modifiers == Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return std::u16string(1, static_cast<char16_t>(key - Qt::Key_A + 1));
        if (key == Qt::Key_Backspace) return std::u16string(1, kDelete);
        return std::nullopt;
    }
    if (modifiers != Qt::NoModifier) return std::nullopt;  // Alt and Meta type nothing

    switch (key) {
    case Qt::Key_Backspace: return std::u16string(1, kBackspace);
    case Qt::Key_Return:
    case Qt::Key_Enter: return std::u16string(1, kEnter);
    case Qt::Key_Escape: return std::u16string(1, kEscape);
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return std::nullopt;
    default: break;
    }
    const QString text = event.text();
    if (!isPrintable(text)) return std::nullopt;
    return text.toStdU16String();
}

// ---------------------------------------------------------------------------
// TEdit

namespace {

// Takes a text that came into a field up to its first line break. The
// toolkit's field asks its validator after every change, whatever made it,
// with the cursor just after a text that was inserted (at the end for a new
// text). A field never holds a line break otherwise, so the line breaks are
// all in the inserted text: from the first of them up to the cursor is the
// rest of the inserted text, which goes.
class SingleLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override {
        const std::u16string_view chars(QStringView(text).utf16(), std::size_t(text.size()));
        const qsizetype first = qsizetype(rtl::firstLine(chars).size());
        if (first == text.size()) return Acceptable;
        qsizetype last = text.size() - 1;
        while (!rtl::isLineBreak(chars[std::size_t(last)])) --last;
        // A cursor before a line break would mean an edit of another kind;
        // the line breaks go all the same.
        const qsizetype end = std::max<qsizetype>(cursor, last + 1);
        text.remove(first, end - first);
        if (cursor > first) cursor = int(first);
        return Acceptable;
    }
};

}  // namespace

// A field has no length limit of its own: a pasted text arrives whole, and
// reading it decides (QLineEdit would cut it at 32767 characters).
//
// A text pasted, dropped or pasted by the middle button is cut to its first
// line before it reaches the field (edit_menu.h), so that the field's undo
// history records the paste as it records typing; the validator takes care
// of every other way (setText, an input method, an assistive tool).
TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new SingleLine(this));
    useFirstLineEditing(*this);
    useAccessibleRoles();
    dropToolkitInterface(*this);
    connect(this, &QLineEdit::textChanged, this, [this] { textWasChanged(); });
}

TEdit::~TEdit() = default;

QStyleOptionFrame TEdit::FrameOption() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return option;
}

// The toolkit's undo history goes with the text to the LongText, so that
// undo goes back past the handover.
void TEdit::showLong() {
    if (long_) return;
    const std::vector<QString> earlier = undoneTexts();
    long_ = std::make_unique<LongText>(*this);
    long_->takeEarlierSteps(earlier);
}

// The texts that the toolkit's undo steps go back to, the latest first. The
// steps are undone and redone for it, and the field is left as it was
// (text, cursor, selection, undo history), with nobody told of the trip.
std::vector<QString> TEdit::undoneTexts() {
    std::vector<QString> texts;
    if (!isUndoAvailable()) return texts;
    const int cursor = cursorPosition();
    const int selectionFrom = hasSelectedText() ? selectionStart() : cursor;
    const int anchor = selectionFrom == cursor ? cursor + selectionLength() : selectionFrom;
    const QSignalBlocker quietSignals(this);
    const QuietTextChange quietTools(*this);
    while (isUndoAvailable()) {
        undo();
        texts.push_back(text());
    }
    for (std::size_t i = 0; i < texts.size(); ++i) redo();
    setCursorPosition(anchor);
    if (anchor != cursor) cursorForward(true, cursor - anchor);
    return texts;
}

void TEdit::fitToLength() {
    if (!long_ || text().size() >= kLongFieldText || long_->isUndoAvailable()) return;
    long_.reset();
    setEchoMode(QLineEdit::Normal);
    update();
}

// Every change of the text, whoever made it. A change that makes the text
// long hands it to a LongText, with the change as its first undo step; so
// does a change of a long text that LongText did not make itself.
void TEdit::textWasChanged() {
    QString before = std::exchange(lastText_, text());
    if (settingText_ || (long_ && long_->isEditing())) return;
    if (!long_ && text().size() < kLongFieldText) return;
    if (long_) {
        long_->recordChange(before);
        return;
    }
    // The toolkit's history holds the change when the toolkit made it, else
    // (a new text, which empties it) the change is a step of its own.
    const bool recorded = isUndoAvailable();
    showLong();
    if (!recorded) long_->recordChange(before);
}

void TEdit::SetText(const QString& text) {
    const std::u16string_view chars(QStringView(text).utf16(), std::size_t(text.size()));
    if (rtl::firstLine(chars).size() >= std::size_t(kLongFieldText)) showLong();
    settingText_ = true;
    setText(text);
    settingText_ = false;
    if (long_) long_->forgetHistory();
    fitToLength();
}

void TEdit::InsertWhole(const QString& inserted) {
    if (!long_ && text().size() - selectionLength() + inserted.size() >= kLongFieldText) showLong();
    if (long_) {
        long_->insert(inserted);
    } else {
        StartUndoStep();
        insert(inserted);
        StartUndoStep();
    }
    fitToLength();
}

bool TEdit::CanUndo() const { return long_ ? long_->isUndoAvailable() : isUndoAvailable(); }

void TEdit::Undo() {
    if (!long_) {
        undo();
        return;
    }
    long_->undo();
    fitToLength();
}

void TEdit::Cut() {
    if (!long_) {
        cut();
        return;
    }
    long_->cut();
    fitToLength();
}

void TEdit::Copy() { long_ ? long_->copy() : copy(); }

void TEdit::DeleteSelection() {
    if (!hasSelectedText()) return;
    if (!long_) {
        del();
        StartUndoStep();
        return;
    }
    long_->del();
    fitToLength();
}

void TEdit::SelectAll() { long_ ? long_->selectAll() : selectAll(); }

// The toolkit's field starts a new step whenever its cursor moves, and
// removing a selection does so by itself; an empty field does so when it is
// cleared.
void TEdit::StartUndoStep() {
    if (long_ || hasSelectedText()) return;
    if (text().isEmpty()) {
        clear();
        return;
    }
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
}

std::u16string TEdit::filter(const std::u16string& typed) {
    std::u16string kept;
    for (char16_t character : typed) {
        char16_t key = character;
        if (OnKeyPress) dispatch([&] { OnKeyPress(this, key); });
        if (key != 0) kept += key;
    }
    return kept;
}

// What the edit field does with characters a filter changed: control codes
// act as their keys would, other characters are inserted.
void TEdit::typeFiltered(const std::u16string& characters) {
    QString printable;
    const auto flush = [&] {
        if (printable.isEmpty()) return;
        if (long_) {
            long_->type(printable);
        } else {
            insert(printable);
        }
        printable.clear();
    };
    for (char16_t c : characters) {
        if (c >= 0x20 && c != kDelete) {
            printable += QChar(c);
            continue;
        }
        flush();
        switch (c) {
        case kBackspace: long_ ? long_->backspace() : backspace(); break;
        case 1: SelectAll(); break;
        case 3: Copy(); break;
        case 22: pasteFirstLine(*this); break;
        case 24: Cut(); break;
        case 26: Undo(); break;
        default: break;  // other control characters do nothing in a field
        }
    }
    flush();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const std::optional<std::u16string> typed = typedCharacters(*event);
    if (!typed) {
        if (!long_) {
            QLineEdit::keyPressEvent(event);
        } else {
            event->setAccepted(long_->keyPress(*event));
            fitToLength();
        }
        return;
    }
    const std::u16string kept = filter(*typed);
    event->accept();
    // Unchanged, a key keeps the field's own handling, except a Ctrl
    // combination: the field gives Ctrl+H (Backspace, 8) and other control
    // characters no meaning of their own, so they act as their characters.
    if (kept == *typed && !(event->modifiers() & Qt::ControlModifier)) {
        if (!long_) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // Return and Escape go on to the window, as from the toolkit's field.
        if (kept == std::u16string(1, kEnter) || kept == std::u16string(1, kEscape)) {
            event->ignore();
            return;
        }
    }
    typeFiltered(kept);
    fitToLength();
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const std::u16string kept = filter(committed.toStdU16String());
    QString printable;
    for (char16_t c : kept) {
        if (c >= 0x20 && c != kDelete) printable += QChar(c);
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(printable, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
    fitToLength();
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (long_ && query == Qt::ImCursorRectangle) return long_->cursorRectangle();
    return QLineEdit::inputMethodQuery(query);
}

void TEdit::paintEvent(QPaintEvent* event) {
    if (!long_) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    long_->paint(painter, FrameOption());
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    long_ ? long_->mousePress(*event) : QLineEdit::mousePressEvent(event);
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    long_ ? long_->mouseMove(*event) : QLineEdit::mouseMoveEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    long_ ? long_->mouseRelease(*event) : QLineEdit::mouseReleaseEvent(event);
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    long_ ? long_->mouseDoubleClick(*event) : QLineEdit::mouseDoubleClickEvent(event);
}

void TEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!long_) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    long_->moveCursor(long_->positionAt(event->position().toPoint().x()), false);
    event->acceptProposedAction();
}

// A drop that makes the text long, or drops into a long one, is inserted
// where it was dropped as a LongText step; the toolkit's field would lay the
// long text out and record each of its characters. A text dragged within a
// short field stays the toolkit's, which moves it (a long text's view starts
// no drags).
void TEdit::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    const QString dropped = data && data->hasText() ? data->text() : QString();
    if (isReadOnly() || dropped.isEmpty() ||
        (!long_ && (event->source() == this || text().size() + dropped.size() < kLongFieldText))) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const qsizetype position = long_ ? long_->positionAt(at.x()) : cursorPositionAt(at);
    showLong();
    long_->moveCursor(position, false);
    long_->insert(dropped);
    event->acceptProposedAction();
    fitToLength();
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (long_) long_->focusChanged();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (long_) long_->focusChanged();
}

void TEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    if (long_) long_->relayout();
}

void TEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (long_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        long_->relayout();
}

// ---------------------------------------------------------------------------
// The loader's fields

namespace {

// A line edit lays out its empty text once while it is constructed, in the
// application's default font, before it takes its own font from its parent:
// that alone would load the desktop's default font, which no control of the
// form shows. So while the edit is constructed the application's font is the
// edit's own, and right after it is the desktop's again, for everything else
// that uses it (the notice and error boxes among them).
//
// Qt then counts the application font as set by the program and no longer
// follows the desktop's font by itself; the application does that instead
// (application.cpp, on a theme change).
TEdit* createEdit(QWidget* parent, FontKind font) {
    const QFont desktopFont = QGuiApplication::font();
    QGuiApplication::setFont(fontOf(font).resolve(desktopFont));
    auto* edit = new TEdit(parent);
    QGuiApplication::setFont(desktopFont);
    return edit;
}

}  // namespace

TEdit* TForm::newEdit(const ControlProperties& properties, TKeyPressEvent onKeyPress) {
    TEdit* edit = createEdit(peer_->page, properties.font);
    edit->setText(toQString(properties.caption));
    edit->OnKeyPress = std::move(onKeyPress);
    placeControl(edit, properties);
    noteTabStop(*peer_, edit, properties);
    return edit;
}

// ---------------------------------------------------------------------------
// What the program sees of a field (vcl/controls.h)

std::u16string Text(const TEdit& edit) { return toU16String(edit.text()); }
void SetText(TEdit& edit, std::u16string_view text) { edit.SetText(toQString(text)); }
std::size_t TextLength(const TEdit& edit) { return std::size_t(edit.text().size()); }

}  // namespace vcl

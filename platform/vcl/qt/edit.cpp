#include "edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <limits>
#include <utility>

#include "edit_menu.h"
#include "form.h"
#include "long_text_accessible.h"
#include "rtl/single_line.h"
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
// TLabel

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    resize(CaptionWidth(), height());
    speakForControls();
}

void TLabel::SetFocusControl(QWidget* control) {
    setBuddy(control);
    speakForControls();
}

void TLabel::SetUnitOf(QWidget* control) {
    unitOf_ = control;
    speakForControls();
}

void TLabel::speakForControls() {
    const QString name = toQString(accessibleNameOf(toU16String(text())));
    if (QWidget* named = buddy()) named->setAccessibleName(name);
    if (unitOf_) unitOf_->setAccessibleDescription(name);
}

// What the size hint's width comes to for this label (plain text on one
// line, no frame, margin or indent): the caption's bounding box in the
// label's font, measured once where the size hint measures it three times.
// An empty caption, and one with an ampersand (which a label with a buddy
// shows as a mnemonic), are measured by the size hint itself.
int TLabel::CaptionWidth() const {
    if (text().isEmpty() || text().contains(u'&')) return sizeHint().width();
    ensurePolished();
    return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), int(alignment()), text()).width();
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
    connect(this, &QLineEdit::textChanged, this, [this] { textWasChanged(); });
}

TEdit::~TEdit() = default;

QStyleOptionFrame TEdit::FrameOption() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return option;
}

void TEdit::showLong() {
    if (long_) return;
    long_ = std::make_unique<LongText>(*this);
    renewAccessibleInterface(*this);
}

void TEdit::fitToLength() {
    if (!long_ || text().size() >= kLongFieldText || long_->isUndoAvailable()) return;
    long_.reset();
    setEchoMode(QLineEdit::Normal);
    renewAccessibleInterface(*this);
    update();
}

// Every change of the text, whoever made it. A change that makes the text
// long hands it to a LongText, with the change as its first undo step; so
// does a change of a long text that LongText did not make itself.
void TEdit::textWasChanged() {
    QString before = std::exchange(lastText_, text());
    if (settingText_ || (long_ && long_->isEditing())) return;
    if (!long_ && text().size() < kLongFieldText) return;
    showLong();
    long_->recordChange(before);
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
// TButton, TPanel

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) dispatch([this] { OnClick(this); });
    });
}

// The toolkit's button takes Return only as a dialog's default button.
void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!enter || !plain) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) click();
}

namespace {

// Assistive tools see a page panel as a pane and a window of the program as
// a frame; other panels stay the toolkit's plain container. The role is asked
// each time, since the toolkit may make a panel's interface before the panel
// becomes a page.
class AccessibleContainer : public QAccessibleWidget {
public:
    explicit AccessibleContainer(QWidget* widget) : QAccessibleWidget(widget) {}
    QAccessible::Role role() const override {
        if (widget()->isWindow()) return QAccessible::Window;
        const auto* panel = dynamic_cast<const TPanel*>(widget());
        return panel && panel->IsPage() ? QAccessible::Pane : QAccessible::Client;
    }
};

QAccessibleInterface* accessibleContainer(const QString& className, QObject* object) {
    // Only the program's own plain containers (forms and panels) are meant;
    // every toolkit class keeps its own interface.
    auto* widget = qobject_cast<QWidget*>(object);
    if (className != QLatin1String("QWidget") || !widget ||
        !(dynamic_cast<TObject*>(widget) || dynamic_cast<FormPeer*>(widget)))
        return nullptr;
    return new AccessibleContainer(widget);
}

}  // namespace

void useAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleContainer);
        QAccessible::installFactory(accessibleLongText);
        return true;
    }();
    (void)installed;
}

TPanel::TPanel(QWidget* parent) : QWidget(parent) { useAccessibleRoles(); }

void TPanel::SetPageOf(const QString& tabCaption) {
    isPage_ = true;
    setAccessibleName(tabCaption);
}

// ---------------------------------------------------------------------------
// TImage

TImage::TImage(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TImage::SetPictureSource(const QString& source) {
    source_ = source;
    picture_.reset();
    update();
}

const QPixmap& TImage::Picture() {
    if (!picture_) picture_ = QPixmap(source_);
    return *picture_;
}

void TImage::paintEvent(QPaintEvent*) {
    if (source_.isEmpty()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, Picture());
}

// ---------------------------------------------------------------------------
// TTabControl

namespace {

// The tab strip of a tab control. The wheel does not change tabs: the event
// goes on to the tab control, which ignores it too.
class WheellessTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

}  // namespace

TTabControl::TTabControl(QWidget* parent) : QWidget(parent), tabBar_(new WheellessTabBar(this)) {
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(false);
    tabBar_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(tabBar_);
    // Runs for a change the user makes; SetTabs selects its first tab quietly.
    connect(tabBar_, &QTabBar::currentChanged, this, [this] {
        if (OnChange) dispatch([this] { OnChange(this); });
    });
}

void TTabControl::SetTabs(const QStringList& tabs) {
    const QSignalBlocker quiet(tabBar_);
    while (tabBar_->count() > 0) tabBar_->removeTab(0);
    for (const QString& tab : tabs) tabBar_->addTab(tab);
    tabBar_->setCurrentIndex(0);
    layoutTabStrip();
}

int TTabControl::TabIndex() const { return tabBar_->currentIndex(); }

void TTabControl::SelectNextPage(bool forward) {
    const int count = tabBar_->count();
    if (count < 2) return;
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // Through the tab strip, so that OnChange runs as it does for a click.
    tabBar_->setCurrentIndex((TabIndex() + (forward ? 1 : count - 1)) % count);
    if (focused && focused != tabBar_ && isAncestorOf(focused) && !focused->isVisible())
        focusFirstShownControl();
}

// The tab order starts at the tab strip and visits the controls of every
// page; the first one that is shown belongs to the page now shown.
void TTabControl::focusFirstShownControl() {
    for (QWidget* w = tabBar_->nextInFocusChain(); w && w != tabBar_; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    tabBar_->setFocus(Qt::TabFocusReason);
}

// Ctrl+Tab reaches the tab control from whichever control inside it has the
// focus: the fields, the buttons and the tab strip leave it unhandled.
void TTabControl::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    if (modifiers != Qt::ControlModifier || (key != Qt::Key_Tab && key != Qt::Key_Backtab)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    SelectNextPage(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
}

void TTabControl::layoutTabStrip() {
    tabBar_->move(2, 0);
    tabBar_->resize(tabBar_->sizeHint());
}

void TTabControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        tabBar_->setFont(font());
        layoutTabStrip();
    }
    QWidget::changeEvent(event);
}

void TTabControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    frame.rect = rect().adjusted(0, tabBar_->geometry().bottom() + 1 - overlap, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabBar_->size();
    frame.tabBarRect = tabBar_->geometry();
    frame.selectedTabRect = tabBar_->tabRect(tabBar_->currentIndex()).translated(tabBar_->pos());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

// ---------------------------------------------------------------------------
// What the program sees of the controls (vcl/controls.h)

void SetCaption(TLabel& label, std::u16string_view caption) {
    label.SetCaption(toQString(caption));
}
std::u16string Caption(const TLabel& label) { return toU16String(label.Caption()); }

std::u16string Text(const TEdit& edit) { return toU16String(edit.text()); }
void SetText(TEdit& edit, std::u16string_view text) { edit.SetText(toQString(text)); }
std::size_t TextLength(const TEdit& edit) { return std::size_t(edit.text().size()); }

void SetVisible(TPanel& panel, bool visible) { panel.setVisible(visible); }
void SetEnabled(TPanel& panel, bool enabled) { panel.setEnabled(enabled); }
void MoveTo(TPanel& panel, int left, int top) { panel.move(left, top); }

TObject* SenderOf(TButton& button) { return &button; }

int TabIndex(const TTabControl& tabControl) { return tabControl.TabIndex(); }
void SetFocus(TTabControl& tabControl) { tabControl.setFocus(); }

}  // namespace vcl

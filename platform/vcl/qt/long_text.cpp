#include "long_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <string_view>
#include <utility>

#include "edit.h"
#include "edit_accessible.h"
#include "vcl/box_text.h"

namespace vcl {

namespace {

// Characters laid out at first from the left edge; doubled until they fill
// the line (Arial 9 pt needs some 20 digits for a field).
constexpr qsizetype kWindow = 256;
// However narrow its characters, no more are laid out at once.
constexpr qsizetype kLongestWindow = qsizetype(1) << 16;
// A text this short is laid out whole and scrolled by the line edit's own
// rule, pixel for pixel as the line edit shows it.
constexpr qsizetype kWholeTextUpTo = 4096;
// Pixels laid out past the right edge, for a click or drag just beyond it.
constexpr int kPastRightEdge = 32;
// The line edit's margins between its contents and its line.
constexpr int kHorizontalMargin = 2;

// Shown as a blank, as the line edit shows them: control characters but
// the tab, the line and paragraph separators and the object replacement
// character.
bool shownAsBlank(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != 0x09) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
           c == QChar::ObjectReplacementCharacter;
}

QString shownText(QStringView text) {
    QString shown = text.toString();
    for (QChar& c : shown) {
        if (shownAsBlank(c)) c = QChar(0x20);
    }
    return shown;
}

// The key that moves or selects the other way by a character or a word.
QKeySequence::StandardKey mirrored(QKeySequence::StandardKey key) {
    switch (key) {
    case QKeySequence::MoveToNextChar: return QKeySequence::MoveToPreviousChar;
    case QKeySequence::MoveToPreviousChar: return QKeySequence::MoveToNextChar;
    case QKeySequence::SelectNextChar: return QKeySequence::SelectPreviousChar;
    case QKeySequence::SelectPreviousChar: return QKeySequence::SelectNextChar;
    case QKeySequence::MoveToNextWord: return QKeySequence::MoveToPreviousWord;
    case QKeySequence::MoveToPreviousWord: return QKeySequence::MoveToNextWord;
    case QKeySequence::SelectNextWord: return QKeySequence::SelectPreviousWord;
    case QKeySequence::SelectPreviousWord: return QKeySequence::SelectNextWord;
    default: return key;
    }
}

// The characters at which the line edit's word moves stop, besides blanks.
bool isWordSeparator(QChar c) {
    constexpr std::u16string_view separators = u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";
    return separators.find(c.unicode()) != std::u16string_view::npos;
}

bool isBlank(QChar c) { return c.isSpace() || shownAsBlank(c); }

// The start of the next word after `at`, past the blanks that follow.
qsizetype nextWord(QStringView text, qsizetype at) {
    const qsizetype length = text.size();
    if (at >= length) return at;
    if (isWordSeparator(text[at])) {
        while (at < length && isWordSeparator(text[at])) ++at;
    } else {
        while (at < length && !isBlank(text[at]) && !isWordSeparator(text[at])) ++at;
    }
    while (at < length && isBlank(text[at])) ++at;
    return at;
}

// The start of the word before `at`, past the blanks before it.
qsizetype previousWord(QStringView text, qsizetype at) {
    if (at <= 0) return 0;
    while (at > 0 && isBlank(text[at - 1])) --at;
    if (at > 0 && isWordSeparator(text[at - 1])) {
        while (at > 0 && isWordSeparator(text[at - 1])) --at;
    } else {
        while (at > 0 && !isBlank(text[at - 1]) && !isWordSeparator(text[at - 1])) --at;
    }
    return at;
}

// Grapheme boundaries, looked for in a few characters around `at`.
qsizetype nextCharacter(QStringView text, qsizetype at) {
    if (at >= text.size()) return text.size();
    const qsizetype end = std::min(text.size(), at + 32);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data() + at, end - at);
    const qsizetype next = finder.toNextBoundary();
    return next > 0 ? at + next : end;
}

qsizetype previousCharacter(QStringView text, qsizetype at) {
    if (at <= 0) return 0;
    const qsizetype start = std::max<qsizetype>(0, at - 32);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data() + start, at - start);
    finder.setPosition(at - start);
    const qsizetype previous = finder.toPreviousBoundary();
    return previous >= 0 ? start + previous : start;
}

// With a selection, Left and Right go from the cursor under the Windows
// keyboard scheme and to the selection's edge under the others, as in the
// line edit, which asks the platform's theme for the scheme. Its only public
// sign is a binding: the Windows scheme has no key that deletes to the end
// of the line (the others have Ctrl+K).
bool movesFromTheCursor() {
    static const bool windows = QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty();
    return windows;
}

// Whether Ctrl+Delete and Ctrl+Backspace delete only the selection, where
// there is one, as the line edit of Qt 6.8 does; Qt 6.4's first widens it by
// a word. Asked once of a line edit of the Qt the program runs on: "ab cd"
// with the "c" selected, the cursor before it, and Ctrl+Delete.
bool wordDeletionTakesOnlyTheSelection() {
    static const bool onlyTheSelection = [] {
        QLineEdit field(QStringLiteral("ab cd"));
        field.setSelection(4, -1);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
        QCoreApplication::sendEvent(&field, &key);
        return field.text() == QLatin1String("ab d");
    }();
    return onlyTheSelection;
}

// `text` with the `length` characters from `at` on replaced by `inserted`.
QString spliced(const QString& text, qsizetype at, qsizetype length, const QString& inserted) {
    QString result;
    result.reserve(text.size() - length + inserted.size());
    result.append(QStringView(text).left(at))
        .append(inserted)
        .append(QStringView(text).mid(at + length));
    return result;
}

bool holdsDirection(QStringView text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return vcl::setsDirection(c.unicode()); });
}

// Backspace takes one code point, a surrogate pair whole.
qsizetype previousCodePoint(QStringView text, qsizetype at) {
    if (at <= 0) return 0;
    if (at > 1 && text[at - 1].isLowSurrogate() && text[at - 2].isHighSurrogate()) return at - 2;
    return at - 1;
}

}  // namespace

LongText::LongText(TEdit& edit) : edit_(edit) {
    edit_.setEchoMode(QLineEdit::NoEcho);
    textChanges_ = QObject::connect(&edit_, &QLineEdit::textChanged, &edit_,
                                    [this] { setsDirection_.reset(); });
    QObject::connect(&blinking_, &QTimer::timeout, &edit_, [this] {
        cursorShown_ = !cursorShown_;
        edit_.update();
    });
    keepCursorInView();
    restartBlinking();
    edit_.update();
}

LongText::~LongText() { QObject::disconnect(textChanges_); }

// ---------------------------------------------------------------------------
// Editing

qsizetype LongText::anchor() const {
    const qsizetype cursor = edit_.cursorPosition();
    if (!edit_.hasSelectedText()) return cursor;
    const qsizetype start = edit_.selectionStart();
    const qsizetype end = start + edit_.selectionLength();
    return cursor == start ? end : start;
}

// The selection's start and end, or the cursor twice when nothing is selected.
std::pair<qsizetype, qsizetype> LongText::selected() const {
    const qsizetype cursor = edit_.cursorPosition();
    const qsizetype other = anchor();
    return {std::min(cursor, other), std::max(cursor, other)};
}

void LongText::type(const QString& characters) {
    if (characters.isEmpty()) return;
    const auto [from, to] = selected();
    replace(from, to, characters, Kind::Typing);
}

void LongText::insert(const QString& text) {
    if (text.isEmpty() && !edit_.hasSelectedText()) return;
    const auto [from, to] = selected();
    replace(from, to, text, Kind::Other);
}

void LongText::backspace() {
    const auto [from, to] = selected();
    if (from < to) {
        replace(from, to, {}, Kind::Other);
    } else if (from > 0) {
        replace(previousCodePoint(edit_.text(), from), from, {}, Kind::Backspace);
    }
}

void LongText::del() {
    const auto [from, to] = selected();
    if (from < to) {
        replace(from, to, {}, Kind::Other);
    } else if (from < edit_.text().size()) {
        replace(from, nextCharacter(edit_.text(), from), {}, Kind::Delete);
    }
}

void LongText::cut() {
    if (!edit_.hasSelectedText()) return;
    copy();
    del();
}

void LongText::copy(QClipboard::Mode mode) const {
    const QString selected = edit_.selectedText();
    if (!selected.isEmpty()) QGuiApplication::clipboard()->setText(selected, mode);
}

void LongText::selectAll() {
    edit_.selectAll();
    lastKind_ = Kind::Other;
    showMoved();
}

void LongText::replace(qsizetype from, qsizetype to, const QString& inserted, Kind kind) {
    const QString before = edit_.text();
    const Step change{from, before.mid(from, to - from), inserted};
    record(change, kind);
    setTextAndCursor(spliced(before, from, to - from, inserted), from + inserted.size(), change);
}

// Typing where the last typed character went, Backspace after Backspace and
// Delete after Delete continue the last step, as in the line edit; anything
// else, a move of the cursor among them, starts a new one.
void LongText::record(Step step, Kind kind) {
    if (!history_.empty() && kind == lastKind_) {
        Step& last = history_.back();
        if (kind == Kind::Typing && step.removed.isEmpty() &&
            step.at == last.at + last.inserted.size()) {
            last.inserted += step.inserted;
            return;
        }
        if (kind == Kind::Backspace && last.inserted.isEmpty() &&
            step.at + step.removed.size() == last.at) {
            last.at = step.at;
            last.removed.prepend(step.removed);
            return;
        }
        if (kind == Kind::Delete && last.inserted.isEmpty() && step.at == last.at) {
            last.removed += step.removed;
            return;
        }
    }
    history_.push_back(std::move(step));
    lastKind_ = kind;
}

// The field gets the text whole; assistive tools hear of the change that
// made it (edit_accessible.h), and of the cursor's move after it. A text
// that set no direction sets none after a change that brought none in,
// which is known without reading the whole text again.
void LongText::setTextAndCursor(const QString& text, qsizetype cursor, const Step& change) {
    const bool stillNoDirection =
        setsDirection_ && !*setsDirection_ && !holdsDirection(change.inserted);
    editing_ = true;
    {
        const QuietTextChange quiet(edit_);
        edit_.setText(text);
        edit_.setCursorPosition(int(cursor));
    }
    editing_ = false;
    if (stillNoDirection) setsDirection_ = false;
    reportTextChange(edit_, change.at, change.removed, change.inserted);
    layout_.reset();
    showMoved();
}

// After the text, the cursor or the selection changed: the cursor shown at
// once and in view.
void LongText::showMoved() {
    restartBlinking();
    keepCursorInView();
    edit_.update();
}

void LongText::undo() {
    if (history_.empty()) return;
    const Step step = std::move(history_.back());
    history_.pop_back();
    lastKind_ = Kind::Other;
    setTextAndCursor(spliced(edit_.text(), step.at, step.inserted.size(), step.removed),
                     step.at + step.removed.size(), Step{step.at, step.inserted, step.removed});
    if (!step.removed.isEmpty()) {
        edit_.setSelection(int(step.at), int(step.removed.size()));
        keepCursorInView();
    }
}

void LongText::forgetHistory() {
    history_.clear();
    lastKind_ = Kind::Other;
    layout_.reset();
    keepCursorInView();
    edit_.update();
}

// The one range in which two texts differ.
LongText::Step LongText::changeBetween(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    const QChar* old = before.constData();
    const QChar* now = after.constData();
    qsizetype prefix = 0;
    while (prefix < shorter && old[prefix] == now[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           old[before.size() - 1 - suffix] == now[after.size() - 1 - suffix])
        ++suffix;
    return Step{prefix, before.mid(prefix, before.size() - prefix - suffix),
                after.mid(prefix, after.size() - prefix - suffix)};
}

void LongText::recordChange(const QString& before) {
    history_.push_back(changeBetween(before, edit_.text()));
    lastKind_ = Kind::Other;
    layout_.reset();
    showMoved();
}

void LongText::takeEarlierSteps(const std::vector<QString>& earlier) {
    if (earlier.empty()) return;
    std::vector<Step> steps;
    steps.reserve(earlier.size() + history_.size());
    for (std::size_t i = earlier.size(); i-- > 0;)
        steps.push_back(changeBetween(earlier[i], i == 0 ? edit_.text() : earlier[i - 1]));
    const Step& last = steps.back();
    const bool typed = last.removed.isEmpty() && !last.inserted.isEmpty() &&
                       last.at + last.inserted.size() == edit_.cursorPosition();
    for (Step& step : history_) steps.push_back(std::move(step));
    history_ = std::move(steps);
    if (history_.size() == earlier.size()) lastKind_ = typed ? Kind::Typing : Kind::Other;
}

void LongText::selectWordAt(qsizetype position) {
    const QString text = edit_.text();
    const qsizetype next = std::min(position + 1, text.size());
    const qsizetype start = previousWord(text, next);
    qsizetype end = nextWord(text, start);
    while (end > position && end > start && text[end - 1].isSpace()) --end;
    moveCursor(start, false);
    moveCursor(end, true);
}

void LongText::moveCursor(qsizetype position, bool mark) {
    const qsizetype from = anchor();
    if (mark && position != from) {
        edit_.setSelection(int(from), int(position - from));
    } else {
        edit_.setCursorPosition(int(position));
    }
    lastKind_ = Kind::Other;
    showMoved();
}

// ---------------------------------------------------------------------------
// Keys and the mouse

bool LongText::keyPress(QKeyEvent& event) {
    const QString text = edit_.text();
    const qsizetype cursor = edit_.cursorPosition();
    const auto [selectionStart, selectionEnd] = selected();
    const bool selection = selectionStart < selectionEnd;
    // In a line laid out from the right, the arrow keys move the other way
    // through the text, as in the line edit.
    const bool fromTheRight = direction() == Qt::RightToLeft;
    const auto is = [&event, fromTheRight](QKeySequence::StandardKey key) {
        if (fromTheRight) key = mirrored(key);
        return event.matches(key);
    };

    if (is(QKeySequence::MoveToNextChar)) {
        const bool toEdge = selection && !movesFromTheCursor();
        moveCursor(toEdge ? selectionEnd : nextCharacter(text, cursor), false);
    } else if (is(QKeySequence::SelectNextChar)) {
        moveCursor(nextCharacter(text, cursor), true);
    } else if (is(QKeySequence::MoveToPreviousChar)) {
        const bool toEdge = selection && !movesFromTheCursor();
        moveCursor(toEdge ? selectionStart : previousCharacter(text, cursor), false);
    } else if (is(QKeySequence::SelectPreviousChar)) {
        moveCursor(previousCharacter(text, cursor), true);
    } else if (is(QKeySequence::MoveToNextWord)) {
        moveCursor(nextWord(text, cursor), false);
    } else if (is(QKeySequence::SelectNextWord)) {
        moveCursor(nextWord(text, cursor), true);
    } else if (is(QKeySequence::MoveToPreviousWord)) {
        moveCursor(previousWord(text, cursor), false);
    } else if (is(QKeySequence::SelectPreviousWord)) {
        moveCursor(previousWord(text, cursor), true);
    } else if (is(QKeySequence::MoveToStartOfLine) || is(QKeySequence::MoveToStartOfBlock)) {
        moveCursor(0, false);
    } else if (is(QKeySequence::MoveToEndOfLine) || is(QKeySequence::MoveToEndOfBlock)) {
        moveCursor(text.size(), false);
    } else if (is(QKeySequence::SelectStartOfLine) || is(QKeySequence::SelectStartOfBlock)) {
        moveCursor(0, true);
    } else if (is(QKeySequence::SelectEndOfLine) || is(QKeySequence::SelectEndOfBlock)) {
        moveCursor(text.size(), true);
    } else if (is(QKeySequence::Copy)) {
        copy();
    } else if (is(QKeySequence::Cut)) {
        cut();
    } else if (is(QKeySequence::Delete)) {
        del();
    } else if (is(QKeySequence::DeleteEndOfWord)) {
        if (!selection || !wordDeletionTakesOnlyTheSelection())
            moveCursor(nextWord(text, cursor), true);
        del();
    } else if (is(QKeySequence::DeleteStartOfWord)) {
        if (!selection || !wordDeletionTakesOnlyTheSelection())
            moveCursor(previousWord(text, cursor), true);
        del();
    } else {
        return false;
    }
    return true;
}

void LongText::mousePress(const QMouseEvent& event) {
    if (event.button() == Qt::RightButton) return;
    const QPoint at = event.position().toPoint();
    if (event.button() == Qt::LeftButton && tripleClick_.isValid() &&
        !tripleClick_.hasExpired(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
        (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        tripleClick_.invalidate();
        selectAll();
        return;
    }
    tripleClick_.invalidate();
    moveCursor(positionAt(at.x()), event.modifiers() & Qt::ShiftModifier);
    selecting_ = event.button() == Qt::LeftButton;
}

void LongText::mouseMove(const QMouseEvent& event) {
    if (selecting_ && (event.buttons() & Qt::LeftButton))
        moveCursor(positionAt(event.position().toPoint().x()), true);
}

void LongText::mouseRelease(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return;
    selecting_ = false;
    if (QGuiApplication::clipboard()->supportsSelection()) copy(QClipboard::Selection);
}

void LongText::mouseDoubleClick(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return;
    selectWordAt(positionAt(event.position().toPoint().x()));
    tripleClick_.start();
    tripleClickAt_ = event.position().toPoint();
}

// ---------------------------------------------------------------------------
// The view

QRect LongText::textRect() const {
    const QStyleOptionFrame frame = edit_.FrameOption();
    return edit_.style()
        ->subElementRect(QStyle::SE_LineEditContents, &frame, &edit_)
        .marginsRemoved(edit_.textMargins());
}

int LongText::lineWidth() const { return textRect().width() - 2 * kHorizontalMargin; }

qreal LongText::xAt(qsizetype position) const {
    return layout_->lineAt(0).cursorToX(int(position - layoutStart_));
}

qreal LongText::laidOutWidth() const { return layout_->lineAt(0).naturalTextWidth(); }

bool LongText::laidOutWhole() const {
    const QString text = edit_.text();
    if (text.size() <= kWholeTextUpTo) return true;
    if (!setsDirection_) setsDirection_ = holdsDirection(text);
    return *setsDirection_;
}

// As the line edit finds it: from the text's first letter of a strong
// direction. A text laid out a window at a time holds no letter that reads
// from the right, and is not searched for one: that would read the whole
// text for every key.
Qt::LayoutDirection LongText::direction() const {
    if (!laidOutWhole()) return Qt::LeftToRight;
    return edit_.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

// Lays out the characters from `start` on, through `through` at least and
// `width` pixels of them at least, or up to the end of the text; a short
// text is laid out whole. The layout of the last call is kept while it
// serves.
void LongText::layOut(qsizetype start, qsizetype through, int width) {
    const QString text = edit_.text();
    const qsizetype length = text.size();
    const bool whole = laidOutWhole();
    if (whole) start = 0;
    const auto serves = [&] {
        return layout_ && layoutStart_ == start && layoutEnd_ >= std::min(through, length) &&
               (layoutEnd_ == length || laidOutWidth() >= width ||
                layoutEnd_ - layoutStart_ >= kLongestWindow);
    };
    if (serves()) return;
    qsizetype count = whole ? length : std::max(kWindow, through - start + kWindow / 4);
    for (;;) {
        const qsizetype end = std::min(length, start + count);
        const QString shown = shownText(QStringView(text).mid(start, end - start));
        layout_ = std::make_unique<QTextLayout>(shown, edit_.font());
        QTextOption option;
        option.setTextDirection(whole ? direction() : Qt::LeftToRight);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout_->setTextOption(option);
        layout_->setCacheEnabled(true);
        layout_->beginLayout();
        layout_->createLine();
        layout_->endLayout();
        layoutStart_ = start;
        layoutEnd_ = end;
        const QFontMetrics metrics = edit_.fontMetrics();
        if (end == length || count >= kLongestWindow || laidOutWidth() >= width) {
            layoutHeight_ = std::max(metrics.height(), metrics.boundingRect(shown).height());
            return;
        }
        count *= 2;
    }
}

// The line edit's scrolling, for a window of the text: the cursor stays in
// view, at the right edge when it moved past it and at the left edge when it
// moved before it, and the text's end does not stand left of the right edge
// while text is hidden to the left.
void LongText::keepCursorInView() {
    const int width = lineWidth();
    const qsizetype cursor = edit_.cursorPosition();
    const qsizetype length = edit_.text().size();
    if (laidOutWhole()) {
        first_ = 0;
        layOut(0, length, 0);
        const int cursorX = qRound(xAt(cursor));
        const int used = qRound(laidOutWidth()) + 1;
        if (used <= width) {
            // Aligned as the line edit aligns it: a right-to-left text on the right.
            const Qt::Alignment alignment =
                QStyle::visualAlignment(direction(), edit_.alignment()) & Qt::AlignHorizontal_Mask;
            shift_ = alignment & Qt::AlignRight     ? used - width + 1
                     : alignment & Qt::AlignHCenter ? (used - width) / 2
                                                    : 0;
        } else if (cursorX - shift_ >= width) {
            shift_ = cursorX - width + 1;
        } else if (cursorX - shift_ < 0 && shift_ < used) {
            shift_ = cursorX;
        } else if (used - shift_ < width) {
            shift_ = used - width + 1;
        } else {
            shift_ = std::max(0, shift_);
        }
        return;
    }
    if (cursor < first_) {
        first_ = cursor;
        shift_ = 0;
        layOut(first_, cursor, width + kPastRightEdge);
        return;
    }
    layOut(first_, first_, shift_ + width + kPastRightEdge);
    if (cursor > layoutEnd_) {
        scrollToRightEdge(cursor, width - 1);
        return;
    }
    const int cursorX = qRound(xAt(cursor)) - shift_;
    if (cursorX >= width) {
        scrollToRightEdge(cursor, width - 1);
    } else if (cursorX < 0) {
        shift_ += cursorX;
    } else if (layoutEnd_ == length) {
        const int used = qRound(laidOutWidth()) + 1;
        if (used - shift_ < width && (first_ > 0 || shift_ > 0)) {
            const int wanted = used - width + 1;
            if (wanted >= 0 || first_ == 0) {
                shift_ = std::max(0, wanted);
            } else {
                scrollToRightEdge(length, width - 2);
            }
        }
    }
}

// Scrolls so that `position` stands `edge` pixels right of the line's left
// edge, the view starting at the last character that leaves enough of the
// text before it (or at the text's start).
void LongText::scrollToRightEdge(qsizetype position, int edge) {
    qsizetype start = position;
    for (qsizetype count = kWindow;; count *= 2) {
        start = std::max<qsizetype>(0, position - count);
        layout_.reset();
        layOut(start, position, 0);
        if (start == 0 || xAt(position) - xAt(start) >= edge || count >= kLongestWindow) break;
    }
    const qreal right = xAt(position);
    qsizetype first = start;
    if (right - xAt(start) >= edge) {
        qsizetype low = start;  // right - x(low) >= edge
        qsizetype high = position;
        while (high - low > 1) {
            const qsizetype middle = low + (high - low) / 2;
            (right - xAt(middle) >= edge ? low : high) = middle;
        }
        first = low;
    }
    while (first > start && !layout_->isValidCursorPosition(int(first - layoutStart_))) --first;
    first_ = first;
    layout_.reset();
    layOut(first_, position, 0);
    shift_ = std::max(0, qRound(xAt(position)) - edge);
    layOut(first_, position, shift_ + lineWidth() + kPastRightEdge);
}

qsizetype LongText::positionAt(int x) {
    keepCursorInView();
    layOut(first_, first_, shift_ + lineWidth() + kPastRightEdge);
    const int local = x - (textRect().x() + kHorizontalMargin) + shift_;
    if (local < 0 && first_ > 0) return previousCharacter(edit_.text(), first_);
    return layoutStart_ + layout_->lineAt(0).xToCursor(local);
}

QRect LongText::cursorRectangle() {
    const QRect text = textRect();
    layOut(first_, first_, shift_ + lineWidth() + kPastRightEdge);
    const qsizetype cursor =
        std::clamp<qsizetype>(edit_.cursorPosition(), layoutStart_, layoutEnd_);
    const int top = text.y() + (text.height() - layoutHeight_ + 1) / 2;
    const int x = text.x() + kHorizontalMargin - shift_ + qRound(xAt(cursor));
    return QRect(x, top, 1, layoutHeight_);
}

void LongText::paint(QPainter& painter, const QStyleOptionFrame& frame) {
    QStyle* style = edit_.style();
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, &edit_);
    const QRect text = textRect();
    painter.setClipRect(text);
    keepCursorInView();
    layOut(first_, first_, shift_ + lineWidth() + kPastRightEdge);

    const QFontMetrics metrics = edit_.fontMetrics();
    const int top = text.y() + (text.height() - layoutHeight_ + 1) / 2;
    const int ascent = qRound(layout_->lineAt(0).ascent());
    const QPoint topLeft(text.x() + kHorizontalMargin - shift_, top - (ascent - metrics.ascent()));

    const QPalette palette = edit_.palette();
    painter.setPen(palette.text().color());
    QList<QTextLayout::FormatRange> selections;
    const auto [selectionStart, selectionEnd] = selected();
    const qsizetype from = std::max(selectionStart, layoutStart_);
    const qsizetype to = std::min(selectionEnd, layoutEnd_);
    if (from < to) {
        QTextLayout::FormatRange range;
        range.start = int(from - layoutStart_);
        range.length = int(to - from);
        range.format.setBackground(palette.brush(QPalette::Highlight));
        range.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections.append(range);
    }
    layout_->draw(&painter, topLeft, selections, text);

    const qsizetype cursor = edit_.cursorPosition();
    if (edit_.hasFocus() && cursorShown_ && !edit_.isReadOnly() && cursor >= layoutStart_ &&
        cursor <= layoutEnd_) {
        layout_->drawCursor(&painter, topLeft, int(cursor - layoutStart_),
                            style->pixelMetric(QStyle::PM_TextCursorWidth, &frame));
    }
}

void LongText::relayout() {
    layout_.reset();
    keepCursorInView();
    edit_.update();
}

void LongText::focusChanged() {
    restartBlinking();
    edit_.update();
}

// Shown at once after every change and move; then blinking at the desktop's
// rate while the field has the focus.
void LongText::restartBlinking() {
    cursorShown_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (edit_.hasFocus() && flashTime > 0) {
        blinking_.start(flashTime / 2);
    } else {
        blinking_.stop();
    }
}

}  // namespace vcl

/*
 * Keeps the text in one string and edits it through half-open ranges. The typing, pasting and
 * deleting methods choose a range and a kind, and replace() swaps the characters, puts the cursor
 * behind them and adds to or extends the undo history, from whose end undo() works backwards.
 * lastKind_ ties successive changes together: cursor moves and undo set it to Kind::Other, so that
 * the next change starts a step of its own. Positions given by a caller pass through valid(),
 * while replace() takes its range as it is.
 */
#include "long_text_editing.h"

#include <algorithm>

namespace vcl {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

LongTextEditing::LongTextEditing(std::u16string text, std::size_t anchor, std::size_t cursor)
    : text_(std::move(text)) {
    select(anchor, cursor);
}

std::pair<std::size_t, std::size_t> LongTextEditing::selected() const {
    return {std::min(anchor_, cursor_), std::max(anchor_, cursor_)};
}

// The view points into text_, so it holds only until the next change of the text.
std::u16string_view LongTextEditing::selectedText() const {
    const auto [from, to] = selected();
    return std::u16string_view(text_).substr(from, to - from);
}

// Clamps before it looks at the characters, so text_[position] stays in range. For "a" and one
// surrogate pair (size 3), 2 becomes 1 and 9 becomes 3; a low surrogate without its high one keeps
// its position.
std::size_t LongTextEditing::valid(std::size_t position) const {
    position = std::min(position, text_.size());
    if (position > 0 && position < text_.size() && isLowSurrogate(text_[position]) &&
        isHighSurrogate(text_[position - 1]))
        --position;
    return position;
}

void LongTextEditing::setText(std::u16string text) {
    text_ = std::move(text);
    anchor_ = cursor_ = 0;
    forgetHistory();
    changed_ = true;
}

void LongTextEditing::select(std::size_t anchor, std::size_t cursor) {
    anchor_ = valid(anchor);
    cursor_ = valid(cursor);
    // Ends a run of typing even if the cursor comes back to the same place: "a", Left, Right, "b"
    // makes two undo steps.
    lastKind_ = Kind::Other;
}

void LongTextEditing::moveTo(std::size_t position, bool extend) {
    select(extend ? anchor_ : position, position);
}

void LongTextEditing::replace(std::size_t from, std::size_t to, std::u16string_view inserted,
                              Kind kind) {
    // An empty change must not leave a step, or one undo would appear to do nothing.
    if (from == to && inserted.empty()) return;
    // Copies the removed characters before text_ is overwritten; undo has no other source for
    // them.
    Step step{from, text_.substr(from, to - from), std::u16string(inserted)};
    text_.replace(from, to - from, inserted);
    anchor_ = cursor_ = from + inserted.size();
    changed_ = true;

    // Typing on where the last typed character went, Backspaces and Deletes
    // in a row each join the step before.
    Step* last = history_.empty() ? nullptr : &history_.back();
    // A step joins only where it touches the last one. With "34" inserted at 2, the next typed
    // character must go in at 4. After a Backspace that removed [5, 6), the next removes [4, 5),
    // and 4 + 1 meets 5. Deletes stay at one position.
    const bool joins = last && kind == lastKind_ && kind != Kind::Other &&
                       ((kind == Kind::Typing && step.removed.empty() &&
                         last->at + last->inserted.size() == step.at) ||
                        (kind == Kind::Backspace && step.at + step.removed.size() == last->at) ||
                        (kind == Kind::Delete && step.at == last->at));
    if (joins && kind == Kind::Typing) {
        last->inserted += step.inserted;
    } else if (joins && kind == Kind::Backspace) {
        // Backspaces run from right to left, so the new character goes in front: two of them at
        // the end of "abc" turn {2, "c"} into {1, "bc"}.
        last->removed.insert(0, step.removed);
        last->at = step.at;
    } else if (joins && kind == Kind::Delete) {
        last->removed += step.removed;
    } else {
        history_.push_back(std::move(step));
    }
    lastKind_ = kind;
}

void LongTextEditing::type(std::u16string_view characters) {
    const auto [from, to] = selected();
    // Typing over a selection starts a step of its own, which the typing
    // after it joins.
    replace(from, to, characters, from == to ? Kind::Typing : Kind::Other);
    // Has to follow replace(), which has just set lastKind_ to Kind::Other.
    if (from != to) lastKind_ = Kind::Typing;
}

void LongTextEditing::insert(std::u16string_view text) {
    const auto [from, to] = selected();
    replace(from, to, text, Kind::Other);
}

void LongTextEditing::backspace() {
    if (hasSelection()) return removeSelection();
    if (cursor_ == 0) return;
    replace(previousCharacter(cursor_), cursor_, {}, Kind::Backspace);
}

void LongTextEditing::del() {
    if (hasSelection()) return removeSelection();
    if (cursor_ == text_.size()) return;
    replace(cursor_, nextCharacter(cursor_), {}, Kind::Delete);
}

void LongTextEditing::removeSelection() {
    const auto [from, to] = selected();
    replace(from, to, {}, Kind::Other);
}

// Leaves text_ alone and stores only the part that differs, between the common start and the
// common end. From "1234" to "12934" both are 2 long, which gives the step {2, "", "9"}.
void LongTextEditing::recordChange(std::u16string_view before) {
    const std::u16string_view now = text_;
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(before.size(), now.size());
    while (prefix < shorter && before[prefix] == now[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The limit keeps the common end from overlapping the common start. From "11" to "111" the
    // start takes 2, so the end must stay 0; otherwise the lengths below would wrap below zero.
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    if (prefix == before.size() && prefix == now.size()) return;
    history_.push_back({prefix,
                        std::u16string(before.substr(prefix, before.size() - suffix - prefix)),
                        std::u16string(now.substr(prefix, now.size() - suffix - prefix))});
    lastKind_ = Kind::Other;
}

void LongTextEditing::undo() {
    if (history_.empty()) return;
    Step step = std::move(history_.back());
    history_.pop_back();
    // The step's range fits because later steps have already been taken back: {2, "", "34"} on
    // "1234" gives "12".
    text_.replace(step.at, step.inserted.size(), step.removed);
    anchor_ = step.at;
    cursor_ = step.at + step.removed.size();
    lastKind_ = Kind::Other;
    changed_ = true;
}

void LongTextEditing::forgetHistory() {
    history_.clear();
    // clear() alone keeps the vector's capacity.
    history_.shrink_to_fit();
    lastKind_ = Kind::Other;
}

bool LongTextEditing::takeChanged() { return std::exchange(changed_, false); }

std::size_t LongTextEditing::previousCharacter(std::size_t position) const {
    position = valid(position);
    if (position == 0) return 0;
    --position;
    if (position > 0 && isLowSurrogate(text_[position]) && isHighSurrogate(text_[position - 1]))
        --position;
    return position;
}

std::size_t LongTextEditing::nextCharacter(std::size_t position) const {
    position = valid(position);
    if (position == text_.size()) return position;
    ++position;
    if (position < text_.size() && isLowSurrogate(text_[position]) &&
        isHighSurrogate(text_[position - 1]))
        ++position;
    return position;
}

// Skips blanks first, then the word before them: in "12 34", 5 goes to 3, and 3 goes to 0.
std::size_t LongTextEditing::previousWordStart(std::size_t position) const {
    position = valid(position);
    while (position > 0 && isBlank(text_[position - 1])) --position;
    while (position > 0 && !isBlank(text_[position - 1])) --position;
    return position;
}

// In "12  34", 0 goes to 4; from the last word it goes to the end of the text.
std::size_t LongTextEditing::nextWordStart(std::size_t position) const {
    position = valid(position);
    const std::size_t size = text_.size();
    while (position < size && !isBlank(text_[position])) ++position;
    while (position < size && isBlank(text_[position])) ++position;
    return position;
}

std::pair<std::size_t, std::size_t> LongTextEditing::wordAt(std::size_t position) const {
    position = valid(position);
    const std::size_t size = text_.size();
    if (size == 0) return {0, 0};
    // Behind the last character there is nothing to look at, so the one before it decides: in "12
    // 34", 5 selects {3, 5}.
    if (position == size) --position;
    const bool blank = isBlank(text_[position]);
    std::size_t from = position, to = position;
    while (from > 0 && isBlank(text_[from - 1]) == blank) --from;
    while (to < size && isBlank(text_[to]) == blank) ++to;
    return {from, valid(to)};
}

}  // namespace vcl

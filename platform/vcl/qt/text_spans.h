// The characters, words and sentences of a field's text, as assistive tools
// ask for them: the span around an offset, the one before it and the one
// after it.
//
// Every offset from 0 to the text's length has an answer, found in a few
// characters around the offset however long the text is (unless the span
// itself is that long), and nothing loops: the toolkit's own answer for the
// word at the end of a text never returns.
#pragma once

#include <QStringView>

namespace vcl {

enum class TextUnit { Character, Word, Sentence };

// [start, end) of a text.
struct TextSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    bool operator==(const TextSpan& other) const {
        return start == other.start && end == other.end;
    }
};

// The span that holds the character at `offset` (clamped to the text). A
// word is a run of letters and digits as the toolkit's word boundaries find
// it ("1,13" and "12,5" are one word each), and every run of other
// characters between two words is a span of its own. At the end of the text
// there is no character ({length, length}), but the last word and the last
// sentence are the ones there. An empty text has the one span {0, 0}.
//   spanAt(u"12,5 ab", 7, Word)      -> {5, 7}  "ab"
//   spanAt(u"12,5 ab", 4, Word)      -> {4, 5}  " "
//   spanAt(u"12,5 ab", 7, Character) -> {7, 7}
TextSpan spanAt(QStringView text, qsizetype offset, TextUnit unit);

// The span before the one at `offset` ({0, 0} at the start) and the one
// after it ({length, length} at the end).
//   spanBefore(u"12,5 ab", 7, Character) -> {6, 7}  "b"
//   spanAfter(u"12,5 ab", 0, Word)       -> {4, 5}  " "
TextSpan spanBefore(QStringView text, qsizetype offset, TextUnit unit);
TextSpan spanAfter(QStringView text, qsizetype offset, TextUnit unit);

}  // namespace vcl

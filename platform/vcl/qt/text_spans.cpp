#include "text_spans.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace vcl {

namespace {

QTextBoundaryFinder::BoundaryType boundaryType(TextUnit unit) {
    switch (unit) {
    case TextUnit::Character: return QTextBoundaryFinder::Grapheme;
    case TextUnit::Word: return QTextBoundaryFinder::Word;
    case TextUnit::Sentence: return QTextBoundaryFinder::Sentence;
    }
    return QTextBoundaryFinder::Grapheme;
}

// How far from the edge of the piece of text looked at a boundary must lie
// to be one of the whole text too: the rules that find boundaries look at a
// few characters on either side (sentences at more).
qsizetype trustedMargin(TextUnit unit) { return unit == TextUnit::Sentence ? 64 : 16; }

// Between two words, or between a word and what is no word. Inside a run of
// blanks and punctuation the toolkit finds boundaries too, which make no
// spans of their own.
bool endsSpan(const QTextBoundaryFinder& finder, TextUnit unit) {
    if (unit != TextUnit::Word) return true;
    return finder.boundaryReasons() &
           (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

// The span holding the character at `at` (0 <= at < size), found in the
// piece [from, to) of the text.
TextSpan spanInPiece(QStringView text, qsizetype from, qsizetype to, qsizetype at, TextUnit unit) {
    QTextBoundaryFinder finder(boundaryType(unit), text.data() + from, to - from);
    TextSpan span{from, to};
    for (qsizetype p = finder.toNextBoundary(); p != -1 && from + p < to;
         p = finder.toNextBoundary()) {
        if (!endsSpan(finder, unit)) continue;
        const qsizetype boundary = from + p;
        if (boundary <= at) {
            span.start = boundary;
        } else {
            span.end = boundary;
            break;
        }
    }
    return span;
}

}  // namespace

TextSpan spanAt(QStringView text, qsizetype offset, TextUnit unit) {
    const qsizetype size = text.size();
    offset = std::clamp<qsizetype>(offset, 0, size);
    if (size == 0) return {0, 0};
    if (offset == size && unit == TextUnit::Character) return {size, size};
    const qsizetype at = std::min(offset, size - 1);
    const qsizetype margin = trustedMargin(unit);
    for (qsizetype reach = 4 * margin;; reach *= 4) {
        const qsizetype from = std::max<qsizetype>(0, at - reach);
        const qsizetype to = std::min(size, at + 1 + reach);
        const TextSpan span = spanInPiece(text, from, to, at, unit);
        const bool startTrusted = from == 0 || span.start - from >= margin;
        const bool endTrusted = to == size || to - span.end >= margin;
        if (startTrusted && endTrusted) return span;
    }
}

TextSpan spanBefore(QStringView text, qsizetype offset, TextUnit unit) {
    const TextSpan at = spanAt(text, offset, unit);
    if (at.start == 0) return {0, 0};
    return spanAt(text, at.start - 1, unit);
}

TextSpan spanAfter(QStringView text, qsizetype offset, TextUnit unit) {
    const TextSpan at = spanAt(text, offset, unit);
    const qsizetype size = text.size();
    if (at.end >= size) return {size, size};
    return spanAt(text, at.end, unit);
}

}  // namespace vcl

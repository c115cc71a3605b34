/*
 * Splits text at its line-break opportunities, measures each run in the given font and puts
 * zero-width spaces only into runs over the limit, copying the text's own characters in order.
 */
#include "box_layout.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace vcl {

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

// One word too wide for a line, its characters in pieces that each fit.
void appendBroken(QString& out, QStringView word, const QFontMetrics& metrics, int widest) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
    qsizetype from = 0;
    int width = 0;
    for (qsizetype to = characters.toNextBoundary(); to != -1; to = characters.toNextBoundary()) {
        const QStringView character = word.mid(from, to - from);
        const int advance = metrics.horizontalAdvance(character.toString());
        // The test for a width above 0 keeps a break from opening the word. At 7 pixels a digit
        // and a limit of 500, 71 digits take 497; the 72nd would make 504, so the break goes
        // before it.
        if (width > 0 && width + advance > widest) {
            out += kZeroWidthSpace;
            width = 0;
        }
        out += character;
        width += advance;
        from = to;
    }
}

}  // namespace

// A width of 800 gives 400, 1920 gives 500, and 0 still gives 1.
int boxLineWidth(int screenWidth) { return std::max(1, std::min(screenWidth / 2, 500)); }

QString breakLongWords(const QString& text, const QFontMetrics& metrics, int widest) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QString out;
    out.reserve(text.size() + text.size() / 32 + 1);
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end != -1; end = breaks.toNextBoundary()) {
        const QStringView word = QStringView(text).mid(start, end - start);
        // Blanks at its end hang past the line's end and take no room.
        QStringView visible = word;
        while (!visible.isEmpty() && visible.back().isSpace()) visible.chop(1);
        // Only the measuring leaves out trailing blanks; both branches copy them.
        if (metrics.horizontalAdvance(visible.toString()) <= widest)
            out += word;
        else
            appendBroken(out, word, metrics, widest);
        start = end;
    }
    return out;
}

}  // namespace vcl

#include "box_lines.h"

#include "vcl/box_text.h"

namespace vcl {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A mark that belongs to the character before it: the combining blocks, the
// variation selectors, the zero-width joiners.
bool joinsBefore(char16_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200C ||
           c == 0x200D || isLowSurrogate(c);
}

// The lines of one paragraph, text[from, to), which holds no line break.
void breakParagraph(std::u16string_view text, std::size_t from, std::size_t to,
                    const std::function<int(std::u16string_view)>& width, int widest,
                    std::vector<BoxLine>& lines) {
    std::size_t lineStart = from;
    std::size_t at = from;
    while (at < to) {
        // A word and the blanks after it.
        std::size_t wordEnd = at;
        while (wordEnd < to && !isBlank(text[wordEnd])) ++wordEnd;
        std::size_t blanksEnd = wordEnd;
        while (blanksEnd < to && isBlank(text[blanksEnd])) ++blanksEnd;
        if (wordEnd == at || width(text.substr(lineStart, wordEnd - lineStart)) <= widest) {
            at = blanksEnd;
            continue;
        }
        // The word does not fit on this line: it starts the next one.
        if (lineStart != at) {
            lines.push_back({lineStart, at});
            lineStart = at;
            if (width(text.substr(at, wordEnd - at)) <= widest) continue;
        }
        // Too wide for any line: broken between characters, each piece as
        // wide as fits; the last one is the start of the next line.
        int pieceWidth = 0;
        for (std::size_t i = at; i < wordEnd;) {
            std::size_t next = i + 1;
            while (next < wordEnd && joinsBefore(text[next])) ++next;
            const int advance = width(text.substr(i, next - i));
            if (pieceWidth > 0 && pieceWidth + advance > widest) {
                lines.push_back({lineStart, i});
                lineStart = i;
                pieceWidth = 0;
            }
            pieceWidth += advance;
            i = next;
        }
        at = blanksEnd;
    }
    lines.push_back({lineStart, to});
}

}  // namespace

std::vector<BoxLine> boxLines(std::u16string_view text,
                              const std::function<int(std::u16string_view)>& width, int widest) {
    std::vector<BoxLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = shownLineBreakAt(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        breakParagraph(text, start, i, width, widest, lines);
        i += length;
        start = i;
    }
    breakParagraph(text, start, text.size(), width, widest, lines);
    return lines;
}

}  // namespace vcl

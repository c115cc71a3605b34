#include "box_text.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace vcl {

namespace {

constexpr std::size_t kWholeCharacters = 1000;
constexpr std::size_t kWholeLines = 20;
constexpr std::size_t kKeptCharacters = 400;  // at each end
constexpr std::size_t kKeptLines = 10;        // at each end

constexpr char16_t kEllipsis = 0x2026;
constexpr char16_t kLeftToRightMark = 0x200E;
constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

std::size_t shownLineBreaks(std::u16string_view text) {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = shownLineBreakAt(text, i);
        breaks += length > 0;
        i += std::max<std::size_t>(length, 1);
    }
    return breaks;
}

// The characters of bidirectional class B (paragraph separator): an
// isolate ends at any of them.
bool separatesParagraphs(char16_t c) {
    return c == u'\n' || c == u'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

// U+2066 LEFT-TO-RIGHT ISOLATE, U+2067 RIGHT-TO-LEFT ISOLATE and U+2068
// FIRST STRONG ISOLATE open an isolate; U+2069 closes one.
bool opensIsolate(char16_t c) { return c >= 0x2066 && c <= 0x2068; }
bool closesIsolate(char16_t c) { return c == kPopDirectionalIsolate; }

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// What of a text a box shows: [0, headEnd) and [tailStart, size), with "…"
// between when the two do not meet.
struct ShownParts {
    std::size_t headEnd;
    std::size_t tailStart;
};

// The whole text, or its start and its end when it is too long for a box.
ShownParts fitForBox(std::u16string_view text) {
    const std::size_t size = text.size();
    if (size <= kWholeCharacters && shownLineBreaks(text) < kWholeLines) return {size, size};
    std::size_t headEnd = std::min(kKeptCharacters, size);
    for (std::size_t i = 0, breaks = 0; i < headEnd;) {
        const std::size_t length = shownLineBreakAt(text, i);
        if (length > 0 && ++breaks == kKeptLines) {
            headEnd = i;
            break;
        }
        i += std::max<std::size_t>(length, 1);
    }
    std::size_t tailStart = size > kKeptCharacters ? size - kKeptCharacters : 0;
    for (std::size_t i = size, breaks = 0; i-- > tailStart;) {
        // A break ends at i; CR LF is one, which starts one character earlier.
        const bool crlf = text[i] == u'\n' && i > 0 && text[i - 1] == u'\r';
        if (!crlf && shownLineBreakAt(text, i) != 1) continue;
        if (++breaks == kKeptLines) {
            tailStart = i + 1;
            break;
        }
        if (crlf) --i;
    }
    if (headEnd > 0 && isHighSurrogate(text[headEnd - 1])) --headEnd;
    if (tailStart < size && isLowSurrogate(text[tailStart])) ++tailStart;
    return {headEnd, tailStart};
}

// One paragraph of the user's text as an isolate. Its own isolate marks are
// balanced inside: a pop mark without an opening mark before it gets one at
// the start, an opening mark without a pop mark gets one at the end. (The
// embeddings and overrides it opens end with the isolate anyway.)
//
// A left-to-right mark goes before it. The box's paragraphs are German, and
// a box's label finds a paragraph's direction from its first letter of a
// strong direction, without skipping isolates as the bidirectional algorithm
// does: a Hebrew word pasted first would make the whole sentence read from
// the right.
void appendIsolatedParagraph(std::u16string& out, std::u16string_view paragraph) {
    if (paragraph.empty()) return;
    std::size_t open = 0;
    std::size_t unopened = 0;
    for (const char16_t c : paragraph) {
        if (opensIsolate(c)) {
            ++open;
        } else if (closesIsolate(c)) {
            if (open > 0)
                --open;
            else
                ++unopened;
        }
    }
    out += kLeftToRightMark;
    out.append(1 + unopened, kFirstStrongIsolate);
    out += paragraph;
    out.append(open + 1, kPopDirectionalIsolate);
}

// The user's text, each paragraph isolated by itself; a text of nothing but
// left-to-right letters, digits, blanks and punctuation stays as it is, for
// it cannot turn the box's words around.
void appendIsolated(std::u16string& out, std::u16string_view userText) {
    if (std::none_of(userText.begin(), userText.end(), setsDirection)) {
        out += userText;
        return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < userText.size(); ++i) {
        if (!separatesParagraphs(userText[i])) continue;
        appendIsolatedParagraph(out, userText.substr(start, i - start));
        out += userText[i];
        start = i + 1;
    }
    appendIsolatedParagraph(out, userText.substr(start));
}

// text[from, to), with the part of it that lies in `quoted` isolated.
void appendPart(std::u16string& out, std::u16string_view text, std::size_t from, std::size_t to,
                const std::optional<rtl::TextRange>& quoted) {
    if (!quoted) {
        out += text.substr(from, to - from);
        return;
    }
    const std::size_t size = text.size();
    const std::size_t start = std::min(quoted->start, size);
    const std::size_t end = start + std::min(quoted->length, size - start);
    const std::size_t quoteStart = std::clamp(start, from, to);
    const std::size_t quoteEnd = std::clamp(end, from, to);
    out += text.substr(from, quoteStart - from);
    appendIsolated(out, text.substr(quoteStart, quoteEnd - quoteStart));
    out += text.substr(quoteEnd, to - quoteEnd);
}

}  // namespace

std::size_t shownLineBreakAt(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    if (c == u'\r') return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    return c == u'\n' || c == 0x2028 || c == 0x2029 ? 1 : 0;
}

int boxLineWidth(int screenWidth) { return std::max(1, std::min(screenWidth / 2, 500)); }

bool setsDirection(char16_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFE) || (c >= 0xD802 && c <= 0xD803) ||  // U+10800..U+10FFF
           (c >= 0xD83A && c <= 0xD83B) ||                                  // U+1E800..U+1EFFF
           c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

std::u16string errorBoxText(std::u16string_view message, std::optional<rtl::TextRange> quoted) {
    const std::u16string text = rtl::errorBoxText(std::u16string(message));
    const ShownParts shown = fitForBox(text);
    std::u16string box;
    box.reserve(shown.headEnd + (text.size() - shown.tailStart) + 16);
    appendPart(box, text, 0, shown.headEnd, quoted);
    if (shown.headEnd == text.size()) return box;  // the whole text
    box += kEllipsis;
    appendPart(box, text, shown.tailStart, text.size(), quoted);
    return box;
}

std::u16string messageOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&error)) return own->message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return std::u16string(rtl::EOutOfMemory::kMessage);
    return u"Unerwarteter interner Fehler";
}

}  // namespace vcl

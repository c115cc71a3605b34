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

// The characters that end a line of a box's text: those that end a
// paragraph (below) and U+2028 LINE SEPARATOR.
bool endsShownLine(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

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

std::size_t shownLineEnds(std::u16string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), endsShownLine));
}

// What of a text a box shows: [0, headEnd) and [tailStart, size), with "…"
// between when the two do not meet.
struct ShownParts {
    std::size_t headEnd;
    std::size_t tailStart;
};

// The whole text, or its start and its end when it is too long for a box.
ShownParts fitForBox(std::u16string_view text) {
    const std::size_t size = text.size();
    if (size <= kWholeCharacters && shownLineEnds(text) < kWholeLines) return {size, size};
    std::size_t headEnd = std::min(kKeptCharacters, size);
    for (std::size_t i = 0, ends = 0; i < headEnd; ++i) {
        if (endsShownLine(text[i]) && ++ends == kKeptLines) headEnd = i;
    }
    std::size_t tailStart = size > kKeptCharacters ? size - kKeptCharacters : 0;
    for (std::size_t i = size, ends = 0; i-- > tailStart;) {
        if (endsShownLine(text[i]) && ++ends == kKeptLines) {
            tailStart = i + 1;
            break;
        }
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

// The user's text, each paragraph isolated by itself.
void appendIsolated(std::u16string& out, std::u16string_view userText) {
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
    if (dynamic_cast<const std::bad_alloc*>(&error)) return u"Zu wenig Arbeitsspeicher";
    return u"Interner Fehler";
}

}  // namespace vcl

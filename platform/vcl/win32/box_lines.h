// How a box breaks its text into lines on Windows, without the window: no
// line wider than the box's widest, the text itself unchanged.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace vcl {

// One line of a box's text: text[start, end), without the line break that
// ends it.
struct BoxLine {
    std::size_t start;
    std::size_t end;
};

// The lines of `text`, `width` measuring a piece of it in pixels: a new line
// at each line break a box shows (vcl::shownLineBreakAt), and between words
// (after a run of blanks) where the next word would pass `widest`; a word
// wider than `widest` by itself is broken between two characters (never
// inside a surrogate pair, nor before a combining mark) where the next one
// would no longer fit. Blanks at a line's end belong to it but are not
// measured, as they show nothing.
//   "kurz und gut", widest enough for "kurz und" -> "kurz und ", "gut"
//   998 digits and an x, 7 pixels a digit, 500 wide -> pieces of 71
std::vector<BoxLine> boxLines(std::u16string_view text,
                              const std::function<int(std::u16string_view)>& width, int widest);

}  // namespace vcl

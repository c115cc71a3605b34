// How a box lays out its text: no word wider than the box can be.
#pragma once

#include <QFontMetrics>
#include <QString>

namespace vcl {

// The widest line a box gives its text on a screen of that width: half the
// screen, at most 500 pixels, as wide as the toolkit's message box grows
// before it wraps its text between words.
int boxLineWidth(int screenWidth);

// `text` with a U+200B ZERO WIDTH SPACE, a break opportunity that shows
// nothing, in every word (a run without a break opportunity of its own)
// that is wider than `widest` in that font: between two characters (never
// inside one, or inside a character with its combining marks), wherever the
// next one would no longer fit. A line of such a word breaks there, as a
// word breaks on a classic desktop's message box; shorter words, and every
// other character, stay as they are.
//   breakLongWords("kurz", metrics, 500) -> "kurz"
//   998 digits and an x, 7 pixels a digit, 500 wide -> the digits in pieces
//   of 71, each but the last followed by U+200B
QString breakLongWords(const QString& text, const QFontMetrics& metrics, int widest);

}  // namespace vcl

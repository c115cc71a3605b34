// A label over the Windows API.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "control.h"

namespace vcl {

class TEdit;

// A STATIC that sizes itself to its caption and draws no background of its
// own: what lies under it (the page, another label) shows through. The
// caption is laid out by the font's own advances (in its design units,
// with its kerning) scaled to the font's size, as the Linux window lays it
// out, and drawn at exactly those places (labelSubclass): so the label is
// as wide as there, and its text never wider than the label, whatever
// widths the renderer's hinting gives the glyphs.
class TLabel : public Control {
public:
    void SetCaption(std::u16string_view caption);
    const std::u16string& Caption() const { return caption_; }
    // Draws the caption at its laid-out places (the label's WM_PAINT).
    void Paint(HDC dc);
    // The field this label names, and the field whose unit it gives: its
    // caption (without a trailing colon) is their accessible name and
    // description, and follows every change of the caption.
    void SetNames(TEdit* field);
    void SetUnitOf(TEdit* field);

private:
    void speakForFields();
    std::u16string caption_;
    std::vector<INT> advances_;  // each character's advance in pixels, as laid out
    TEdit* names_ = nullptr;
    TEdit* unitOf_ = nullptr;
};

}  // namespace vcl

// A label in the browser.
#pragma once

#include <string>
#include <string_view>
#include "control.h"

namespace vcl {

class TEdit;

// A label: a line of plain text that is as wide as its caption and draws no
// background of its own, so that the About page's overlapping lines both
// show. A label that names a field, or gives its unit, makes its caption
// (without a trailing colon) the field's accessible name or description.
class TLabel : public Control {
public:
    void SetCaption(std::u16string_view caption);
    const std::u16string& Caption() const { return caption_; }
    void SetNames(TEdit* field);
    void SetUnitOf(TEdit* field);

private:
    void speakForFields();
    std::u16string caption_;
    TEdit* names_ = nullptr;
    TEdit* unitOf_ = nullptr;
};

}  // namespace vcl

// Labels: a line of plain text, as wide as its caption, over whatever lies
// beneath it.
#include <emscripten.h>

#include "dom.h"
#include "edit.h"
#include "form.h"
#include "label.h"

namespace vcl {

namespace {

// clang-format off
EM_JS(void, setFieldDescription, (int field, const char16_t* text, int length), {
    zelvanoWindow.setDescription(field, zelvanoWindow.text(text, length));
});
// clang-format on

}  // namespace

void SetCaption(TLabel& label, std::u16string_view caption) { label.SetCaption(caption); }
std::u16string Caption(const TLabel& label) { return label.Caption(); }

void TLabel::SetCaption(std::u16string_view caption) {
    caption_ = std::u16string(caption);
    dom::setCaption(element_, caption_);
    speakForFields();
}

void TLabel::SetNames(TEdit* field) {
    names_ = field;
    speakForFields();
}

void TLabel::SetUnitOf(TEdit* field) {
    unitOf_ = field;
    speakForFields();
}

void TLabel::speakForFields() {
    if (names_) dom::setAttribute(names_->Element(), "aria-label", accessibleNameOf(caption_));
    if (unitOf_) {
        const std::u16string unit = accessibleNameOf(caption_);
        setFieldDescription(unitOf_->Element(), unit.data(), static_cast<int>(unit.size()));
    }
}

TLabel* TForm::newLabel(const ControlProperties& properties) {
    auto* label = peer_->AdoptOnPage<TLabel>("label", properties);
    label->SetCaption(properties.caption);
    return label;
}

// The label's caption names the field, or gives its unit as the field's
// description.
void TForm::speakFor(TLabel& label, TEdit& field, Speech speech) {
    if (speech == Speech::Names)
        label.SetNames(&field);
    else
        label.SetUnitOf(&field);
}

}  // namespace vcl

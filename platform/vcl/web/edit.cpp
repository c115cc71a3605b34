// Edit fields: single-line text fields whose typed characters pass the key
// filter one by one (window.js: fieldKey, fieldBeforeInput), and which take
// a paste or a drop up to its first line break, as one step of their undo.
#include <emscripten.h>

#include "dom.h"
#include "edit.h"
#include "form.h"
#include "rtl/single_line.h"

namespace vcl {

namespace {

// clang-format off
EM_JS(void, setUpEditElement, (int element, TEdit* peer), {
    zelvanoWindow.setUpEdit(element, peer);
});
// clang-format on

}  // namespace

std::u16string Text(const TEdit& edit) { return dom::value(edit.Element()); }

// A text set so is taken up to its first line break, as a field holds one line.
void SetText(TEdit& edit, std::u16string_view text) {
    dom::setValue(edit.Element(), rtl::firstLine(text));
}

std::size_t TextLength(const TEdit& edit) { return dom::valueLength(edit.Element()); }

TEdit* TForm::newEdit(const ControlProperties& properties, TKeyPressEvent onKeyPress) {
    FormPeer& peer = *peer_;
    auto* edit = peer.AdoptOnPage<TEdit>("edit", properties);
    setUpEditElement(edit->Element(), edit);
    edit->OnKeyPress = std::move(onKeyPress);
    if (properties.tabOrder >= 0) peer.AddPageStop(properties.tabOrder, edit->Element());
    return edit;
}

}  // namespace vcl

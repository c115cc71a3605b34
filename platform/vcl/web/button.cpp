// Buttons: a click, Space, and Return or the keypad's Enter while focused
// (window.js: formKey) run OnClick.
#include <emscripten.h>

#include "button.h"
#include "dom.h"
#include "form.h"

namespace vcl {

namespace {

// clang-format off
EM_JS(void, setUpButtonElement, (int element, TButton* peer), {
    zelvanoWindow.setUpButton(element, peer);
});
// clang-format on

}  // namespace

TObject* senderOf(TButton& button) { return &button; }

TButton* TForm::newButton(const ControlProperties& properties, TNotifyEvent onClick) {
    FormPeer& peer = *peer_;
    auto* button = peer.AdoptOnPage<TButton>("button", properties);
    dom::setCaption(button->Element(), properties.caption);
    setUpButtonElement(button->Element(), button);
    button->OnClick = std::move(onClick);
    if (properties.tabOrder >= 0) peer.AddPageStop(properties.tabOrder, button->Element());
    return button;
}

}  // namespace vcl

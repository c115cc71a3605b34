// Buttons: a click, Space, and Return or the keypad's Enter while focused
// (window.js: formKey) run OnClick.
#include <emscripten.h>

#include "button.h"
#include "dom.h"
#include "form.h"

namespace vcl {

namespace {

// clang-format off
EM_JS(int, newButtonElement, (int parent, const char16_t* name, int nameLength, int left, int top,
                              int width, int height, int font, const char16_t* caption,
                              int captionLength, TButton* peer), {
    return zelvanoWindow.newButton(parent, zelvanoWindow.text(name, nameLength), left, top, width,
                                   height, font, zelvanoWindow.text(caption, captionLength), peer);
});
// clang-format on

}  // namespace

TObject* senderOf(TButton& button) { return &button; }

TButton* TForm::newButton(const ControlProperties& properties, TNotifyEvent onClick) {
    FormPeer& peer = *peer_;
    auto* button = peer.Adopt(std::make_unique<TButton>());
    const std::u16string name = dom::fromAscii(properties.name);
    const Bounds& b = properties.bounds;
    button->Attach(newButtonElement(peer.Page(), name.data(), static_cast<int>(name.size()), b.left,
                                    b.top, b.width, b.height, static_cast<int>(properties.font),
                                    properties.caption.data(),
                                    static_cast<int>(properties.caption.size()), button),
                   properties.name);
    button->OnClick = std::move(onClick);
    if (properties.tabOrder >= 0) peer.AddPageStop(properties.tabOrder, button->Element());
    return button;
}

}  // namespace vcl

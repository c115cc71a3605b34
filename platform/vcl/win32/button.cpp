// A push button over the Windows API.
#include "button.h"

#include <memory>
#include <string>
#include <utility>

#include "form.h"

namespace vcl {

// ---------------------------------------------------------------------------
// The loader's buttons

TButton* TForm::newButton(const ControlProperties& properties, TNotifyEvent onClick) {
    FormPeer& peer = *peer_;
    // The form's peer owns the button from here on; the raw pointer is only borrowed.
    auto* button = peer.Adopt(std::make_unique<TButton>());
    DWORD style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    // A negative tab order leaves out both this style and the page stop below, so the two must
    // stay in step.
    if (properties.tabOrder >= 0) style |= WS_TABSTOP;
    // The current page becomes the parent and so receives the click notification; it has to exist
    // before its buttons are made.
    HWND window = peer.CreateChild(L"BUTTON", std::u16string(properties.caption), style, 0,
                                   peer.Page(), properties.bounds, properties.font);
    button->Attach(window, properties.name, properties.bounds, properties.font);
    button->OnClick = std::move(onClick);
    if (properties.tabOrder >= 0) peer.AddPageStop(properties.tabOrder, window);
    return button;
}

// ---------------------------------------------------------------------------
// What the program sees of a button (vcl/controls.h)

TObject* senderOf(TButton& button) { return &button; }

}  // namespace vcl

// The page's way into the program: one exported function for each kind of
// event, each running its handler through dispatch and telling the page
// when it is done (window.js: enter, idle). A handler that waits for a box
// is done only once the box is closed and the handler has ended.
#include <emscripten.h>

#include "button.h"
#include "edit.h"
#include "form.h"
#include "tab_control.h"
#include "vcl/application.h"

namespace {

// clang-format off
EM_JS(void, programIdle, (), {
    zelvanoWindow.idle();
});
// clang-format on

// Tells the page at the end of a handler, however it ends.
struct Idle {
    Idle() = default;
    Idle(const Idle&) = delete;
    Idle& operator=(const Idle&) = delete;
    ~Idle() { programIdle(); }
};

}  // namespace

extern "C" {

// One typed character (a control character too) through the field's key
// filter: the character that goes on, or 0.
EMSCRIPTEN_KEEPALIVE int zelvano_key_press(vcl::TEdit* edit, int code) {
    Idle idle;
    char16_t key = static_cast<char16_t>(code);
    if (edit->OnKeyPress) vcl::dispatch([edit, &key] { edit->OnKeyPress(edit, key); });
    return key;
}

EMSCRIPTEN_KEEPALIVE void zelvano_click(vcl::TButton* button) {
    Idle idle;
    if (button->OnClick) vcl::dispatch([button] { button->OnClick(button); });
}

// The user selected another tab (the page has selected it already).
EMSCRIPTEN_KEEPALIVE void zelvano_tab_change(vcl::TTabControl* tabs) {
    Idle idle;
    if (tabs->OnChange) vcl::dispatch([tabs] { tabs->OnChange(tabs); });
}

// Ctrl+Tab (forward) and Ctrl+Shift+Tab.
EMSCRIPTEN_KEEPALIVE void zelvano_next_page(vcl::TTabControl* tabs, int forward) {
    Idle idle;
    tabs->SelectNextPage(forward != 0);
}

EMSCRIPTEN_KEEPALIVE void zelvano_first_paint(vcl::FormPeer* form) {
    Idle idle;
    form->FirstPaintDone();
}

// The browser's languages changed.
EMSCRIPTEN_KEEPALIVE void zelvano_locale_change() {
    Idle idle;
    if (vcl::Application && vcl::Application->MainForm())
        vcl::Application->MainForm()->DoLocaleChange();
}

}  // extern "C"

// The notice box and the error box: a modal dialog of the page
// (window.js: box). The handler that opens one waits in this call until it
// is closed: emscripten's Asyncify suspends the program's stack while the
// page goes on, and resumes it when the box's promise is resolved. While it
// waits the window behind the box is inert and the page calls nothing else
// of the program (window.js: enter).
#include <emscripten.h>

#include <optional>
#include <string>

#include "vcl/application.h"
#include "vcl/box_text.h"
#include "vcl/dialogs.h"

namespace vcl {

namespace {

// clang-format off
EM_ASYNC_JS(void, openBox, (int error, const char16_t* text, int textLength,
                            const char16_t* caption, int captionLength), {
    await zelvanoWindow.box(!!error, zelvanoWindow.text(text, textLength),
                            zelvanoWindow.text(caption, captionLength));
});
// clang-format on

// A box with the application title as its caption.
void showBox(std::u16string_view text, bool error) {
    const std::u16string caption = Application ? Application->Title() : std::u16string();
    openBox(error ? 1 : 0, text.data(), static_cast<int>(text.size()), caption.data(),
            static_cast<int>(caption.size()));
}

}  // namespace

void ShowMessage(std::u16string_view text) { showBox(text, false); }

void TApplication::ShowException(const std::exception& error) {
    std::optional<rtl::TextRange> quoted;
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&error)) quoted = own->quotedText();
    showBox(errorBoxText(messageOf(error), quoted), true);
}

}  // namespace vcl

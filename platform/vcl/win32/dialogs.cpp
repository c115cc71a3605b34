// The notice box and the error box: the system's message box with one "OK".
#include "vcl/dialogs.h"

#include <optional>

#include "form.h"
#include "vcl/application.h"
#include "vcl/box_text.h"

namespace vcl {

namespace {

// Boxes open at once (an error box over a notice box).
int openBoxes = 0;

// A modal box owned by the active window (else the main form), captioned
// with the application title. While it is open the main form does not stay
// on top, so that the box is in front of it.
void showOkBox(std::u16string_view text, UINT icon) {
    FormPeer* main =
        Application && Application->MainForm() ? &Application->MainForm()->Peer() : nullptr;
    if (main && !main->Handle()) main = nullptr;
    HWND owner = GetActiveWindow();
    if (!owner && main) owner = main->Handle();
    const std::u16string caption = Application ? Application->Title() : std::u16string();
    const std::u16string message(text);
    if (main && openBoxes++ == 0) main->SetTopmost(false);
    MessageBoxW(owner, wide(message), wide(caption), MB_OK | MB_APPLMODAL | icon);
    if (main && --openBoxes == 0 && main->Handle()) main->SetTopmost(true);
}

}  // namespace

void ShowMessage(std::u16string_view text) { showOkBox(text, 0); }

void TApplication::ShowException(const std::exception& error) {
    std::optional<rtl::TextRange> quoted;
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&error)) quoted = own->quotedText();
    showOkBox(errorBoxText(messageOf(error), quoted), MB_ICONERROR);
}

}  // namespace vcl

// What the window layer's contract needs of a backend beyond the layer's own
// headers: a way to act as a user does (click, type, paste, press keys,
// close a box) and to read back what the user, or an assistive tool, would
// see. Each backend has one source file that defines these functions
// (tests/contract/<backend>/shim.cpp); the tests themselves use only this
// header and platform/vcl/*.h, so they run unchanged on every backend.
//
// Controls are named by their object name on the form ("LengthEdit"), the
// form itself by an empty name. Places are pixels at 96 dpi, relative to
// the control's parent, as the form description gives them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/application.h"
#include "vcl/forms.h"

namespace contract {

// The application object as the program makes it, on a display the tests
// can use without a screen (Qt: the offscreen platform).
std::unique_ptr<vcl::TApplication> startApplication(int& argc, char** argv);

// Handles the events waiting now, and those they cause, as the program's
// message loop would.
void pumpEvents();
// Handles events until `done` holds, for at most five seconds; whether it held.
bool pumpUntil(const std::function<bool()>& done);

// Shows the form and makes it the active window, as the program's start does.
void showAndActivate(vcl::TForm& form);

// ---------------------------------------------------------------------------
// What the user sees

struct ShownFont {
    std::string family;  // the first family the control's font asks for
    int pixelSize = 0;   // the em's height in pixels at 96 dpi
    bool bold = false;
};

// The control's place relative to its parent, at 96 dpi.
vcl::Bounds boundsOf(const vcl::TForm& form, const char* name);
// The object name of the control the control lies on; "" for the form.
std::string parentOf(const vcl::TForm& form, const char* name);
ShownFont fontOf(const vcl::TForm& form, const char* name);
// Shown on the screen: the control and every control it lies on.
bool isShown(const vcl::TForm& form, const char* name);
// What a label or a button shows as its caption.
std::u16string captionOf(const vcl::TForm& form, const char* name);
// The object name of the control with the keyboard focus, "" when none of
// the form's has it (the tab strip counts as its tab control).
std::string focusedControl(const vcl::TForm& form);
// The form's window stays on top of other programs' windows, as the window
// system is told; where windows have no such place (a page in the browser)
// keepsWindowsOnTop() is false, and so is isTopmost.
bool keepsWindowsOnTop();
bool isTopmost(const vcl::TForm& form);

// What an assistive tool hears of a control: its name and description,
// through the platform's accessibility interface.
std::u16string accessibleNameOf(const vcl::TForm& form, const char* name);
std::u16string accessibleDescriptionOf(const vcl::TForm& form, const char* name);

// ---------------------------------------------------------------------------
// What the user does

// A click with the left mouse button in the middle of the control.
void click(const vcl::TForm& form, const char* name);
// A click on the tab of that index.
void clickTab(const vcl::TForm& form, int index);
// Gives the control the keyboard focus, as a click into it would.
void focus(const vcl::TForm& form, const char* name);

// Types each character as the key that gives it, into the control with the
// focus: printable characters as they stand, Backspace as 8, Return as 13,
// Escape as 27, and Ctrl+A .. Ctrl+Z as 1 .. 26.
void typeKeys(const vcl::TForm& form, std::u16string_view characters);

// Keys that type no character, pressed on the control with the focus.
enum class Key { Tab, ShiftTab, CtrlTab, CtrlShiftTab, Return, KeypadEnter, Space };
void press(const vcl::TForm& form, Key key);

// Puts `text` on the clipboard and pastes it with Shift+Insert into the
// control with the focus; false when the platform has no clipboard.
bool paste(const vcl::TForm& form, std::u16string_view text);

// ---------------------------------------------------------------------------
// Boxes

// A notice or error box as the user saw it while it was open.
struct SeenBox {
    std::u16string caption;
    std::u16string text;
    bool errorIcon = false;  // the icon of an error
    bool anyIcon = false;    // any icon at all
    std::vector<std::u16string> buttons;
    // While the box was open: the main form took no input (the box is
    // modal), and it was not on top.
    bool mainFormBlocked = false;
    bool mainFormTopmost = true;
};

enum class CloseWith { OkButton, Enter, Escape, TitleBar };

// Runs `action`; each box that opens meanwhile is recorded, `whileOpen`
// runs while it is still open, and then it is closed the given way, so that
// the action can return. The boxes in the order they opened.
std::vector<SeenBox> closingBoxes(const std::function<void()>& action,
                                  CloseWith how = CloseWith::OkButton,
                                  const std::function<void()>& whileOpen = nullptr);

}  // namespace contract

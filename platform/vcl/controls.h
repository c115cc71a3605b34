// The controls of the program's forms, as the program sees them: labels
// that size themselves to their caption, edit fields whose key-press event
// sees every typed character, buttons with a click event, borderless panels
// that serve as the pages of a tab control, a picture, and the tab control.
//
// Each toolkit has a backend of its own that defines these classes
// (vcl/qt/ over Qt Widgets, vcl/win32/ over the Windows API, vcl/web/ over
// the browser's page). The program (ui/, app/) sees only this header: it
// holds controls by pointer and works with them through the functions
// below, so that it compiles unchanged for every backend. A backend defines
// each control in a file of its own (label.cpp, edit.cpp, button.cpp,
// panel.cpp, image.cpp, tab_control.cpp); its tests include the control's
// header there (vcl/qt/edit.h) to see a control as the toolkit's widget.
//
// The functions' names (README.md in this folder): a property, method or
// routine of the classic class library is named like it, capitalised (the
// reader Text, the writer SetText, the method SetFocus); the layer's own
// helpers are lowerCamel, and one that gives a thing of something is named
// thingOf (accessibleNameOf, senderOf).
//
//   vcl::SetCaption(*hintLabel, u"Bitte nur drei Werte angeben.");
//   vcl::Text(*timeEdit)              -> u"3"
//   vcl::SetVisible(*capacityPage, false);
//   vcl::TabIndex(*tabControl)        -> 0 for the first tab
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vcl {

// The sender of an event: every control and every form is one.
class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Gets each typed character by reference and may change it, or set it to 0
// to drop it.
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

// The controls, defined by the backend.
class TLabel;
class TEdit;
class TButton;
class TPanel;
class TImage;
class TTabControl;

// A label's caption, shown as plain text; the label sizes itself to it.
void SetCaption(TLabel& label, std::u16string_view caption);
std::u16string Caption(const TLabel& label);

// An edit field's text. A field holds one line: a text set so, and text that
// the user brings in as a whole (a paste, a drop), is taken up to its first
// line break (rtl::firstLine), and neither goes through the key filter.
std::u16string Text(const TEdit& edit);
void SetText(TEdit& edit, std::u16string_view text);
// The length of the text in UTF-16 units, without copying it: 0 is empty.
std::size_t TextLength(const TEdit& edit);

// A page panel: shown or hidden, enabled or not, and its place in the tab
// control (pixels at 96 dpi, relative to the tab control).
void SetVisible(TPanel& panel, bool visible);
void SetEnabled(TPanel& panel, bool enabled);
void MoveTo(TPanel& panel, int left, int top);

// A button as the sender of its events, to tell which button an event's
// Sender is (the TObject part of a control may lie elsewhere in it).
TObject* senderOf(TButton& button);

// The selected tab, counted from 0.
int TabIndex(const TTabControl& tabControl);
// Gives the keyboard focus to the tab control's tab strip.
void SetFocus(TTabControl& tabControl);

// The accessible name or description a label caption gives its control: the
// caption without surrounding blanks and without one trailing colon.
//   "Anfangsgeschwindigkeit:" -> "Anfangsgeschwindigkeit"   "m/s" -> "m/s"
std::u16string accessibleNameOf(std::u16string_view caption);

}  // namespace vcl

// A field holding a text far longer than it shows, on Windows.
//
// The system's EDIT lays out its whole line after every change: Wine's, for
// one, runs the bidirectional algorithm over it, quadratic in the length of
// a run of digits (64 K digits: 2.8 s for a key, 1 MiB: minutes), and keeps
// some 20 bytes for every character. So from kLongFieldText characters on,
// LongText holds, shows and edits the field's text instead:
//
// - the field stays the same window (and so the same accessible object);
//   its EDIT holds an empty text and lays out nothing, while LongText
//   answers the messages that read or change the text, the selection and
//   the undo history (WM_GETTEXT, WM_SETTEXT, EM_GETSEL, EM_SETSEL,
//   EM_REPLACESEL, EM_UNDO, WM_CUT ...), so the program, the system's
//   accessible object and assistive tools see the field as before;
// - it lays out only the characters in view, measured and drawn with the
//   field's font and colours, the caret the system's;
// - the keys, the mouse and the context menu do what they do in the EDIT:
//   moving and selecting by character and word, Home and End, Delete,
//   Backspace, Shift+Delete (cut), Ctrl+Insert (copy), Alt+Backspace
//   (undo), a click, a drag and a double click; the menu's
//   "Rückgängig", "Ausschneiden", "Kopieren", "Einfügen", "Löschen" and
//   "Alles markieren";
// - its undo history keeps steps of ranges (long_text_editing.h), and the
//   change that made the text long is its first step, so undo goes back to
//   the text before it.
//
// A long text is laid out left to right. It stays in LongText until the
// field's text is set anew (WM_SETTEXT) with a shorter one.
//   field with 4,194,304 digits, End -> the last ~20 characters measured;
//   a typed 5 -> one move of the text's tail, one layout of ~20 characters
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control.h"
#include "long_text_editing.h"

namespace vcl {

// From this many characters on, a field's text is long (as on Linux).
constexpr std::size_t kLongFieldText = 10000;

class LongText {
public:
    // Takes over the field `window` (a subclassed EDIT), with its text,
    // selection and margins; the EDIT is emptied.
    explicit LongText(HWND window);
    // Gives the EDIT its text back (`text`, set by the caller's WM_SETTEXT).
    ~LongText();
    LongText(const LongText&) = delete;
    LongText& operator=(const LongText&) = delete;

    // A message to the field while its text is long: the answer, or none for
    // one the EDIT answers itself (its font, its frame, the cursor shape).
    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // A new text (WM_SETTEXT): the cursor at its start, no history.
    void SetText(std::u16string text);
    // A character that the key filter let through.
    void Character(char16_t key);
    // A text that came in whole (a paste) in place of the selection.
    void Insert(std::u16string_view text);

private:
    // The characters in view: from first_, the x of each one's left edge
    // relative to the text's left edge, and of the last one's right edge.
    struct View {
        std::size_t start = 0;
        std::vector<int> x;  // x.size() - 1 characters
        int xOf(std::size_t position) const;
    };

    bool keyDown(WPARAM key);
    void contextMenu(LPARAM at);
    void copy() const;
    void cut();
    void mouseDown(int x, bool extend);
    void mouseMove(int x);
    std::size_t positionAt(int x);

    void changed();
    void moved();
    void paint(HDC dc);
    void placeCaret();
    void keepCursorInView();
    RECT textRect() const;
    int width(std::size_t from, std::size_t to) const;
    View view() const;

    HWND window_;
    LongTextEditing editing_;
    std::size_t first_ = 0;  // the first character in view
    bool focused_ = false;
    bool selecting_ = false;
    bool modified_ = false;
};

}  // namespace vcl

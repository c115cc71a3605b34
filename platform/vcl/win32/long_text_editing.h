// What a field does with a long text on Windows, without the window: the
// text, the cursor and the selection, the moves by character and word, and
// the undo history as ranges. long_text.cpp shows it and hands it the keys,
// the mouse and the messages; this part needs no Windows API, so that its
// rules are tested on every platform.
//
// Typed characters that follow each other make one undo step, so do
// Backspaces and Deletes; a paste, a cut and every other change is a step of
// its own. Undo takes the last step back, what it had removed selected. A
// history of N steps keeps their removed and inserted texts and nothing else:
// a paste of 4 MiB costs the 4 MiB once more, and a typed character a few
// bytes.
//   text "12", cursor at the end; type("3"), type("4"); undo() -> "12"
//   insert(4 MiB of digits) into "" ; backspace() ; undo() ; undo() -> ""
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

class LongTextEditing {
public:
    LongTextEditing() = default;
    // A text with the cursor at `cursor` and the selection from `anchor`,
    // without history (the field's text when it becomes long).
    LongTextEditing(std::u16string text, std::size_t anchor, std::size_t cursor);

    const std::u16string& text() const { return text_; }
    std::size_t size() const { return text_.size(); }
    std::size_t cursor() const { return cursor_; }
    std::size_t anchor() const { return anchor_; }
    // The selection as [first, second); empty when first == second.
    std::pair<std::size_t, std::size_t> selected() const;
    bool hasSelection() const { return anchor_ != cursor_; }
    std::u16string_view selectedText() const;

    // A new text, as a field's text is set: the cursor at its start, no
    // selection and no history.
    void setText(std::u16string text);
    // Positions beyond the text are its end; a position inside a surrogate
    // pair is moved before it.
    void select(std::size_t anchor, std::size_t cursor);
    // Moves the cursor; with `extend` the selection's anchor stays.
    void moveTo(std::size_t position, bool extend);

    // Typed characters in place of the selection.
    void type(std::u16string_view characters);
    // A text that came in whole (a paste) in place of the selection: an undo
    // step of its own, the cursor after it.
    void insert(std::u16string_view text);
    // Removes the selection, or the character before (after) the cursor.
    void backspace();
    void del();
    // Removes the selection (a cut, the menu's "Löschen").
    void removeSelection();

    // A change that came from elsewhere (the EDIT's last step, when its text
    // became long): one undo step from the text `before` to the current one.
    void recordChange(std::u16string_view before);

    bool canUndo() const { return !history_.empty(); }
    void undo();
    void forgetHistory();

    // True after every change of the text since the last call of
    // takeChanged (for the field's change notifications).
    bool takeChanged();

    // Neighbouring positions, a surrogate pair being one character.
    std::size_t previousCharacter(std::size_t position) const;
    std::size_t nextCharacter(std::size_t position) const;
    // The start of the word before (after) a position, as Ctrl+Left
    // (Ctrl+Right) moves: a word is a run of characters other than blanks
    // and tabs, and Ctrl+Right stops at the start of the next one.
    std::size_t previousWordStart(std::size_t position) const;
    std::size_t nextWordStart(std::size_t position) const;
    // The word, or run of blanks, a double click at `position` selects.
    std::pair<std::size_t, std::size_t> wordAt(std::size_t position) const;

private:
    enum class Kind { Typing, Backspace, Delete, Other };
    struct Step {
        std::size_t at = 0;
        std::u16string removed;
        std::u16string inserted;
    };

    std::size_t valid(std::size_t position) const;
    void replace(std::size_t from, std::size_t to, std::u16string_view inserted, Kind kind);

    std::u16string text_;
    std::size_t anchor_ = 0;
    std::size_t cursor_ = 0;
    std::vector<Step> history_;
    Kind lastKind_ = Kind::Other;
    bool changed_ = false;
};

}  // namespace vcl

// What the Windows field does with a long text, without the window: undo
// steps as ranges, moves by character and word, the selection.
#include "long_text_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vcl {
namespace {

// An edit as a script: each letter one action.
//   t  type the next character of `typed`     b  Backspace     d  Delete
//   p  paste `pasted`                         u  undo
//   <  cursor one left                        >  cursor one right
//   0  cursor to the start                    $  cursor to the end
//   a  select all
struct Script {
    const char* name;
    std::u16string start;
    const char* actions;
    std::u16string typed;
    std::u16string pasted;
    std::u16string expected;
    bool canUndo;
};

std::u16string run(LongTextEditing& editing, const Script& script) {
    std::size_t next = 0;
    for (const char* action = script.actions; *action; ++action) {
        switch (*action) {
        case 't': editing.type(script.typed.substr(next++, 1)); break;
        case 'b': editing.backspace(); break;
        case 'd': editing.del(); break;
        case 'p': editing.insert(script.pasted); break;
        case 'u': editing.undo(); break;
        case '<': editing.moveTo(editing.previousCharacter(editing.cursor()), false); break;
        case '>': editing.moveTo(editing.nextCharacter(editing.cursor()), false); break;
        case '0': editing.moveTo(0, false); break;
        case '$': editing.moveTo(editing.size(), false); break;
        case 'a': editing.select(0, editing.size()); break;
        default: ADD_FAILURE() << "no action " << *action;
        }
    }
    return editing.text();
}

TEST(LongTextEditing, UndoStepsAsTheFieldTakesThem) {
    const std::u16string digits(20000, u'7');
    const std::vector<Script> scripts = {
        {"typing in a row is one step", u"12", "$ttu", u"34", u"", u"12", false},
        {"typing after a move is a step of its own", u"12", "$t<tu", u"34", u"", u"123", true},
        {"Backspaces in a row are one step", u"12345", "$bbbu", u"", u"", u"12345", false},
        {"Deletes in a row are one step", u"12345", "0dddu", u"", u"", u"12345", false},
        {"a paste is a step of its own", u"", "pttbbuuu", u"12", digits, u"", false},
        {"typing over a selection is one step with the typing after it", u"999", "attu", u"12", u"",
         u"999", false},
        {"undo of a Backspace run after typing keeps the typing", u"5", "$tttbbu", u"678", u"",
         u"5678", true},
        {"nothing to undo changes nothing", u"1", "uu", u"", u"", u"1", false},
    };
    for (const Script& script : scripts) {
        LongTextEditing editing(script.start, 0, 0);
        EXPECT_EQ(run(editing, script), script.expected) << script.name;
        EXPECT_EQ(editing.canUndo(), script.canUndo) << script.name;
    }
}

// Undo brings back what the step removed, selected.
TEST(LongTextEditing, UndoSelectsWhatComesBack) {
    LongTextEditing editing(u"1234567", 2, 5);
    editing.backspace();
    EXPECT_EQ(editing.text(), u"1267");
    editing.undo();
    EXPECT_EQ(editing.text(), u"1234567");
    EXPECT_EQ(editing.selected(), std::make_pair(std::size_t{2}, std::size_t{5}));
}

// The EDIT's last step taken over when the text becomes long: undo goes
// back to the text before it, the steps after it first.
TEST(LongTextEditing, TakesOverAChangeFromElsewhere) {
    const std::u16string pasted(9999, u'4');
    LongTextEditing editing(u"1" + pasted + u"9", 10000, 10000);
    editing.recordChange(u"19");
    editing.type(u"8");
    editing.undo();
    EXPECT_EQ(editing.text(), u"1" + pasted + u"9");
    editing.undo();
    EXPECT_EQ(editing.text(), u"19");
    EXPECT_EQ(editing.selected(), std::make_pair(std::size_t{1}, std::size_t{1}));
    EXPECT_FALSE(editing.canUndo());

    LongTextEditing same(u"abc", 0, 0);
    same.recordChange(u"abc");
    EXPECT_FALSE(same.canUndo());
}

TEST(LongTextEditing, MovesOverCharactersAndWords) {
    // U+1F3A2 (a surrogate pair) is one character.
    const std::u16string text = u"12,5  ab\U0001F3A2c d";
    LongTextEditing editing(text, 0, 0);
    EXPECT_EQ(editing.nextWordStart(0), 6u);
    EXPECT_EQ(editing.nextWordStart(6), 12u);
    EXPECT_EQ(editing.nextWordStart(12), text.size());
    EXPECT_EQ(editing.previousWordStart(text.size()), 12u);
    EXPECT_EQ(editing.previousWordStart(12), 6u);
    EXPECT_EQ(editing.previousWordStart(5), 0u);
    EXPECT_EQ(editing.nextCharacter(8), 10u);
    EXPECT_EQ(editing.previousCharacter(10), 8u);
    EXPECT_EQ(editing.wordAt(7), std::make_pair(std::size_t{6}, std::size_t{11}));
    EXPECT_EQ(editing.wordAt(4), std::make_pair(std::size_t{4}, std::size_t{6}));
    EXPECT_EQ(editing.wordAt(text.size()), std::make_pair(std::size_t{12}, text.size()));

    // A position inside the pair is the one before it; one past the end is
    // the end.
    editing.select(9, 99);
    EXPECT_EQ(editing.anchor(), 8u);
    EXPECT_EQ(editing.cursor(), text.size());
    editing.moveTo(10, false);
    editing.backspace();  // the pair, whole
    EXPECT_EQ(editing.text(), u"12,5  abc d");
    EXPECT_EQ(editing.cursor(), 8u);
}

TEST(LongTextEditing, TellsOfEachChangeOnce) {
    LongTextEditing editing(u"12", 2, 2);
    EXPECT_FALSE(editing.takeChanged());
    editing.moveTo(0, true);
    EXPECT_FALSE(editing.takeChanged());
    editing.del();
    EXPECT_TRUE(editing.takeChanged());
    EXPECT_FALSE(editing.takeChanged());
    editing.backspace();  // at the start: nothing to remove
    EXPECT_FALSE(editing.takeChanged());
}

}  // namespace
}  // namespace vcl

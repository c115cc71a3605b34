// What a calculator needs of a field and of the window around it: a text to
// read and write, and a way to show its notice. The window's edit fields,
// the command line and the tests each provide their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace calc {

class Field {
public:
    virtual ~Field() = default;
    virtual std::u16string text() const = 0;
    virtual void setText(const std::u16string& text) = 0;
    // Empty: the text has length 0 (a text of blanks is not empty).
    virtual bool isEmpty() const { return text().empty(); }
    // The text, for reading it: a field that holds its text as UTF-16 gives
    // a view of it, without a copy; any other makes it in `storage`. Valid
    // while the field and `storage` stay unchanged.
    virtual std::u16string_view textView(std::u16string& storage) const {
        storage = text();
        return storage;
    }
};

// A field that is just its text.
class TextField : public Field {
public:
    TextField() = default;
    explicit TextField(std::u16string text) : text_(std::move(text)) {}
    std::u16string text() const override { return text_; }
    void setText(const std::u16string& text) override { text_ = text; }
    bool isEmpty() const override { return text_.empty(); }
    std::u16string_view textView(std::u16string&) const override { return text_; }
    const std::u16string& value() const { return text_; }
    // Exchanges the field's text with `text`, without copying either: a
    // caller that fills fields over and over (the command line's batch)
    // reuses both buffers, and a very long text is never copied.
    void swapText(std::u16string& text) noexcept { text_.swap(text); }

private:
    std::u16string text_;
};

// Shows a calculator's notice and returns once the user has closed it.
using Notice = std::function<void(const std::u16string& text)>;

// The most fields a page can have: a press notes the fields it wrote one bit each.
inline constexpr std::size_t kMostFields = 32;

// What one press of "Berechnen" did, for callers that report it (the window
// needs none of it). An error is thrown, never reported here.
struct ClickResult {
    // The fields the steps computed, by their index in the page's
    // description: bit i for field i; 0 when none.
    std::uint32_t written = 0;
    bool noticeShown = false;     // too many values
    bool stoppedByGuard = false;  // a step's guard ended it without a word

    bool wrote(std::size_t field) const {
        return field < kMostFields && ((written >> field) & 1u) != 0;
    }
};

}  // namespace calc

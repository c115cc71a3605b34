// The three calculator pages as the command line sees them: each page's
// fields in the window's order, with the option that fills a field and the
// label and unit the window shows beside it, and one press of "Berechnen"
// over plain text fields. The computing itself is calc/'s, shared with the
// window.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "calc/field.h"

namespace cli {

struct Column {
    std::string_view option;     // the option without its dashes: "accel"
    std::u16string_view label;   // the window's field label: u"Beschleunigung:"
    std::u16string_view unit;    // the unit label right of the field, or empty
};

constexpr std::size_t kMaxColumns = 4;

struct Page {
    std::string_view name;  // "launch", "capacity", "speed"
    std::size_t columnCount;
    std::array<Column, kMaxColumns> columns;
    // One press of "Berechnen" over `fields[0 .. columnCount)`.
    calc::ClickResult (*press)(calc::TextField* fields, const calc::Notice& notice);
    // Why nothing was computed: too few fields filled, or a guard stopped the step.
    std::u16string_view tooFewMessage;
    std::u16string_view guardMessage;
};

// The launch, capacity and speed pages, in that order.
extern const std::array<Page, 3> kPages;

// The page of that name, or null.
const Page* findPage(std::string_view name);

// What one press did, as the batch's status column names it.
enum class Status { ok, none, notice, error };

struct Outcome {
    Status status = Status::none;
    int written = -1;              // the column computed (status ok)
    bool stoppedByGuard = false;   // status none: a guard ended the step
    std::u16string message;        // the notice, or the error box's text
};

// Presses "Berechnen" once over the fields: what the window would do, with
// the notice box's text or the error box's text (full-stop rule included)
// in `outcome.message`. Errors end in the outcome, never as exceptions.
void press(const Page& page, calc::TextField* fields, Outcome& outcome);

// "ok", "none", "notice" or "error".
std::string_view statusName(Status status);

}  // namespace cli

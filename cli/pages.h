// One press of "Berechnen" as the command line reports it: over the plain
// text fields of a page (calc/text_fields.h), with the outcome the batch's
// status column names. The pages themselves, their fields, options and
// texts are calc/'s descriptions (calc/pages.h), shared with the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/page.h"
#include "calc/text_fields.h"
#include "rtl/number_format.h"

namespace cli {

// What one press did, as the batch's status column names it.
enum class Status { ok, none, notice, error };

struct Outcome {
    Status status = Status::none;
    std::uint32_t written = 0;    // the fields computed (status ok): bit i for field i
    bool stoppedByGuard = false;  // status none: a guard ended the step
    std::u16string message;       // the notice, or the error box's text
};

// The exit status when the command line could not answer for want of
// memory: one case, or a row of the batch.
constexpr int kExitOutOfMemory = 71;

// The message for a failure that is none of the program's own errors (a
// fault of the program, not of the input): the name of a library's
// exception means nothing to the user and is never shown.
constexpr std::u16string_view kInternalError = u"Unerwarteter interner Fehler";

// Presses "Berechnen" once over the fields: what the window would do, with
// the notice box's text or the error box's text (full-stop rule included)
// in `outcome.message`. Errors end in the outcome, never as exceptions;
// an exception that is not one of the program's errors gives the message
// kInternalError (with its full stop). Only running out of memory is no
// outcome: std::bad_alloc and rtl::EOutOfMemory go on to the caller, which
// could not answer.
//   launch, "0" "30" "3" "" with the comma -> ok, written 1 << 3 (acceleration "1,02")
//   launch, "10" "20" "" "0"               -> error, "Gleitkommadivision durch Null."
void press(const calc::PageDescription& page, calc::TextFields& fields,
           const rtl::NumberFormat& format, Outcome& outcome);

// "ok", "none", "notice" or "error".
std::string_view statusName(Status status);

}  // namespace cli

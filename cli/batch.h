// The batch: one case a line, the page's field texts separated by tabs; for
// each input line one output line with the field texts after one press of
// "Berechnen", a status column and a message column.
//
//   launch, input   "0\t30\t3\t"
//           output  "0\t30\t3\t1,02\tok\t"
//   capacity, input "20\t60\t1200"
//           output  "20\t60\t1200\tnotice\tBitte nur zwei Werte angeben!"
//
// A page has as many columns as fields, in the order of its description.
// A line may end in CRLF; a line with the wrong number of columns gives
// empty fields, status error and a message naming the line. Numbers are
// read and written in the format given to the processor. A UTF-8
// byte-order mark at the very start of the input (spreadsheets write one in
// "CSV UTF-8") is no part of the first line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "calc/page.h"
#include "calc/text_fields.h"
#include "cli/io.h"
#include "cli/pages.h"
#include "rtl/number_format.h"

namespace cli {

class BatchProcessor {
public:
    BatchProcessor(const calc::PageDescription& page, const rtl::NumberFormat& format);

    // Appends the output line (with its '\n') for one input line, given
    // without its '\n'; a trailing '\r' is dropped.
    void processLine(std::string_view line, std::string& out);

    // processLine in two steps, for a caller that lets go of the input line
    // in between (a very long one): load() reads the line into the fields,
    // answer() presses "Berechnen" and appends the output line.
    void load(std::string_view line);
    void answer(std::string& out);

    // Processes every line of `input` (the last one may lack its '\n') and
    // appends the output lines.
    void processText(std::string_view input, std::string& out);

    // While a long text is appended, `spill` is called each time `out` has
    // grown to `spillAt` bytes or more: a caller that writes to a file
    // empties `out` there, so that a very long line never stands in `out`
    // whole. Without it, `out` takes the whole line.
    void spillWith(std::size_t spillAt, std::function<void(std::string&)> spill);

private:
    void appendText(std::u16string_view text, std::string& out);
    void appendFields(std::string& out);

    const calc::PageDescription& page_;
    const rtl::NumberFormat format_;
    std::uint64_t lineNumber_ = 0;
    std::size_t columns_ = 0;     // of the line loaded
    std::size_t lineLength_ = 0;  // in bytes; a field's text has at most as many units
    calc::TextFields fields_;
    std::u16string scratch_;
    Outcome outcome_;
    std::size_t spillAt_ = 0;
    std::function<void(std::string&)> spill_;
};

// Reads the batch from `inputFd` and writes the results to `outputFd`,
// buffered, or flushed after each line when `flushEachLine`. Returns 0, or
// kExitIoError (74) after a message on stderr when the input cannot be read
// or the output cannot be written.
//
// Memory: a line of N bytes costs about 4 N at its peak (its field text and
// the error message that quotes it, both UTF-16), whatever else the input
// holds; the output is written in pieces of 64 KiB.
int runBatch(const calc::PageDescription& page, const rtl::NumberFormat& format, int inputFd,
             int outputFd, bool flushEachLine);

}  // namespace cli

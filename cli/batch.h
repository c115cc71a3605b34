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
//
// Every line gets its row, also one that cannot be answered; the fields are
// empty then and the message says why:
//   a line longer than kMaxLine     "\t\terror\tZeile 7 ist länger als 16 MiB ..."
//   no memory left for the line     "\t\terror\tZu wenig Arbeitsspeicher."
// and the run goes on with the next line.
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

// The longest line the batch holds, without its line break (LF or CRLF):
// 16 MiB, far above any row of a table. A longer line is not held: its
// bytes are passed over as they are read, up to the next LF, and its row
// says so. A spreadsheet cell holds at most 32,767 characters.
constexpr std::size_t kMaxLine = std::size_t{16} << 20;

// Why a line got no answer of its own.
enum class Unread {
    tooLong,      // longer than kMaxLine
    outOfMemory,  // no memory to hold it whole
};

class BatchProcessor {
public:
    BatchProcessor(const calc::PageDescription& page, const rtl::NumberFormat& format);

    // Appends the output line (with its '\n') for one input line, given
    // without its '\n'; a trailing '\r' is dropped. A line longer than
    // kMaxLine is answered as such.
    void processLine(std::string_view line, std::string& out);

    // processLine in two steps, for a caller that lets go of the input line
    // in between (a very long one): load() reads the line into the fields,
    // answer() presses "Berechnen" and appends the output line.
    //
    // Neither throws for want of memory: when load() or the press runs out
    // of it, the fields, the line's texts and the message are let go of and
    // answer() appends the row "<empty fields>error\tZu wenig Arbeitsspeicher.";
    // unanswered() counts such rows. Once the press is done, writing the
    // row needs no memory of its own beyond the growth of `out` (none for a
    // caller that spills and reserves room for spillAt and 96 KiB).
    void load(std::string_view line);
    void answer(std::string& out);

    // Appends the row of a line that was not read whole (see Unread); it
    // counts as a line.
    void answerUnread(Unread why, std::string& out);

    // Processes every line of `input` (the last one may lack its '\n') and
    // appends the output lines.
    void processText(std::string_view input, std::string& out);

    // The rows answered "Zu wenig Arbeitsspeicher" so far, and the number
    // of the first of them (0 while there is none).
    std::uint64_t unanswered() const { return unanswered_; }
    std::uint64_t firstUnanswered() const { return firstUnanswered_; }

    // While a long text is appended, `spill` is called each time `out` has
    // grown to `spillAt` bytes or more: a caller that writes to a file
    // empties `out` there, so that a very long line never stands in `out`
    // whole. Without it, `out` takes the whole line.
    void spillWith(std::size_t spillAt, std::function<void(std::string&)> spill);

private:
    void appendText(std::u16string_view text, std::string& out);
    void appendFields(std::string& out);
    void appendErrorRow(std::string_view message, std::string& out);
    void letGoOfEverything();
    void countUnanswered();

    const calc::PageDescription& page_;
    const rtl::NumberFormat format_;
    std::uint64_t lineNumber_ = 0;
    std::size_t columns_ = 0;     // of the line loaded
    std::size_t lineLength_ = 0;  // in bytes; a field's text has at most as many units
    calc::TextFields fields_;
    std::u16string scratch_;
    Outcome outcome_;
    bool outOfMemory_ = false;  // the line loaded could not be held or answered
    std::uint64_t unanswered_ = 0;
    std::uint64_t firstUnanswered_ = 0;
    std::size_t spillAt_ = 0;
    std::function<void(std::string&)> spill_;
};

// Reads the batch from `inputFd` and writes the results to `outputFd`,
// buffered, or flushed after each line when `flushEachLine`. Returns 0;
// kExitIoError (74) after a message on stderr when the input cannot be read
// or the output cannot be written; kExitOutOfMemory (71) after a message on
// stderr when a row was answered "Zu wenig Arbeitsspeicher" (the run goes
// on to the end of the input all the same).
//
// Memory: a line of N bytes (N at most kMaxLine) costs about 4 N at its peak
// (its field text and the error message that quotes it, both UTF-16),
// whatever else the input holds; a longer line costs no more than one of
// kMaxLine bytes. The output is written in pieces of 64 KiB.
int runBatch(const calc::PageDescription& page, const rtl::NumberFormat& format, int inputFd,
             int outputFd, bool flushEachLine);

}  // namespace cli

// The batch: one case a line, the page's field texts separated by tabs; for
// each input line one output line with the field texts after one press of
// "Berechnen", a status column and a message column.
//
//   launch, input   "0\t30\t3\t"
//           output  "0\t30\t3\t1,02\tok\t"
//   capacity, input "20\t60\t1200"
//           output  "20\t60\t1200\tnotice\tBitte nur zwei Werte angeben!"
//
// A line may end in CRLF; a line with the wrong number of columns gives
// empty fields, status error and a message naming the line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/field.h"
#include "cli/io.h"
#include "cli/pages.h"

namespace cli {

class BatchProcessor {
public:
    explicit BatchProcessor(const Page& page);

    // Appends the output line (with its '\n') for one input line, given
    // without its '\n'; a trailing '\r' is dropped.
    void processLine(std::string_view line, std::string& out);

    // Processes every line of `input` (the last one may lack its '\n') and
    // appends the output lines.
    void processText(std::string_view input, std::string& out);

private:
    void appendFields(std::string& out) const;

    const Page& page_;
    std::uint64_t lineNumber_ = 0;
    std::array<calc::TextField, kMaxColumns> fields_;
    std::u16string scratch_;
    std::string utf8_;
    Outcome outcome_;
};

// Reads the batch from `inputFd` and writes the results to `outputFd`,
// buffered, or flushed after each line when `flushEachLine`. Returns 0, or
// kExitIoError (74) after a message on stderr when the input cannot be read
// or the output cannot be written.
int runBatch(const Page& page, int inputFd, int outputFd, bool flushEachLine);

}  // namespace cli

#include "cli/batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "rtl/errors.h"

namespace cli {

namespace {

// The out-of-memory row's message is what the window's error box would show:
// "Zu wenig Arbeitsspeicher." (the box adds the full stop after a letter).
std::string outOfMemoryRowMessage() {
    return rtl::toUtf8(rtl::errorBoxText(std::u16string(rtl::EOutOfMemory::kMessage)));
}

// Long texts are converted and written in slices of this many UTF-16 units.
constexpr std::size_t kSlice = 1 << 15;
// A field text or message longer than this is let go of once its line is
// answered; shorter ones keep their buffers for the next line.
constexpr std::size_t kLongText = 1 << 16;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Sets `out` to UTF-8 text as UTF-16; plain ASCII is widened byte by byte,
// anything else goes through the run-time library's decoder.
void assignFromUtf8(std::string_view text, std::u16string& out) {
    out.clear();
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out = rtl::fromUtf8(text);
            return;
        }
    }
    out.resize(text.size());
    char16_t* p = out.data();
    for (const char c : text) *p++ = static_cast<char16_t>(c);
}

// Appends UTF-16 text as UTF-8, with the same ASCII shortcut.
void appendUtf8(std::u16string_view text, std::string& out) {
    for (const char16_t c : text) {
        if (c >= 0x80) {
            rtl::appendUtf8(text, out);
            return;
        }
    }
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* p = out.data() + start;
    for (const char16_t c : text) *p++ = static_cast<char>(c);
}

// Empties a field whose text is far longer than a line of a table usually
// is, giving its memory back; a short text stays, to be overwritten.
void letGoOfLongText(calc::TextField& field) {
    std::u16string text;
    field.swapText(text);
    if (text.capacity() <= kLongText) field.swapText(text);
}

void letGoOfLongText(std::u16string& text) {
    if (text.capacity() > kLongText) std::u16string().swap(text);
}

// A line's length without its CR before the LF, as kMaxLine counts it.
std::size_t lengthWithoutCr(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
}

}  // namespace

BatchProcessor::BatchProcessor(const calc::PageDescription& page, const rtl::NumberFormat& format)
    : page_(page), format_(format), fields_(page) {}

void BatchProcessor::spillWith(std::size_t spillAt, std::function<void(std::string&)> spill) {
    spillAt_ = spillAt;
    spill_ = std::move(spill);
}

void BatchProcessor::appendText(std::u16string_view text, std::string& out) {
    if (!spill_) {
        appendUtf8(text, out);
        return;
    }
    // At most one slice is appended before `out` is spilled: a caller that
    // reserves room for spillAt_ and one slice (3 bytes a unit) never sees
    // `out` grow while a row is written.
    while (!text.empty()) {
        std::size_t slice = std::min(text.size(), kSlice);
        if (slice < text.size() && isHighSurrogate(text[slice - 1])) --slice;  // a pair stays whole
        appendUtf8(text.substr(0, slice), out);
        text.remove_prefix(slice);
        if (out.size() >= spillAt_) spill_(out);
    }
}

void BatchProcessor::appendFields(std::string& out) {
    for (const calc::TextField& field : fields_) {
        appendText(field.value(), out);
        out += '\t';
    }
}

void BatchProcessor::load(std::string_view line) {
    ++lineNumber_;
    outOfMemory_ = false;
    lineLength_ = line.size();
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    columns_ = 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
    if (columns_ != fields_.size()) return;

    try {
        std::size_t start = 0;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            std::size_t end = line.find('\t', start);
            if (end == std::string_view::npos) end = line.size();
            assignFromUtf8(line.substr(start, end - start), scratch_);
            // A long text is taken over, not copied; a short one is copied
            // into the field's buffer, which is cheaper than exchanging buffers.
            if (scratch_.size() > kLongText)
                fields_[i].swapText(scratch_);
            else
                fields_[i].setText(scratch_);
            start = end + 1;
        }
    } catch (const std::bad_alloc&) {
        outOfMemory_ = true;
        letGoOfEverything();
    }
}

void BatchProcessor::letGoOfEverything() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        std::u16string text;
        fields_[i].swapText(text);
    }
    std::u16string().swap(scratch_);
    std::u16string().swap(outcome_.message);
}

void BatchProcessor::countUnanswered() {
    if (unanswered_++ == 0) firstUnanswered_ = lineNumber_;
}

void BatchProcessor::appendErrorRow(std::string_view message, std::string& out) {
    for (std::size_t i = 0; i < fields_.size(); ++i) out += '\t';
    out += "error\t";
    out += message;
    out += '\n';
}

void BatchProcessor::answerUnread(Unread why, std::string& out) {
    ++lineNumber_;
    if (why == Unread::outOfMemory) {
        letGoOfEverything();
        countUnanswered();
        appendErrorRow(outOfMemoryRowMessage(), out);
        return;
    }
    appendErrorRow("Zeile " + std::to_string(lineNumber_) + " ist länger als " +
                       std::to_string(kMaxLine >> 20) + " MiB (" + std::to_string(kMaxLine) +
                       " Bytes ohne Zeilenende) und wurde übergangen.",
                   out);
}

void BatchProcessor::answer(std::string& out) {
    const auto outOfMemory = [&] {
        letGoOfEverything();
        countUnanswered();
        appendErrorRow(outOfMemoryRowMessage(), out);
    };
    if (outOfMemory_) {
        outOfMemory();
        return;
    }
    if (columns_ != fields_.size()) {
        appendErrorRow("Zeile " + std::to_string(lineNumber_) + " hat " + std::to_string(columns_) +
                           (columns_ == 1 ? " Spalte" : " Spalten") + ", erwartet sind " +
                           std::to_string(fields_.size()) + ".",
                       out);
        return;
    }

    try {
        press(page_, fields_, format_, outcome_);
    } catch (const std::bad_alloc&) {
        outOfMemory();
        return;
    } catch (const rtl::EOutOfMemory&) {
        outOfMemory();
        return;
    }

    appendFields(out);
    if (lineLength_ > kLongText) {
        for (std::size_t i = 0; i < fields_.size(); ++i) letGoOfLongText(fields_[i]);
    }
    out += statusName(outcome_.status);
    out += '\t';
    appendText(outcome_.message, out);
    letGoOfLongText(outcome_.message);
    out += '\n';
}

void BatchProcessor::processLine(std::string_view line, std::string& out) {
    if (lengthWithoutCr(line) > kMaxLine) {
        answerUnread(Unread::tooLong, out);
        return;
    }
    load(line);
    answer(out);
}

void BatchProcessor::processText(std::string_view input, std::string& out) {
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        if (end == std::string_view::npos) {
            processLine(input, out);
            return;
        }
        processLine(input.substr(0, end), out);
        input.remove_prefix(end + 1);
    }
}

namespace {

constexpr std::size_t kChunk = 1 << 16;
constexpr std::size_t kOutputFlush = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The most the reader's buffer holds: a line of kMaxLine bytes, its CR, and
// one byte more, which tells a longer line.
constexpr std::size_t kMaxBuffer = kMaxLine + 2;

// One line handed out by the reader: its text, or why it was not read whole.
struct Line {
    std::string_view text;  // without its '\n'; empty when `unread`
    std::optional<Unread> unread;
};

// Hands out the input line by line. It reads at most kChunk bytes at a time,
// so that after a line only the rest of one read stands in the buffer, and
// the buffer of a very long line can be given back at once. It never holds
// more than kMaxBuffer bytes: a longer line, or one the buffer cannot grow
// to hold for want of memory, is passed over as it is read, up to its LF.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd), buffer_(kChunk) {}

    // The next line, valid until the next call (or letGoOfLongLine); nothing
    // at the end of the input, or when it could not be read (error() then
    // tells why).
    std::optional<Line> next();
    int error() const { return error_; }

    // Gives back the memory of a line longer than one read; the line handed
    // out last is no longer valid.
    void letGoOfLongLine();

private:
    Line checked(std::string_view line) const;
    bool grow();
    bool read();
    std::optional<Line> passOver(Unread why);
    void skipByteOrderMark();

    int fd_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;    // the first byte not yet handed out
    std::size_t end_ = 0;      // the end of what was read
    std::size_t scanned_ = 0;  // from begin_ on, bytes known to hold no '\n'
    bool atStart_ = true;
    bool atEnd_ = false;
    int error_ = 0;
};

std::optional<Line> LineReader::next() {
    for (;;) {
        const char* const data = buffer_.data();
        if (const void* found =
                std::memchr(data + begin_ + scanned_, '\n', end_ - begin_ - scanned_)) {
            const std::size_t lineEnd =
                static_cast<std::size_t>(static_cast<const char*>(found) - data);
            const std::string_view line(data + begin_, lineEnd - begin_);
            begin_ = lineEnd + 1;
            scanned_ = 0;
            return checked(line);
        }
        scanned_ = end_ - begin_;
        if (error_) return std::nullopt;
        if (atEnd_) {
            if (begin_ == end_) return std::nullopt;
            const std::string_view last(data + begin_, end_ - begin_);  // without its '\n'
            begin_ = end_;
            scanned_ = 0;
            return checked(last);
        }
        if (end_ - begin_ >= kMaxBuffer) return passOver(Unread::tooLong);
        if (begin_ > 0) {  // the unfinished line to the front
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        if (end_ == buffer_.size() && !grow()) return passOver(Unread::outOfMemory);
        if (!read()) continue;  // at the end, or an error
        if (atStart_) skipByteOrderMark();
    }
}

// A line as it is handed out: one longer than kMaxLine (its CR not
// counted) only says so.
Line LineReader::checked(std::string_view line) const {
    if (lengthWithoutCr(line) > kMaxLine) return Line{{}, Unread::tooLong};
    return Line{line, std::nullopt};
}

// Doubles the buffer for a long line, up to kMaxBuffer; false when there is
// no memory for it.
bool LineReader::grow() {
    const std::size_t size = buffer_.size() * 2 >= kMaxLine ? kMaxBuffer : buffer_.size() * 2;
    try {
        buffer_.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Reads up to kChunk more bytes behind what is there; false at the end of
// the input or on an error.
bool LineReader::read() {
    for (;;) {
        const std::size_t room = std::min(kChunk, buffer_.size() - end_);
        const ssize_t n = ::read(fd_, buffer_.data() + end_, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error_ = errno;
            return false;
        }
        if (n == 0) {
            atEnd_ = true;
            return false;
        }
        end_ += static_cast<std::size_t>(n);
        return true;
    }
}

// Drops what the buffer holds of the current line (no LF among it) and the
// rest of the line as it is read, up to and with its LF; what follows the
// LF stays for the next line. Nothing at a read error, as for any line cut
// short by one.
std::optional<Line> LineReader::passOver(Unread why) {
    atStart_ = false;
    for (;;) {
        begin_ = end_ = scanned_ = 0;
        if (!read()) {
            if (error_) return std::nullopt;
            return Line{{}, why};  // the input ended within the line
        }
        if (const void* found = std::memchr(buffer_.data(), '\n', end_)) {
            begin_ = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data()) + 1;
            return Line{{}, why};
        }
    }
}
// A byte-order mark counts only at the very start; until three bytes are
// there, a start that could still become one waits for more.
void LineReader::skipByteOrderMark() {
    const std::string_view start(buffer_.data() + begin_, std::min<std::size_t>(end_ - begin_, 3));
    if (start.size() < kByteOrderMark.size() && kByteOrderMark.substr(0, start.size()) == start)
        return;
    atStart_ = false;
    if (start == kByteOrderMark) {
        begin_ += kByteOrderMark.size();
        scanned_ = 0;
    }
}

// The line on standard error after a batch with rows that could not be
// answered:
//   "zelvano-cli: Zu wenig Arbeitsspeicher: 1 Zeile nicht berechnet (Zeile 3)"
//   "zelvano-cli: Zu wenig Arbeitsspeicher: 2 Zeilen nicht berechnet (die erste: Zeile 3)"
void reportOutOfMemory(std::uint64_t rows, std::uint64_t first) {
    std::string line = "zelvano-cli: " + rtl::toUtf8(rtl::EOutOfMemory::kMessage) + ": " +
                       std::to_string(rows) + (rows == 1 ? " Zeile" : " Zeilen") +
                       " nicht berechnet (" + (rows == 1 ? "" : "die erste: ") + "Zeile " +
                       std::to_string(first) + ")\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void LineReader::letGoOfLongLine() {
    if (buffer_.size() <= kChunk) return;
    try {
        std::vector<char> rest(std::max(kChunk, end_ - begin_));
        std::memcpy(rest.data(), buffer_.data() + begin_, end_ - begin_);
        buffer_.swap(rest);
    } catch (const std::bad_alloc&) {  // then the buffer stays as it is
        return;
    }
    end_ -= begin_;
    begin_ = 0;
}

}  // namespace

int runBatch(const calc::PageDescription& page, const rtl::NumberFormat& format, int inputFd,
             int outputFd, bool flushEachLine) {
    BatchProcessor processor(page, format);
    LineReader input(inputFd);
    std::string out;
    // Room for what stands in `out` before it is spilled, and one slice of a
    // long text: writing a row then needs no memory.
    out.reserve(kOutputFlush + 3 * kSlice + 4096);
    int writeError = 0;
    const auto flush = [&](std::string& pending) {
        if (!writeError) writeError = writeAll(outputFd, pending);
        pending.clear();
    };
    processor.spillWith(kOutputFlush, flush);

    while (const std::optional<Line> line = input.next()) {
        if (line->unread) {
            processor.answerUnread(*line->unread, out);
            input.letGoOfLongLine();
        } else {
            processor.load(line->text);
            input.letGoOfLongLine();  // the fields hold what the line said
            processor.answer(out);
        }
        if (flushEachLine || out.size() >= kOutputFlush) flush(out);
        if (writeError) {
            reportOutputError(writeError);
            return kExitIoError;
        }
    }
    flush(out);
    if (writeError) {
        reportOutputError(writeError);
        return kExitIoError;
    }
    if (processor.unanswered())
        reportOutOfMemory(processor.unanswered(), processor.firstUnanswered());
    if (input.error()) {
        reportInputError(input.error());
        return kExitIoError;
    }
    return processor.unanswered() ? kExitOutOfMemory : 0;
}

}  // namespace cli

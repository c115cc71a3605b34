#include "cli/batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "rtl/errors.h"

namespace cli {

namespace {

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

}  // namespace

BatchProcessor::BatchProcessor(const calc::PageDescription& page, const rtl::NumberFormat& format)
    : page_(page), format_(format), fields_(page) {}

void BatchProcessor::spillWith(std::size_t spillAt, std::function<void(std::string&)> spill) {
    spillAt_ = spillAt;
    spill_ = std::move(spill);
}

void BatchProcessor::appendText(std::u16string_view text, std::string& out) {
    if (!spill_ || text.size() <= kSlice) {
        appendUtf8(text, out);
        return;
    }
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
    lineLength_ = line.size();
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    columns_ = 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
    if (columns_ != fields_.size()) return;

    std::size_t start = 0;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        std::size_t end = line.find('\t', start);
        if (end == std::string_view::npos) end = line.size();
        assignFromUtf8(line.substr(start, end - start), scratch_);
        // A long text is taken over, not copied; a short one is copied into
        // the field's buffer, which is cheaper than exchanging buffers.
        if (scratch_.size() > kLongText)
            fields_[i].swapText(scratch_);
        else
            fields_[i].setText(scratch_);
        start = end + 1;
    }
}

void BatchProcessor::answer(std::string& out) {
    if (columns_ != fields_.size()) {
        for (std::size_t i = 0; i < fields_.size(); ++i) out += '\t';
        out += "error\tZeile ";
        out += std::to_string(lineNumber_);
        out += " hat ";
        out += std::to_string(columns_);
        out += columns_ == 1 ? " Spalte" : " Spalten";
        out += ", erwartet sind ";
        out += std::to_string(fields_.size());
        out += ".\n";
        return;
    }

    press(page_, fields_, format_, outcome_);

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

// Hands out the input line by line. It reads at most kChunk bytes at a time,
// so that after a line only the rest of one read stands in the buffer, and
// the buffer of a very long line can be given back at once.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd), buffer_(kChunk) {}

    // The next line without its '\n', valid until the next call (or
    // letGoOfLongLine); nothing at the end of the input, or when it could
    // not be read (error() then tells why).
    std::optional<std::string_view> next();
    int error() const { return error_; }

    // Gives back the memory of a line longer than one read; the line handed
    // out last is no longer valid.
    void letGoOfLongLine();

private:
    bool read();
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

std::optional<std::string_view> LineReader::next() {
    for (;;) {
        const char* const data = buffer_.data();
        if (const void* found =
                std::memchr(data + begin_ + scanned_, '\n', end_ - begin_ - scanned_)) {
            const std::size_t lineEnd =
                static_cast<std::size_t>(static_cast<const char*>(found) - data);
            const std::string_view line(data + begin_, lineEnd - begin_);
            begin_ = lineEnd + 1;
            scanned_ = 0;
            return line;
        }
        scanned_ = end_ - begin_;
        if (error_) return std::nullopt;
        if (atEnd_) {
            if (begin_ == end_) return std::nullopt;
            const std::string_view last(data + begin_, end_ - begin_);  // without its '\n'
            begin_ = end_;
            scanned_ = 0;
            return last;
        }
        if (!read()) continue;  // at the end, or an error
        if (atStart_) skipByteOrderMark();
    }
}

// Reads up to kChunk more bytes behind what is there; false at the end of
// the input or on an error.
bool LineReader::read() {
    if (begin_ > 0) {  // the unfinished line to the front
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a very long line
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

void LineReader::letGoOfLongLine() {
    if (buffer_.size() <= kChunk) return;
    std::vector<char> rest(std::max(kChunk, end_ - begin_));
    std::memcpy(rest.data(), buffer_.data() + begin_, end_ - begin_);
    buffer_.swap(rest);
    end_ -= begin_;
    begin_ = 0;
}

}  // namespace

int runBatch(const calc::PageDescription& page, const rtl::NumberFormat& format, int inputFd,
             int outputFd, bool flushEachLine) {
    BatchProcessor processor(page, format);
    LineReader input(inputFd);
    std::string out;
    out.reserve(kOutputFlush + 4096);
    int writeError = 0;
    const auto flush = [&](std::string& pending) {
        if (!writeError) writeError = writeAll(outputFd, pending);
        pending.clear();
    };
    processor.spillWith(kOutputFlush, flush);

    while (const std::optional<std::string_view> line = input.next()) {
        processor.load(*line);
        input.letGoOfLongLine();  // the fields hold what the line said
        processor.answer(out);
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
    if (input.error()) {
        reportInputError(input.error());
        return kExitIoError;
    }
    return 0;
}

}  // namespace cli

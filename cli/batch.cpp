#include "cli/batch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "rtl/errors.h"

namespace cli {

namespace {

// Appends UTF-8 text as UTF-16; plain ASCII is widened byte by byte, anything
// else goes through the run-time library's decoder.
void assignFromUtf8(std::string_view text, std::u16string& out) {
    out.clear();
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out = rtl::fromUtf8(std::string(text));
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
            out += rtl::toUtf8(std::u16string(text));
            return;
        }
    }
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* p = out.data() + start;
    for (const char16_t c : text) *p++ = static_cast<char>(c);
}

}  // namespace

BatchProcessor::BatchProcessor(const calc::PageDescription& page, const rtl::NumberFormat& format)
    : page_(page), format_(format), fields_(page) {}

void BatchProcessor::appendFields(std::string& out) const {
    for (const calc::TextField& field : fields_) {
        appendUtf8(field.value(), out);
        out += '\t';
    }
}

void BatchProcessor::processLine(std::string_view line, std::string& out) {
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::size_t columns = 1;
    for (const char c : line) columns += c == '\t';
    if (columns != fields_.size()) {
        for (std::size_t i = 0; i < fields_.size(); ++i) out += '\t';
        out += "error\tZeile ";
        out += std::to_string(lineNumber_);
        out += " hat ";
        out += std::to_string(columns);
        out += columns == 1 ? " Spalte" : " Spalten";
        out += ", erwartet sind ";
        out += std::to_string(fields_.size());
        out += ".\n";
        return;
    }

    std::size_t start = 0;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        std::size_t end = line.find('\t', start);
        if (end == std::string_view::npos) end = line.size();
        assignFromUtf8(line.substr(start, end - start), scratch_);
        fields_[i].setText(scratch_);
        start = end + 1;
    }

    press(page_, fields_, format_, outcome_);

    appendFields(out);
    out += statusName(outcome_.status);
    out += '\t';
    appendUtf8(outcome_.message, out);
    out += '\n';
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

bool writeAll(int fd, std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            std::fprintf(stderr, "zelvano-cli: Die Ausgabe konnte nicht geschrieben werden: %s\n",
                         std::strerror(error));
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    data.clear();
    return true;
}

}  // namespace

int runBatch(const calc::PageDescription& page, const rtl::NumberFormat& format, int inputFd,
             int outputFd, bool flushEachLine) {
    BatchProcessor processor(page, format);
    std::vector<char> buffer(kChunk);
    std::size_t filled = 0;  // bytes of an unfinished line at the buffer's start
    std::string out;
    out.reserve(kOutputFlush + 4096);

    for (;;) {
        if (filled == buffer.size()) buffer.resize(buffer.size() * 2);  // a very long line
        const ssize_t n = ::read(inputFd, buffer.data() + filled, buffer.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            writeAll(outputFd, out);
            std::fprintf(stderr, "zelvano-cli: Die Eingabe konnte nicht gelesen werden: %s\n",
                         std::strerror(error));
            return kExitIoError;
        }
        if (n == 0) break;
        const char* const begin = buffer.data();
        const char* const end = begin + filled + static_cast<std::size_t>(n);
        const char* lineStart = begin;
        // Only the bytes just read can hold the next line break.
        const char* search = begin + filled;
        while (const void* found = std::memchr(search, '\n', static_cast<std::size_t>(end - search))) {
            const char* lineEnd = static_cast<const char*>(found);
            processor.processLine(std::string_view(lineStart, static_cast<std::size_t>(lineEnd - lineStart)),
                                  out);
            lineStart = search = lineEnd + 1;
            if (flushEachLine || out.size() >= kOutputFlush) {
                if (!writeAll(outputFd, out)) return kExitIoError;
            }
        }
        filled = static_cast<std::size_t>(end - lineStart);
        std::memmove(buffer.data(), lineStart, filled);
    }
    if (filled > 0) processor.processLine(std::string_view(buffer.data(), filled), out);
    if (!writeAll(outputFd, out)) return kExitIoError;
    return 0;
}

}  // namespace cli

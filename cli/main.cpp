// zelvano-cli: the calculators of the window on the command line, for one
// case given by options or for a whole table of cases on standard input.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/pages.h"
#include "calc/text_fields.h"
#include "cli/batch.h"
#include "cli/help.h"
#include "cli/io.h"
#include "cli/pages.h"
#include "cli/platform.h"
#include "cli/separator.h"
#include "rtl/errors.h"
#include "rtl/single_line.h"
#include "rtl/system_locale.h"
#include "zelvano_version.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitNothing = 1;
constexpr int kExitError = 2;
constexpr int kExitNotice = 3;
constexpr int kExitInternal = 70;
constexpr int kExitUsage = 64;

void print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Writes the program's answer to standard output: 0, or 74 after a line on
// standard error when it cannot be written. Written at once, not through
// the C library's buffer, so that a failure shows here and not only when
// the buffer is flushed at exit, where nobody would check it.
int answer(std::string_view text) {
    if (const int error = cli::writeAll(STDOUT_FILENO, text)) {
        cli::reportOutputError(error);
        return cli::kExitIoError;
    }
    return kExitOk;
}

int usageError(const std::string& what) {
    print(stderr, "zelvano-cli: " + what + "\n");
    print(stderr, cli::usage());
    return kExitUsage;
}

struct CommandLine {
    const calc::PageDescription* page = nullptr;
    bool batch = false;
    std::optional<std::string> separator;
    std::vector<std::optional<std::string>> fields;  // one for each field of the page
};

// A field option's text as the field takes a paste: up to its first line
// break, so that a value copied from a spreadsheet cell or a terminal, which
// ends with one, is the value alone.
//   "30\n" -> u"30"    "1\r\n2" -> u"1"    "3 s²" -> u"3 s²"
std::u16string pastedText(const std::string& option) {
    std::u16string text = rtl::fromUtf8(option);
    text.resize(rtl::firstLine(text).size());
    return text;
}

// True when some page has a field with this option: only those, and
// --decimal-separator, take a value.
bool isFieldOption(std::string_view name) {
    for (const calc::PageDescription* page : calc::kPages) {
        for (const calc::FieldDescription& field : page->fields) {
            if (field.key == name) return true;
        }
    }
    return false;
}

int runCommandLine(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    CommandLine line;
    // Options may stand before or after the page; field options are matched
    // against the page's fields once it is known. An option no page knows
    // is refused at once, before it could take the next word as its value.
    std::vector<std::pair<std::string, std::string>> fieldOptions;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.substr(0, 2) != "--") {
            if (line.page)
                return usageError("überzähliges Argument: " + cli::shownOption(std::string(arg)));
            line.page = calc::findPage(arg);
            if (!line.page)
                return usageError("unbekannte Seite: " + cli::shownOption(std::string(arg)));
            continue;
        }
        std::string name(arg.substr(2));
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "help" || name == "version" || name == "batch") {
            if (value)
                return usageError("--" + name +
                                  " nimmt keinen Wert: " + cli::shownOption(std::string(arg)));
            if (name == "help") return answer(cli::help());
            if (name == "version") return answer("zelvano-cli " ZELVANO_VERSION "\n");
            line.batch = true;
            continue;
        }
        if (name != "decimal-separator" && !isFieldOption(name))
            return usageError("unbekannte Option: --" + cli::shownOption(name));
        if (!value) {
            if (i + 1 == args.size()) return usageError("Wert fehlt für --" + name);
            value = std::string(args[++i]);
        }
        if (name == "decimal-separator") {
            if (line.separator) return usageError("doppelt angegeben: --" + name);
            line.separator = *value;
        } else {
            fieldOptions.emplace_back(std::move(name), std::move(*value));
        }
    }
    if (!line.page) return usageError("keine Seite angegeben");
    const calc::PageDescription& page = *line.page;
    line.fields.resize(page.fields.size());
    for (auto& [name, value] : fieldOptions) {
        std::size_t column = 0;
        while (column < page.fields.size() && page.fields[column].key != name) ++column;
        if (column == page.fields.size())
            return usageError("unbekannte Option für " + std::string(page.name) + ": --" + name);
        if (line.fields[column]) return usageError("doppelt angegeben: --" + name);
        line.fields[column] = std::move(value);
    }
    if (line.batch && !fieldOptions.empty())
        return usageError("--batch liest die Felder von der Standardeingabe, ohne Feldoptionen");

    rtl::NumberFormat format = rtl::systemNumberFormat();
    if (line.separator) {
        const std::optional<char16_t> chosen = cli::separatorOption(*line.separator);
        if (!chosen)
            return usageError("ungeeignetes Dezimaltrennzeichen: " +
                              cli::refusedSeparatorText(*line.separator));
        format.decimalSeparator = *chosen;
    }

    if (line.batch) {
        return cli::runBatch(page, format, STDIN_FILENO, STDOUT_FILENO,
                             cli::standardOutputIsTerminal());
    }

    calc::TextFields fields(page);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (line.fields[i]) fields[i].setText(pastedText(*line.fields[i]));
    }
    cli::Outcome outcome;
    cli::press(page, fields, format, outcome);
    switch (outcome.status) {
    case cli::Status::ok: {  // each field computed, in the page's order
        std::u16string text;
        for (std::size_t i = 0; i < page.fields.size(); ++i) {
            if (!((outcome.written >> i) & 1u)) continue;
            const calc::FieldDescription& field = page.fields[i];
            text += field.label;
            text += u' ';
            text += fields[i].value();
            if (!field.unit.empty()) {
                text += u' ';
                text += field.unit;
            }
            text += u'\n';
        }
        return answer(rtl::toUtf8(text));
    }
    case cli::Status::none: {
        const std::u16string_view why =
            outcome.stoppedByGuard ? page.stoppedByGuard : page.tooFewValues;
        print(stderr, rtl::toUtf8(why) + "\n");
        return kExitNothing;
    }
    case cli::Status::notice:
        print(stderr, rtl::toUtf8(outcome.message) + "\n");
        return kExitNotice;
    case cli::Status::error: print(stderr, rtl::toUtf8(outcome.message) + "\n"); return kExitError;
    }
    return kExitError;
}

// Runs the command line. Running out of memory anywhere ends it with one
// German line and status 71; any other exception that is not the program's
// own (its errors end in the outcome) with a line that names no library
// exception, and status 70.
int run(int argc, char** argv) {
    const auto fail = [](std::u16string_view message, int status) {
        print(stderr, "zelvano-cli: ");
        print(stderr, rtl::toUtf8(message));
        print(stderr, "\n");
        return status;
    };
    try {
        return runCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail(rtl::EOutOfMemory::kMessage, cli::kExitOutOfMemory);
    } catch (const rtl::EOutOfMemory&) {
        return fail(rtl::EOutOfMemory::kMessage, cli::kExitOutOfMemory);
    } catch (...) {
        return fail(cli::kInternalError, kExitInternal);
    }
}

}  // namespace

int main(int argc, char** argv) {
    cli::holdClosedStandardStreams();
    cli::useBinaryStandardStreams();
    const cli::Arguments arguments(argc, argv);
    return run(arguments.count(), arguments.values());
}

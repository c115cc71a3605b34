// What the command line does differently per platform before it starts:
// the arguments as UTF-8 and the standard streams as bytes. On Linux both
// are as the program is given them; on Windows (cli/platform_windows.cpp)
// the arguments are read again from the UTF-16 command line and the streams
// are switched to binary mode.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The program's arguments, argv[0] included, as UTF-8 in a NUL-terminated
// array like main's. On Windows they are read from GetCommandLineW (split by
// CommandLineToArgvW) and converted with rtl::toUtf8, whatever the console's
// code page: "Zähler" stays "Z\xC3\xA4hler" and a lone surrogate becomes
// U+FFFD. Elsewhere main's own.
class Arguments {
public:
    Arguments(int argc, char** argv);
    int count() const { return count_; }
    char** values() const { return values_; }

private:
    int count_;
    char** values_;
    std::vector<std::string> storage_;
    std::vector<char*> pointers_;
};

// Whether standard output is a terminal, where the batch flushes every
// line (cli/terminal.cpp: the C library's isatty). Under node
// (cli/terminal_node.cpp) node's own answer: emscripten's isatty reports
// every stream as a terminal there.
bool standardOutputIsTerminal();

// Standard input, output and error as bytes: on Windows binary mode, so that
// no CR is added before an LF and a 0x1A byte in the input is data, not the
// end of it. Nothing to do elsewhere.
void useBinaryStandardStreams();

}  // namespace cli

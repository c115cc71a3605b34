// Whether standard output is a terminal, under node: node's tty.isatty on
// the process's own descriptor. emscripten's isatty answers yes for every
// stream there, and the batch would flush after every line (4.6 s instead
// of 1.7 s for a million launch rows into a file).
#include <emscripten.h>

#include "cli/platform.h"

namespace cli {

namespace {

// clang-format off
EM_JS(int, nodeStandardOutputIsTerminal, (), {
    try {
        return require("tty").isatty(1) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool standardOutputIsTerminal() { return nodeStandardOutputIsTerminal() != 0; }

}  // namespace cli

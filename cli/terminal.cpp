// Whether standard output is a terminal: the C library's isatty.
#include <unistd.h>

#include "cli/platform.h"

namespace cli {

bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace cli

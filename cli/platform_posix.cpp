// zelvano-cli on Linux and other POSIX systems: the arguments and the
// standard streams are bytes already.
#include "cli/platform.h"

namespace cli {

Arguments::Arguments(int argc, char** argv) : count_(argc), values_(argv) {}

void useBinaryStandardStreams() {}

}  // namespace cli

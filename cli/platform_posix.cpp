// zelvano-cli on Linux and other POSIX systems: the arguments and the
// standard streams are bytes already; writing and holding the standard
// streams with write(), fcntl() and open().
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cli/io.h"
#include "cli/platform.h"

namespace cli {

Arguments::Arguments(int argc, char** argv) : count_(argc), values_(argv) {}

void useBinaryStandardStreams() {}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

void holdClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one: those below are open.
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held != fd && held >= 0) ::close(held);
    }
}

}  // namespace cli

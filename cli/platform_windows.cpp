// zelvano-cli on Windows: the parts of the command line that Windows does
// differently from Linux.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "cli/io.h"

namespace cli {

void holdClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) != -1) continue;
        const int held = _open("NUL", fd == 0 ? _O_WRONLY : _O_RDONLY);
        if (held != fd && held >= 0) _close(held);
    }
}

}  // namespace cli

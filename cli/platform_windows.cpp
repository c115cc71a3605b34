// zelvano-cli on Windows: the arguments from the UTF-16 command line, the
// standard streams in binary mode, and writing through WriteFile with
// Windows' errors named as on Linux.
#include <windows.h>
// after windows.h, which it needs:
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>

#include "cli/io.h"
#include "cli/platform.h"
#include "rtl/errors.h"

namespace cli {

Arguments::Arguments(int argc, char** argv) : count_(argc), values_(argv) {
    int wideCount = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    if (!wide) return;  // keep the C library's arguments
    for (int i = 0; i < wideCount; ++i) {
        const wchar_t* argument = wide[i];
        std::u16string text(argument, argument + std::wcslen(argument));
        storage_.push_back(rtl::toUtf8(text));
    }
    LocalFree(wide);
    for (std::string& argument : storage_) pointers_.push_back(argument.data());
    pointers_.push_back(nullptr);
    count_ = wideCount;
    values_ = pointers_.data();
}

void useBinaryStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) != -1) _setmode(fd, _O_BINARY);
    }
}

namespace {

// A failed write's Windows error as the errno a Linux write gives for it, so
// that the message is the same: a reader gone (a closed pipe) EPIPE, a full
// disk ENOSPC, a handle not open for writing EBADF.
int errnoOfWriteError(DWORD error) {
    switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // the pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED: return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_INVALID_HANDLE:
    case ERROR_ACCESS_DENIED: return EBADF;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_NETNAME_DELETED: return ECONNRESET;
    default: return EIO;
    }
}

}  // namespace

int writeAll(int fd, std::string_view bytes) {
    const intptr_t os = _get_osfhandle(fd);
    if (os == -1) return EBADF;
    const HANDLE handle = reinterpret_cast<HANDLE>(os);
    while (!bytes.empty()) {
        // WriteFile takes at most 4 GiB less one at a time; pieces of 1 GiB.
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), piece, &written, nullptr))
            return errnoOfWriteError(GetLastError());
        bytes.remove_prefix(written);
    }
    return 0;
}

void holdClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) != -1) continue;
        // The lowest free descriptor is this one: those below are open.
        const int held = _open("NUL", fd == 0 ? _O_WRONLY : _O_RDONLY);
        if (held != fd && held >= 0) _close(held);
    }
}

}  // namespace cli

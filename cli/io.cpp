#include "cli/io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cli {

#ifndef _WIN32  // Windows: cli/platform_windows.cpp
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
#endif

std::string errorName(int error) {
    switch (error) {
    case ENOSPC: return "kein Platz mehr auf dem Gerät";
#ifdef EDQUOT  // not on Windows
    case EDQUOT: return "Speicherplatz-Kontingent überschritten";
#endif
    case EFBIG: return "Datei zu groß";
    case EPIPE: return "der Empfänger hat die Verbindung geschlossen (broken pipe)";
    case EBADF: return "ungültiger oder geschlossener Dateideskriptor";
    case EIO: return "Ein-/Ausgabefehler";
    case EISDIR: return "ist ein Verzeichnis";
    case EINVAL: return "ungültiges Argument";
    case EAGAIN: return "vorübergehend nicht verfügbar (nicht blockierender Zugriff)";
    case ECONNRESET: return "Verbindung von der Gegenseite zurückgesetzt";
    default: break;
    }
    return std::string(std::strerror(error)) + " (Fehler " + std::to_string(error) + ")";
}

namespace {

void report(const char* what, int error) {
    const std::string line = std::string("zelvano-cli: ") + what + ": " + errorName(error) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void reportOutputError(int error) { report("Die Ausgabe konnte nicht geschrieben werden", error); }

void reportInputError(int error) { report("Die Eingabe konnte nicht gelesen werden", error); }

#ifndef _WIN32  // Windows: cli/platform_windows.cpp
void holdClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one: those below are open.
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held != fd && held >= 0) ::close(held);
    }
}
#endif

}  // namespace cli

/*
 * Turns an errno value into one German line on standard error. The two public report functions
 * differ only in the sentence they hand to report(), which adds the program's name and the wording
 * from errorName().
 */
#include "cli/io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cli {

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
    // The number is kept beside the C library's text, whose wording can vary between systems.
    return std::string(std::strerror(error)) + " (Fehler " + std::to_string(error) + ")";
}

namespace {

void report(const char* what, int error) {
    // Put together first and handed over in one call, so the line is not written piece by piece.
    const std::string line = std::string("zelvano-cli: ") + what + ": " + errorName(error) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void reportOutputError(int error) { report("Die Ausgabe konnte nicht geschrieben werden", error); }

void reportInputError(int error) { report("Die Eingabe konnte nicht gelesen werden", error); }

}  // namespace cli

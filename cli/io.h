// Reading and writing the standard streams with every failure reported: a
// result that cannot be written is an error like any other, and ends the
// program with status 74 and one German line on standard error.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The exit status when the input could not be read or the output not written.
constexpr int kExitIoError = 74;

// Writes all of `bytes` to `fd`, going on after short writes and
// interrupting signals. Returns 0, or the errno of the failure: ENOSPC on a
// full disk (/dev/full), EBADF for a closed stream, EPIPE for a reader that
// has gone away while SIGPIPE is ignored (by default SIGPIPE ends the
// program first, as it ends any filter). In cli/platform_posix.cpp, and in
// cli/platform_windows.cpp with Windows' errors named by these values.
int writeAll(int fd, std::string_view bytes);

// The German name of a failure of reading or writing, by errno; for one not
// named here, the C library's text and the number.
//   errorName(ENOSPC) -> "kein Platz mehr auf dem Gerät"
//   errorName(EBADF)  -> "ungültiger oder geschlossener Dateideskriptor"
std::string errorName(int error);

// The one line on standard error for a failed write or read:
//   "zelvano-cli: Die Ausgabe konnte nicht geschrieben werden: kein Platz mehr auf dem Gerät"
//   "zelvano-cli: Die Eingabe konnte nicht gelesen werden: ist ein Verzeichnis"
void reportOutputError(int error);
void reportInputError(int error);

// Opens /dev/null in place of a standard stream (0, 1 or 2) that the program
// was started without, the wrong way round (input for writing, output for
// reading). Nothing opened later can then take the place of standard output
// and receive the results; reading and writing there fail with EBADF, as on
// the closed stream, and are reported.
void holdClosedStandardStreams();

}  // namespace cli

#include "display_platform.h"

#include <cstdlib>
#include <string_view>

namespace vcl {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

enum class ArgumentChoice { None, ReadByQt, Named };

// The last platform the command line names, as Qt reads its arguments:
// "-platform NAME", with "--" for "-" as well. The "=" form is ours to read.
std::pair<ArgumentChoice, std::string> platformArgument(int argc, const char* const* argv) {
    std::pair<ArgumentChoice, std::string> choice{ArgumentChoice::None, {}};
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        std::string_view argument = argv[i];
        if (argument.substr(0, 2) == "--") argument.remove_prefix(1);
        if (argument == "-platform") {
            if (i + 1 < argc) choice = {ArgumentChoice::ReadByQt, {}};
            ++i;  // the name, which is no option of its own
        } else if (argument.substr(0, 10) == "-platform=" && argument.size() > 10) {
            choice = {ArgumentChoice::Named, std::string(argument.substr(10))};
        }
    }
    return choice;
}

}  // namespace

DisplayEnvironment DisplayEnvironment::current() {
    return {variable("QT_QPA_PLATFORM"), variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"),
            variable("DISPLAY")};
}

std::string platformToAsk(const DisplayEnvironment& environment, int argc,
                          const char* const* argv) {
    const auto [argumentChoice, named] = platformArgument(argc, argv);
    if (argumentChoice == ArgumentChoice::Named) return named;
    if (argumentChoice == ArgumentChoice::ReadByQt || !environment.qpaPlatform.empty()) return "";
    const bool waylandSession =
        environment.sessionType == "wayland" || !environment.waylandDisplay.empty();
    if (waylandSession && !environment.x11Display.empty()) return "xcb;wayland";
    return "";
}

}  // namespace vcl

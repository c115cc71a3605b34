// zelvano-cli-manual: writes the command line's manual page from its
// template, with the lines that name the pages and their fields written from
// the page descriptions, as the --help text is. Run by the build:
//   zelvano-cli-manual TEMPLATE OUTPUT
// In TEMPLATE, a line that reads exactly `.\" pages: synopsis` becomes the
// synopsis entry of each page, and one that reads `.\" pages: list` the
// sentence that lists the pages and their fields. A template without either
// line is refused, so that the page cannot silently lose them.
//
//   zelvano-cli-manual --pages
// writes the page descriptions as JSON instead (cli::pagesJson), for the
// scripts that follow them.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/help.h"

namespace {

constexpr char kSynopsisLine[] = ".\\\" pages: synopsis";
constexpr char kListLine[] = ".\\\" pages: list";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--pages") {
        const std::string pages = cli::pagesJson();
        std::fwrite(pages.data(), 1, pages.size(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: zelvano-cli-manual VORLAGE AUSGABE | --pages\n");
        return 64;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "zelvano-cli-manual: %s kann nicht gelesen werden\n", argv[1]);
        return 1;
    }
    std::ostringstream page;
    bool synopsis = false, list = false;
    for (std::string line; std::getline(in, line);) {
        if (line == kSynopsisLine) {
            page << cli::manualSynopsis();
            synopsis = true;
        } else if (line == kListLine) {
            page << cli::manualPageList();
            list = true;
        } else {
            page << line << '\n';
        }
    }
    if (!synopsis || !list) {
        std::fprintf(stderr, "zelvano-cli-manual: %s fehlt die Zeile \"%s\"\n", argv[1],
                     synopsis ? kListLine : kSynopsisLine);
        return 1;
    }
    std::ofstream out(argv[2]);
    out << page.str();
    out.close();
    if (!out) {
        std::fprintf(stderr, "zelvano-cli-manual: %s kann nicht geschrieben werden\n", argv[2]);
        return 1;
    }
    return 0;
}

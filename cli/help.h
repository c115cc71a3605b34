// The command line's texts that name the pages, their options and their
// batch columns, written from the page descriptions (calc/pages.h): the
// usage line, the --help text and the page-dependent parts of the manual
// page. A new page or field shows up in all of them.
//
//   usage() -> "Aufruf: zelvano-cli launch|capacity|speed [--FELD TEXT]... [--batch] "
//              "[--decimal-separator C] | --help | --version\n"
//   help() contains "  zelvano-cli speed    [--kmh TEXT] [--ms TEXT]\n"
//              and  "  speed:    km/h, m/s\n"
#pragma once

#include <string>

namespace cli {

std::string usage();
std::string help();

// For the manual page (troff): one synopsis entry for each page with its
// options, ".br" between them, and one sentence listing the pages and
// their fields:
//   ".B zelvano\-cli speed\n.RB [ \-\-kmh\n.IR TEXT ]\n.RB [ \-\-ms\n.IR TEXT ]\n.br\n" ...
//   ".B launch\n(Anfangsgeschwindigkeit, ...),\n.B capacity\n(...) und\n.B speed\n(km/h, m/s).\n"
std::string manualSynopsis();
std::string manualPageList();

}  // namespace cli

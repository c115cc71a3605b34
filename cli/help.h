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

// The pages as JSON, for scripts that must follow the descriptions (the
// end-to-end tests; `zelvano-cli-manual --pages` writes it): the pages in
// tab order, each with its name, tab caption and fields in window order.
//   [{"name": "launch", "tab": "Z-Izuze v1.1", "fields": [
//      {"key": "initial", "name": "Anfangsgeschwindigkeit", "unit": "m/s"}, ...]}, ...]
std::string pagesJson();

// A text as a JSON string in UTF-8, with its quotes: quotes, backslashes and
// control characters escaped.   jsonString(u"a\"b") -> "a\"b" (6 bytes)
std::string jsonString(std::u16string_view text);
// The same for an ASCII text: a key, a page's or a control's name.
std::string jsonString(std::string_view ascii);

}  // namespace cli

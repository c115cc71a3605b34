// Whether the fonts the window's layout is measured in are installed.
#pragma once

#include <QString>
#include <QStringList>

namespace vcl {

// The one line the program writes to standard error when the fonts its
// layout needs are missing, given the installed families (as the font
// database lists them); empty when they are there. The pages are laid out
// in the metrics of Arial and the tab captions in those of Liberation Sans,
// which Debian's fonts-liberation installs (and which stands in for Arial,
// with the same metrics). Any other font that takes their place has other
// metrics: labels are cut off and the last tab is clipped.
//   {"Liberation Sans", "DejaVu Sans"} -> ""
//   {"DejaVu Sans"} -> "Zelvano: Die Schrift Liberation Sans fehlt (Paket fonts-liberation); ..."
QString missingFontsMessage(const QStringList& installed);

// Whether `family` is among the installed ones, as the font database lists
// them: a family that several foundries make is listed as "Family [Foundry]".
//   isInstalled("Arial", {"Arial [Monotype]"}) -> true
bool isInstalled(const QString& family, const QStringList& installed);

}  // namespace vcl

/*
 * Matches font family names against the installed list and builds a German warning line from the
 * result.
 */
#include "font_check.h"

namespace vcl {

bool isInstalled(const QString& family, const QStringList& installed) {
    for (const QString& entry : installed) {
        // An entry without " [" is compared whole; the cut falls before the space, so no trailing
        // blank spoils the comparison.
        const qsizetype bracket = entry.indexOf(QLatin1String(" ["));
        const QStringView name =
            bracket < 0 ? QStringView(entry) : QStringView(entry).left(bracket);
        if (name.compare(family, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

QString missingFontsMessage(const QStringList& installed) {
    // Liberation Sans alone satisfies both checks; without it, Arial and Tahoma must both be
    // there, so {"Arial"} alone still gives the message.
    const bool standIn = isInstalled(QStringLiteral("Liberation Sans"), installed);
    const bool pages = standIn || isInstalled(QStringLiteral("Arial"), installed);
    const bool tabs = standIn || isInstalled(QStringLiteral("Tahoma"), installed);
    if (pages && tabs) return QString();
    return QStringLiteral(
        "Zelvano: Die Schrift Liberation Sans fehlt (Paket fonts-liberation); eine Ersatzschrift "
        "mit anderen Maßen schneidet Beschriftungen und Reiter ab.");
}

}  // namespace vcl

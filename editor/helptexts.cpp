/*
 * Assembles each message box string afresh on every call and keeps no state; the version and home
 * page arrive as arguments and are inserted unchanged.
 */
#include "editor/helptexts.h"

#include "common/insertion.h"

#include <QStringList>

namespace helptexts {

QString aboutTitle() {
    return QStringLiteral("Program Info.");
}

QString aboutText(const QString& version) {
    const QString lines[] = {
        QStringLiteral("Orlenza"),
        QStringLiteral("Version: ") + version,
        QStringLiteral("Programmed by: Bramwick"),
        QStringLiteral("For more info or on how to contact me see Homepage."),
    };
    // The separator goes only between lines, so the text ends without a line end.
    return QStringList(std::begin(lines), std::end(lines)).join(insertion::kLineEnd);
}

QString helpTitle() {
    return QStringLiteral("Help");
}

QString helpText(const QString& homePage) {
    return QStringLiteral("Go to ") + homePage + QStringLiteral(" for more info.");
}

} // namespace helptexts

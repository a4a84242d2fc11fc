// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/helptexts.h"

#include "core/game/insertion.h"

#include <QDir>
#include <QFileInfo>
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
    // The line end goes between the entries only, so the last line has none after it.
    return QStringList(std::begin(lines), std::end(lines)).join(insertion::kLineEnd);
}

QString helpTitle() {
    return QStringLiteral("Help");
}

QString helpText(const QString& homePage, const QString& localGuide) {
    QString goTo = QStringLiteral("Go to ") + homePage + QStringLiteral(" for more info.");
    // MainWindow::showHelp passes no guide when the file is gone, and the text is then this one
    // sentence.
    if (localGuide.isEmpty())
        return goTo;
    // The empty entry leaves a blank line between the home page and the guide.
    const QString lines[] = {
        goTo,
        QString(),
        QStringLiteral("The user guide is on this computer too:"),
        QDir::toNativeSeparators(localGuide),
    };
    return QStringList(std::begin(lines), std::end(lines)).join(insertion::kLineEnd);
}

QString localGuide(const QString& programFolder) {
    const QDir folder(programFolder);
    // The places are tried in order and the first hit wins; both are relative to programFolder.
    for (const QString& place : {QStringLiteral("user-guide.html"),
                                 QStringLiteral("../share/doc/orlenza/user-guide.html")}) {
        const QFileInfo guide(folder.filePath(place));
        // A folder of that name does not count. Cleaning resolves the "..": from /usr/bin the
        // second place becomes /usr/share/doc/orlenza/user-guide.html.
        if (guide.isFile())
            return QDir::cleanPath(guide.absoluteFilePath());
    }
    return {};
}

} // namespace helptexts

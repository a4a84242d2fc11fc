// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/gamefolder.h"

namespace gamefolder {

namespace {

QString withoutTrailingSpaces(const QString& text) {
    qsizetype end = text.size();
    // Only the space character is stripped, so a tab or a trailing separator stays; a text of
    // nothing but spaces becomes empty.
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

} // namespace

void Paths::storeIn(SettingsRecord& record) const {
    record.gamePath = gamePath;
    record.scriptPath = scriptPath;
    record.exePath = exePath;
    record.whole = SettingsRecord::WholePaths{gamePath, scriptPath, exePath};
}

std::optional<Paths> fromExecutable(const QString& fileName, QChar separator) {
    // The first match decides: "/g/Anarchy.exe" gives "/g/" as the game folder and "/g/Scripts/"
    // as the scripts folder. A bare "Anarchy.exe" matches at 0 and leaves the game folder empty.
    const qsizetype at = fileName.indexOf(kExecutable, 0, Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    // The Scripts folder is built from the picked name again, not from a game folder that its
    // field may have cut.
    const QString folder = fileName.left(at);
    return Paths{folder, folder + kScripts + separator, fileName};
}

std::optional<Paths> fromFolder(const QString& folder, QChar separator) {
    if (folder.isEmpty())
        return std::nullopt;
    const QString game = folder.endsWith(separator) ? folder : folder + separator;
    return Paths{game, game + kScripts + separator, game + kExecutable};
}

std::optional<QString> typedFolder(const QString& boxText, const QString& lastShown) {
    const QString typed = withoutTrailingSpaces(boxText);
    // Both sides are trimmed alike, or padding would count as typing. A box the player emptied
    // still gives a value, an empty one, which fromFolder turns down.
    if (typed == withoutTrailingSpaces(lastShown))
        return std::nullopt;
    return typed;
}

} // namespace gamefolder

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/scriptindex.h"

#include "core/game/failure.h"
#include "core/script/scriptfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Walks a folder tree into a hash from each file's key to its path as the disk names it, and
// answers lookups from that hash. Lookups pass their argument through the same key() as the stored
// paths, so neither case nor the kind of slash matters. The hash is not refreshed: a file deleted
// after of() still counts as contained, and its absence shows once bytesOf() tries to read it.
void readFolder(const QString& folder, const QString& below, int depth,
                QHash<QString, QString>& paths, QStringList& folders) {
    folders << folder;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (paths.size() >= ScriptIndex::kMaxFiles)
            return;
        const QString path = below + entry.fileName();
        if (entry.isDir()) {
            // The top folder is depth 0, so files up to eight folders down are listed. Passing
            // over links also keeps a link to a parent from being walked in a circle.
            if (!entry.isSymLink() && depth < ScriptIndex::kMaxDepth)
                readFolder(entry.filePath(), path + u'\\', depth + 1, paths, folders);
        } else {
            paths.insert(ScriptIndex::key(path), path);
        }
    }
}

} // namespace

ScriptIndex ScriptIndex::of(const QString& folder) {
    ScriptIndex index;
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        index.folder_ = QDir::cleanPath(QDir::fromNativeSeparators(folder));
        readFolder(folder, QString(), 0, index.paths_, index.folders_);
    }
    return index;
}

bool ScriptIndex::contains(QStringView path) const {
    return paths_.contains(key(path));
}

QString ScriptIndex::fileOf(QStringView path) const {
    const auto found = paths_.constFind(key(path));
    if (found == paths_.cend())
        return {};
    // The replacement works on a copy, so the stored path keeps its backslashes.
    return folder_ + u'/' + QString(*found).replace(u'\\', u'/');
}

std::optional<QByteArray> ScriptIndex::bytesOf(QStringView path) const {
    const QString file = fileOf(path);
    if (file.isEmpty())
        return std::nullopt;
    try {
        return scriptfile::readBytes(file);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

QString ScriptIndex::key(QStringView path) {
    QString key = path.toString().toLower().replace(u'/', u'\\');
    // Windows reads several separators in a row as one.
    while (key.contains(QStringLiteral("\\\\")))
        key.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return key;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The scripts a Scripts folder holds, right in it and in the folders below it, as the game finds
// them: by the path below the folder that a line writes after "/" or "/script", its folders
// joined by backslashes, compared in any case as Windows compares file names.
class ScriptIndex {
public:
    // Folders deeper than this, and files past this many, are left out: a Scripts folder is not
    // a whole disk.
    static constexpr int kMaxDepth = 8;
    static constexpr qsizetype kMaxFiles = 50'000;

    ScriptIndex() = default;
    // Reads the folder and the folders below it, without following links to folders; what
    // cannot be read is left out.
    static ScriptIndex of(const QString& folder);

    // Whether a file stands at this path below the folder: "hello.txt", "dances\waltz", with
    // backslashes or slashes, in any case.
    bool contains(QStringView path) const;
    qsizetype size() const { return paths_.size(); }
    // The Scripts folder read, with slashes; empty for an index of no folder.
    const QString& folder() const { return folder_; }
    // The folders read, the top one first, for a watch on files that come and go.
    const QStringList& folders() const { return folders_; }
    // The path below the folder the game finds a file at, as the disk names it, folders joined
    // by backslashes; empty when there is none.
    QString pathOf(QStringView path) const { return paths_.value(key(path)); }
    // The file the game finds at this path, as it is named on the disk; empty when there is none.
    QString fileOf(QStringView path) const;
    // The bytes of the file the game finds at this path; nothing when there is none, or when it
    // cannot be read as a script.
    std::optional<QByteArray> bytesOf(QStringView path) const;
    // Every file's path below the folder as it is named on the disk, folders joined by
    // backslashes, in no particular order.
    QStringList paths() const { return paths_.values(); }

    // Counts a file the folder is to hold, at this path below it, as an import plans it.
    void add(const QString& path) { paths_.insert(key(path), QString(path).replace(u'/', u'\\')); }

    // A path as the index keeps it: lower case, folders joined by backslashes.
    static QString key(QStringView path);

private:
    QString folder_;
    // By key, each file's path below the folder as it is named on the disk.
    QHash<QString, QString> paths_;
    QStringList folders_;
};

#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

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
    // The folders read, the top one first, for a watch on files that come and go.
    const QStringList& folders() const { return folders_; }

    // A path as the index keeps it: lower case, folders joined by backslashes.
    static QString key(QStringView path);

private:
    QSet<QString> paths_;
    QStringList folders_;
};

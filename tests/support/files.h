// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A file's bytes, or none when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts bytes into a file, as another program would have left them.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Everything below a folder, hidden files and links included, by path: a file's bytes, a
// folder's path ending in "/" with no bytes, a link's target after "->". Two snapshots are equal
// only when nothing below the folder was written, made, moved or removed.
inline QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    const QDir top(folder);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo& entry = walk.fileInfo();
        const QString path = top.relativeFilePath(entry.filePath());
        if (entry.isSymLink())
            contents.insert(path, "->" + entry.symLinkTarget().toUtf8());
        else if (entry.isDir())
            contents.insert(path + u'/', {});
        else
            contents.insert(path, fileBytes(entry.filePath()));
    }
    return contents;
}

// Adds bytes at a file's end, as the game writes its chat log.
inline void appendFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write(bytes) != bytes.size())
        qFatal("cannot append to %s", qPrintable(path));
}

// A temporary folder holding what a player might hand the program to open: two scripts,
// "chat.txt" and "other.txt", and a folder, "folder".
class ScriptsToOpen {
public:
    ScriptsToOpen() {
        if (!dir_.isValid() || !QDir(dir_.path()).mkdir(QStringLiteral("folder")))
            qFatal("cannot make the folder of scripts to open");
        writeFile(path(QStringLiteral("chat.txt")), "/s Hello\r\n/afk\r\n");
        writeFile(path(QStringLiteral("other.txt")), "/lft\r\n");
    }

    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

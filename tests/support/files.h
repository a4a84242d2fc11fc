#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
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

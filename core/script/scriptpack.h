// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Scripts shared as players share them: a .zip or a folder. Export writes scripts with their
// paths below the Scripts folder and a short README.txt of their run lines; import reads a pack,
// plans what it will write into the Scripts folder and what is wrong with it, and writes it as
// the player chose, all or nothing. Nothing outside the Scripts folder is written: paths that
// climb out with "..", absolute ones and links are refused, and so are sizes and numbers of
// entries no pack of scripts has.
namespace scriptpack {

// A larger zip, a larger file in it, more entries or more bytes in all are no pack of scripts.
inline constexpr qint64 kMaxZipBytes = qint64{64} * 1024 * 1024;
inline constexpr qint64 kMaxFileBytes = qint64{64} * 1024;
inline constexpr qint64 kMaxEntries = 1000;
inline constexpr qint64 kMaxPackBytes = qint64{16} * 1024 * 1024;

// A file of a pack: its path inside the pack, folders joined by slashes, and its bytes.
struct File {
    QString path;
    QByteArray bytes;
};
// An entry of a pack that is not imported, and why.
struct Skipped {
    QString path;
    QString why;
};

struct Pack {
    QList<File> files;
    QList<Skipped> skipped;
    // Why nothing of it can be read: a broken zip, too many entries; empty when it can.
    QString refusal;
};
// Reads a zip's entries, each as far as the limits allow, never more.
Pack readZip(const QString& path);
// Reads a folder's files and the folders below it, as a folder of the Scripts folder of the
// folder's own name; a folder named Scripts gives its files alone.
Pack readFolder(const QString& folder);

enum class Choice { Write, Replace, KeepBoth, Skip };

// A file the import would write, and what is wrong with it.
struct Item {
    QString path; // below the Scripts folder, folders joined by backslashes: its run name
    QByteArray bytes;
    QStringList problems;
    // The file of the Scripts folder at that path, in any case, as the disk names it; empty
    // when there is none. Such a file is replaced, kept beside the new one, or left.
    QString existing;
    bool same = false; // the file there has these bytes already
    QString keptAs;    // the path the new file takes to keep both
    Choice choice = Choice::Write;
};

struct Plan {
    QString scriptsFolder;
    QList<Item> items;
    QList<Skipped> skipped;
    QString refusal;
};
// What importing the pack into the Scripts folder would write: every file, with the game's
// reading of it (names its commands shadow, names its chat cannot type, files over 4,096 bytes,
// calls that will find nothing once the pack is in), and the files of the same name there,
// which are left unless the player chooses otherwise.
Plan plan(const Pack& pack, const QString& scriptsFolder);
// Writes the items as chosen, all or none. Returns an empty string, or why nothing was written.
QString apply(const Plan& plan);
// How many files the plan writes as chosen.
qsizetype writes(const Plan& plan);

// What README.txt says of scripts exported: how to put them in place and run them.
QString readMe(const QStringList& paths);
// Writes the scripts at these paths below the Scripts folder, and README.txt, as a zip at
// zipPath, which is replaced only once it is whole. Returns an empty string, or why no zip was
// written.
QString exportZip(const QString& scriptsFolder, const QStringList& paths, const QString& zipPath);
// The files of a folder below the Scripts folder, by their paths below the Scripts folder: what
// exporting the folder writes. Hidden files are left out.
QStringList filesOf(const QString& scriptsFolder, const QString& folder);

} // namespace scriptpack

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Changes to the files of one folder, made all together or not at all: files written, new or in
// place of the ones there, and files moved. Nothing is touched outside the folder: a path that
// climbs out of it, an absolute one, or one that runs through a link is refused before anything
// is written.
//
// commit() first writes every new file beside its place under a hidden temporary name, then puts
// each in its place, keeping the file it replaces aside until all are done. Where a step fails,
// the steps before it are undone in reverse, so that the folder is as it was.
class FileChanges {
public:
    // The folder every path is below.
    explicit FileChanges(const QString& folder);

    // Paths are below the folder, their folders joined by slashes or backslashes. A folder that
    // a file goes into is made.
    void write(const QString& path, const QByteArray& bytes);
    void move(const QString& from, const QString& to);

    // Makes every change, or none; returns an empty string, or why nothing was changed.
    QString commit();

    // For tests: the step of commit() (counted from 1, over the temporary files written and the
    // files put in place) that fails as a full disk would.
    void failAtStep(int step) { failAt_ = step; }

    // Whether a path below the folder is one the changes take: not empty, not absolute, no
    // ".." or "." among its parts. Empty when it is; else why not.
    static QString pathRefusal(const QString& path);

private:
    struct Change {
        QString path; // the file written, or the one moved to; with slashes
        QString from; // the file moved; empty for a write
        QByteArray bytes;
    };
    // Why a change cannot be made; empty when it can.
    QString refusal(const Change& change) const;
    QString absolute(const QString& path) const;
    bool stepFails();

    QString folder_;
    QList<Change> changes_;
    int failAt_ = 0;
    int step_ = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/scriptcheck.h"
#include "core/script/scriptindex.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The scripts of a Scripts folder as a set, as players keep them: each script with its run
// name, its size, the problems `orlenza --check` finds in it, the scripts it calls and the
// scripts that call it. Listing the scripts reads only the folders; examining them reads and
// checks every script, which is slow on a large folder and needs nothing but the set, so that it
// can run on a thread of its own.
namespace scriptset {

struct Script {
    // Its path below the Scripts folder as the disk names it, folders joined by backslashes:
    // what the player types after "/" to run it.
    QString path;
    qint64 bytes = 0;
    QDateTime modified;
    // Filled in by examine(): the problems of its lines, -1 until then; its calls, each as its
    // line writes it; the scripts that call it, by their paths.
    qsizetype problems = -1;
    QList<scriptcheck::Call> calls;
    QStringList callers;
};

class Set {
public:
    Set() = default;
    // The scripts of the folder and of the folders below it, each with its size, in the order
    // of their paths: the files the game could run, as `orlenza --check` takes them.
    static Set list(const QString& folder);

    // Reads and checks every script, and finds which scripts call which.
    void examine();
    bool examined() const { return examined_; }

    const QString& folder() const { return folder_; }
    const ScriptIndex& index() const { return index_; }
    const QList<Script>& scripts() const { return scripts_; }
    // The script at this path below the folder, in any case; null when there is none.
    const Script* find(QStringView path) const;
    // The path of the script the game finds for a call, as the disk names it; empty for none.
    QString pathOf(const scriptcheck::Call& call) const;

private:
    QString folder_;
    ScriptIndex index_;
    QList<Script> scripts_;
    bool examined_ = false;
};

// The script at path below the folder the index holds, and the scripts it calls, and those they
// call in turn, each once, by their paths as the disk names them, the script first; empty when
// there is no script at path. Only the scripts reached are read.
QStringList withCalls(const ScriptIndex& index, const QString& path);

// A line of a script that a rename changes.
struct LineChange {
    QString script; // the script the line stands in, by its path before the rename
    qsizetype line = 1;
    QString before;
    QString after;
};

// What renaming or moving a script does: the file's new path below the Scripts folder, and the
// calls to it in the scripts of the folder, the script's own too, written with the new path.
struct Rename {
    QString from;
    QString to;
    QList<LineChange> changes;
    // Why the script cannot be renamed so; empty when it can.
    QString refusal;
    // What is worth knowing first: a name the game runs its own command for.
    QString warning;
    // The bytes of each script whose lines change, as read and as they will be, by path.
    QList<std::pair<QString, std::pair<QByteArray, QByteArray>>> files;
};
// The rename of the script at from to the path to, below the set's folder; the set is examined.
Rename planRename(const Set& set, const QString& from, const QString& to);
// Renames the file and, when withCalls is true, changes the calls to it, all or none. Returns an
// empty string, or why nothing was changed: a script whose bytes changed since the plan was made
// is not written over.
QString rename(const QString& folder, const Rename& plan, bool withCalls);

} // namespace scriptset

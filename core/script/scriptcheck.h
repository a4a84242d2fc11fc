// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/scriptindex.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// Scripts checked as the run preview looks at them, without a window: every problem of every
// line, for a file or a whole folder of them, with the place each stands at.
namespace scriptcheck {

struct Problem {
    qsizetype line = 1; // from 1
    qsizetype column = 1;
    QString message;
};

// The problems of a script, found against the Scripts folder that the index holds. runName is
// what the player types after "/" to run it: its path below the Scripts folder, with
// backslashes. The words the player types after the name are not known: %1 to %9 are no fault.
// A script over 4,096 bytes, which the game does not load, or one whose name holds a space,
// which the game cannot run, has only that problem: none of its lines runs.
QList<Problem> check(const QByteArray& bytes, const QString& runName, const ScriptIndex& scripts);

// A line of a script that runs another.
struct Call {
    qsizetype line = 1; // from 1
    QString written;    // the script it runs, as the line writes it, folders joined by backslashes
    bool found = false; // whether the game finds a script there, or it is the script itself
    QString problem;    // why it finds nothing
};

// The problems check() finds, and the calls of the script's lines.
struct Report {
    QList<Problem> problems;
    QList<Call> calls;
};
// Reads the scripts that calls start through read, where one is given; else from the disk.
using ScriptReader = std::function<std::optional<QByteArray>(QStringView)>;
Report examine(const QByteArray& bytes, const QString& runName, const ScriptIndex& scripts,
               const ScriptReader& read = {});

// The Scripts folder a file's calls are found against: given, when one is; else the one from
// the settings when the file lies inside it; else the highest folder on the file's path named
// "scripts" in any case, as packs hold folders named Scripts of their own; else the file's own
// folder. Paths in the system's form, without a trailing separator.
QString scriptsFolderFor(const QString& file, const QString& given, const QString& fromSettings);

// The files of a folder and of the folders below it that the game could run: every file but
// hidden ones, read-mes, pages and pictures for the Info window and files that are no text. In
// the order of their paths.
QStringList scriptsIn(const QString& folder);
// Whether a file is one of those.
bool isScript(const QFileInfo& file);

// What `orlenza --check` prints and ends with.
struct Outcome {
    QString output; // one line a problem, "path:line:column: message", and the counts
    QString errors; // the paths that could not be read, and why
    int status = 0; // 0: no problem; 1: problems; 2: a path could not be read
};

// Checks every file and folder named, each against its Scripts folder (scriptsFolderFor()).
Outcome checkPaths(const QStringList& paths, const QString& givenScripts,
                   const QString& fromSettings);

} // namespace scriptcheck

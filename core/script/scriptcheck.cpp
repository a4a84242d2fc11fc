// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/scriptcheck.h"

#include "core/game/failure.h"
#include "core/script/gameview.h"
#include "core/script/runpreview.h"
#include "core/script/scriptanalysis.h"
#include "core/script/scriptfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace scriptcheck {

namespace {

// Files a Scripts folder holds beside its scripts: pages and pictures for the Info window, and
// archives and programs that came with a pack.
bool isNoScript(const QFileInfo& file) {
    // A pack's read-me is read by players, not run.
    if (file.completeBaseName().contains(u"readme", Qt::CaseInsensitive))
        return true;
    static const QStringList kOther = {
        QStringLiteral("htm"),  QStringLiteral("html"), QStringLiteral("xml"),
        QStringLiteral("css"),  QStringLiteral("png"),  QStringLiteral("jpg"),
        QStringLiteral("jpeg"), QStringLiteral("gif"),  QStringLiteral("bmp"),
        QStringLiteral("ico"),  QStringLiteral("zip"),  QStringLiteral("rar"),
        QStringLiteral("7z"),   QStringLiteral("exe"),  QStringLiteral("dll"),
    };
    // The suffix is what follows the last dot, so "page.HTML" is left out while "page.html.txt"
    // still counts as a script.
    return file.fileName().startsWith(u'.') || kOther.contains(file.suffix(), Qt::CaseInsensitive);
}

// Works on the path's text alone: "." and ".." and doubled slashes go, links are not followed. The
// result uses "/" as separator, which isInside() and the split in scriptsFolderFor() rely on.
QString cleanAbsolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Both paths must come from cleanAbsolute(), as only their text is compared. The slash added to
// the folder keeps "/a/Scripts2/x.txt" from counting as inside "/a/Scripts"; a root such as "/"
// has its slash already.
bool isInside(const QString& file, const QString& folder) {
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    const QString top = folder.endsWith(u'/') ? folder : folder + u'/';
    return file.startsWith(top, kCase);
}

QString plural(qsizetype n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1StringView(n == 1 ? one : many));
}

} // namespace

QList<Problem> check(const QByteArray& bytes, const QString& runName, const ScriptIndex& scripts) {
    return examine(bytes, runName, scripts).problems;
}

// Builds a context from the index, runs the lines through a ScriptAnalysis, then turns the
// preview's problems and calls into places counted from 1. Problems of the name and of the whole
// script have no line of their own and stand at 1:1.
Report examine(const QByteArray& bytes, const QString& runName, const ScriptIndex& scripts,
               const ScriptReader& read) {
    Report report;
    QList<Problem>& problems = report.problems;
    if (const QString name = gameview::nameWarning(runName); !name.isEmpty())
        problems << Problem{1, 1, name};

    runpreview::Context context;
    context.runLine = u'/' + runName;
    context.wordsKnown = false;
    // Numbers grouped by commas, as the window writes them in English.
    context.locale.setNumberOptions(context.locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // Holds the index by reference, which is enough because the analysis that takes the context
    // ends with this function.
    context.scriptExists = [&scripts](QStringView path) { return scripts.contains(path); };
    if (read)
        context.scriptBytes = read;
    else
        context.scriptBytes = [&scripts](QStringView path) { return scripts.bytesOf(path); };
    context.scriptsFolder = QDir::toNativeSeparators(scripts.folder());
    // "pack\sub\hello.txt" gives the folder "pack\sub". A name without a backslash gives -1 and
    // leaves the folder empty, which means the Scripts folder itself.
    if (const qsizetype folder = runName.lastIndexOf(u'\\'); folder > 0)
        context.folder = runName.first(folder);

    // The analysis the window makes of a script, over the file's own lines and line ends.
    const QStringList lines = scriptfile::decode(bytes).split(QStringLiteral("\r\n"));
    // decode() has made every line end CR LF and dropped the last one, so the split gives no extra
    // empty line at the end; an empty file still gives one empty line. The reader refers to these
    // lines, so they must outlive the analysis.
    ScriptAnalysis analysis(
        [&lines](qsizetype first, const std::function<bool(const QString&)>& take) {
            for (qsizetype i = first; i < lines.size() && take(lines[i]); ++i) {
            }
        });
    // The context goes in before the lines, so that they are not all looked at a second time. The
    // line ends come last: for a file of mixed ends they bring one size for each line, which has
    // to meet the lines already read.
    analysis.setContext(std::move(context));
    analysis.readAll(lines.size());
    analysis.setLineEnds(scriptfile::LineEnds::of(bytes));
    const runpreview::Preview& preview = analysis.preview();
    for (const QString& problem : preview.scriptProblems())
        problems << Problem{1, 1, problem};
    // A script the game never loads, or cannot be told to run, has no line that runs: what is
    // wrong with its lines would only hide why.
    const bool runs =
        bytes.size() <= gameview::kMaxScriptBytes &&
        std::none_of(runName.begin(), runName.end(), [](QChar c) { return c.isSpace(); });
    if (!runs)
        return report;
    for (const runpreview::Row& row : preview.rows()) {
        // The lines of the scripts it starts are those scripts' own.
        if (row.depth > 0)
            continue;
        if (!row.view.calls.isEmpty())
            report.calls << Call{row.line + 1, row.view.calls, !row.view.starts.isEmpty(),
                                 row.view.starts.isEmpty() ? row.view.problems.value(0)
                                                           : QString()};
        const QString& line = preview.lineText(row.line);
        // The problems of a line stand where its text starts.
        const qsizetype column =
            std::find_if(line.begin(), line.end(), [](QChar c) { return !c.isSpace(); }) -
            line.begin();
        // With the text "  /tell" the first character that is no space is at index 2, so the
        // column is 3. The row's problems include those it has with the lines around it, such as
        // flooding, beside the line's own.
        for (const QString& problem : row.problems())
            problems << Problem{row.line + 1, std::min(column, line.size()) + 1, problem};
    }
    return report;
}

QString scriptsFolderFor(const QString& file, const QString& given, const QString& fromSettings) {
    if (!given.isEmpty())
        return QDir::toNativeSeparators(cleanAbsolute(given));
    const QString path = cleanAbsolute(file);
    // A folder from the settings that does not hold the file is passed over, and the file's own
    // path decides.
    if (!fromSettings.isEmpty() && isInside(path, cleanAbsolute(fromSettings)))
        return QDir::toNativeSeparators(cleanAbsolute(fromSettings));
    const QStringList parts = path.split(u'/');
    // Goes from the root down, so the highest match wins, and stops before the last part, which is
    // the file's name. "/games/Scripts/pack/scripts/a.txt" gives "/games/Scripts"; the empty first
    // part brings back the leading slash.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].compare(u"scripts", Qt::CaseInsensitive) == 0)
            return QDir::toNativeSeparators(parts.first(i + 1).join(u'/'));
    }
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

bool isScript(const QFileInfo& file) {
    return !isNoScript(file);
}

QStringList scriptsIn(const QString& folder) {
    QStringList files;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        if (isScript(walk.fileInfo()))
            files << walk.filePath();
    }
    // The iterator promises no order; sorting keeps the printed result the same from run to run.
    // Capitals come before small letters.
    std::sort(files.begin(), files.end());
    return files;
}

// A path that cannot be read does not stop the others: its error is noted and the rest are still
// checked. A file reached twice, by name and through its folder, is checked and counted twice.
Outcome checkPaths(const QStringList& paths, const QString& givenScripts,
                   const QString& fromSettings) {
    Outcome outcome;
    // Each Scripts folder is read once, for every file checked against it.
    QHash<QString, ScriptIndex> indexes;
    qsizetype scripts = 0;
    qsizetype problems = 0;
    qsizetype filesWithProblems = 0;
    const auto checkFile = [&](const QString& file, bool named) {
        QByteArray bytes;
        try {
            bytes = scriptfile::readBytes(file);
        } catch (const Failure& failure) {
            // A file of a folder that is no chat script is no script the game runs.
            if (named || !QFileInfo(file).isReadable()) {
                outcome.errors += failure.description() + u'\n';
                outcome.status = 2;
            }
            return;
        }
        const QString folder = scriptsFolderFor(file, givenScripts, fromSettings);
        auto index = indexes.constFind(folder);
        if (index == indexes.cend())
            index = indexes.insert(folder, ScriptIndex::of(folder));
        const QString runName =
            gameview::runName(file, folder).value_or(QFileInfo(file).fileName());
        const QList<Problem> found = check(bytes, runName, *index);
        // Only files that were read get here, so those skipped or refused above are missing from
        // the counts.
        ++scripts;
        problems += found.size();
        filesWithProblems += found.isEmpty() ? 0 : 1;
        for (const Problem& p : found)
            outcome.output += QStringLiteral("%1:%2:%3: %4\n")
                                  .arg(QDir::toNativeSeparators(file))
                                  .arg(p.line)
                                  .arg(p.column)
                                  .arg(p.message);
    };
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            if (!info.isReadable()) {
                outcome.errors += QStringLiteral("The folder %1 could not be read.\n")
                                      .arg(QDir::toNativeSeparators(path));
                outcome.status = 2;
                continue;
            }
            for (const QString& file : scriptsIn(path))
                checkFile(file, false);
        } else {
            // A path that does not exist comes here too: readBytes() fails to open it, and as it
            // was named, that is an error.
            checkFile(path, true);
        }
    }
    // Printed even when nothing was checked. Two scripts, one of them with three problems, give "2
    // scripts, 3 problems in 1 file".
    outcome.output +=
        QStringLiteral("%1, %2 in %3\n")
            .arg(plural(scripts, "script", "scripts"), plural(problems, "problem", "problems"),
                 plural(filesWithProblems, "file", "files"));
    // An unreadable path outranks problems found: a status of 2 stays 2.
    if (outcome.status == 0 && problems > 0)
        outcome.status = 1;
    return outcome;
}

} // namespace scriptcheck

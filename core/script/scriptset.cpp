// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/scriptset.h"

#include "core/game/codepage.h"
#include "core/game/failure.h"
#include "core/game/filechanges.h"
#include "core/script/gameview.h"
#include "core/script/scriptfile.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace scriptset {

namespace {

// Lists the scripts below a folder, finds which call which, and renames one together with the
// calls to it. Set::list fills in paths and sizes, examine() adds problems, calls and callers, and
// planRename reads those calls to prepare the changed bytes in memory, so a set that was not
// examined yields no changed lines. rename then checks the plan against the disk and hands it over
// as one commit. Two paths mean the same script when their ScriptIndex::key is equal, here and in
// the hashes, the sort and find.
bool samePath(QStringView one, QStringView other) {
    return ScriptIndex::key(one) == ScriptIndex::key(other);
}

// Where line number line (from 1) of the bytes starts and how long it is, its line end left out:
// CR LF, LF and a lone CR each end a line, as the game reads them.
std::optional<std::pair<qsizetype, qsizetype>> lineAt(const QByteArray& bytes, qsizetype line) {
    qsizetype start = 0;
    for (qsizetype n = 1; start <= bytes.size(); ++n) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (n == line)
            return std::pair{start, end - start};
        if (end == bytes.size())
            return std::nullopt;
        end += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        start = end;
    }
    return std::nullopt;
}

// The line with the script it runs written as to, where the line names the script as written
// after its "/" or "/script ": a line that makes the name from %0 or a word is left as it is.
std::optional<QString> withNewPath(const QString& line, const QString& written, const QString& to) {
    if (!line.startsWith(u'/'))
        return std::nullopt;
    qsizetype at = 1;
    // The white space at index 7 tells the command from a name that begins the same way:
    // "/scripted" is taken as a script called "scripted".
    if (line.sliced(1).startsWith(u"script", Qt::CaseInsensitive) && line.size() > 7 &&
        line[7].isSpace()) {
        at = 7;
        while (at < line.size() && line[at].isSpace())
            ++at;
    }
    // The name ends at white space, and what follows it is kept: with to as new.txt, "/script
    // old.txt Bob" becomes "/script new.txt Bob".
    qsizetype end = at;
    while (end < line.size() && !line[end].isSpace())
        ++end;
    if (!samePath(line.sliced(at, end - at), written))
        return std::nullopt;
    return QString(line).replace(at, end - at, to);
}

} // namespace

Set Set::list(const QString& folder) {
    Set set;
    set.folder_ = folder;
    set.index_ = ScriptIndex::of(folder);
    const QString top = set.index_.folder();
    for (const QString& path : set.index_.paths()) {
        // The index joins folders with backslashes, while QFileInfo is given slashes:
        // dance\slow.txt is looked up as dance/slow.txt below top.
        const QFileInfo file(top + u'/' + QString(path).replace(u'\\', u'/'));
        if (scriptcheck::isScript(file))
            set.scripts_.append({path, file.size(), file.lastModified(), -1, {}, {}});
    }
    std::sort(set.scripts_.begin(), set.scripts_.end(), [](const Script& a, const Script& b) {
        return ScriptIndex::key(a.path) < ScriptIndex::key(b.path);
    });
    return set;
}

// Works in two passes, because callers can be filled in only once the calls of every script are
// known.
void Set::examine() {
    // Each script is read once, for its own check and for the chains of the others.
    QHash<QString, QByteArray> bytes;
    for (const Script& script : std::as_const(scripts_)) {
        if (const std::optional<QByteArray> read = index_.bytesOf(script.path))
            bytes.insert(ScriptIndex::key(script.path), *read);
    }
    // The reader answers from the bytes read above and goes to the index only for a path not among
    // them. It holds bytes by reference, so it must not outlive this method.
    const scriptcheck::ScriptReader reader = [&bytes, this](QStringView path) {
        const auto found = bytes.constFind(ScriptIndex::key(path));
        return found == bytes.cend() ? index_.bytesOf(path) : std::optional<QByteArray>(*found);
    };
    for (Script& script : scripts_) {
        const auto found = bytes.constFind(ScriptIndex::key(script.path));
        if (found == bytes.cend()) {
            // A file that is no chat script, as a folder check says.
            script.problems = 0;
            continue;
        }
        scriptcheck::Report report = scriptcheck::examine(*found, script.path, index_, reader);
        script.problems = report.problems.size();
        script.calls = std::move(report.calls);
    }
    QHash<QString, qsizetype> byKey;
    for (qsizetype i = 0; i < scripts_.size(); ++i)
        byKey.insert(ScriptIndex::key(scripts_[i].path), i);
    // The loop over scripts_ above has already detached the list, so changing callers through
    // scripts_[] here does not move the elements being walked.
    for (const Script& script : std::as_const(scripts_)) {
        for (const scriptcheck::Call& call : script.calls) {
            const QString target = pathOf(call);
            const auto called = byKey.constFind(ScriptIndex::key(target));
            // A script that calls itself, as a loop does, is not listed as its own caller.
            if (called == byKey.cend() || samePath(target, script.path))
                continue;
            QStringList& callers = scripts_[*called].callers;
            // Two lines of one script calling the same target add one caller, not two.
            if (!callers.contains(script.path))
                callers << script.path;
        }
    }
    examined_ = true;
}

// Compares keys one script after another. The pointer leads into scripts_, so it holds only as
// long as the set lives and its list is unchanged.
const Script* Set::find(QStringView path) const {
    const QString key = ScriptIndex::key(path);
    const auto found = std::find_if(scripts_.begin(), scripts_.end(), [&key](const Script& s) {
        return ScriptIndex::key(s.path) == key;
    });
    return found == scripts_.end() ? nullptr : &*found;
}

QString Set::pathOf(const scriptcheck::Call& call) const {
    return call.found ? index_.pathOf(call.written) : QString();
}

QStringList withCalls(const ScriptIndex& index, const QString& path) {
    QStringList all;
    const QString first = index.pathOf(path);
    if (first.isEmpty())
        return all;
    all << first;
    QSet<QString> seen = {ScriptIndex::key(first)};
    // The list grows while it is walked, hence the index instead of iterators, which an append
    // could invalidate. If a calls b and c, and b calls a and d, the result is a, b, c, d.
    for (qsizetype i = 0; i < all.size(); ++i) {
        const std::optional<QByteArray> bytes = index.bytesOf(all[i]);
        // A script that cannot be read stays in the result, but its calls are not followed.
        if (!bytes)
            continue;
        for (const scriptcheck::Call& call : scriptcheck::examine(*bytes, all[i], index).calls) {
            const QString called = call.found ? index.pathOf(call.written) : QString();
            // The keys already seen end a circle of scripts that call each other.
            if (!called.isEmpty() && !seen.contains(ScriptIndex::key(called))) {
                seen.insert(ScriptIndex::key(called));
                all << called;
            }
        }
    }
    return all;
}

// Each refusal returns early, with changes and files still empty. Otherwise each script with a
// call to the old path is edited in memory, and nothing is written.
Rename planRename(const Set& set, const QString& from, const QString& to) {
    Rename plan;
    plan.to = QString(to).trimmed().replace(u'/', u'\\');
    const Script* script = set.find(from);
    if (!script) {
        plan.from = from;
        plan.refusal = QStringLiteral("There is no script %1 in the Scripts folder.").arg(from);
        return plan;
    }
    plan.from = script->path;
    if (const QString refused = FileChanges::pathRefusal(plan.to); !refused.isEmpty()) {
        plan.refusal = QStringLiteral("The path %1 %2: a script is renamed or moved within the "
                                      "Scripts folder.")
                           .arg(plan.to, refused);
        return plan;
    }
    // Compared exactly, not by key, so a rename that changes only the case goes on. The test for
    // an existing file below lets it pass too, since the file found there is the script itself.
    if (plan.to == plan.from) {
        plan.refusal = QStringLiteral("%1 has that name already.").arg(plan.from);
        return plan;
    }
    if (set.index().contains(plan.to) && !samePath(plan.to, plan.from)) {
        plan.refusal = QStringLiteral("There is a file %1 already: the game could not tell the "
                                      "two apart.")
                           .arg(set.index().pathOf(plan.to));
        return plan;
    }
    const QString warning = gameview::nameWarning(plan.to);
    // White space would cut the name short, as a call's name is read only up to the first one.
    const bool cannotRun =
        std::any_of(plan.to.begin(), plan.to.end(), [](QChar c) { return c.isSpace(); }) ||
        !gameview::typeable(plan.to);
    if (cannotRun) {
        plan.refusal = warning;
        return plan;
    }
    plan.warning = warning;

    for (const Script& caller : set.scripts()) {
        std::optional<std::pair<QByteArray, QByteArray>> bytes;
        for (const scriptcheck::Call& call : caller.calls) {
            if (!samePath(set.pathOf(call), plan.from))
                continue;
            // A caller's file is read at its first call to the script, so scripts without one are
            // not read here.
            if (!bytes) {
                const std::optional<QByteArray> read = set.index().bytesOf(caller.path);
                if (!read)
                    break;
                // The first copy stays as read, for rename to compare with the disk; the second
                // takes the edits.
                bytes = std::pair{*read, *read};
            }
            // The place is looked up anew for each call, because an earlier edit moves the later
            // lines: a.txt written as longer.txt shifts them by five bytes. Line numbers stay
            // right, since the new path has no white space and so adds no line end.
            const auto place = lineAt(bytes->second, call.line);
            if (!place)
                continue;
            const QString line = codepage::toUnicode(
                QByteArrayView(bytes->second).sliced(place->first, place->second));
            const std::optional<QString> changed = withNewPath(line, call.written, plan.to);
            if (!changed)
                continue;
            bytes->second.replace(place->first, place->second, codepage::fromUnicode(*changed));
            plan.changes << LineChange{caller.path, call.line, line, *changed};
        }
        if (bytes && bytes->first != bytes->second)
            plan.files.append({caller.path, *bytes});
    }
    return plan;
}

QString rename(const QString& folder, const Rename& plan, bool withCalls) {
    if (!plan.refusal.isEmpty())
        return plan.refusal;
    // The index is built anew, so the comparison below is with the files as they are now, not as
    // the set listed them.
    const ScriptIndex index = ScriptIndex::of(folder);
    FileChanges changes(folder);
    changes.move(plan.from, plan.to);
    if (withCalls) {
        for (const auto& [path, bytes] : plan.files) {
            // A script changed since the plan keeps its bytes: the plan's would undo that change.
            if (index.bytesOf(path) != bytes.first)
                return QStringLiteral("%1 has changed since: nothing was renamed or changed.")
                    .arg(path);
            // The script's own calls go to its new path, since the move takes the file away from
            // the old one.
            changes.write(samePath(path, plan.from) ? plan.to : path, bytes.second);
        }
    }
    if (QString failed = changes.commit(); !failed.isEmpty())
        return failed + QStringLiteral(" Nothing was renamed or changed.");
    return {};
}

} // namespace scriptset

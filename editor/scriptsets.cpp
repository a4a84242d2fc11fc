// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/scriptsets.h"

#include "core/game/codepage.h"
#include "core/game/filechanges.h"
#include "core/script/gameview.h"
#include "core/script/scriptpack.h"
#include "core/script/scriptset.h"
#include "core/script/templates.h"
#include "core/store/settingsstore.h"
#include "editor/fileflow.h"
#include "kit/dialogs.h"
#include "scripts/scriptspanel.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Runs the commands that treat the scripts of one folder as a set: creating from a template,
// exporting, importing and renaming. Each public operation starts by asking scriptsFolder for the
// folder and gives up if it comes back empty, then questions the player, builds a list or plan,
// and makes its change in a single call that reports failure as a non-empty text. The two chooser
// commands hand their actual work to exportPaths and importPack. Operations that alter the folder
// emit scriptsWritten only after that call succeeds, which is how the panel learns to refresh; an
// export does not emit it.
const QString kNewFromTemplate = QStringLiteral("New from Template");
const QString kExport = QStringLiteral("Export Scripts");
const QString kImport = QStringLiteral("Import Scripts");
const QString kRename = QStringLiteral("Rename or Move");

const Dialogs::FileFilters kZips{{QStringLiteral("Zip files"), QStringLiteral("*.zip")},
                                 {QStringLiteral("All Files"), QStringLiteral("*")}};

// Keeps a message box to a readable height. 12 lines are shown whole, while 15 give the first 12
// and "and 3 more". The minimum is needed because first() must not be asked for more lines than
// the list has.
QString listed(const QStringList& lines) {
    constexpr qsizetype kShown = 12;
    QString text = lines.first(std::min(kShown, lines.size())).join(u'\n');
    if (lines.size() > kShown)
        text += QStringLiteral("\nand %1 more").arg(lines.size() - kShown);
    return text;
}

// The file on the disk of a path below the Scripts folder.
QString fileIn(const QString& folder, const QString& path) {
    // Script paths are joined by backslashes, so these are replaced explicitly:
    // fromNativeSeparators would leave them alone on platforms where the backslash is no
    // separator. The folder D:/Scripts and the path a\b.txt give D:/Scripts/a/b.txt. cleanPath
    // also removes the double slash left by a folder that ends in one.
    return QDir::cleanPath(QDir::fromNativeSeparators(folder) + u'/' +
                           QString(path).replace(u'\\', u'/'));
}

} // namespace

// The window becomes the QObject parent and so deletes this object. The other collaborators are
// kept as plain references and have to outlive it.
ScriptSets::ScriptSets(Dialogs& dialogs, QWidget* window, FileFlow& file,
                       const SettingsStore& settings, ScriptsPanel& panel)
    : QObject(window)
    , dialogs_(dialogs)
    , window_(window)
    , file_(file)
    , settings_(settings)
    , panel_(panel) {
    connect(&panel_, &ScriptsPanel::renameAsked, this, &ScriptSets::rename);
    // The panel enters at exportPaths directly, without passing through exportScripts, so
    // exportPaths has to check the folder and the list for itself.
    connect(&panel_, &ScriptsPanel::exportAsked, this, &ScriptSets::exportPaths);
    connect(this, &ScriptSets::scriptsWritten, &panel_, &ScriptsPanel::refreshWhenShown);
}

void ScriptSets::told(const QString& text, const QString& title, bool problem) const {
    dialogs_.message(window_, text, title, Dialogs::Buttons::Ok,
                     problem ? Dialogs::Icon::Exclamation : Dialogs::Icon::Information);
}

// The setting is read afresh on each call, so a folder changed in the preferences counts from the
// next command on. A folder that is set but no longer exists is treated like one never set. The
// player has already been told when the result is empty, so callers just return.
QString ScriptSets::scriptsFolder(const QString& title) const {
    QString folder = settings_.scriptsFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        told(QStringLiteral("Orlenza knows no Scripts folder yet: set the game folder in Tools > "
                            "Preferences."),
             title, true);
        return {};
    }
    return folder;
}

void ScriptSets::newFromTemplate() {
    const QString folder = scriptsFolder(kNewFromTemplate);
    if (folder.isEmpty())
        return;
    const std::optional<templates::Choice> choice =
        dialogs_.scriptTemplate(window_, ScriptIndex::of(folder));
    // The index is checked before the cast below, since a negative one would turn into a huge
    // unsigned position.
    if (!choice || choice->pattern < 0 || choice->pattern >= qsizetype(templates::all().size()))
        return;
    const auto scripts = templates::fill(templates::all()[std::size_t(choice->pattern)],
                                         choice->words, choice->fileNames);
    // Nothing there is written over.
    const ScriptIndex index = ScriptIndex::of(folder);
    FileChanges changes(folder);
    for (const auto& [name, text] : scripts) {
        // One name already taken stops the whole template. The return comes before commit, even if
        // earlier scripts of the same template were already added to the changes.
        if (index.contains(name)) {
            told(QStringLiteral("The Scripts folder holds %1 already: nothing was written.")
                     .arg(index.pathOf(name)),
                 kNewFromTemplate, true);
            return;
        }
        changes.write(name, codepage::fromUnicode(text));
    }
    if (const QString failed = changes.commit(); !failed.isEmpty()) {
        told(QStringLiteral("The scripts could not be written: %1").arg(failed), kNewFromTemplate,
             true);
        return;
    }
    emit scriptsWritten();
    file_.openScript(fileIn(folder, scripts.first().first));
}

void ScriptSets::exportScripts() {
    const QString folder = scriptsFolder(kExport);
    if (folder.isEmpty())
        return;
    // Without a run name, as for an untitled script, there is no script to offer, so the question
    // is skipped and the folder chooser opens at once.
    const std::optional<QString> run =
        file_.untitled() ? std::nullopt : gameview::runName(file_.currentFile(), folder);
    const Dialogs::Answer answer =
        run ? dialogs_.message(window_,
                               QStringLiteral("Export %1 with the scripts it calls, or the scripts "
                                              "of a folder?")
                                   .arg(*run),
                               kExport, Dialogs::Buttons::ScriptFolderCancel,
                               Dialogs::Icon::Question)
            : Dialogs::Answer::Folder;
    if (answer == Dialogs::Answer::Script) {
        // The zip holds the files as saved.
        if (file_.modified() && !file_.save())
            return;
        // The index is built after the save above, and withCalls starts from the current script's
        // run name to gather what goes into the zip.
        exportPaths(scriptset::withCalls(ScriptIndex::of(folder), *run));
    } else if (answer == Dialogs::Answer::Folder) {
        const QString chosen =
            dialogs_.folder(window_, folder, QStringLiteral("Export a Folder of Scripts"));
        if (chosen.isEmpty())
            return;
        const QStringList paths = scriptpack::filesOf(folder, chosen);
        if (paths.isEmpty()) {
            told(QStringLiteral("%1 holds no file of the Scripts folder: choose the Scripts folder "
                                "or a folder in it.")
                     .arg(QDir::toNativeSeparators(chosen)),
                 kExport, true);
            return;
        }
        exportPaths(paths);
    }
}

void ScriptSets::exportPaths(const QStringList& paths) {
    const QString folder = scriptsFolder(kExport);
    if (folder.isEmpty() || paths.isEmpty())
        return;
    // The zip is named after the first script by default: a\b.c.txt suggests b.c.zip in the home
    // folder, as completeBaseName drops only the last suffix.
    const QString name = QFileInfo(QString(paths.first()).replace(u'\\', u'/')).completeBaseName();
    QString zip =
        dialogs_.saveFile(window_, QDir::home().filePath(name + QStringLiteral(".zip")), kZips);
    if (zip.isEmpty())
        return;
    // Only a name with no suffix gets one: tools becomes tools.zip, while tools.v2 stays as typed.
    if (QFileInfo(zip).suffix().isEmpty())
        zip += QStringLiteral(".zip");
    if (const QString failed = scriptpack::exportZip(folder, paths, zip); !failed.isEmpty()) {
        told(failed, kExport, true);
        return;
    }
    told(QStringLiteral(
             "%1 written: these scripts, and a README.txt with the lines that run them:\n%2")
             .arg(QDir::toNativeSeparators(zip), listed(paths)),
         kExport, false);
}

void ScriptSets::importScripts() {
    const QString folder = scriptsFolder(kImport);
    if (folder.isEmpty())
        return;
    const Dialogs::Answer answer =
        dialogs_.message(window_,
                         QStringLiteral("Import the scripts of a zip, or of a folder? Orlenza "
                                        "shows what it will write before it writes anything."),
                         kImport, Dialogs::Buttons::ZipFolderCancel, Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::Zip) {
        const QString zip =
            dialogs_.openFile(window_, Dialogs::OpenPlaces(QDir::homePath()), kZips);
        if (!zip.isEmpty())
            importPack(zip, folder, true);
    } else if (answer == Dialogs::Answer::Folder) {
        const QString chosen = dialogs_.folder(window_, QDir::homePath(),
                                               QStringLiteral("Import a Folder of Scripts"));
        if (chosen.isEmpty())
            return;
        // runName takes the path of a file, so a made-up name x stands for a file directly in the
        // chosen folder. A result means that the folder is the Scripts folder or lies inside it,
        // and importing it would copy scripts onto themselves.
        if (gameview::runName(chosen + QStringLiteral("/x"), folder)) {
            told(QStringLiteral("%1 is in the Scripts folder already.")
                     .arg(QDir::toNativeSeparators(chosen)),
                 kImport, true);
            return;
        }
        importPack(chosen, folder, false);
    }
}

// Reading, planning and review all come before apply, so each return above that call can
// truthfully say that nothing was written.
void ScriptSets::importPack(const QString& source, const QString& folder, bool zip) {
    const scriptpack::Pack pack =
        zip ? scriptpack::readZip(source) : scriptpack::readFolder(source);
    scriptpack::Plan plan = scriptpack::plan(pack, folder);
    const QString name = QDir::toNativeSeparators(source);
    if (!plan.refusal.isEmpty()) {
        // Both values go into one arg call, which fills the places in a single pass. With chained
        // calls, a file name containing %2 would be taken for a place to fill.
        told(QStringLiteral("%1 cannot be imported. %2 Nothing was written.")
                 .arg(name, plan.refusal),
             kImport, true);
        return;
    }
    // A refusal concerns the pack as a whole; here the pack was accepted but no file of it was
    // left to import, so the reasons are given file by file.
    if (plan.items.isEmpty()) {
        QStringList why;
        for (const scriptpack::Skipped& skipped : plan.skipped)
            why << skipped.path + QStringLiteral(": ") + skipped.why;
        told(QStringLiteral("Nothing of %1 can be imported, so nothing was written.%2")
                 .arg(name, why.isEmpty() ? QString() : QStringLiteral("\n\n") + listed(why)),
             kImport, true);
        return;
    }
    const std::optional<QList<scriptpack::Choice>> choices = dialogs_.reviewImport(window_, plan);
    if (!choices)
        return;
    // Choices belong to items by position. Should the dialog return fewer choices than there are
    // items, the rest keep the choice the plan gave them.
    for (qsizetype i = 0; i < plan.items.size() && i < choices->size(); ++i)
        plan.items[i].choice = (*choices)[i];
    // Counted once the player's choices are in the plan, as they decide what is written. Zero ends
    // here without scriptsWritten, since the folder has not changed.
    const qsizetype writes = scriptpack::writes(plan);
    if (writes == 0) {
        told(QStringLiteral("Every file was skipped: nothing was written."), kImport, false);
        return;
    }
    if (const QString failed = scriptpack::apply(plan); !failed.isEmpty()) {
        told(failed, kImport, true);
        return;
    }
    emit scriptsWritten();
    told(writes == 1 ? QStringLiteral("1 file was written into the Scripts folder.")
                     : QStringLiteral("%1 files were written into the Scripts folder.").arg(writes),
         kImport, false);
}

void ScriptSets::rename(const QString& path) {
    const QString folder = scriptsFolder(kRename);
    if (folder.isEmpty())
        return;
    const std::optional<QString> to = dialogs_.text(
        window_, kRename,
        QStringLiteral("The new name of %1, or its path below the Scripts folder, its folders "
                       "joined by \\:")
            .arg(path),
        path);
    // The comparison is exact, so changing only the case of a name still counts as a rename.
    if (!to || to->trimmed() == path)
        return;
    // The plan needs an examined set. If the panel has not examined its own yet, that is done
    // here, on the local one.
    scriptset::Set set = panel_.set();
    if (!set.examined())
        set.examine();
    const scriptset::Rename plan = scriptset::planRename(set, path, *to);
    if (!plan.refusal.isEmpty()) {
        told(plan.refusal, kRename, true);
        return;
    }
    // With no call to change, the rename needs no review.
    const Dialogs::Answer answer =
        plan.changes.isEmpty() ? Dialogs::Answer::No : dialogs_.reviewRename(window_, plan);
    // Yes renames and changes the calls, No renames only, and any other answer cancels.
    if (answer != Dialogs::Answer::Yes && answer != Dialogs::Answer::No)
        return;
    const bool withCalls = answer == Dialogs::Answer::Yes;
    // The script in the box may be one whose lines change on the disk: its unsaved changes come
    // first. A file that only moves keeps the script in the box as it is.
    const QString from = fileIn(folder, plan.from);
    // Holds the path the script in the box will have after the rename, if its lines change on the
    // disk. When a.txt calls itself and becomes b.txt, this is b.txt, because a.txt will be gone
    // by the time of the reload. It stays empty when the calls are left alone.
    QString edited;
    for (const auto& [script, bytes] : plan.files) {
        if (withCalls && file_.isCurrent(fileIn(folder, script)))
            edited = script == plan.from ? plan.to : script;
    }
    if (!edited.isEmpty() && file_.modified() && !file_.maybeSave())
        return;
    // Asked before the rename, while the file is still at its old path.
    const bool moved = file_.isCurrent(from);
    if (const QString failed = scriptset::rename(folder, plan, withCalls); !failed.isEmpty()) {
        told(failed, kRename, true);
        return;
    }
    // Changed lines call for a reload, which already uses the new path if the script moved as
    // well. A script that only moved keeps its text and undergoes just the change of path.
    if (!edited.isEmpty())
        file_.reload(fileIn(folder, edited));
    else if (moved)
        file_.followMove(fileIn(folder, plan.to));
    // The signal goes first so that the panel hears of the change before it is asked to select a
    // path its earlier list may not hold.
    emit scriptsWritten();
    panel_.selectScript(plan.to);
}

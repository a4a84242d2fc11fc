// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/scriptpack.h"

#include "core/game/codepage.h"
#include "core/game/filechanges.h"
#include "core/game/wholefile.h"
#include "core/script/gameview.h"
#include "core/script/scriptcheck.h"
#include "core/script/scriptindex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace scriptpack {

namespace {

// The kinds of a file that Unix zips keep in the high half of the external attributes.
constexpr zip_uint32_t kFileKind = 0170000;
constexpr zip_uint32_t kRegularFile = 0100000;
constexpr zip_uint32_t kLink = 0120000;

// Groups the digits the English way whatever the system's language is, to match the English
// messages: 65536 reads "65,536".
QString number(qint64 n) {
    QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(n);
}

// Why a pack's path cannot be a file's name on the players' disks; empty when it can.
QString nameRefusal(const QString& path) {
    if (const QString refused = FileChanges::pathRefusal(path); !refused.isEmpty())
        return refused + QStringLiteral(": refused, as nothing is written outside the Scripts "
                                        "folder");
    // Windows holds no file named with these, nor with control characters.
    static const QString kNotOnWindows = QStringLiteral("<>:\"|?*");
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || kNotOnWindows.contains(c))
            return QStringLiteral("has a character no file name on Windows may have");
    }
    // Folder names are checked as well as the file's own: "dances./waltz.txt" is refused for its
    // first part.
    for (const QString& part : path.split(u'/')) {
        if (part.endsWith(u' ') || part.endsWith(u'.'))
            return QStringLiteral("has a part ending in a blank or a full stop, which Windows "
                                  "drops");
    }
    return {};
}

// Shared by the checks of the stated size and of the bytes really read, for zips and folders
// alike, so that a file too large gives the same reason wherever it is noticed.
QString tooLarge() {
    return QStringLiteral("unpacks to more than %1 bytes, far past the %2 the game loads of a "
                          "script: not read")
        .arg(number(kMaxFileBytes), number(gameview::kMaxScriptBytes));
}

// A pack whose files all stand in one folder named Scripts gives that folder's files: it is a
// copy of a Scripts folder.
void dropScriptsFolder(Pack& pack) {
    if (pack.files.isEmpty())
        return;
    const auto inScripts = [](const File& file) {
        // The first part alone would also match a plain file named "scripts"; asking for a slash
        // as well makes sure that it is a folder.
        return file.path.section(u'/', 0, 0).compare(u"scripts", Qt::CaseInsensitive) == 0 &&
               file.path.contains(u'/');
    };
    // All or nothing: were only some paths shortened, "Scripts/a.txt" could land on an "a.txt"
    // that stands beside the folder. Entries already skipped are not in the list and have no say.
    if (!std::all_of(pack.files.begin(), pack.files.end(), inScripts))
        return;
    // Keeps everything from the second part on: "Scripts/dances/waltz.txt" becomes
    // "dances/waltz.txt".
    for (File& file : pack.files)
        file.path = file.path.section(u'/', 1);
}

// The bytes of a zip's entry, never more than the limit and one: nothing when it is damaged.
struct Unpacked {
    // Empty after a failure, but also for an entry that holds no bytes, so callers have to test
    // why and not this.
    QByteArray bytes;
    QString why; // why it was not read
};
// Unpacks in pieces of up to 8,192 bytes and checks the sum after each, so a zip that states a
// false size cannot fill the memory. The sum can pass the limit by at most one piece before the
// loop stops.
Unpacked unpack(zip_t* zip, zip_uint64_t index) {
    Unpacked unpacked;
    zip_file_t* entry = zip_fopen_index(zip, index, 0);
    if (!entry) {
        unpacked.why =
            QStringLiteral("could not be unpacked: %1").arg(QString::fromUtf8(zip_strerror(zip)));
        return unpacked;
    }
    char buffer[8192];
    for (;;) {
        const zip_int64_t read = zip_fread(entry, buffer, sizeof buffer);
        if (read < 0) {
            // The error belongs to the open entry, so its text is copied before zip_fclose() frees
            // it.
            unpacked.why =
                QStringLiteral("is damaged: %1")
                    .arg(QString::fromUtf8(zip_error_strerror(zip_file_get_error(entry))));
            break;
        }
        if (read == 0)
            break;
        unpacked.bytes.append(buffer, qsizetype(read));
        if (unpacked.bytes.size() > kMaxFileBytes) {
            unpacked.why = tooLarge();
            break;
        }
    }
    zip_fclose(entry);
    // A failure can come after some pieces were read; they are dropped so that half a script is
    // not taken for a whole one.
    if (!unpacked.why.isEmpty())
        unpacked.bytes.clear();
    return unpacked;
}

// Sorts the entries into files and skipped ones. The checks of name, kind and stated size come
// first, since they need nothing unpacked. Trouble with one entry skips that entry; passing a
// limit of the whole pack sets the refusal and ends the reading.
void readEntries(zip_t* zip, Pack& pack) {
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    if (entries > kMaxEntries) {
        pack.refusal = QStringLiteral("It holds %1 entries, far more than a pack of scripts: "
                                      "Orlenza reads packs of up to %2.")
                           .arg(number(entries), number(kMaxEntries));
        return;
    }
    qint64 total = 0;
    for (zip_int64_t i = 0; i < entries; ++i) {
        // With this flag libzip gives the name as UTF-8 whichever encoding it guessed in the zip,
        // which is why fromUtf8() fits below.
        const char* rawName = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rawName)
            continue;
        const QString name = QString::fromUtf8(rawName);
        // Folders are made as their files need them.
        if (name.endsWith(u'/'))
            continue;
        // Some zips join folders with backslashes. The checks and the pack use the path with
        // slashes, while the skipped list shows the name as the zip has it.
        const QString path = QString(name).replace(u'\\', u'/');
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // The high half holds a file mode only when the entry was made on Unix; entries of other
        // systems go on without this check.
        if (zip_file_get_external_attributes(zip, zip_uint64_t(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            // A mode of 0100644 masked with 0170000 leaves 0100000, a regular file; the permission
            // bits fall away.
            const zip_uint32_t kind = (attributes >> 16) & kFileKind;
            if (kind == kLink) {
                pack.skipped << Skipped{name, QStringLiteral("is a link: refused, as a link "
                                                             "can lead out of the Scripts folder")};
                continue;
            }
            // Zero means that the zip's maker wrote no kind, so the entry is taken for a file.
            // What is left are folders, devices, pipes and the like.
            if (kind != 0 && kind != kRegularFile) {
                pack.skipped << Skipped{name, QStringLiteral("is no file")};
                continue;
            }
        }
        if (const QString refused = nameRefusal(path); !refused.isEmpty()) {
            pack.skipped << Skipped{name, refused};
            continue;
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Spares the unpacking when the directory already states too large a size. The size may be
        // absent or wrong, so unpack() counts for itself.
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
            stat.size > zip_uint64_t(kMaxFileBytes)) {
            pack.skipped << Skipped{name, tooLarge()};
            continue;
        }
        Unpacked unpacked = unpack(zip, zip_uint64_t(i));
        if (!unpacked.why.isEmpty()) {
            pack.skipped << Skipped{name, unpacked.why};
            continue;
        }
        // Adds up the bytes of the files kept, so many files that each pass their own limit still
        // cannot pass the pack's. The files read so far stay in the pack here; readZip() clears
        // them once it sees the refusal.
        total += unpacked.bytes.size();
        if (total > kMaxPackBytes) {
            pack.refusal = QStringLiteral("It unpacks to more than %1 bytes, far more than a pack "
                                          "of scripts.")
                               .arg(number(kMaxPackBytes));
            return;
        }
        pack.files << File{path, unpacked.bytes};
    }
}

// Reads one folder and calls itself for those below. The pack and the total are shared by all the
// calls, so the limits hold for the whole tree and not for each folder.
void readFolderFiles(const QString& folder, const QString& below, int depth, Pack& pack,
                     qint64& total) {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // The refusal may come from the entry before or from a deeper call; testing it here makes
        // the loops of all the outer calls end too.
        if (!pack.refusal.isEmpty())
            return;
        const QString path = below + entry.fileName();
        // Has to come first: isDir() and isFile() answer for what a link points to, so a link to a
        // folder would otherwise be walked into.
        if (entry.isSymLink()) {
            pack.skipped << Skipped{path, QStringLiteral("is a link: refused, as a link can lead "
                                                         "out of the Scripts folder")};
        } else if (entry.fileName().startsWith(u'.')) {
            continue; // hidden: no part of the pack a player sees
        } else if (entry.isDir()) {
            if (depth < ScriptIndex::kMaxDepth)
                readFolderFiles(entry.filePath(), path + u'/', depth + 1, pack, total);
            else
                pack.skipped << Skipped{path + u'/', QStringLiteral("is deeper than the game "
                                                                    "reads folders")};
        } else if (!entry.isFile()) {
            pack.skipped << Skipped{path, QStringLiteral("is no file")};
        } else if (pack.files.size() + pack.skipped.size() >= kMaxEntries) {
            // Skipped files count too, so a tree full of refused files also comes to an end.
            // Exactly kMaxEntries are let through; the next one refuses the pack.
            pack.refusal = QStringLiteral("It holds more than %1 files, far more than a pack of "
                                          "scripts.")
                               .arg(number(kMaxEntries));
        } else if (const QString refused = nameRefusal(path); !refused.isEmpty()) {
            pack.skipped << Skipped{path, refused};
        } else if (entry.size() > kMaxFileBytes) {
            pack.skipped << Skipped{path, tooLarge()};
        } else {
            QFile file(entry.filePath());
            if (!file.open(QIODevice::ReadOnly)) {
                pack.skipped << Skipped{
                    path, QStringLiteral("could not be read: %1").arg(file.errorString())};
                continue;
            }
            // The file may have grown since its size was listed. Asking for one byte past the
            // limit tells a file of exactly the limit, which is kept, from a larger one, without
            // reading the rest.
            const QByteArray bytes = file.read(kMaxFileBytes + 1);
            if (bytes.size() > kMaxFileBytes) {
                pack.skipped << Skipped{path, tooLarge()};
                continue;
            }
            total += bytes.size();
            if (total > kMaxPackBytes) {
                pack.refusal = QStringLiteral("It holds more than %1 bytes, far more than a pack "
                                              "of scripts.")
                                   .arg(number(kMaxPackBytes));
                return;
            }
            pack.files << File{path, bytes};
        }
    }
}

// Packs join folders with slashes, while the index, the plan and the game's lines use backslashes;
// this is the step between the two.
QString withBackslashes(QString path) {
    return path.replace(u'/', u'\\');
}

// A free path beside one, for a file that keeps the one there: "name-2.txt".
QString freePathBeside(const QString& path, const ScriptIndex& taken) {
    // With no backslash lastIndexOf() gives -1, so the folder part has length 0. For
    // "dances\waltz.txt" it is 7 long, the stem is "waltz" and the extension ".txt", and the first
    // path tried is "dances\waltz-2.txt".
    const qsizetype folder = path.lastIndexOf(u'\\') + 1;
    const QString name = path.sliced(folder);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot in first place starts the name and not an extension, so ".waltz" becomes ".waltz-2". A
    // name without a dot gets the number at its end.
    const QString stem = dot > 0 ? name.first(dot) : name;
    const QString extension = dot > 0 ? name.sliced(dot) : QString();
    // Ends because the index holds a finite number of files, so some number is free.
    for (int n = 2;; ++n) {
        QString candidate = path.first(folder) + stem + u'-' + QString::number(n) + extension;
        if (!taken.contains(candidate))
            return candidate;
    }
}

// What the game would make of a file of the pack once it is in the Scripts folder.
QStringList problemsOf(const File& file, const QString& path, const ScriptIndex& after,
                       const scriptcheck::ScriptReader& reader) {
    QStringList problems;
    // Other files may travel in a pack, but the game does not run them, so they have no problems
    // to report.
    if (!scriptcheck::isScript(QFileInfo(file.path)))
        return problems;
    if (const QString name = gameview::nameWarning(path); !name.isEmpty())
        problems << name;
    if (file.bytes.isEmpty()) {
        problems << QStringLiteral("It is empty: the game loads no empty script.");
        // The game would not load the file at all, so its calls are not looked at; a warning about
        // the name is still passed on. The same goes for a script that is too large.
        return problems;
    }
    if (file.bytes.size() > gameview::kMaxScriptBytes) {
        problems << QStringLiteral("It has %1 bytes: the game loads no script over %2.")
                        .arg(number(file.bytes.size()), number(gameview::kMaxScriptBytes));
        return problems;
    }
    // The calls are looked up in the index as it will stand after the import, so scripts of one
    // pack that call each other are found.
    for (const scriptcheck::Call& call :
         scriptcheck::examine(file.bytes, path, after, reader).calls) {
        // The script's text and the problem go in with a single arg() call, which fills both
        // places in one pass; a "%3" written in the script is then left alone.
        if (!call.found)
            problems << QStringLiteral("Line %1 calls %2, which will find nothing. %3")
                            .arg(call.line)
                            .arg(call.written, call.problem);
    }
    return problems;
}

} // namespace

// Reads the whole zip into memory and lets libzip work on that buffer. Failures come back as the
// pack's refusal, with no files; trouble with single entries is in its skipped list.
Pack readZip(const QString& path) {
    Pack pack;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        pack.refusal = QStringLiteral("It could not be read: %1.").arg(file.errorString());
        return pack;
    }
    // Tested before readAll(), so that a huge file is not loaded just to be refused.
    if (file.size() > kMaxZipBytes) {
        pack.refusal = QStringLiteral("It has %1 bytes, far more than a pack of scripts.")
                           .arg(number(file.size()));
        return pack;
    }
    const QByteArray data = file.readAll();
    // A zip ends in a directory of at least 22 bytes, even with no entry.
    constexpr qsizetype kLeastZip = 22;
    if (data.size() < kLeastZip) {
        pack.refusal =
            QStringLiteral("It is no zip that can be read: it has %1 bytes.").arg(data.size());
        return pack;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays owned by data; data must therefore
    // outlive the zip opened on it.
    zip_source_t* source =
        zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        pack.refusal = QStringLiteral("It is no zip that can be read: %1.")
                           .arg(QString::fromUtf8(zip_error_strerror(&error)));
        // An opened zip owns its source, but a failed open leaves it with the caller, who has to
        // free it.
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return pack;
    }
    zip_error_fini(&error);
    readEntries(zip, pack);
    // Nothing was changed, so the zip is discarded and not closed; this frees the source as well.
    zip_discard(zip);
    if (!pack.refusal.isEmpty())
        pack.files.clear();
    dropScriptsFolder(pack);
    return pack;
}

Pack readFolder(const QString& folder) {
    Pack pack;
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable()) {
        pack.refusal = QStringLiteral("The folder could not be read.");
        return pack;
    }
    // A folder named Scripts in any case gives its files without a prefix, as it is a copy of the
    // real one. Any other keeps its name: "waltz.txt" in "dances" becomes "dances/waltz.txt".
    const QString name = QDir(folder).dirName();
    const QString below =
        name.compare(u"scripts", Qt::CaseInsensitive) == 0 ? QString() : name + u'/';
    qint64 total = 0;
    // The folder's own name is already one level below Scripts, so counting starts at 1 then; the
    // paths stay within the depth that ScriptIndex reads after the import.
    readFolderFiles(folder, below, below.isEmpty() ? 0 : 1, pack, total);
    if (!pack.refusal.isEmpty())
        pack.files.clear();
    return pack;
}

// Decides what an import would do without writing anything. One index holds the folder as it is,
// the other as it would be with the pack's files in it. The first loop has to finish filling the
// second index before any script is examined, or calls to later files of the pack would seem to
// find nothing.
Plan plan(const Pack& pack, const QString& scriptsFolder) {
    Plan plan;
    plan.scriptsFolder = scriptsFolder;
    plan.skipped = pack.skipped;
    plan.refusal = pack.refusal;
    if (!plan.refusal.isEmpty())
        return plan;
    if (scriptsFolder.isEmpty() || !QFileInfo(scriptsFolder).isDir()) {
        plan.refusal = QStringLiteral("No Scripts folder is known to import into: set the game "
                                      "folder in Tools > Preferences.");
        return plan;
    }
    const ScriptIndex index = ScriptIndex::of(scriptsFolder);
    // Names that differ in case alone are one name to the game and to Windows.
    QHash<QString, int> counts;
    // Counted ahead of the sorting so that every file of a clash is skipped, not just the later
    // ones: "Waltz.txt" and "waltz.txt" share one key with a count of 2.
    for (const File& file : pack.files)
        ++counts[ScriptIndex::key(file.path)];
    // Points into pack.files, which is const here and outlives the list.
    QList<const File*> taken;
    ScriptIndex after = index;
    QHash<QString, QByteArray> packBytes;
    for (const File& file : pack.files) {
        const QString key = ScriptIndex::key(file.path);
        // The key holds the whole path, so this matches a read-me at the top of the pack;
        // "dances\readme.txt" is imported like any other file.
        if (key == u"readme.txt") {
            plan.skipped << Skipped{file.path, QStringLiteral("is the pack's read-me, which the "
                                                              "Scripts folder does not need")};
        } else if (counts.value(key) > 1) {
            plan.skipped << Skipped{file.path, QStringLiteral("differs from another file of the "
                                                              "pack in case alone: the game could "
                                                              "not tell the two apart")};
        } else {
            taken << &file;
            after.add(withBackslashes(file.path));
            packBytes.insert(key, file.bytes);
        }
    }
    // The pack's bytes come before the disk's, so a called script is read as it would be after the
    // import. The reader refers to locals of this function and must not be kept beyond it.
    const scriptcheck::ScriptReader reader = [&packBytes, &index](QStringView path) {
        const auto found = packBytes.constFind(ScriptIndex::key(path));
        return found == packBytes.cend() ? index.bytesOf(path) : std::optional<QByteArray>(*found);
    };
    for (const File* file : std::as_const(taken)) {
        Item item;
        item.path = withBackslashes(file->path);
        item.bytes = file->bytes;
        item.problems = problemsOf(*file, item.path, after, reader);
        item.existing = index.pathOf(item.path);
        if (!item.existing.isEmpty()) {
            // A file that cannot be read gives no bytes, which never equals the pack's, so it does
            // not count as the same.
            item.same = index.bytesOf(item.path) == file->bytes;
            // The name is sought in the later index, which also knows the pack's own files: if the
            // pack brings "waltz-2.txt" as well, an existing "waltz.txt" leads to "waltz-3.txt".
            item.keptAs = freePathBeside(item.path, after);
            after.add(item.keptAs);
            // Writing over a file, or beside it, takes a change of this choice before apply() is
            // called.
            item.choice = Choice::Skip;
        }
        plan.items << item;
    }
    return plan;
}

qsizetype writes(const Plan& plan) {
    return std::count_if(plan.items.begin(), plan.items.end(),
                         [](const Item& item) { return item.choice != Choice::Skip; });
}

// Carries out the choices made on the plan. The folder is read anew, since it may have changed
// after plan(). The writes are gathered first and committed together, so the checks in the loop
// can still turn the whole import down. Returns an empty string on success, else the reason.
QString apply(const Plan& plan) {
    if (!plan.refusal.isEmpty())
        return plan.refusal;
    const ScriptIndex now = ScriptIndex::of(plan.scriptsFolder);
    FileChanges changes(plan.scriptsFolder);
    for (const Item& item : plan.items) {
        QString target;
        switch (item.choice) {
        case Choice::Skip:
            // Goes on with the next item of the loop, past the check and the write below.
            continue;
        case Choice::Write:
            target = item.path;
            break;
        case Choice::Replace:
            // Uses the name on the disk: replacing "Waltz.txt" with the pack's "waltz.txt" writes
            // to "Waltz.txt", so a disk that tells case apart does not end up with both.
            target = item.existing.isEmpty() ? item.path : item.existing;
            break;
        case Choice::KeepBoth:
            // keptAs is empty when plan() found no file at this path; the item's own path is free
            // then, or the check below stops the import.
            target = item.keptAs.isEmpty() ? item.path : item.keptAs;
            break;
        }
        // A file that came meanwhile is not written over unasked.
        if (item.choice != Choice::Replace && now.contains(target))
            return QStringLiteral("%1 has come into the Scripts folder since: nothing was "
                                  "imported.")
                .arg(now.pathOf(target));
        changes.write(target, item.bytes);
    }
    if (const QString failed = changes.commit(); !failed.isEmpty())
        return failed + QStringLiteral(" Nothing was imported.");
    return {};
}

QString readMe(const QStringList& paths) {
    QStringList lines = {
        QStringLiteral("Scripts for Anarchy Online"),
        QString(),
        QStringLiteral("Copy the files of this zip into the game's scripts folder, keeping their "
                       "folders,"),
        QStringLiteral("and run each in game by typing its line in the chat:"),
        QString(),
    };
    for (const QString& path : paths) {
        // QFileInfo takes a backslash for part of the name outside Windows, so the path is given
        // to it with slashes.
        if (scriptcheck::isScript(QFileInfo(QString(path).replace(u'\\', u'/'))))
            lines << QStringLiteral("    /") + withBackslashes(path);
    }
    // The empty string at the end makes join() put a line end after the last line.
    lines << QString() << QStringLiteral("Made with Orlenza.") << QString();
    return lines.join(QStringLiteral("\r\n"));
}

// Builds the zip in memory and writes it to zipPath only when it is complete, so a failure before
// that leaves a zip already there as it was. One file that cannot be read ends the export. Returns
// an empty string on success, else the reason.
QString exportZip(const QString& scriptsFolder, const QStringList& paths, const QString& zipPath) {
    const ScriptIndex index = ScriptIndex::of(scriptsFolder);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
    if (!zip) {
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return QStringLiteral("No zip could be made: %1.").arg(why);
    }
    zip_error_fini(&error);
    // The archive is made in memory and read back once it is closed.
    zip_source_keep(source);
    // Frees the extra reference on every way out. The zip's own reference goes with zip_close() or
    // zip_discard().
    const auto closeSource = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>(
        source, [](zip_source_t* s) { zip_source_free(s); });
    // The bytes stay until the archive is closed, which reads them.
    QList<QByteArray> kept;
    const auto add = [&](const QString& name, const QByteArray& bytes, qint64 modified) {
        // libzip gets a pointer to the bytes, not a copy. The list may move its QByteArray objects
        // as it grows, but their data stays where it is.
        kept << bytes;
        zip_source_t* data =
            zip_source_buffer(zip, kept.last().constData(), zip_uint64_t(kept.last().size()), 0);
        // Overwriting means that a name added twice leaves one entry, the later one; the README
        // made here, added last, takes the place of a "README.txt" from the scripts.
        const zip_int64_t at = data ? zip_file_add(zip, name.toUtf8().constData(), data,
                                                   ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                    : -1;
        if (at < 0) {
            // The zip takes over the data source only when the add succeeds.
            if (data)
                zip_source_free(data);
            return false;
        }
        if (modified > 0)
            zip_file_set_mtime(zip, zip_uint64_t(at), time_t(modified), 0);
        return true;
    };
    QStringList onDiskPaths;
    for (const QString& path : paths) {
        const std::optional<QByteArray> bytes = index.bytesOf(path);
        const QString onDisk = index.pathOf(path);
        onDiskPaths << onDisk;
        if (!bytes) {
            zip_discard(zip);
            return QStringLiteral("%1 could not be read: no zip was written.").arg(path);
        }
        const qint64 modified = QFileInfo(index.fileOf(path)).lastModified().toSecsSinceEpoch();
        if (!add(QString(onDisk).replace(u'\\', u'/'), *bytes, modified)) {
            // The text belongs to the zip, so it is copied before zip_discard() frees it.
            const QString why = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            return QStringLiteral("%1 could not be put in the zip: %2.").arg(path, why);
        }
    }
    // The zip is closed only if the README went in. A failed close leaves it open, so both
    // failures can read its error and discard it; after a successful close the zip must not be
    // touched again.
    if (!add(QStringLiteral("README.txt"), codepage::fromUnicode(readMe(onDiskPaths)), 0) ||
        zip_close(zip) < 0) {
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return QStringLiteral("No zip could be made: %1.").arg(why);
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    QByteArray archive;
    if (zip_source_stat(source, &stat) == 0 && zip_source_open(source) == 0) {
        archive.resize(qsizetype(stat.size));
        const zip_int64_t read = zip_source_read(source, archive.data(), stat.size);
        zip_source_close(source);
        // A short read is treated like a failed open: the archive is left empty, and the one test
        // below reports both.
        if (read != zip_int64_t(stat.size))
            archive.clear();
    }
    if (archive.isEmpty())
        return QStringLiteral("No zip could be made.");
    if (const QString why = wholefile::replace(zipPath, archive); !why.isEmpty())
        return QStringLiteral("%1 could not be written: %2.")
            .arg(QDir::toNativeSeparators(zipPath), why);
    return {};
}

QStringList filesOf(const QString& scriptsFolder, const QString& folder) {
    const ScriptIndex index = ScriptIndex::of(scriptsFolder);
    // The folder's path below the Scripts folder, with a backslash after it; empty for the
    // Scripts folder itself.
    QString below;
    // A made-up file "x" in the folder is asked about, since these functions take the path of a
    // file. A folder outside the Scripts folder gives an empty list.
    if (!gameview::inFolder(folder + QStringLiteral("/x"), scriptsFolder)) {
        const std::optional<QString> inside =
            gameview::runName(folder + QStringLiteral("/x"), scriptsFolder);
        if (!inside)
            return {};
        // Dropping the "x" leaves the backslash: "dances\x" becomes "dances\". Without that
        // backslash the prefix would also match files in "dances2".
        below = ScriptIndex::key(inside->chopped(1));
    }
    QStringList files;
    for (const QString& path : index.paths()) {
        const QString key = ScriptIndex::key(path);
        const QStringList parts = key.split(u'\\');
        // One part that starts with a dot, folder or file, hides the path, as readFolderFiles()
        // also passes over such names.
        const bool hidden = std::any_of(parts.begin(), parts.end(),
                                        [](const QString& part) { return part.startsWith(u'.'); });
        // For the Scripts folder itself the prefix is empty and matches every path.
        if (!hidden && key.startsWith(below))
            files << path;
    }
    // The index gives its paths in no order; comparing keys lists them the same way each time,
    // whatever their case.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return ScriptIndex::key(a) < ScriptIndex::key(b);
    });
    return files;
}

} // namespace scriptpack

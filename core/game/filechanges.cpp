// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/filechanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <utility>

namespace {

// Queues writes and moves within one folder and carries them out as a unit. write() and move()
// only add to changes_; commit() checks each queued change against the disk, then makes two
// passes: one writes the new bytes to temporary files, the other renames everything into place.
// Each step that succeeds is added to a list of Done records, which undo() walks backwards when a
// later step fails. Paths are kept with forward slashes, so the checks and the splitting into
// folders need to know only one separator.
QString withSlashes(const QString& path) {
    return QString(path).replace(u'\\', u'/');
}

// A hidden name beside a file, for its new bytes or for the file it replaces.
QString besideName(const QString& file, const QString& kind) {
    const QFileInfo info(file);
    return info.path() + QStringLiteral("/.") + info.fileName() + u'.' + kind + u'-' +
           QString::number(QRandomGenerator::global()->generate(), 36);
}

// A step commit() took, and how it is undone.
struct Done {
    enum class Kind { MadeFile, MadeFolder, Renamed } kind;
    QString path;
    QString to; // where a file was renamed to
};

// The order matters: a file put in place has to leave its name before the one it replaced can
// return, as QFile::rename does not overwrite, and rmdir removes a folder only once it is empty.
void undo(const QList<Done>& done) {
    for (auto step = done.crbegin(); step != done.crend(); ++step) {
        switch (step->kind) {
        case Done::Kind::MadeFile:
            QFile::remove(step->path);
            break;
        case Done::Kind::MadeFolder:
            QDir().rmdir(step->path);
            break;
        case Done::Kind::Renamed:
            QFile::rename(step->to, step->path);
            break;
        }
    }
}

// Returns an empty string on success. NewOnly makes opening fail when the name is taken, so no
// existing file is overwritten.
QString writeNew(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.errorString();
    // Flushing here brings out errors, such as a full disk, that a buffered write has not met yet.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    file.close();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

} // namespace

FileChanges::FileChanges(const QString& folder)
    : folder_(QDir::cleanPath(QDir::fromNativeSeparators(folder))) {}

// The null second field marks the change as a write; refusal() and commit() tell the two kinds
// apart by it.
void FileChanges::write(const QString& path, const QByteArray& bytes) {
    changes_.append({withSlashes(path), QString(), bytes});
}

void FileChanges::move(const QString& from, const QString& to) {
    changes_.append({withSlashes(to), withSlashes(from), {}});
}

QString FileChanges::pathRefusal(const QString& path) {
    const QString slashes = withSlashes(path);
    if (slashes.isEmpty())
        return QStringLiteral("has no name");
    // The colon test catches drive forms such as "C:x" on every platform, also where
    // isAbsolutePath() does not count them as absolute.
    if (slashes.startsWith(u'/') || QDir::isAbsolutePath(slashes) ||
        (slashes.size() >= 2 && slashes[1] == u':'))
        return QStringLiteral("is an absolute path");
    // split() keeps empty parts, so "a//b" and "a/" are refused below.
    for (const QString& part : slashes.split(u'/')) {
        if (part == u"..")
            return QStringLiteral("climbs out of the folder with \"..\"");
        if (part == u"." || part.isEmpty())
            return QStringLiteral("has an empty part or \".\" among its folders");
    }
    return {};
}

QString FileChanges::absolute(const QString& path) const {
    return folder_ + u'/' + path;
}

// Looks at the disk as it is before the commit, not as earlier changes will leave it: moving a
// onto b is refused while b exists, even if an earlier change moves b away.
QString FileChanges::refusal(const Change& change) const {
    for (const QString& path : {change.from, change.path}) {
        if (path.isNull())
            continue;
        if (QString refused = pathRefusal(path); !refused.isEmpty())
            return refused;
        // No part of the path that is there may be a link, which could lead out of the folder.
        QString part = folder_;
        for (const QString& name : path.split(u'/')) {
            part += u'/' + name;
            const QFileInfo info(part);
            // Asked before exists(), which follows links and is false for one whose target is
            // gone.
            if (info.isSymLink())
                return QStringLiteral("runs through the link %1")
                    .arg(QDir::toNativeSeparators(part));
            // Nothing deeper can exist either; commit() makes the folders that are lacking.
            if (!info.exists())
                break;
            if (part != absolute(path) && !info.isDir())
                return QStringLiteral("goes through %1, which is a file, not a folder")
                    .arg(QDir::toNativeSeparators(part));
        }
    }
    const QFileInfo target(absolute(change.path));
    if (target.isDir())
        return QStringLiteral("is a folder");
    if (!change.from.isNull()) {
        if (!QFileInfo(absolute(change.from)).isFile())
            return QStringLiteral("is not there to move");
        if (target.exists())
            return QStringLiteral("is there already");
    }
    return {};
}

// Every call counts one step. With failAt_ at 0 it never fails, as the count is at least 1 by
// then. A write that replaces a file takes three steps: temporary file, old file aside, new file
// in place.
bool FileChanges::stepFails() {
    return ++step_ == failAt_;
}

QString FileChanges::commit() {
    const auto named = [](const QString& path, const QString& why) {
        return QStringLiteral("%1 %2.").arg(QDir::toNativeSeparators(path), why);
    };
    if (!QFileInfo(folder_).isDir())
        return named(folder_, QStringLiteral("is no folder"));
    // All changes are checked before the first is begun, so a refusal leaves nothing to undo.
    for (const Change& change : changes_) {
        if (const QString refused = refusal(change); !refused.isEmpty())
            return named(change.path, refused);
    }
    step_ = 0;
    QList<Done> done;
    const auto fail = [&done](const QString& why) {
        undo(done);
        return why;
    };

    // Every new file's bytes beside its place, in the folders it goes into, which are made.
    QList<QString> temporary(changes_.size());
    for (qsizetype i = 0; i < changes_.size(); ++i) {
        const Change& change = changes_[i];
        const QString target = absolute(change.path);
        QString part = folder_;
        // As many parts as there are slashes: "a/b/c.txt" has two, which leaves "a" and "b".
        const QStringList folders = change.path.split(u'/').mid(0, change.path.count(u'/'));
        for (const QString& name : folders) {
            part += u'/' + name;
            // A folder already there is not recorded, so undo() leaves it alone.
            if (QFileInfo(part).isDir())
                continue;
            if (!QDir().mkdir(part))
                return fail(named(part, QStringLiteral("could not be made")));
            done.append({Done::Kind::MadeFolder, part, {}});
        }
        if (!change.from.isNull())
            continue;
        temporary[i] = besideName(target, QStringLiteral("new"));
        QString why = stepFails() ? QStringLiteral("No space left on device")
                                  : writeNew(temporary[i], change.bytes);
        if (!why.isEmpty()) {
            // Not yet in done, so undo() would miss a half-written file.
            QFile::remove(temporary[i]);
            return fail(named(change.path, QStringLiteral("could not be written: %1").arg(why)));
        }
        done.append({Done::Kind::MadeFile, temporary[i], {}});
        // The new file takes over the permissions of the one it replaces.
        if (QFileInfo(target).isFile())
            QFile::setPermissions(temporary[i], QFile::permissions(target));
    }

    // Each in its place, the files they replace kept aside until all are there.
    QStringList aside;
    for (qsizetype i = 0; i < changes_.size(); ++i) {
        const Change& change = changes_[i];
        const QString target = absolute(change.path);
        const QString from = change.from.isNull() ? temporary[i] : absolute(change.from);
        // Looked up again now, as an earlier move in the list may have taken the file away.
        if (change.from.isNull() && QFileInfo::exists(target)) {
            const QString old = besideName(target, QStringLiteral("old"));
            if (stepFails() || !QFile::rename(target, old))
                return fail(named(change.path, QStringLiteral("could not be replaced")));
            done.append({Done::Kind::Renamed, target, old});
            aside << old;
        }
        if (stepFails() || !QFile::rename(from, target))
            return fail(named(change.path, change.from.isNull()
                                               ? QStringLiteral("could not be put in place")
                                               : QStringLiteral("could not be moved there")));
        done.append({Done::Kind::Renamed, from, target});
    }
    // Until here the old files were needed for undo().
    for (const QString& old : aside)
        QFile::remove(old);
    // Reached only on success; after a failure the changes stay queued.
    changes_.clear();
    return {};
}

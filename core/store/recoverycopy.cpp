// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/recoverycopy.h"

#include "core/game/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <time.h>
#include <unistd.h>
#endif

namespace recoverycopy {

namespace {

constexpr QByteArrayView kHeader{"Orlenza recovery copy\n"};
constexpr QByteArrayView kTime{"time: "};
constexpr QByteArrayView kFile{"file: "};
constexpr QByteArrayView kSize{"size: "};
constexpr QLatin1StringView kSuffix{".recovery"};

// A script is at most 16 MB of 8-bit text, up to three bytes a character in UTF-8; a larger file
// named like a copy is none, and reading it would stall the start.
constexpr qint64 kMaxCopyBytes = qint64{64} * 1024 * 1024;

// Characters of a path kept as they are, so that the header stays readable.
const QByteArray kPlainInPath = QByteArrayLiteral("/\\:;,+=@()[] ");

// Reads a header line that starts with key from bytes at pos, and moves pos past its line end.
std::optional<QByteArrayView> headerLine(QByteArrayView bytes, qsizetype& pos, QByteArrayView key) {
    const QByteArrayView rest = bytes.sliced(pos);
    const qsizetype end = rest.indexOf('\n');
    if (end < 0 || !rest.startsWith(key))
        return std::nullopt;
    pos += end + 1;
    return rest.sliced(key.size(), end - key.size());
}

std::optional<QString> utf8(QByteArrayView bytes) {
    // A byte order mark at the start is a character of the script, kept as it is.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isPlainFile(const QString& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    return fs::symlink_status(fs::path(QFile::encodeName(path).toStdString()), error).type() ==
           fs::file_type::regular;
}

// When the process with this id started, in milliseconds since the epoch, or nothing where that
// cannot be told.
std::optional<qint64> processStartMs(qint64 pid) {
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return std::nullopt;
    FILETIME created, exited, kernel, user;
    const bool read = GetProcessTimes(process, &created, &exited, &kernel, &user);
    CloseHandle(process);
    if (!read)
        return std::nullopt;
    // 100-nanosecond steps since 1601-01-01.
    const qint64 steps = (qint64(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    return steps / 10000 - qint64{11644473600000};
#elif defined(Q_OS_LINUX)
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The command name in brackets may hold spaces; the fields after it are counted from the
    // state, the third field, to the start time in clock ticks since boot, the twenty-second.
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    constexpr qsizetype kStartTime = 22 - 3;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    bool read = nameEnd >= 0 && fields.size() > kStartTime && ticksPerSecond > 0;
    const qint64 ticks = read ? fields.at(kStartTime).toLongLong(&read) : 0;
    timespec now{};
    timespec sinceBoot{};
    if (!read || clock_gettime(CLOCK_REALTIME, &now) != 0 ||
        clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0)
        return std::nullopt;
    const auto ms = [](const timespec& t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; };
    return ms(now) - ms(sinceBoot) + ticks * 1000 / ticksPerSecond;
#else
    Q_UNUSED(pid);
    return std::nullopt;
#endif
}

// Whether a lock's host is this machine, named as Qt's lock files name it: on Windows by the
// COMPUTERNAME variable, whose case may differ from the host name, elsewhere by the host name. A
// lock without a host is taken as written here, as Qt takes it.
bool writtenHere(const QString& host) {
#ifdef Q_OS_WIN
    const QString here = qEnvironmentVariable("COMPUTERNAME");
#else
    const QString here = QSysInfo::machineHostName();
#endif
    return host.isEmpty() || host.compare(here, Qt::CaseInsensitive) == 0;
}

// Whether a lock that its owner seems to hold was left by a program that has ended, its process
// id since given to another process: to this very program, or to one that started after the lock
// was written. Process ids come round again, on Windows within seconds, and after a power cut
// the next start may get the id of the program that wrote the copy.
bool namesAnotherProcess(const QLockFile& lock, const QString& lockPath) {
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock.getLockInfo(&pid, &host, &program) || !writtenHere(host))
        return false;
    if (pid == QCoreApplication::applicationPid())
        return true;
    // Some slack for the clocks' steps: the lock's time and the start time are read from two.
    constexpr qint64 kSlackMs = 500;
    const QDateTime written = QFileInfo(lockPath).lastModified();
    const std::optional<qint64> started = processStartMs(pid);
    return started && written.isValid() && *started > written.toMSecsSinceEpoch() + kSlackMs;
}

} // namespace

QByteArray encode(const Copy& copy) {
    const QByteArray script = copy.script.toUtf8();
    QByteArray bytes;
    bytes.reserve(script.size() + 256);
    bytes += kHeader;
    bytes += kTime;
    bytes += copy.saved.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    bytes += kFile;
    bytes += copy.file.toUtf8().toPercentEncoding(kPlainInPath) + '\n';
    bytes += kSize;
    bytes += QByteArray::number(script.size()) + "\n\n";
    bytes += script;
    return bytes;
}

std::optional<Copy> decode(QByteArrayView bytes) {
    if (!bytes.startsWith(kHeader))
        return std::nullopt;
    qsizetype pos = kHeader.size();
    const auto time = headerLine(bytes, pos, kTime);
    const auto file = time ? headerLine(bytes, pos, kFile) : std::nullopt;
    const auto size = file ? headerLine(bytes, pos, kSize) : std::nullopt;
    if (!size || !bytes.sliced(pos).startsWith('\n'))
        return std::nullopt;
    ++pos;

    Copy copy;
    copy.saved = QDateTime::fromString(QString::fromLatin1(*time), Qt::ISODateWithMs);
    if (!copy.saved.isValid())
        return std::nullopt;
    copy.saved = copy.saved.toUTC();

    // Only digits: no sign, no spaces, no other base.
    bool sizeRead = !size->isEmpty() && std::all_of(size->begin(), size->end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
    const qint64 scriptBytes = sizeRead ? size->toLongLong(&sizeRead) : -1;
    if (!sizeRead || scriptBytes != bytes.size() - pos)
        return std::nullopt;

    const auto path = utf8(QByteArray::fromPercentEncoding(file->toByteArray()));
    const auto script = utf8(bytes.sliced(pos));
    if (!path || !script)
        return std::nullopt;
    copy.file = *path;
    copy.script = *script;
    return copy;
}

QString defaultFolder() {
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orlenza");
#else
    // A relative XDG_STATE_HOME counts as unset: base directories must be absolute paths.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/orlenza"));
#endif
}

QString fileName(qint64 pid, qint64 startMs) {
    return QStringLiteral("%1-%2").arg(pid).arg(startMs) + kSuffix;
}

bool isCopyName(QStringView name) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,19}-[0-9]{1,19}\\.recovery$"));
    return pattern.match(name).hasMatch();
}

QString lockPathOf(const QString& copyPath) {
    return copyPath + QStringLiteral(".lock");
}

QList<Found> scan(const QString& folder) {
    QList<Found> found;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!isCopyName(name))
            continue;
        const QString path = dir.filePath(name);
        if (!isPlainFile(path) || QFileInfo(path).size() > kMaxCopyBytes)
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (std::optional<Copy> copy = decode(file.readAll()))
            found.append({path, std::move(*copy)});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.copy.saved > b.copy.saved; });
    return found;
}

std::unique_ptr<QLockFile> claim(const QString& copyPath) {
    auto lock = std::make_unique<QLockFile>(lockPathOf(copyPath));
    // Only an owner that no longer runs lets its lock go; age alone never does.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    // A lock named after a reused process id is taken over. Removing it fails while a program,
    // this one included, holds it open, so a copy in use is never taken.
    if (lock->error() == QLockFile::LockFailedError &&
        namesAnotherProcess(*lock, lockPathOf(copyPath)) && lock->removeStaleLockFile() &&
        lock->tryLock(0))
        return lock;
    return nullptr;
}

void remove(const QString& copyPath, std::unique_ptr<QLockFile> lock) {
    QFile::remove(copyPath);
    lock.reset();
}

QString question(const Copy& copy) {
    const QString name =
        copy.file.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(copy.file).fileName();
    const QString time = QLocale().toString(copy.saved.toLocalTime(), QLocale::ShortFormat);
    return QStringLiteral("Orlenza ended before these changes to \"%1\" were saved (%2). Restore "
                          "them?")
        .arg(name, time);
}

OwnCopy::OwnCopy(QString folder, qint64 pid, qint64 startMs)
    : folder_(std::move(folder))
    , path_(QDir(folder_).filePath(fileName(pid, startMs))) {}

OwnCopy::~OwnCopy() {
    remove();
}

bool OwnCopy::write(const Copy& copy) {
    if (!lock_) {
        // The copies hold the player's scripts: their folder is the player's alone.
        const QDir dir(folder_);
        if (!dir.exists() &&
            (!QDir().mkpath(QFileInfo(folder_).path()) ||
             !dir.mkdir(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)))
            return false;
        lock_ = claim(path_);
        if (!lock_)
            return false;
    }
    if (wholefile::replace(path_, encode(copy)).isEmpty())
        return true;
    // A copy written before stays, with its lock; without one the lock has nothing to guard.
    if (!QFileInfo::exists(path_))
        lock_.reset();
    return false;
}

void OwnCopy::remove() {
    if (!lock_)
        return;
    QFile::remove(path_);
    lock_.reset();
}

} // namespace recoverycopy

// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies without a window: the copy's bytes, the folder they are kept in, the scan of
// that folder at start-up, who may take a copy over, and the program's own copy.
#include "core/store/recoverycopy.h"
#include "support/chars.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using recoverycopy::Copy;

namespace {

const QDateTime kTime =
    QDateTime::fromString(QStringLiteral("2026-12-17T02:49:17.123Z"), Qt::ISODateWithMs);

Copy copyOf(const QString& script, const QString& file = {}, const QDateTime& time = kTime) {
    return {script, file, time};
}

QByteArray validBytes() {
    return recoverycopy::encode(copyOf(QStringLiteral("/s Hello\r\n/afk"), "/games/a.txt"));
}

// Runs with the environment variable name set to value, or unset when value is null, and puts it
// back afterwards.
template <typename Step> void withVariable(const char* name, const QByteArray& value, Step step) {
    const bool had = qEnvironmentVariableIsSet(name);
    const QByteArray old = qgetenv(name);
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
    step();
    if (had)
        qputenv(name, old);
    else
        qunsetenv(name);
}

} // namespace

class TestRecoveryCopy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void copyKeepsEverything_data();
    void copyKeepsEverything();
    void copyIsReadableText();
    void damagedBytesAreNoCopy_data();
    void damagedBytesAreNoCopy();
    void randomBytesAreNoCopy();

    void folderOfTheCopies_data();
    void folderOfTheCopies();
    void namesOfCopies_data();
    void namesOfCopies();

    void scanFindsWholeCopiesNewestFirst();
    void scanPassesOverAndLeavesTheRest();

    void ownCopyIsWrittenAndRemoved();
    void ownCopyInAFolderOutOfReach();
    void onlyCopiesOfEndedProgramsAreTakenOver();
    void locksOfReusedProcessIdsAreTakenOver();

    void questionNamesTheScriptAndTheTime_data();
    void questionNamesTheScriptAndTheTime();
};

void TestRecoveryCopy::initTestCase() {
    // The question shows the time as a player in Britain with the clock on UTC reads it.
    qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestRecoveryCopy::copyKeepsEverything_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("file");

    const QString colours = chars({16, 23}) + "Red" + chars({16, 3}) + chars({17}) + chars({1, 31});
    // clang-format off
    QTest::newRow("untitled") << "/s Hello\r\n/afk" << "";
    QTest::newRow("empty script of a file") << "" << "/games/AO/Scripts/a.txt";
    QTest::newRow("colour codes") << colours + "\r\n" + colours << "/games/a.txt";
    QTest::newRow("outside ASCII") << QString::fromUtf8("Grüße € ł \u00A0 😀 \u2028 end") << "/home/ü/Scripts/ß.txt";
    QTest::newRow("byte order mark first") << QString::fromUtf8("\uFEFF/s hi") << "";
    QTest::newRow("zero character and lone line ends") << QString::fromUtf16(u"a\0b\rc\nd", 7) << "";
    QTest::newRow("path that could end its line") << "/afk" << "/tmp/a\nsize: 0\n\n%41 100%.txt";
    QTest::newRow("header inside the script") << "Orlenza recovery copy\ntime: x\n" << "";
    // clang-format on
}

// Whatever the script and the path hold comes back exactly, and so does the time to the
// millisecond.
void TestRecoveryCopy::copyKeepsEverything() {
    QFETCH(QString, script);
    QFETCH(QString, file);

    const Copy copy = copyOf(script, file);
    const std::optional<Copy> back = recoverycopy::decode(recoverycopy::encode(copy));
    QVERIFY(back);
    QCOMPARE(back->script, script);
    QCOMPARE(back->file, file);
    QCOMPARE(back->saved, kTime);
    QCOMPARE(back->saved.timeSpec(), Qt::UTC);
}

// A player who looks into the folder can read a copy as it is.
void TestRecoveryCopy::copyIsReadableText() {
    QCOMPARE(recoverycopy::encode(copyOf(QStringLiteral("/s Hello\r\n/afk"),
                                         QStringLiteral("/home/p/AO Scripts/chat.txt"))),
             QByteArray("Orlenza recovery copy\n"
                        "time: 2026-12-17T02:49:17.123Z\n"
                        "file: /home/p/AO Scripts/chat.txt\n"
                        "size: 14\n"
                        "\n"
                        "/s Hello\r\n/afk"));
}

void TestRecoveryCopy::damagedBytesAreNoCopy_data() {
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray valid = validBytes();
    const QByteArray head = "Orlenza recovery copy\ntime: 2026-12-17T02:49:17.123Z\nfile: \n";
    // clang-format off
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut in the header") << valid.left(30);
    QTest::newRow("cut in the script") << valid.chopped(1);
    QTest::newRow("a byte too many") << valid + "x";
    QTest::newRow("another header") << "Orlenza recovery copy 2\n" + valid.mid(22);
    QTest::newRow("lines out of order") << QByteArray("Orlenza recovery copy\nfile: \ntime: 2026-12-17T02:49:17.123Z\nsize: 0\n\n");
    QTest::newRow("no empty line") << head + "size: 3\nabc";
    QTest::newRow("size with a sign") << head + "size: +3\n\nabc";
    QTest::newRow("size in hex") << head + "size: 0x3\n\nabc";
    QTest::newRow("size missing") << head + "size: \n\n";
    QTest::newRow("size beyond any file") << head + "size: 99999999999999999999\n\nabc";
    QTest::newRow("no time") << QByteArray("Orlenza recovery copy\ntime: \nfile: \nsize: 0\n\n");
    QTest::newRow("no date") << QByteArray("Orlenza recovery copy\ntime: yesterday\nfile: \nsize: 0\n\n");
    QTest::newRow("script not UTF-8") << head + "size: 2\n\n\xC3\x28";
    QTest::newRow("path not UTF-8") << QByteArray("Orlenza recovery copy\ntime: 2026-12-17T02:49:17.123Z\nfile: %FF\nsize: 0\n\n");
    QTest::newRow("CR LF header") << QByteArray(valid).replace('\n', "\r\n");
    // clang-format on
}

void TestRecoveryCopy::damagedBytesAreNoCopy() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!recoverycopy::decode(bytes));
}

// Random bytes, and random damage to one byte of a copy's header, never make a copy of a script
// that was not written.
void TestRecoveryCopy::randomBytesAreNoCopy() {
    QRandomGenerator random(4711);
    const QByteArray valid = validBytes();
    const qsizetype headerSize = valid.indexOf("\n\n") + 2;
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(random.bounded(200), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        QVERIFY(!recoverycopy::decode(bytes));

        QByteArray damaged = valid;
        const qsizetype at = random.bounded(int(headerSize));
        damaged[at] = char(damaged[at] ^ (1 << random.bounded(8)));
        const std::optional<Copy> copy = recoverycopy::decode(damaged);
        if (!copy) {
            ++refused;
            continue;
        }
        // Only a changed digit of the time or a changed letter of the path can still be read.
        QCOMPARE(copy->script, QStringLiteral("/s Hello\r\n/afk"));
    }
    QVERIFY(refused > 1000);
}

void TestRecoveryCopy::folderOfTheCopies_data() {
    QTest::addColumn<QByteArray>("stateHome"); // null: unset
    QTest::addColumn<QString>("folder");

    // clang-format off
    QTest::newRow("set") << QByteArray("/var/tmp/state") << "/var/tmp/state/orlenza";
    QTest::newRow("set with a slash at the end") << QByteArray("/var/tmp/state/") << "/var/tmp/state/orlenza";
    QTest::newRow("unset") << QByteArray() << "/home/player/.local/state/orlenza";
    QTest::newRow("empty") << QByteArray("") << "/home/player/.local/state/orlenza";
    QTest::newRow("relative") << QByteArray("state") << "/home/player/.local/state/orlenza";
    // clang-format on
}

void TestRecoveryCopy::folderOfTheCopies() {
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, folder);
#ifdef Q_OS_WIN
    QSKIP("XDG_STATE_HOME counts on Linux; on Windows the copies live in the local application "
          "data folder");
#endif

    withVariable("HOME", "/home/player", [&] {
        withVariable("XDG_STATE_HOME", stateHome,
                     [&] { QCOMPARE(recoverycopy::defaultFolder(), folder); });
    });
}

void TestRecoveryCopy::namesOfCopies_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isCopy");

    // clang-format off
    QTest::newRow("a copy") << recoverycopy::fileName(4242, 1797476957123) << true;
    QTest::newRow("its lock") << recoverycopy::lockPathOf(recoverycopy::fileName(4242, 1797476957123)) << false;
    QTest::newRow("the lock's own lock") << "4242-1797476957123.recovery.lock.rmlock" << false;
    QTest::newRow("a saved script") << "chat.txt" << false;
    QTest::newRow("no start") << "4242.recovery" << false;
    QTest::newRow("letters") << "pid-start.recovery" << false;
    QTest::newRow("a negative number") << "-1-5.recovery" << false;
    QTest::newRow("a backup beside it") << "4242-1797476957123.recovery~" << false;
    // clang-format on
}

void TestRecoveryCopy::namesOfCopies() {
    QFETCH(QString, name);
    QFETCH(bool, isCopy);
    QCOMPARE(recoverycopy::isCopyName(name), isCopy);
}

void TestRecoveryCopy::scanFindsWholeCopiesNewestFirst() {
    QTemporaryDir folder;
    const auto put = [&](const QString& name, const QString& script, int minutes) {
        writeFile(folder.filePath(name),
                  recoverycopy::encode(copyOf(script, {}, kTime.addSecs(qint64{60} * minutes))));
    };
    put(QStringLiteral("10-1.recovery"), QStringLiteral("middle"), 5);
    put(QStringLiteral("20-2.recovery"), QStringLiteral("oldest"), 0);
    put(QStringLiteral("30-3.recovery"), QStringLiteral("newest"), 9);

    const QList<recoverycopy::Found> found = recoverycopy::scan(folder.path());
    QStringList scripts, paths;
    for (const recoverycopy::Found& f : found) {
        scripts << f.copy.script;
        paths << QFileInfo(f.path).fileName();
    }
    QCOMPARE(scripts, QStringList({"newest", "middle", "oldest"}));
    QCOMPARE(paths, QStringList({"30-3.recovery", "10-1.recovery", "20-2.recovery"}));
    QVERIFY(recoverycopy::scan(folder.filePath(QStringLiteral("missing"))).isEmpty());
}

// Damaged copies, folders and links named like copies and files of other programs are passed over,
// and the scan changes none of them.
void TestRecoveryCopy::scanPassesOverAndLeavesTheRest() {
    QTemporaryDir folder;
    const QByteArray valid = validBytes();
    QByteArray random(4096, Qt::Uninitialized);
    QRandomGenerator generator(99);
    for (char& b : random)
        b = char(generator.bounded(256));
    const QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("1-1.recovery"), QByteArray()},
        {QStringLiteral("2-2.recovery"), valid.chopped(3)},
        {QStringLiteral("3-3.recovery"), random},
        {QStringLiteral("notes.txt"), valid},
        {QStringLiteral("4-4.recovery.lock"), QByteArray("4\norlenza\n\n")},
        {QStringLiteral("9-9.recovery"), valid},
    };
    for (const auto& [name, bytes] : files)
        writeFile(folder.filePath(name), bytes);
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("5-5.recovery")));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("notes.txt")),
                        folder.filePath(QStringLiteral("6-6.recovery"))));

    const QList<recoverycopy::Found> found = recoverycopy::scan(folder.path());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].path, folder.filePath(QStringLiteral("9-9.recovery")));

    for (const auto& [name, bytes] : files)
        QCOMPARE(fileBytes(folder.filePath(name)), bytes);
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("5-5.recovery"))).isDir());
#ifdef Q_OS_WIN
    // Qt makes a shortcut file there, which Windows does not count as a link.
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("6-6.recovery"))));
#else
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("6-6.recovery"))).isSymLink());
#endif
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                 .size(),
             files.size() + 2);
}

// The program's copy lives under its lock in a folder made for the player alone, and goes with
// its lock.
void TestRecoveryCopy::ownCopyIsWrittenAndRemoved() {
    QTemporaryDir state;
    const QString folder = state.filePath(QStringLiteral("deep/orlenza"));
    const Copy copy = copyOf(QStringLiteral("/s one"), QStringLiteral("/games/a.txt"));
    {
        recoverycopy::OwnCopy own(folder, 4242, 1797476957123);
        QCOMPARE(own.path(), folder + QStringLiteral("/4242-1797476957123.recovery"));
        QVERIFY(!QFileInfo::exists(folder)); // nothing is made before there is something to keep

        QVERIFY(own.write(copy));
#ifndef Q_OS_WIN
        // Windows has no group and other bits: the folder's access is its profile folder's.
        QCOMPARE(QFile::permissions(folder) & 0x0077, QFileDevice::Permissions());
#endif
        QCOMPARE(recoverycopy::decode(fileBytes(own.path())), std::optional<Copy>(copy));
        QVERIFY(QFileInfo::exists(recoverycopy::lockPathOf(own.path())));

        const Copy later = copyOf(QStringLiteral("/s two"), {}, kTime.addSecs(1));
        QVERIFY(own.write(later));
        QCOMPARE(recoverycopy::decode(fileBytes(own.path())), std::optional<Copy>(later));

        own.remove();
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(own.write(copy));
    }
    // Gone with the program's normal end.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// A file where the folder should be: the copy is given up, and nothing is made or changed.
void TestRecoveryCopy::ownCopyInAFolderOutOfReach() {
    QTemporaryDir state;
    writeFile(state.filePath(QStringLiteral("orlenza")), "not a folder");
    recoverycopy::OwnCopy own(state.filePath(QStringLiteral("orlenza")), 1, 1);
    QVERIFY(!own.write(copyOf(QStringLiteral("/afk"))));
    own.remove();
    QCOMPARE(fileBytes(state.filePath(QStringLiteral("orlenza"))), QByteArray("not a folder"));
    QCOMPARE(QDir(state.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"orlenza"}));
}

// A copy whose program runs is not taken over; one whose program ended is, once: by the first to
// claim it, and its lock then guards it against the next.
void TestRecoveryCopy::onlyCopiesOfEndedProgramsAreTakenOver() {
    QTemporaryDir folder;
    recoverycopy::OwnCopy running(folder.path(), QCoreApplication::applicationPid(), 1);
    QVERIFY(running.write(copyOf(QStringLiteral("/afk"))));
    QVERIFY(!recoverycopy::claim(running.path()));

    // A copy without a lock, and a copy whose lock names a process that has ended.
    const QString orphan = folder.filePath(QStringLiteral("7-7.recovery"));
    writeFile(orphan, validBytes());
    // This program run again, only to list its test functions.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
    QVERIFY(child.waitForStarted());
    const qint64 ended = child.processId();
    QVERIFY(child.waitForFinished());
    QVERIFY(ended > 0);
    const QString left = folder.filePath(QStringLiteral("%1-8.recovery").arg(ended));
    writeFile(left, validBytes());
    writeFile(recoverycopy::lockPathOf(left), QByteArray::number(ended) + "\norlenza\n\n");

    for (const QString& path : {orphan, left}) {
        std::unique_ptr<QLockFile> lock = recoverycopy::claim(path);
        QVERIFY2(lock && lock->isLocked(), qPrintable(path));
        QVERIFY(!recoverycopy::claim(path)); // held now
        recoverycopy::remove(path, std::move(lock));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(recoverycopy::lockPathOf(path)));
    }
    QVERIFY(QFileInfo::exists(running.path()));
}

// A program killed and started again may get its old process id: the lock then names a process
// that runs, this very one or another that started after the lock was written.
void TestRecoveryCopy::locksOfReusedProcessIdsAreTakenOver() {
    QTemporaryDir folder;
    // The lock as this program writes it, left behind: its own id, host and name.
    const QString probe = folder.filePath(QStringLiteral("probe.lock"));
    QByteArray ownLock;
    {
        QLockFile lock(probe);
        QVERIFY(lock.tryLock(0));
        ownLock = fileBytes(probe);
    }
    const QString left =
        folder.filePath(recoverycopy::fileName(QCoreApplication::applicationPid(), 1));
    writeFile(left, validBytes());
    writeFile(recoverycopy::lockPathOf(left), ownLock);
    std::unique_ptr<QLockFile> lock = recoverycopy::claim(left);
    QVERIFY(lock && lock->isLocked());
    QVERIFY(!recoverycopy::claim(left)); // held by this program now

#ifdef Q_OS_LINUX
    // A process that runs and has the name the lock gives: taken only when it started after the
    // lock was written.
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(sleeper.waitForStarted());
    const QByteArray sleeperLock = QByteArray::number(sleeper.processId()) + "\nsleep\n\n";
    for (const bool writtenBefore : {false, true}) {
        const QString path = folder.filePath(
            QStringLiteral("%1-%2.recovery").arg(sleeper.processId()).arg(int(writtenBefore)));
        writeFile(path, validBytes());
        writeFile(recoverycopy::lockPathOf(path), sleeperLock);
        if (writtenBefore) {
            QFile file(recoverycopy::lockPathOf(path));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        }
        QCOMPARE(bool(recoverycopy::claim(path)), writtenBefore);
    }
    sleeper.kill();
    sleeper.waitForFinished();
#endif
}

void TestRecoveryCopy::questionNamesTheScriptAndTheTime_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("untitled") << "" << "Orlenza ended before these changes to \"Untitled\" were saved (17/12/2026 02:49). Restore them?";
    QTest::newRow("a file") << "/games/AO/Scripts/Pet Rename.txt" << "Orlenza ended before these changes to \"Pet Rename.txt\" were saved (17/12/2026 02:49). Restore them?";
    // clang-format on
}

void TestRecoveryCopy::questionNamesTheScriptAndTheTime() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    QCOMPARE(recoverycopy::question(copyOf(QStringLiteral("/afk"), file)), text);
}

QTEST_GUILESS_MAIN(TestRecoveryCopy)
#include "tst_recoverycopy.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The finder of chat logs over a home folder of its own: the Prefs folders of a Wine install with
// two install folders, of a Lutris prefix and of a Steam install under Proton, several accounts,
// characters and chat windows, logging on and off, Config.xml missing and damaged, and folders
// picked by hand at any level. It only reads: every file stays as it was.
#include "core/chatlog/logfinder.h"
#include "support/files.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace chatlog;
using namespace Qt::StringLiterals;

namespace {

// These paths are relative to the home folder and go through inHome() before use.
const QString kWineLocal = u".wine/drive_c/users/player/AppData/Local/Funcom/Anarchy Online"_s;
const QString kLutrisLocal =
    u"Games/anarchy-online/drive_c/users/me/AppData/Local/Funcom/Anarchy Online"_s;
const QString kProtonLocal =
    u".local/share/Steam/steamapps/compatdata/54321/pfx/drive_c/users/steamuser/AppData/Local/"
    "Funcom/Anarchy Online"_s;

// A null logged leaves the is_logged element out altogether, which is not the same as "false" in
// the file. The name stands in double quotes inside the attribute's single ones and is not escaped
// here, so a caller writes &amp; itself.
QByteArray config(const QByteArray& name, const char* logged) {
    QByteArray xml = "<Archive code=\"0\">\n  <String name=\"name\" value='\"" + name + "\"' />\n";
    if (logged)
        xml += "  <Bool name=\"is_logged\" value=\"" + QByteArray(logged) + "\" />\n";
    return xml + "  <Int name=\"x\" value=\"3\" />\n</Archive>\n";
}

// mkpath() also succeeds when the folder is already there. A failure ends the whole run through
// qFatal().
void makeFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        qFatal("cannot make the folder of %s", qPrintable(path));
    writeFile(path, bytes);
}

// One line of the list found: account/character/window/name/logging/whether it has a log.
QString summary(const ChatWindowLog& window) {
    // Indexed by the value of Logging, so the words must keep the order of that enum: On, Off,
    // Unknown.
    static const char* const kLogging[] = {"on", "off", "unknown"};
    // Giving all the values to one arg() call fills the places in one go, so a % in a window's
    // name is not taken for another place. A window without a name leaves two slashes together, as
    // in "Bea/201/Window1//unknown/log".
    return u"%1/%2/%3/%4/%5/%6"_s.arg(
        window.account, window.character, window.window, window.windowName,
        QString::fromLatin1(kLogging[int(window.logging)]), window.exists ? u"log"_s : u"none"_s);
}

QStringList summaries(const FoundLogs& found) {
    QStringList all;
    for (const ChatWindowLog& window : found.windows)
        all << summary(window);
    return all;
}

} // namespace

// init() builds the whole home folder anew for each test and each row of a table. The tests then
// compare what findLogs() and findLogsIn() return with that fixed set of seven windows, five of
// them with a log.
class TestChatLogFinder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void findsEveryInstallNewestFirst();
    void findsBelowAPickedFolder_data();
    void findsBelowAPickedFolder();
    void readsWindowConfig_data();
    void readsWindowConfig();
    void saysWhatItCannotRead();
    void writesNothing();

private:
    QString inHome(const QString& relative) const { return home_->filePath(relative); }
    // Makes a chat window under a Prefs folder, its Config.xml and its log when given, the log
    // changed the given seconds ago.
    void makeWindow(const QString& prefs, const QString& window, const QByteArray& configXml,
                    const QByteArray& log, int secondsAgo = 0);
    gameinstalls::Environment environment() const;

    std::unique_ptr<QTemporaryDir> home_;
    // Folders a test has made unreadable. They are noted here so that cleanup() can open them
    // again even when the test fails halfway.
    QStringList locked_;
};

void TestChatLogFinder::init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    locked_.clear();
    // A Wine install with two install folders, a Lutris prefix and a Steam install under Proton.
    makeFile(inHome(u"Games/anarchy-online/drive_c/Funcom/Anarchy Online/Anarchy.exe"_s), "");
    makeFile(inHome(u".wine/drive_c/Program Files/Funcom/Anarchy Online/Anarchy.exe"_s), "");
    makeFile(inHome(u".local/share/Steam/steamapps/common/Anarchy Online/Anarchy.exe"_s), "");
    // Two Prefs folders below the same Wine prefix, one under Proton and one under Lutris make the
    // four that findLogs() must report.
    const QString first = kWineLocal + u"/a1b2/Anarchy Online/Prefs"_s;
    const QString second = kWineLocal + u"/c3d4/Anarchy Online/Prefs"_s;
    const QString proton = kProtonLocal + u"/e5f6/Anarchy Online/Prefs"_s;
    // The last argument sets the order the tests expect: logs changed 5, 10, 20, 30 and 40 seconds
    // ago belong to Cid, Ann's 102, Bea, Ann's 101 and Dan. The calls come in another order, so a
    // list left unsorted would show.
    makeWindow(first, u"Ann/Char101/Chat/Windows/Window1"_s, config("Vicinity", "true"),
               "[\"Team\",\"Team\",\"Bob\",1]hi\r\n", 30);
    makeWindow(first, u"Ann/Char101/Chat/Windows/Window2"_s, config("Team", "false"), {});
    makeWindow(first, u"Ann/Char102/Chat/Windows/Window1"_s, config("Loot &amp; Org", "true"),
               "x\r\n", 10);
    // XML cut off inside a tag, beside a log that is in order: the window must still be listed,
    // with its problem told.
    makeWindow(second, u"Bea/Char201/Chat/Windows/Window1"_s, "<Archive><String name=", "y\r\n",
               20);
    // Neither a Config.xml nor a log, just the folder, which is enough for a window to be listed.
    makeWindow(second, u"Bea/Char201/Chat/Windows/Window3"_s, {}, {});
    makeWindow(proton, u"Cid/Char301/Chat/Windows/Window1"_s, config("Combat", "true"), "z\r\n", 5);
    makeWindow(kLutrisLocal + u"/g7h8/Anarchy Online/Prefs"_s,
               u"Dan/Char401/Chat/Windows/Window2"_s, config("Tells", "true"), "t\r\n", 40);
}

void TestChatLogFinder::cleanup() {
#ifndef Q_OS_WIN
    // A folder with no mode bits cannot be listed, so the temporary folder could not be removed
    // with it inside. This runs after each test, failed or not, and before the next init()
    // replaces home_.
    for (const QString& folder : std::as_const(locked_))
        ::chmod(QFile::encodeName(folder).constData(), 0700);
#endif
}

void TestChatLogFinder::makeWindow(const QString& prefs, const QString& window,
                                   const QByteArray& configXml, const QByteArray& log,
                                   int secondsAgo) {
    // The folder is made even when both files are left out. Empty bytes mean "no such file" here,
    // so a test that needs an empty file has to write it itself.
    const QString folder = inHome(prefs + u'/' + window);
    QVERIFY(QDir().mkpath(folder));
    if (!configXml.isEmpty())
        writeFile(folder + u"/Config.xml"_s, configXml);
    if (!log.isEmpty()) {
        writeFile(folder + u"/Log.txt"_s, log);
        QFile file(folder + u"/Log.txt"_s);
        // The time is set after the log is written, since writing would move it to now. ReadWrite
        // keeps the content, where WriteOnly alone would empty the file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Each call counts back from its own "now". The times lie at least 5 seconds apart, which
        // leaves room for the time init() itself takes.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                 QFileDevice::FileModificationTime));
    }
}

gameinstalls::Environment TestChatLogFinder::environment() const {
    gameinstalls::Environment environment;
    environment.home = home_->path();
    // A default QProcessEnvironment is empty, so variables of the machine running the tests cannot
    // lead the finder out of the home folder made here.
    environment.variables = QProcessEnvironment();
    // Fixed, so that a build on Windows also searches the Wine, Lutris and Proton folders.
    environment.platform = gameinstalls::Platform::Unix;
    return environment;
}

void TestChatLogFinder::findsEveryInstallNewestFirst() {
    const FoundLogs found = findLogs(environment());
    // Windows with a log come first, the latest change on top; the two without a log follow at the
    // end. The indexes 2 and 6 used further down refer to this order.
    QCOMPARE(summaries(found), (QStringList{
                                   u"Cid/301/Window1/Combat/on/log"_s,
                                   u"Ann/102/Window1/Loot & Org/on/log"_s,
                                   u"Bea/201/Window1//unknown/log"_s,
                                   u"Ann/101/Window1/Vicinity/on/log"_s,
                                   u"Dan/401/Window2/Tells/on/log"_s,
                                   u"Ann/101/Window2/Team/off/none"_s,
                                   u"Bea/201/Window3//unknown/none"_s,
                               }));
    QCOMPARE(found.prefsFolders.size(), 4);
    const ChatWindowLog& newest = found.windows.first();
    // The finder gives paths with symbolic links resolved. The temporary folder may itself be
    // reached through a link, so the expected path has to be made canonical too.
    QCOMPARE(newest.path,
             QDir(inHome(kProtonLocal)).canonicalPath() +
                 u"/e5f6/Anarchy Online/Prefs/Cid/Char301/Chat/Windows/Window1/Log.txt"_s);
    // The three bytes of "z\r\n".
    QCOMPARE(newest.size, 3);
    QVERIFY(newest.lastChange.isValid());
    QVERIFY(newest.problem.isEmpty());
    QVERIFY(found.windows[2].problem.contains(u"damaged"_s));
    QVERIFY(found.windows[6].problem.contains(u"no Config.xml"_s));
    // A missing or damaged Config.xml is told with its window. This list is for folders that could
    // not be searched, and stays empty.
    QVERIFY(found.problems.isEmpty());
}

void TestChatLogFinder::findsBelowAPickedFolder_data() {
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QStringList>("windows");

    const QString prefs = kWineLocal + u"/a1b2/Anarchy Online/Prefs"_s;
    const QStringList ann{u"Ann/102/Window1/Loot & Org/on/log"_s,
                          u"Ann/101/Window1/Vicinity/on/log"_s, u"Ann/101/Window2/Team/off/none"_s};
    const QStringList char101{u"Ann/101/Window1/Vicinity/on/log"_s,
                              u"Ann/101/Window2/Team/off/none"_s};
    // clang-format off
    QTest::newRow("a Prefs folder") << prefs << ann;
    QTest::newRow("an account") << prefs + u"/Ann"_s << ann;
    QTest::newRow("a character") << prefs + u"/Ann/Char101"_s << char101;
    QTest::newRow("its chat windows") << prefs + u"/Ann/Char101/Chat/Windows"_s << char101;
    // Picking one chat window gives all the windows of its character, so Window1 is found here as
    // well.
    QTest::newRow("a chat window") << prefs + u"/Ann/Char101/Chat/Windows/Window2"_s << char101;
    QTest::newRow("an install folder") << kWineLocal + u"/c3d4"_s << QStringList{u"Bea/201/Window1//unknown/log"_s, u"Bea/201/Window3//unknown/none"_s};
    // The windows of both install folders are merged into one list by time: Bea's log, 20 seconds
    // old, comes between Ann's of 10 and 30.
    QTest::newRow("the game's local data") << kWineLocal << QStringList{ann[0], u"Bea/201/Window1//unknown/log"_s, ann[1], ann[2], u"Bea/201/Window3//unknown/none"_s};
    // The folder exists and holds the game but no chat windows. That gives an empty list without a
    // problem, unlike a folder that is not there.
    QTest::newRow("a folder of no logs") << u".wine/drive_c/Program Files"_s << QStringList();
    // clang-format on
}

void TestChatLogFinder::findsBelowAPickedFolder() {
    QFETCH(QString, picked);
    const FoundLogs found = findLogsIn({inHome(picked)});
    QTEST(summaries(found), "windows");
    QVERIFY(found.problems.isEmpty());
}

void TestChatLogFinder::readsWindowConfig_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("logging");
    QTest::addColumn<QString>("problem");

    const int on = int(Logging::On), off = int(Logging::Off), unknown = int(Logging::Unknown);
    // clang-format off
    QTest::newRow("logging") << config("Vicinity", "true") << u"Vicinity"_s << on << QString();
    QTest::newRow("not logging") << config("Vicinity", "false") << u"Vicinity"_s << off << QString();
    // The file was read to its end without the flag, so logging is off. In the cut off file below,
    // the flag might have come later, so the answer there is unknown.
    QTest::newRow("never ticked") << config("Tells", nullptr) << u"Tells"_s << off << QString();
    // The name is taken with or without the inner double quotes, and "True" counts the same as
    // "true".
    QTest::newRow("name unquoted, entity") << QByteArray("<A><String name=\"name\" value=\"R&amp;D\"/><Bool name=\"is_logged\" value=\"True\"/></A>") << u"R&D"_s << on << QString();
    // The String of the inner archive comes first but is called "title", so the window's name must
    // still be "Main".
    QTest::newRow("inner archive first") << QByteArray("<A><Archive name=\"tab\"><String name=\"title\" value='\"x\"'/></Archive><String name=\"name\" value='\"Main\"'/></A>") << u"Main"_s << off << QString();
    QTest::newRow("cut off") << QByteArray("<Archive><String name=\"name\" value='\"Org\"'/><Bool") << u"Org"_s << unknown << u"damaged"_s;
    // What was read before the damage is kept: the flag is on although the name was never reached.
    QTest::newRow("damaged after the flag") << QByteArray("<Archive><Bool name=\"is_logged\" value=\"true\"/><<") << QString() << on << u"damaged"_s;
    QTest::newRow("no XML") << QByteArray("\x01\x02garbage\xff") << QString() << unknown << u"damaged"_s;
    // An empty file exists, so it is told as damaged and not as missing.
    QTest::newRow("empty") << QByteArray() << QString() << unknown << u"damaged"_s;
    // clang-format on
}

void TestChatLogFinder::readsWindowConfig() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, problem);
    const QString path = home_->filePath(u"Config.xml"_s);
    writeFile(path, xml);
    const WindowConfig read = readWindowConfig(path);
    QTEST(read.name, "name");
    QTEST(int(read.logging), "logging");
    if (problem.isEmpty())
        QVERIFY2(read.problem.isEmpty(), qPrintable(read.problem));
    else
        QVERIFY2(read.problem.contains(problem), qPrintable(read.problem));

    // The folder "none" is never made. A missing file has its own message, checked along with each
    // row.
    const WindowConfig missing = readWindowConfig(home_->filePath(u"none/Config.xml"_s));
    QCOMPARE(missing.logging, Logging::Unknown);
    QVERIFY(missing.problem.contains(u"no Config.xml"_s));
}

void TestChatLogFinder::saysWhatItCannotRead() {
    const FoundLogs notAFolder = findLogsIn({inHome(u"missing"_s)});
    QVERIFY(notAFolder.windows.isEmpty());
    QCOMPARE(notAFolder.problems.size(), 1);
    QVERIFY(notAFolder.problems.first().contains(u"no folder"_s));
#ifdef Q_OS_WIN
    QSKIP("folders are locked with Unix mode bits");
#else
    // Mode bits do not hold root back, so the folder below would stay readable and the expected
    // problem would not come.
    if (::geteuid() == 0)
        QSKIP("root reads every folder");
    const QString account = inHome(kWineLocal + u"/c3d4/Anarchy Online/Prefs/Bea"_s);
    QCOMPARE(::chmod(QFile::encodeName(account).constData(), 0), 0);
    // Noted as soon as the folder is locked, before any check that could end the test early.
    locked_ << account;
    const FoundLogs found = findLogs(environment());
    QCOMPARE(found.windows.size(), 5); // Bea's two windows cannot be listed
    QCOMPARE(found.problems.size(), 1);
    // The problem has to name the folder it is about; the part after the last slash is "Bea".
    QVERIFY(found.problems.first().contains(QDir::toNativeSeparators(account).section(u'/', -1)));
#endif
}

void TestChatLogFinder::writesNothing() {
    struct Seen {
        QByteArray bytes;
        QDateTime changed;
    };
    QHash<QString, Seen> before;
    // Without QDir::Hidden the walk would pass over .wine and .local, where most of the files lie.
    QDirIterator files(home_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        before.insert(path, {fileBytes(path), QFileInfo(path).lastModified()});
    }
    // Makes sure the finder really went through the files, as a search that found nothing would
    // prove little.
    QVERIFY(!findLogs(environment()).windows.isEmpty());
    QDirIterator after(home_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    qsizetype count = 0;
    while (after.hasNext()) {
        const QString path = after.next();
        QVERIFY2(before.contains(path), qPrintable(path));
        QCOMPARE(fileBytes(path), before[path].bytes);
        QCOMPARE(QFileInfo(path).lastModified(), before[path].changed);
        ++count;
    }
    // Each file seen now was there before, so equal counts also mean that none has gone.
    QCOMPARE(count, before.size());
}

QTEST_GUILESS_MAIN(TestChatLogFinder)
#include "tst_chatlogfinder.moc"

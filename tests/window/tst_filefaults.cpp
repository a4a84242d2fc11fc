// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the disk and of the file system under the File menu: a save that runs out of room,
// a save killed part-way, and a file that changes between the Open dialog and the read. Each must
// leave the old file whole, report what happened and keep the script in the window.
//
// The saves run in child processes, which are this program started again with the argument
// --child: the file size limit and the kill must not reach the test itself.
#include "core/script/scriptfile.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "support/files.h"
#include "support/scripteddialogs.h"
#include "support/tempsettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <functional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

constexpr char kChild[] = "--child";
constexpr int kChildTimeoutMs = 120'000;

// Dialogs that answer from a script and, once a file is chosen, do something to it before the
// window goes on: the moment another program could delete or replace it.
class FaultingDialogs final : public Dialogs {
public:
    ScriptedDialogs scripted;
    std::function<void(const QString&)> fault;

    Answer message(QWidget* parent, const QString& text, const QString& title, Buttons buttons,
                   Icon icon) override {
        return scripted.message(parent, text, title, buttons, icon);
    }
    QString openFile(QWidget* parent, const OpenPlaces& places,
                     const FileFilters& filters) override {
        QString path = scripted.openFile(parent, places, filters);
        if (fault)
            fault(path);
        return path;
    }
    QString saveFile(QWidget* parent, const QString& start, const FileFilters& filters) override {
        return scripted.saveFile(parent, start, filters);
    }
    QString folder(QWidget* parent, const QString& start, const QString& title) override {
        return scripted.folder(parent, start, title);
    }
    std::optional<QColor> colour(QWidget* parent, const QColor& start,
                                 const QString& title) override {
        return scripted.colour(parent, start, title);
    }
    std::optional<chatwriting::Link> link(QWidget* parent,
                                          const chatwriting::Link& start) override {
        return scripted.link(parent, start);
    }
    std::optional<QString> text(QWidget* parent, const QString& title, const QString& label,
                                const QString& start) override {
        return scripted.text(parent, title, label, start);
    }
    std::optional<templates::Choice> scriptTemplate(QWidget* parent,
                                                    const ScriptIndex& scripts) override {
        return scripted.scriptTemplate(parent, scripts);
    }
    Answer reviewRename(QWidget* parent, const scriptset::Rename& rename) override {
        return scripted.reviewRename(parent, rename);
    }
    std::optional<QList<scriptpack::Choice>> reviewImport(QWidget* parent,
                                                          const scriptpack::Plan& plan) override {
        return scripted.reviewImport(parent, plan);
    }
};

void trigger(const MainWindow& window, const char* action) {
    window.findChild<QAction*>(QLatin1StringView(action))->trigger();
}

// A script of about size characters whose every line names its version, so that a file that
// mixes two versions is neither.
QString versionScript(int version, qsizetype size) {
    const QString line = QStringLiteral("/say version %1 of the script\r\n").arg(version);
    return line.repeated(size / line.size() + 1);
}

constexpr qsizetype kKilledSaveSize = qsizetype{10} * 1024 * 1024;

QByteArray versionBytes(int version) {
    return scriptfile::encode(versionScript(version, kKilledSaveSize)).bytes;
}

// Everything in a folder but the named file.
QStringList othersIn(const QString& folder, const QString& name) {
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot);
    entries.removeAll(name);
    return entries;
}

// --- The child processes ------------------------------------------------------------------------

#ifdef Q_OS_LINUX
// "limited LIMIT GAME FILE SIZE": with files limited to LIMIT bytes, opens FILE in the window and
// saves a script of SIZE characters over it with File > Save. Prints each message box shown and
// whether the window kept the script.
int saveWithLimitedFileSize(const QStringList& args) {
    const rlim_t limit = args[1].toULongLong();
    const QString& game = args[2];
    const QString& file = args[3];
    const qsizetype size = args[4].toLongLong();

    TempSettings settings;
    settings.save(game);
    ScriptedDialogs dialogs;
    MainWindow window(dialogs, settings.path());
    dialogs.files.enqueue(file);
    trigger(window, "mnuOpen");
    const QString script = versionScript(1, size).left(size);
    window.scriptBox()->setScript(script);

    // Writing past the limit then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit rl{};
    getrlimit(RLIMIT_FSIZE, &rl);
    rl.rlim_cur = limit;
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
        return 2;
    trigger(window, "mnuSave");

    QTextStream out(stdout);
    for (const ScriptedDialogs::Shown& shown : dialogs.messages())
        out << "message " << shown.title << ": "
            << QString(shown.text).replace(QStringLiteral("\r\n"), QStringLiteral(" | ")) << '\n';
    out << "script kept " << (window.script() == script ? "yes" : "no") << '\n';
    out << "caption " << window.windowTitle() << '\n';
    return 0;
}
#endif

// "save FILE VERSION": says "ready", then saves the script of VERSION over FILE, then says "saved".
int saveVersion(const QStringList& args) {
    const QString script = versionScript(args[2].toInt(), kKilledSaveSize);
    QTextStream out(stdout);
    out << "ready" << Qt::endl;
    scriptfile::write(args[1], script);
    out << "saved" << Qt::endl;
    return 0;
}

int runChild(const QStringList& args) {
#ifdef Q_OS_LINUX
    if (args.value(0) == u"limited" && args.size() == 5)
        return saveWithLimitedFileSize(args);
#endif
    if (args.value(0) == u"save" && args.size() == 3)
        return saveVersion(args);
    return 2;
}

} // namespace

class TestFileFaults : public QObject {
    Q_OBJECT
private slots:
    void init();

    void saveKilledPartWay();
    void fileChangedBetweenDialogAndRead_data();
    void fileChangedBetweenDialogAndRead();

private:
    // Starts this program as a child process with the arguments after --child.
    void startChild(QProcess& child, const QStringList& args) const {
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments(QStringList{QLatin1StringView(kChild)} + args);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start();
        QVERIFY2(child.waitForStarted(kChildTimeoutMs), qPrintable(child.errorString()));
    }
    QString file(const QString& name) const { return game_->filePath("Scripts/" + name); }
    QString scripts() const { return game_->filePath(QStringLiteral("Scripts")); }

    std::unique_ptr<QTemporaryDir> game_;

#ifdef Q_OS_LINUX
private slots:
    // A file size limit for one process is a thing of Linux.
    void saveRunningOutOfRoomOnLinux_data();
    void saveRunningOutOfRoomOnLinux();
#endif
};

void TestFileFaults::init() {
    game_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(game_->path()).mkdir(QStringLiteral("Scripts")));
    writeFile(game_->filePath(QStringLiteral("Anarchy.exe")), "game");
}

#ifdef Q_OS_LINUX
void TestFileFaults::saveRunningOutOfRoomOnLinux_data() {
    QTest::addColumn<int>("limit"); // bytes a file may hold
    QTest::addColumn<int>("size");  // characters of the new script

    // clang-format off
    QTest::newRow("no room at all") << 0 << 1000;
    QTest::newRow("room for the first block") << 4096 << 200'000;
    QTest::newRow("room for all but the line end") << 100'000 << 100'000;
    // clang-format on
}

// A save that fails part-way leaves the old file whole and no temporary file, names the file and
// the reason, and keeps the script in the window.
void TestFileFaults::saveRunningOutOfRoomOnLinux() {
    QFETCH(int, limit);
    QFETCH(int, size);

    const QByteArray old("/afk \r\n/bow \r\n");
    writeFile(file(QStringLiteral("a.txt")), old);
    QProcess child;
    startChild(child, {QStringLiteral("limited"), QString::number(limit), game_->path() + u'/',
                       file(QStringLiteral("a.txt")), QString::number(size)});
    QVERIFY(child.waitForFinished(kChildTimeoutMs));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(err));

    const QStringList out =
        QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QString path = file(QStringLiteral("a.txt"));
    QCOMPARE(out.size(), 3);
    QCOMPARE(out[0], "message Error: There has been an Error. | The script " + path +
                         " could not be saved: File too large");
    QCOMPARE(out[1], QStringLiteral("script kept yes"));
    QCOMPARE(out[2], QStringLiteral("caption Orlenza - a.txt[*]"));
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(othersIn(scripts(), QStringLiteral("a.txt")), QStringList());
}
#endif

// A save killed at any moment leaves the whole old file or the whole new one, never a mix.
void TestFileFaults::saveKilledPartWay() {
    const QString target = file(QStringLiteral("big.txt"));
    // How long a save takes here, so that the kills fall anywhere in it.
    QElapsedTimer timer;
    timer.start();
    scriptfile::write(target, versionScript(0, kKilledSaveSize));
    const int saveMs = int(timer.elapsed());

    QRandomGenerator random(17301);
    int interrupted = 0; // killed before the save said it was done
    int kept = 0;
    QByteArray old = versionBytes(0);
    for (int round = 1; round <= 20; ++round) {
        QProcess child;
        startChild(child, {QStringLiteral("save"), target, QString::number(round)});
        while (!child.canReadLine())
            QVERIFY2(child.waitForReadyRead(kChildTimeoutMs), "the child never got ready");
        // Windows ends the child's lines in CR LF.
        QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
        QThread::msleep(random.bounded(saveMs + 1));
        child.kill();
        QVERIFY(child.waitForFinished(kChildTimeoutMs));
        const bool saved = child.readAll().trimmed() == "saved";
        interrupted += saved ? 0 : 1;

        const QByteArray now = fileBytes(target);
        if (now == old && !saved) {
            ++kept;
            continue;
        }
        QVERIFY2(now == versionBytes(round),
                 qPrintable(QStringLiteral("round %1: the file holds %2 bytes, not the old or the "
                                           "new script")
                                .arg(round)
                                .arg(now.size())));
        old = now;
    }
    const QStringList strays = othersIn(scripts(), QStringLiteral("big.txt"));
    qInfo("saves killed: 20, %d of them before they were done; old file whole %d times, new file "
          "whole %d times, mixed 0 times; %lld temporary files left; a save takes about %d ms",
          interrupted, kept, 20 - kept, qlonglong(strays.size()), saveMs);
}

void TestFileFaults::fileChangedBetweenDialogAndRead_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");

    // clang-format off
#ifdef Q_OS_WIN
    QTest::newRow("deleted") << "delete" << "File not found";
#else
    QTest::newRow("deleted") << "delete" << "No such file or directory";
#endif
    QTest::newRow("replaced by a folder") << "folder" << "it is a folder";
#ifndef Q_OS_WIN
    // A link to itself and a file that its mode bits keep from its owner are things of Linux.
    QTest::newRow("replaced by a link to itself") << "loop" << "Too many levels of symbolic links";
    QTest::newRow("made unreadable") << "unreadable" << "Permission denied";
#endif
    // clang-format on
}

// The Open dialog has chosen a file, and before it is read another program deletes or replaces
// it: the failure is reported with the file's name and the window keeps its script and its file.
void TestFileFaults::fileChangedBetweenDialogAndRead() {
    QFETCH(QString, fault);
    QFETCH(QString, reason);

    // Root reads every file whatever its permissions, so only the other faults hold for it.
#ifndef Q_OS_WIN
    if (fault == u"unreadable" && geteuid() == 0)
        QSKIP("root reads a file whatever its permissions");
#endif

    writeFile(file(QStringLiteral("a.txt")), "/afk \r\n");
    writeFile(file(QStringLiteral("b.txt")), "/bow \r\n");
    TempSettings settings;
    settings.save(game_->path() + u'/');
    FaultingDialogs dialogs;
    MainWindow window(dialogs, settings.path());
    dialogs.scripted.files.enqueue(file(QStringLiteral("a.txt")));
    trigger(window, "mnuOpen");
    window.scriptBox()->setScript(QStringLiteral("/afk \r\n/sit "));

    const QString path = file(QStringLiteral("b.txt"));
    dialogs.fault = [&](const QString& chosen) {
        QCOMPARE(chosen, path);
        if (fault == u"unreadable") {
            QVERIFY(QFile::setPermissions(chosen, {}));
            return;
        }
        QVERIFY(QFile::remove(chosen));
        if (fault == u"folder")
            QVERIFY(QDir().mkdir(chosen));
#ifndef Q_OS_WIN
        else if (fault == u"loop")
            QCOMPARE(::symlink(qPrintable(chosen), qPrintable(chosen)), 0);
#endif
    };
    dialogs.scripted.files.enqueue(path);
    trigger(window, "mnuOpen");

    const QList<ScriptedDialogs::Shown> messages = dialogs.scripted.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("Error"));
    QVERIFY2(messages[0].text.contains(QDir::toNativeSeparators(path)),
             qPrintable(messages[0].text));
    QVERIFY2(messages[0].text.contains(reason), qPrintable(messages[0].text));
    QCOMPARE(window.script(), QStringLiteral("/afk \r\n/sit "));
    QCOMPARE(window.currentFile(), file(QStringLiteral("a.txt")));
    QCOMPARE(window.windowTitle(), QStringLiteral("Orlenza - a.txt[*]"));
    QVERIFY(!window.untitled());
    QCOMPARE(dialogs.scripted.unanswered, 0);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kChild) == 0)
        return runChild(QCoreApplication::arguments().mid(2));
    TestFileFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filefaults.moc"

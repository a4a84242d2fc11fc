// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "app/windowicon.h"
#include "editor/mainwindow.h"
#include "support/files.h"
#include "support/scripteddialogs.h"
#include "support/tempsettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// The program, found beside this test where the build put it.
QString programPath() {
    // ORLENZA_PROGRAM must expand to a string literal, since QStringLiteral takes nothing else.
    // The name counts from this test's own folder and not from the current one, which initTestCase
    // changes before the program is started.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ORLENZA_PROGRAM));
}

} // namespace

// The program's start from its command line.
class tst_commandline : public QObject {
    Q_OBJECT

private:
    // The rows of commandLine lean on what this folder holds: chat.txt with the lines /s Hello and
    // /afk, a folder named folder, and no missing.txt.
    ScriptsToOpen files_;
    QString home_;

    QString filePath(const QString& name) const { return files_.path(name); }

private slots:
    void initTestCase() {
        // Read before the change below, because cleanupTestCase goes back to this folder.
        home_ = QDir::currentPath();
        // Relative names on the command line count from the folder the program starts in.
        QVERIFY(QDir::setCurrent(files_.folder()));
    }
    void cleanupTestCase() { QDir::setCurrent(home_); }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        // A value of 0 or more is the exit status that start() must hand back, with no window
        // made.
        QTest::addColumn<int>("status");     // -1: the window runs
        QTest::addColumn<QString>("output"); // how standard output starts
        QTest::addColumn<QString>("errors"); // standard error, whole
        QTest::addColumn<QString>("opened"); // the file the window holds; empty for untitled
        QTest::addColumn<QString>("errorBox");
        const QString usage = QStringLiteral("Try 'orlenza --help' for more information.\n");
        // Builds the whole text of the error box. The name is joined to the folder of files_, so a
        // relative name such as missing.txt is expected in the message with its full path, in the
        // system's separators. Both arguments go to one arg() call, so a percent sign in the path
        // is not taken for a place marker.
        const auto notOpened = [this](const char* name, const char* reason) {
            return QStringLiteral(
                       "There has been an Error.\r\nThe script %1 could not be opened: %2")
                .arg(QDir::toNativeSeparators(filePath(QLatin1StringView(name))),
                     QLatin1StringView(reason));
        };
#ifdef Q_OS_WIN
        constexpr char kMissing[] = "File not found.";
#else
        constexpr char kMissing[] = "No such file or directory";
#endif
        // clang-format off
        QTest::newRow("no argument") << QStringList{"orlenza"} << -1 << "" << "" << "" << "";
        QTest::newRow("a file") << QStringList{"orlenza", filePath("chat.txt")} << -1 << "" << "" << "chat.txt" << "";
        // Must end just as the row above: the window holds the full path, though the command line
        // gave the bare name.
        QTest::newRow("a relative name") << QStringList{"orlenza", "chat.txt"} << -1 << "" << "" << "chat.txt" << "";
        // A file that cannot be opened does not end the program: the status stays -1, the box
        // tells the reason, and the window comes up untitled.
        QTest::newRow("a missing file") << QStringList{"orlenza", "missing.txt"} << -1 << "" << "" << "" << notOpened("missing.txt", kMissing);
        QTest::newRow("a folder") << QStringList{"orlenza", "folder"} << -1 << "" << "" << "" << notOpened("folder", "it is a folder");
        QTest::newRow("--version") << QStringList{"orlenza", "--version"} << 0 << "Orlenza 0.3\n" << "" << "" << "";
        QTest::newRow("-v and a file") << QStringList{"orlenza", "-v", "chat.txt"} << 0 << "Orlenza 0.3\n" << "" << "" << "";
        // The program name comes with a folder here, yet the usage line must show orlenza alone.
        QTest::newRow("--help") << QStringList{"/usr/bin/orlenza", "--help"} << 0 << "Usage: orlenza [options] [file]\n" << "" << "" << "";
        QTest::newRow("unknown option") << QStringList{"orlenza", "--frobnicate", "chat.txt"} << 1 << "" << "orlenza: Unknown option 'frobnicate'.\n" + usage << "" << "";
        // The word holds a v, which by itself asks for the version. The message must name reverse
        // as a whole, so the letters are not read as separate short options.
        QTest::newRow("a word after one dash") << QStringList{"orlenza", "-reverse"} << 1 << "" << "orlenza: Unknown option 'reverse'.\n" + usage << "" << "";
        QTest::newRow("two files") << QStringList{"orlenza", "chat.txt", "other.txt"} << 1 << "" << "orlenza: Only one file can be opened at a time.\n" + usage << "" << "";
        // clang-format on
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        QFETCH(QString, opened);
        QFETCH(QString, errorBox);
        TempSettings settings;
        // With a game path saved, the start-up question stays away. Without this it would be one
        // more message box, and the comparison of the boxes below would fail.
        settings.save();
        ScriptedDialogs dialogs;

        const startup::Start start = startup::start(arguments, dialogs, settings.path());

        // An empty expectation is tested apart, because startsWith() with an empty string holds
        // for whatever was printed.
        QVERIFY2(output.isEmpty() ? start.output.isEmpty() : start.output.startsWith(output),
                 qPrintable(start.output));
        QCOMPARE(start.errors, errors);
        QStringList boxes;
        for (const ScriptedDialogs::Shown& shown : dialogs.messages())
            boxes << shown.text;
        // The whole list is compared, so a second or unexpected box fails too. No box is an empty
        // list, which differs from a list holding one empty string.
        QCOMPARE(boxes, errorBox.isEmpty() ? QStringList() : QStringList{errorBox});
        if (status >= 0) {
            QCOMPARE(start.exitStatus, std::optional<int>(status));
            QVERIFY(!start.window);
            return;
        }
        QVERIFY(!start.exitStatus);
        QVERIFY(start.window);
        QVERIFY(start.window->isVisible());
        // This branch also takes the rows for the missing file and the folder, where opening
        // failed.
        if (opened.isEmpty()) {
            QVERIFY(start.window->untitled());
            // Qt shows the [*] as an asterisk while the window is marked as modified, and
            // windowTitle() gives it back as it was set.
            QCOMPARE(start.window->windowTitle(), QStringLiteral("Orlenza[*]"));
            QCOMPARE(start.window->script(), QString());
        } else {
            QVERIFY(!start.window->untitled());
            QCOMPARE(start.window->currentFile(), filePath(opened));
            QCOMPARE(start.window->windowTitle(), QStringLiteral("Orlenza - ") + opened + "[*]");
            QCOMPARE(start.window->script(), QStringLiteral("/s Hello\r\n/afk"));
        }
    }

    // The program itself, started with no display: what needs no window is still answered.
    void withoutDisplay_data() {
        // The program's own name is left out, unlike in commandLine: QProcess passes it on by
        // itself.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output"); // how standard output starts
        QTest::addColumn<QString>("errors"); // standard error, whole
        const QString usage = QStringLiteral("Try 'orlenza --help' for more information.\n");
        // clang-format off
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 1 << "" << "orlenza: Unknown option 'bogus'.\n" + usage;
        QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << 1 << "" << "orlenza: Only one file can be opened at a time.\n" + usage;
        // The style option and its value belong to Qt. Neither may be reported as unknown or
        // counted as a file, so the message names bogus alone.
        QTest::newRow("a Qt option and an unknown one") << QStringList{"-style", "fusion", "--bogus"} << 1 << "" << "orlenza: Unknown option 'bogus'.\n" + usage;
        QTest::newRow("an unknown option on another platform") << QStringList{"-platform", "offscreen", "--bogus"} << 1 << "" << "orlenza: Unknown option 'bogus'.\n" + usage;
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: orlenza [options] [file]\n" << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Orlenza 0.3\n" << "";
        // clang-format on
    }
    void withoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, errors);
#ifdef Q_OS_WIN
        QSKIP("Windows always has its window system: there the program never starts without one");
#endif
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes as well: a test run with offscreen set there would hand the program
        // a platform that needs no display. The variables are taken from a copy, so this test
        // keeps its own.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1StringView(variable));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(programPath(), arguments);
        // Also false when the program could not be started, so a wrong program path fails here and
        // not at the texts below.
        QVERIFY(program.waitForFinished(60000));

        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        // The window system may warn before the program's own message.
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.isEmpty() ? err.isEmpty() : err.endsWith(errors), qPrintable(err));
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
        // Comes before the exit code, which means something only after a normal exit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
    }

    // orlenza --check as a process, without a display, over a Scripts folder that holds one
    // file of each kind: lines in the compilers' form, the counts, and the exit status.
    void checkScripts_data() {
        // The marker stands in for a path not known yet: the folder is made anew for each row in
        // checkScripts, which puts the real path in.
        QTest::addColumn<QStringList>("arguments"); // "$S" is the Scripts folder
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output"); // whole; "$S" is the Scripts folder
        QTest::addColumn<QString>("errors"); // how standard error ends

#ifdef Q_OS_WIN
        const QString missing = QStringLiteral("File not found.");
#else
        const QString missing = QStringLiteral("No such file or directory");
#endif
        // The program names itself as it was started: Orlenza.exe on Windows.
        const QString name = QFileInfo(programPath()).fileName();
        const QString usage = QStringLiteral("Try '%1 --help' for more information.\n").arg(name);
        // The report names files in the system's separators, while the arguments below use forward
        // slashes on both systems.
        const QString s = QDir::separator();
        const QString found =
            "$S" + s +
            "quoted.txt:1:1: \u201C \u201D show as \u00BF in the game: its chat shows "
            "Latin-1 characters alone.\n$S" +
            s + "sub" + s +
            "dance:2:1: The game looks for next "
            "only at the top of the Scripts folder, not in sub beside this script: write "
            "/sub\\next.\n$S" +
            s + "thumbs.txt:2:1: Said aloud: did you mean /thumbs?\n";
        // clang-format off
        QTest::newRow("a folder") << QStringList{"--check", "$S"} << 1 << found + "8 scripts, 3 problems in 3 files\n" << "";
        QTest::newRow("files without a problem") << QStringList{"--check", "$S/option.txt", "$S/text.txt", "$S/kiss.txt", "$S/call.txt"} << 0 << "4 scripts, 0 problems in 0 files\n" << "";
        // The same dance that is a problem in the first row: with sub named as the Scripts folder,
        // next is at its top and the call is found.
        QTest::newRow("a call found through --scripts") << QStringList{"--check", "--scripts", "$S/sub", "$S/sub/dance"} << 0 << "1 script, 0 problems in 0 files\n" << "";
        // One bad path does not stop the check: kiss.txt is still counted, and the status is 2
        // even though no problem was found.
        QTest::newRow("a path that is not there") << QStringList{"--check", "$S/kiss.txt", "$S/gone.txt"} << 2 << "1 script, 0 problems in 0 files\n" << "could not be opened: " + missing + "\n";
        // Named outright, the file is an error with status 2. In the first row, met inside the
        // folder, it is passed over without a word: nine files are written and 8 scripts counted.
        QTest::newRow("a file that is no script") << QStringList{"--check", "$S/binary.dat"} << 2 << "0 scripts, 0 problems in 0 files\n" << "is not a chat script: it holds a zero byte, as the files of other programs do.\n";
        // Status 1 stands for a wrong command line here, as it does for problems found in the
        // first row.
        QTest::newRow("nothing to check") << QStringList{"--check"} << 1 << "" << name + ": --check needs the script files or folders to check.\n" + usage;
        QTest::newRow("--scripts without --check") << QStringList{"--scripts", "$S"} << 1 << "" << name + ": --scripts goes with --check.\n" + usage;
        // clang-format on
    }
    void checkScripts() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, errors);

        QTemporaryDir dir;
        const QString scripts = dir.filePath(QStringLiteral("scripts"));
        QVERIFY(QDir().mkpath(scripts + QStringLiteral("/sub")));
        // Names may hold a folder, as sub/dance does; that folder has to exist already, which the
        // mkpath above sees to.
        const auto put = [&scripts](const char* name, const QByteArray& bytes) {
            writeFile(scripts + u'/' + QLatin1StringView(name), bytes);
        };
        put("option.txt", "/option NanoEffectFX 1\r\n");
        put("text.txt", "/text Done\n");
        put("kiss.txt", "/kisshigh");
        put("thumbs.txt", "/bow\nthumbs\n");
        put("call.txt", "/sub\\dance\n");
        put("sub/dance", "/say dancing\n/next\n");
        put("sub/next", "/say next\n");
        // The bytes 0x93 and 0x94 are the curly quotes of Windows-1252, reported as U+201C and
        // U+201D. The escape \x93 ends where it should because q is no hexadecimal digit.
        put("quoted.txt", "/say \x93quoted\x94\n");
        // The length is given because a QByteArray made from the literal alone would end at the
        // zero byte and be empty.
        put("binary.dat", QByteArray("\0\1", 2));
        // QFETCH gave a copy, so the row itself keeps its markers.
        for (QString& argument : arguments)
            argument.replace(QStringLiteral("$S"), scripts);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1StringView(variable));
        // No settings of the player's own.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           dir.filePath(QStringLiteral("config")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(programPath(), arguments);
        QVERIFY(program.waitForFinished(60000));
        // Written in the system's 8-bit character set, with the system's line ends.
        const auto read = [](const QByteArray& bytes) {
            return QString::fromLocal8Bit(bytes).replace(QStringLiteral("\r\n"),
                                                         QStringLiteral("\n"));
        };
        // The markers become the path in native separators, to match the separators built into the
        // expected text.
        QCOMPARE(read(program.readAllStandardOutput()),
                 QString(output).replace(QStringLiteral("$S"), QDir::toNativeSeparators(scripts)));
        const QString err = read(program.readAllStandardError());
        QVERIFY2(errors.isEmpty() ? err.isEmpty() : err.endsWith(errors), qPrintable(err));
        QCOMPARE(program.exitCode(), status);
    }

    // An unreadable file is said so, and the exit status is 2.
    void checkAnUnreadableFile() {
#ifdef Q_OS_WIN
        QSKIP("Mode bits do not keep a file from being read on Windows");
#else
        // Permission bits do not hold root back, so the file would be read and the check would
        // succeed.
        if (geteuid() == 0)
            QSKIP("root reads any file");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("locked.txt"));
        writeFile(file, "/bow\n");
        // Leaves the owner the right to write but not to read. The file can still be removed with
        // its folder, as that depends on the folder's permissions.
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        QProcess program;
        program.start(programPath(), {QStringLiteral("--check"), file});
        QVERIFY(program.waitForFinished(60000));
        QVERIFY(program.readAllStandardError().contains("could not be opened"));
        QCOMPARE(program.exitCode(), 2);
#endif
    }

    // While no game path is saved, the start-up question comes first and the file opens after it.
    void fileOpensAfterStartUpQuestion() {
        // save() is not called, so there is no game path and the start-up question is asked.
        TempSettings settings;
        ScriptedDialogs dialogs;
        dialogs.answers.enqueue(Dialogs::Answer::No);

        // The missing file is chosen because it raises a box: its place in the list of boxes shows
        // when the opening was tried.
        const startup::Start start =
            startup::start({"orlenza", "missing.txt"}, dialogs, settings.path());

        const QList<ScriptedDialogs::Shown> boxes = dialogs.messages();
        // At least two, the question and the error; others may stand between them, so only the
        // first and the last are looked at.
        QVERIFY(boxes.size() >= 2);
        QCOMPARE(boxes.first().buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(boxes.last().title, QStringLiteral("Error"));
        // The queued No was the one answer needed. A further question would have found the queue
        // empty and been counted.
        QCOMPARE(dialogs.unanswered, 0);
    }

    // The window icon comes after the window's first paint, and then to every window.
    void windowIconAfterFirstPaint() {
        // The icon belongs to the whole application, and a window without one of its own reports
        // it. What an earlier test left would make the first paint seem to have an icon.
        QApplication::setWindowIcon(QIcon());
        int made = 0;
        setWindowIconWhenShown([&made] {
            ++made;
            QPixmap square(16, 16);
            square.fill(Qt::red);
            return QIcon(square);
        });

        class Window : public QWidget {
        public:
            int paints = 0;
            bool iconAtFirstPaint = false;

        protected:
            void paintEvent(QPaintEvent*) override {
                // The count goes up after the comparison, so the icon is looked at in the first
                // paint alone and later paints leave the result as it was.
                if (paints++ == 0)
                    iconAtFirstPaint = !windowIcon().isNull();
                QPainter(this).fillRect(rect(), Qt::white);
            }
        };
        Window window;
        window.show();
        QCoreApplication::processEvents();
        // Showing the window and one round of events must not have made the icon yet.
        QCOMPARE(made, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Keeps handling events until the count is 1 or the time runs out, since the icon is made
        // at some moment after the paint.
        QTRY_COMPARE(made, 1);
        QVERIFY(window.paints > 0);
        QVERIFY(!window.iconAtFirstPaint);
        QVERIFY(!window.windowIcon().isNull());
        QVERIFY(!QApplication::windowIcon().isNull());

        // A second window shown later finds the icon there; it is made only once.
        QWidget later;
        later.show();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QCoreApplication::processEvents();
        // A count of 2 would mean that showing another window made the icon again.
        QCOMPARE(made, 1);
        QVERIFY(!later.windowIcon().isNull());
        QApplication::setWindowIcon(QIcon());
    }
};

// Makes the QApplication that the windows and pixmaps here need, then runs the slots.
QTEST_MAIN(tst_commandline)
#include "tst_commandline.moc"

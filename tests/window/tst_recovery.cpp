// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing typed is lost: a program killed with changes not saved leaves a recovery copy, and the
// next start offers it. Also when the copy is written and when it goes, programs that run side by
// side, a state folder out of reach and damaged copies, and where the question stands among the
// others at start-up.
//
// The killed programs are this test started again with the argument --child; they keep their
// copies in the test's own state folder, which they inherit.
#include "app/startup.h"
#include "core/script/scriptfile.h"
#include "core/store/recoverycopy.h"
#include "editor/mainwindow.h"
#include "editor/recovery.h"
#include "editor/scriptbox.h"
#include "support/chars.h"
#include "support/controls.h"
#include "support/files.h"
#include "support/scripteddialogs.h"
#include "support/tempsettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextStream>

#include <memory>

namespace {

using Answer = Dialogs::Answer;

constexpr char kChild[] = "--child";
constexpr int kChildTimeoutMs = 120'000;
// The longest a change may wait for its copy.
constexpr int kCopyDeadlineMs = 2000;

QString stateFolder() {
    return recoverycopy::defaultFolder();
}

// Everything in the state folder: copies, locks and anything else.
QStringList stateEntries() {
    return QDir(stateFolder())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QStringList copies() {
    QStringList names = stateEntries();
    names.removeIf([](const QString& name) { return !recoverycopy::isCopyName(name); });
    return names;
}

void putCopy(const QString& name, const recoverycopy::Copy& copy) {
    QVERIFY(QDir().mkpath(stateFolder()));
    writeFile(QDir(stateFolder()).filePath(name), recoverycopy::encode(copy));
}

// The caption without the placeholder of the modified marker that the title may carry.
QString caption(const MainWindow& window) {
    return window.windowTitle().remove(QStringLiteral("[*]"));
}

// A start of the program as the player makes it: the game in gameFolder, saved settings, and
// dialogs that give the queued answers, the first ones to the questions at start-up.
class Session {
public:
    explicit Session(const QString& gameFolder, const QList<Answer>& answers = {}) {
        settings_.save(gameFolder);
        for (Answer a : answers)
            dialogs.answers.enqueue(a);
        window = std::make_unique<MainWindow>(dialogs, settings_.path());
        window->showCentred();
    }

    ScriptBox* box() const { return window->scriptBox(); }
    bool modified() const { return box()->document()->isModified(); }

    void menu(const char* name) const {
        childOf<QAction>(window.get(), QLatin1StringView(name))->trigger();
    }

    // Runs a step: "open PATH", "type TEXT" (at the caret), "end" (Ctrl+End), "enter", "undo",
    // "clear", "click NAME", "save", "saveas PATH", "new", "exit" or "close" (the close box).
    void run(const QString& step) {
        const QString word = step.section(u' ', 0, 0);
        const QString rest = step.section(u' ', 1);
        if (word == u"open") {
            dialogs.files.enqueue(rest);
            menu("mnuOpen");
        } else if (word == u"type") {
            typeText(rest);
        } else if (word == u"end") {
            QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
        } else if (word == u"enter") {
            QTest::keyClick(box(), Qt::Key_Return);
        } else if (word == u"undo") {
            menu("mnuUndo");
        } else if (word == u"clear") {
            menu("mnuClear");
        } else if (word == u"click") {
            QTest::mouseClick(childOf<QWidget>(window.get(), rest), Qt::LeftButton);
        } else if (word == u"save") {
            menu("mnuSave");
        } else if (word == u"saveas") {
            dialogs.files.enqueue(rest);
            menu("mnuSaveAs");
        } else if (word == u"new") {
            menu("mnuNew");
        } else if (word == u"exit") {
            menu("mnuExit");
        } else if (word == u"close") {
            window->close();
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;

private:
    // Types at the caret, key by key; a character beyond Latin-1 comes as the text of a key the
    // keyboard has no name for, as an input method gives it.
    void typeText(const QString& text) const {
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(box(), char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, box(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }

    TempSettings settings_;
};

// A game folder with the script a.txt in its Scripts folder.
class Game {
public:
    Game() {
        if (!dir_.isValid() || !QDir(dir_.path()).mkdir(QStringLiteral("Scripts")))
            qFatal("cannot make the game folder");
        writeFile(dir_.filePath(QStringLiteral("Anarchy.exe")), "game");
        writeFile(script(QStringLiteral("a.txt")), "/afk \r\n");
    }
    QString folder() const { return dir_.path() + u'/'; }
    QString script(const QString& name) const { return dir_.filePath("Scripts/" + name); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// --- The child process --------------------------------------------------------------------------

// "GAME EXPECTED STEP...": runs the steps in a new window, waits for its recovery copy, writes the
// script as Save would write it into EXPECTED, says "copied" and runs until it is killed.
int runChild(const QStringList& args) {
    if (args.size() < 2)
        return 2;
    Session session(args[0]);
    for (const QString& step : args.mid(2))
        session.run(step);
    QElapsedTimer waited;
    waited.start();
    while (copies().isEmpty()) {
        if (waited.elapsed() > kChildTimeoutMs)
            return 3;
        QTest::qWait(10);
    }
    scriptfile::write(args[1], session.window->script());
    QTextStream(stdout) << "copied" << Qt::endl;
    return QApplication::exec();
}

// A child process that stops, killed, when the test is done with it.
class Child {
public:
    Child(const Game& game, const QString& expected, const QStringList& steps) {
        process_.setProgram(QCoreApplication::applicationFilePath());
        process_.setArguments(QStringList{QLatin1StringView(kChild), game.folder(), expected} +
                              steps);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~Child() { kill(); }

    // Whether the child said it has its copy.
    bool copied() {
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(kChildTimeoutMs))
                return false;
        }
        return process_.readLine().trimmed() == "copied"; // CR LF on Windows
    }

    // SIGKILL: the program ends at once, with nothing saved and nothing cleaned up.
    void kill() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(kChildTimeoutMs);
    }

private:
    QProcess process_;
};

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void killedProgramsScriptComesBack_data();
    void killedProgramsScriptComesBack();
    void copyWaitsForAPauseInTheChanges();
    void copyGoesWhenTheChangesDo_data();
    void copyGoesWhenTheChangesDo();
    void discardedCopyGoesAndTheScriptStaysEmpty();
    void copiesComeNewestFirstAndOneIsRestored();
    void copiesOfRunningProgramsAreNotOffered();
    void copyOfAKilledProgramWhoseIdCameBackIsOffered();
    void stateFolderOutOfReachCostsNothing();
    void damagedCopiesArePassedOverAndLeftAlone();
    void questionComesBetweenSettingsAndCommandLineFile_data();
    void questionComesBetweenSettingsAndCommandLineFile();
};

void TestRecovery::cleanup() {
    // The next test starts with an empty state folder, whatever this one left.
    QDir(stateFolder()).removeRecursively();
}

void TestRecovery::killedProgramsScriptComesBack_data() {
    QTest::addColumn<QStringList>("steps"); // "A" stands for a.txt
    QTest::addColumn<QString>("script");    // what the restored window holds
    QTest::addColumn<QString>("name");      // in the question
    QTest::addColumn<QString>("title");

    const QString colours = chars({16, 23}) + QString::fromUtf8("Grüße € ł\r\n/s hi");
    // clang-format off
    QTest::newRow("untitled") << QStringList{"type /s Hello", "enter", "type /afk"} << "/s Hello\r\n/afk" << "Untitled" << "Orlenza";
    QTest::newRow("a file, typed at its end") << QStringList{"open A", "end", "enter", "type /bow"} << "/afk \r\n/bow" << "a.txt" << "Orlenza - a.txt";
    QTest::newRow("colour codes and characters outside ASCII") << QStringList{"click chColor", "click lRed", "end", QString::fromUtf8("type Grüße € ł"), "enter", "type /s hi"} << colours << "Untitled" << "Orlenza";
    QTest::newRow("a file, empty after Clear") << QStringList{"open A", "clear"} << "" << "a.txt" << "Orlenza - a.txt";
    // clang-format on
}

// A program killed with changes not saved: the next start asks, Restore gives back exactly the
// script, its file and its changed state, and Save writes the bytes that a save before the kill
// would have written.
void TestRecovery::killedProgramsScriptComesBack() {
    QFETCH(QStringList, steps);
    QFETCH(QString, script);
    QFETCH(QString, name);
    QFETCH(QString, title);

    Game game;
    const QString a = game.script(QStringLiteral("a.txt"));
    steps.replaceInStrings(QStringLiteral("open A"), QStringLiteral("open ") + a);
    const QString expected = game.path(QStringLiteral("expected.txt"));
    Child child(game, expected, steps);
    QVERIFY(child.copied());
    child.kill();
    const QStringList left = copies();
    QCOMPARE(left.size(), 1);

    Session session(game.folder(), {Answer::Restore});
    const QList<ScriptedDialogs::Shown> asked = session.dialogs.messages();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].title, QStringLiteral("Orlenza"));
    QCOMPARE(asked[0].buttons, Dialogs::Buttons::RestoreDiscard);
    const QString start =
        QStringLiteral("Orlenza ended before these changes to \"%1\" were saved (").arg(name);
    QVERIFY2(asked[0].text.startsWith(start) && asked[0].text.endsWith(u"). Restore them?"),
             qPrintable(asked[0].text));

    QCOMPARE(session.window->script(), script);
    QCOMPARE(caption(*session.window), title);
    QCOMPARE(session.window->untitled(), name == u"Untitled");
    QVERIFY(session.modified());
    // The window keeps the script in a copy of its own; the old copy is gone.
    const QStringList now = copies();
    QCOMPARE(now.size(), 1);
    QVERIFY(now[0] != left[0]);
    QCOMPARE(recoverycopy::decode(fileBytes(QDir(stateFolder()).filePath(now[0])))->script, script);

    const QString target = session.window->untitled() ? game.script(QStringLiteral("new.txt")) : a;
    session.dialogs.files.enqueue(target);
    session.menu("mnuSave");
    QCOMPARE(fileBytes(target), fileBytes(expected));
    QVERIFY(!session.modified());
    QCOMPARE(stateEntries(), QStringList());
    QCOMPARE(session.dialogs.unanswered, 0);
}

// A keystroke writes nothing; the copy follows once the changes pause, within two seconds of the
// last one, and holds the script as it then stands.
void TestRecovery::copyWaitsForAPauseInTheChanges() {
    Game game;
    Session session(game.folder());
    session.run(QStringLiteral("type /s one"));
    QElapsedTimer sinceLastChange;
    sinceLastChange.start();
    QCOMPARE(copies(), QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(!copies().isEmpty(), kCopyDeadlineMs);
    // Not before the pause, which a coarse timer may cut by a twentieth.
    QVERIFY(sinceLastChange.elapsed() >= Recovery::kPauseMs * 9 / 10);
    const QString path = QDir(stateFolder()).filePath(copies().value(0));
    QCOMPARE(recoverycopy::decode(fileBytes(path))->script, QStringLiteral("/s one"));

    session.run(QStringLiteral("click cmdChatSay"));
    const QString script = session.window->script();
    QTRY_COMPARE_WITH_TIMEOUT(recoverycopy::decode(fileBytes(path))->script, script,
                              kCopyDeadlineMs);
    QCOMPARE(copies().size(), 1);
    QCOMPARE(session.dialogs.messages().size(), 0);
}

void TestRecovery::copyGoesWhenTheChangesDo_data() {
    QTest::addColumn<QStringList>("steps"); // "A" stands for a.txt, "B" for b.txt
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QList<Answer>>("answers");

    // clang-format off
    QTest::newRow("Save") << QStringList{"open A", "type /s "} << "save" << QList<Answer>{};
    QTest::newRow("Save As") << QStringList{"type /s "} << "saveas B" << QList<Answer>{};
    QTest::newRow("undone to the saved script") << QStringList{"type x"} << "undo" << QList<Answer>{};
    QTest::newRow("untitled emptied again") << QStringList{"type /s "} << "clear" << QList<Answer>{};
    QTest::newRow("New, Discard") << QStringList{"type /s "} << "new" << QList<Answer>{Answer::Discard};
    QTest::newRow("Open, Discard") << QStringList{"type /s "} << "open A" << QList<Answer>{Answer::Discard};
    QTest::newRow("Exit, Discard") << QStringList{"type /s "} << "exit" << QList<Answer>{Answer::Discard};
    QTest::newRow("close box, Discard") << QStringList{"type /s "} << "close" << QList<Answer>{Answer::Discard};
    QTest::newRow("Exit, Save") << QStringList{"open A", "type /s "} << "exit" << QList<Answer>{Answer::Save};
    // clang-format on
}

// The copy goes as soon as the script is saved or its changes are dropped, and nothing is left
// behind when the program ends.
void TestRecovery::copyGoesWhenTheChangesDo() {
    QFETCH(QStringList, steps);
    QFETCH(QString, ending);
    QFETCH(QList<Answer>, answers);

    Game game;
    const auto named = [&](QString step) {
        return step.replace(QStringLiteral(" A"), u' ' + game.script(QStringLiteral("a.txt")))
            .replace(QStringLiteral(" B"), u' ' + game.script(QStringLiteral("b.txt")));
    };
    Session session(game.folder());
    for (const QString& step : steps)
        session.run(named(step));
    QTRY_VERIFY_WITH_TIMEOUT(!copies().isEmpty(), kCopyDeadlineMs);

    for (Answer a : answers)
        session.dialogs.answers.enqueue(a);
    session.run(named(ending));
    QCOMPARE(stateEntries(), QStringList());
    QTest::qWait(Recovery::kPauseMs + 200);
    QCOMPARE(stateEntries(), QStringList());
    QCOMPARE(session.dialogs.unanswered, 0);
}

// Discard drops the copy for good; the window starts untitled and unchanged.
void TestRecovery::discardedCopyGoesAndTheScriptStaysEmpty() {
    Game game;
    putCopy(QStringLiteral("1-1.recovery"),
            {QStringLiteral("/afk"), QString(), QDateTime::currentDateTimeUtc()});
    {
        Session session(game.folder(), {Answer::Discard});
        QCOMPARE(session.dialogs.messages().size(), 1);
        QCOMPARE(session.window->script(), QString());
        QVERIFY(session.window->untitled());
        QVERIFY(!session.modified());
        QCOMPARE(stateEntries(), QStringList());
    }
    Session again(game.folder());
    QCOMPARE(again.dialogs.messages().size(), 0);
}

// Copies are offered newest first until one is restored; the older ones wait for a later start,
// so that one window never holds two scripts.
void TestRecovery::copiesComeNewestFirstAndOneIsRestored() {
    Game game;
    const QDateTime time = QDateTime::currentDateTimeUtc().addSecs(-600);
    putCopy(QStringLiteral("10-1.recovery"), {"/s old", game.script("old.txt"), time});
    putCopy(QStringLiteral("20-2.recovery"),
            {"/s middle", game.script("middle.txt"), time.addSecs(60)});
    putCopy(QStringLiteral("30-3.recovery"), {"/s new", game.script("new.txt"), time.addSecs(120)});
    const QByteArray oldBytes = fileBytes(QDir(stateFolder()).filePath("10-1.recovery"));

    {
        Session session(game.folder(), {Answer::Discard, Answer::Restore});
        const QList<ScriptedDialogs::Shown> asked = session.dialogs.messages();
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked[0].text.contains(u"\"new.txt\""), qPrintable(asked[0].text));
        QVERIFY2(asked[1].text.contains(u"\"middle.txt\""), qPrintable(asked[1].text));
        QCOMPARE(session.window->script(), QStringLiteral("/s middle"));
        QCOMPARE(session.window->currentFile(), game.script("middle.txt"));
        QCOMPARE(caption(*session.window), QStringLiteral("Orlenza - middle.txt"));
        QVERIFY(session.modified());
        QVERIFY(!copies().contains(u"30-3.recovery"));
        QVERIFY(!copies().contains(u"20-2.recovery"));
        QCOMPARE(fileBytes(QDir(stateFolder()).filePath("10-1.recovery")), oldBytes);
    }

    Session later(game.folder(), {Answer::Restore});
    const QList<ScriptedDialogs::Shown> asked = later.dialogs.messages();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].text.contains(u"\"old.txt\""), qPrintable(asked[0].text));
    QCOMPARE(later.window->script(), QStringLiteral("/s old"));
}

// Each running program keeps a copy of its own, and no start offers the copy of a program that
// still runs, in another process or in the same one; once the program is killed, its copy is
// offered.
void TestRecovery::copiesOfRunningProgramsAreNotOffered() {
    Game game;
    Child child(game, game.path(QStringLiteral("expected.txt")), {QStringLiteral("type /s child")});
    QVERIFY(child.copied());

    Session first(game.folder());
    first.run(QStringLiteral("type /s first"));
    Session second(game.folder());
    second.run(QStringLiteral("type /s second"));
    QTRY_COMPARE_WITH_TIMEOUT(copies().size(), qsizetype(3), kCopyDeadlineMs);
    QStringList scripts;
    for (const QString& name : copies())
        scripts << recoverycopy::decode(fileBytes(QDir(stateFolder()).filePath(name)))->script;
    scripts.sort();
    QCOMPARE(scripts, QStringList({"/s child", "/s first", "/s second"}));
    QCOMPARE(first.dialogs.messages().size(), 0);
    QCOMPARE(second.dialogs.messages().size(), 0);

    Session third(game.folder());
    QCOMPARE(third.dialogs.messages().size(), 0);

    child.kill();
    Session fourth(game.folder(), {Answer::Restore});
    QCOMPARE(fourth.dialogs.messages().size(), 1);
    QCOMPARE(fourth.window->script(), QStringLiteral("/s child"));
    QCOMPARE(first.window->script(), QStringLiteral("/s first"));
}

// The program started again after a kill with the id the killed one had, as Wine hands ids out
// and as a start after a power cut may: the lock names this process, which does not hold it.
void TestRecovery::copyOfAKilledProgramWhoseIdCameBackIsOffered() {
    Game game;
    const QString name = recoverycopy::fileName(QCoreApplication::applicationPid(), 1);
    putCopy(name, {"/s killed", game.script("killed.txt"), QDateTime::currentDateTimeUtc()});
    const QString lockPath = recoverycopy::lockPathOf(QDir(stateFolder()).filePath(name));
    QByteArray leftLock;
    {
        QLockFile lock(lockPath);
        QVERIFY(lock.tryLock(0));
        leftLock = fileBytes(lockPath);
    }
    writeFile(lockPath, leftLock);

    Session session(game.folder(), {Answer::Restore});
    QCOMPARE(session.dialogs.messages().size(), 1);
    QCOMPARE(session.window->script(), QStringLiteral("/s killed"));
    QVERIFY(!copies().contains(name));
}

// A file where the state folder should be: no copy, no message, and editing and saving go on.
void TestRecovery::stateFolderOutOfReachCostsNothing() {
    Game game;
    const QString blocked = game.path(QStringLiteral("state"));
    writeFile(blocked, "not a folder");
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(blocked));
    Session session(game.folder());
    qputenv("XDG_STATE_HOME", stateHome);

    session.run(QStringLiteral("type /s kept"));
    QTest::qWait(Recovery::kPauseMs + 500);
    session.run(QStringLiteral("saveas ") + game.script(QStringLiteral("kept.txt")));
    QCOMPARE(fileBytes(game.script(QStringLiteral("kept.txt"))), QByteArray("/s kept\r\n"));
    session.run(QStringLiteral("type x"));
    QTest::qWait(Recovery::kPauseMs + 500);
    session.run(QStringLiteral("save"));
    QCOMPARE(fileBytes(game.script(QStringLiteral("kept.txt"))), QByteArray("/s keptx\r\n"));
    QCOMPARE(session.dialogs.messages().size(), 0);
    QCOMPARE(fileBytes(blocked), QByteArray("not a folder"));
}

// Damaged copies and whatever else lies in the folder are passed over and left as they are; a
// whole copy among them is still offered.
void TestRecovery::damagedCopiesArePassedOverAndLeftAlone() {
    Game game;
    const QByteArray whole = recoverycopy::encode(
        {QStringLiteral("/s whole"), QString(), QDateTime::currentDateTimeUtc()});
    const QList<std::pair<QString, QByteArray>> damaged{
        {QStringLiteral("1-1.recovery"), QByteArray()},
        {QStringLiteral("2-2.recovery"), whole.chopped(2)},
        {QStringLiteral("3-3.recovery"), QByteArray("\x7f"
                                                    "ELF\x02\x01\x01\0\0\0\xff\xfe",
                                                    12)},
        {QStringLiteral("notes.txt"), QByteArray("the player's notes")},
    };
    QVERIFY(QDir().mkpath(stateFolder()));
    const QDir folder(stateFolder());
    for (const auto& [name, bytes] : damaged)
        writeFile(folder.filePath(name), bytes);
    QVERIFY(folder.mkdir(QStringLiteral("4-4.recovery")));
    writeFile(folder.filePath(QStringLiteral("5-5.recovery")), whole);

    Session session(game.folder(), {Answer::Discard});
    const QList<ScriptedDialogs::Shown> asked = session.dialogs.messages();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].buttons, Dialogs::Buttons::RestoreDiscard);
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("5-5.recovery"))));
    for (const auto& [name, bytes] : damaged)
        QCOMPARE(fileBytes(folder.filePath(name)), bytes);
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("4-4.recovery"))).isDir());
    QCOMPARE(stateEntries().size(), damaged.size() + 1);
}

// First the question about settings never saved, then the recovery question, then the file named
// on the command line, which asks before it takes the restored script's place; each comes only
// where its cause is there, and the window shows after them with what they left.
void TestRecovery::questionComesBetweenSettingsAndCommandLineFile_data() {
    QTest::addColumn<bool>("settingsSaved");
    QTest::addColumn<bool>("copyLeft");
    QTest::addColumn<bool>("fileNamed");
    for (bool settingsSaved : {false, true}) {
        for (bool copyLeft : {false, true}) {
            for (bool fileNamed : {false, true}) {
                QTest::addRow("%s, %s, %s", settingsSaved ? "saved settings" : "no settings",
                              copyLeft ? "a copy" : "no copy", fileNamed ? "a file" : "no file")
                    << settingsSaved << copyLeft << fileNamed;
            }
        }
    }
}

void TestRecovery::questionComesBetweenSettingsAndCommandLineFile() {
    QFETCH(bool, settingsSaved);
    QFETCH(bool, copyLeft);
    QFETCH(bool, fileNamed);
    Game game;
    if (copyLeft) {
        putCopy(QStringLiteral("1-1.recovery"),
                {QStringLiteral("/s restored"), QString(), QDateTime::currentDateTimeUtc()});
    }
    TempSettings settings;
    if (settingsSaved)
        settings.save(game.folder());
    ScriptedDialogs dialogs;
    const auto entry = [](const char* title, Dialogs::Buttons buttons) {
        return QLatin1StringView(title) + u' ' + QString::number(int(buttons));
    };
    QStringList expected;
    if (!settingsSaved) {
        dialogs.answers << Answer::No;
        expected << entry("Info.", Dialogs::Buttons::YesNo)
                 << entry("Warning.", Dialogs::Buttons::Ok);
    }
    if (copyLeft) {
        dialogs.answers << Answer::Restore;
        expected << entry("Orlenza", Dialogs::Buttons::RestoreDiscard);
    }
    if (copyLeft && fileNamed) {
        dialogs.answers << Answer::Discard;
        expected << entry("Orlenza", Dialogs::Buttons::SaveDiscardCancel);
    }
    QStringList arguments{QStringLiteral("orlenza")};
    if (fileNamed)
        arguments << game.script(QStringLiteral("a.txt"));

    const startup::Start start = startup::start(arguments, dialogs, settings.path());

    QVERIFY(start.window);
    QVERIFY(start.window->isVisible());
    QStringList asked;
    for (const ScriptedDialogs::Shown& shown : dialogs.messages())
        asked << shown.title + u' ' + QString::number(int(shown.buttons));
    QCOMPARE(asked, expected);
    QCOMPARE(dialogs.unanswered, 0);
    if (fileNamed) {
        QCOMPARE(start.window->script(), QStringLiteral("/afk "));
        QCOMPARE(caption(*start.window), QStringLiteral("Orlenza - a.txt"));
    } else {
        QCOMPARE(start.window->script(), copyLeft ? QStringLiteral("/s restored") : QString());
    }
    if (fileNamed || !copyLeft)
        QCOMPARE(stateEntries(), QStringList());
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kChild) == 0)
        return runChild(QCoreApplication::arguments().mid(2));
    TestRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"

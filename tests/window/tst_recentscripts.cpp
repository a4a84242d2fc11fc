// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's lists of scripts to open: Recent Scripts, kept beside the settings file, and
// Open From Scripts, the files of the game's Scripts folder.
#include "core/store/recentlist.h"
#include "editor/mainwindow.h"
#include "editor/openmenus.h"
#include "editor/scriptbox.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Answer = Dialogs::Answer;

// "a b" -> the paths of a.txt and b.txt in folder.
QStringList pathsOf(const QString& names, const QString& folder) {
    // SkipEmptyParts makes an empty string give no paths, where a plain split would give one path
    // ending in "/.txt". The order of the names is kept, so a row's expected order carries over to
    // the paths.
    QStringList paths;
    for (const QString& name : names.split(u' ', Qt::SkipEmptyParts))
        paths << folder + u'/' + name + u".txt"_s;
    return paths;
}

} // namespace

// Drives the File menu of a real window through scripted dialogs. A test queues the dialog's
// answer, triggers the menu action, then has the File menu read its lists again and compares the
// captions and status tips. Qt Test calls init() and cleanup() around each data row, so no row
// sees the list or the files of another. QObject has to stay the first base, since moc requires
// it.
class TestRecentScripts : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void recentList_data();
    void recentList();
    void listFileOfAnotherShape_data();
    void listFileOfAnotherShape();
    void openAndSaveFillTheMenu_data();
    void openAndSaveFillTheMenu();
    void choosingAnEntryOpensIt_data();
    void choosingAnEntryOpensIt();
    void aVanishedScriptIsReportedAndDropped();
    void theListSurvivesARestart();
    void clearEmptiesTheList();
    void openFromScripts_data();
    void openFromScripts();
    void choosingAScriptOpensIt();

private:
    // Valid only between init() and cleanup(), as game_ is null outside them.
    QString scripts() const { return game_->path() + u"/Scripts"_s; }
    // The list file of the fixture's own window, so that a test can write it or read it back
    // without the menu.
    QString listPath() const { return recentlist::pathBeside(settings->path()); }
    void menu(const char* name) const { child<QAction>(QLatin1StringView(name))->trigger(); }
    // Opens the File menu, which reads both lists, and gives the submenu's items: each caption
    // and, for an item that opens a script, its status tip after " | " (with "/" as the separator);
    // "-" for a separator, and
    // "(off)" after an item that cannot be chosen.
    QStringList itemsOf(const char* submenu) const {
        // A signal emitted in the same thread runs its connected slots before it returns, so the
        // submenu is up to date when its actions are read below, and no popup has to open.
        emit child<QMenu>("mnuFile")->aboutToShow();
        QStringList items;
        for (const QAction* a : child<QMenu>(submenu)->actions()) {
            QString item = a->isSeparator() ? u"-"_s : a->text();
            if (!a->statusTip().isEmpty())
                item += u" | "_s + QDir::fromNativeSeparators(a->statusTip());
            if (!a->isEnabled())
                item += u" (off)"_s;
            items << item;
        }
        return items;
    }
    // The entries of Recent Scripts as paths, most recent first, as the File menu shows them (with
    // the system's separators; here with "/", as the tests name files).
    QStringList recentPaths() const {
        // Called only to have the menu read the list again; the captions it returns are not
        // needed.
        itemsOf("mnuRecentScripts");
        QStringList paths;
        for (const QAction* a : child<QMenu>("mnuRecentScripts")->actions()) {
            // The status tip tells a script's entry from "(none)", the separator and Clear Recent
            // Scripts, which have none.
            if (!a->statusTip().isEmpty())
                paths << QDir::fromNativeSeparators(a->statusTip());
        }
        return paths;
    }
    // Opens a script with File > Open, or saves the script as one with File > Save As.
    void open(const QString& path) {
        // Queued before the action is triggered, because the file dialog asks for its answer while
        // trigger() runs. An empty path stands for a cancelled dialog.
        dialogs->files.enqueue(path);
        menu("mnuOpen");
    }
    void saveAs(const QString& path) {
        dialogs->files.enqueue(path);
        menu("mnuSaveAs");
    }

    // Held by pointer so that init() can make a new folder for each row; destroying a
    // QTemporaryDir deletes the folder with its files.
    std::unique_ptr<QTemporaryDir> game_;
};

void TestRecentScripts::init() {
    game_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(game_->path()).mkdir(u"Scripts"_s));
    writeFile(game_->filePath(u"Anarchy.exe"_s), "game");
    // Ten scripts, two more than the list keeps, so the rows about the limit have enough files to
    // open.
    for (const QString& path : pathsOf(u"a b c d e f g h i j"_s, scripts()))
        writeFile(path, "/afk\r\n");
    startWindow(game_->path() + u'/');
}

void TestRecentScripts::cleanup() {
    stopWindow();
    // After stopWindow(), so that the folder is not deleted under a running window.
    game_.reset();
}

void TestRecentScripts::recentList_data() {
    // Each step puts a script first (+a), takes one out (-a) or empties the list (clear).
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("expected"); // most recent first

    // clang-format off
    QTest::newRow("most recent first") << "+a +b +c" << "c b a";
    // The list goes a, then b a, then a b; the last +a finds a in front already and changes
    // nothing.
    QTest::newRow("no script twice") << "+a +b +a +a" << "a b";
    // The ninth and tenth scripts, i and j, push out the two oldest, a and b.
    QTest::newRow("at most 8") << "+a +b +c +d +e +f +g +h +i +j" << "j i h g f e d c";
    // After +h the list is full, with a last. Adding a again moves it to the front and pushes
    // nothing out, so b stays as the last of eight.
    QTest::newRow("an older one comes back first") << "+a +b +c +d +e +f +g +h +a" << "a h g f e d c b";
    QTest::newRow("one taken out") << "+a +b +c -b" << "c a";
    QTest::newRow("taking out one not there") << "+a -z" << "a";
    QTest::newRow("cleared, then one more") << "+a +b clear +c" << "c";
    // clang-format on
}

void TestRecentScripts::recentList() {
    QFETCH(QString, steps);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    // The list's name comes from the settings file's: Orlenza.ini gives Orlenza-recent.txt in the
    // same folder.
    const QString list = recentlist::pathBeside(dir.filePath(u"Orlenza.ini"_s));
    QCOMPARE(QFileInfo(list).fileName(), u"Orlenza-recent.txt"_s);
    for (const QString& step : steps.split(u' ')) {
        // "+a" gives /s/a.txt. No such file is made, so these rows also show that the list keeps a
        // path without asking whether its file exists. For "clear" the path is made but not used.
        const QString path = u"/s/"_s + step.mid(1) + u".txt"_s;
        if (step == u"clear")
            recentlist::clear(list);
        else if (step.startsWith(u'+'))
            recentlist::add(list, path);
        else
            recentlist::remove(list, path);
    }
    QCOMPARE(recentlist::read(list), pathsOf(expected, u"/s"_s));
}

void TestRecentScripts::listFileOfAnotherShape_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    // One entry more than the list keeps; reading has to stop after /8.
    const QByteArray nine = "/1\n/2\n/3\n/4\n/5\n/6\n/7\n/8\n/9\n";
    // clang-format off
    QTest::newRow("blank lines and twice the same") << QByteArray("/a\n\n/b\n/a\n") << QStringList{"/a", "/b"};
    QTest::newRow("no final line end") << QByteArray("/a\n/b") << QStringList{"/a", "/b"};
    QTest::newRow("more than 8") << nine << QStringList{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"};
    QTest::newRow("names in UTF-8") << QByteArray("/sk\xc3\xa5l.txt\n") << QStringList{u"/sk\u00e5l.txt"_s};
    // 30,000 times 3 bytes is 90,000, above the limit of 65,536. Had the file been read, the
    // repeated line would have come out as the single entry /a, so the empty result shows that it
    // was refused whole.
    QTest::newRow("larger than 64 KiB") << QByteArray("/a\n").repeated(30'000) << QStringList{};
    // clang-format on
}

void TestRecentScripts::listFileOfAnotherShape() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    writeFile(listPath(), bytes);
    QCOMPARE(recentlist::read(listPath()), expected);
}

void TestRecentScripts::openAndSaveFillTheMenu_data() {
    // Each step opens a script with File > Open (open a), saves it as one (saveas a), saves it
    // again (save), or opens one cancelled (cancel).
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("expected"); // most recent first

    // clang-format off
    QTest::newRow("opened scripts") << "open a,open b" << "b a";
    QTest::newRow("opened and saved as") << "open a,saveas x" << "x a";
    // Opening a again moves it in front of b, and Save on a, which is first already, adds no
    // second entry.
    QTest::newRow("saved again stays one") << "open a,open b,open a,save" << "a b";
    QTest::newRow("cancelled Open adds nothing") << "open a,cancel" << "a";
    QTest::newRow("at most 8, most recent first") << "open a,open b,open c,open d,open e,open f,open g,open h,open i,open j" << "j i h g f e d c";
    // clang-format on
}

void TestRecentScripts::openAndSaveFillTheMenu() {
    QFETCH(QString, steps);
    QFETCH(QString, expected);

    // The state before any step: a placeholder that cannot be chosen, and Clear turned off as
    // there is nothing to clear.
    QCOMPARE(itemsOf("mnuRecentScripts"),
             QStringList({"(none) (off)", "-", "Clear Recent Scripts (off)"}));
    for (const QString& step : steps.split(u',')) {
        // "open a" gives a.txt in the Scripts folder. "save" and "cancel" have no second word, and
        // their branches do not use the path.
        const QString path = scripts() + u'/' + step.section(u' ', 1) + u".txt"_s;
        if (step.startsWith(u"open "))
            open(path);
        else if (step.startsWith(u"saveas "))
            saveAs(path);
        else if (step == u"save")
            menu("mnuSave");
        else
            open(QString());
    }

    QStringList items;
    // Counts the entries from 1 for the mnemonics: with "b a" expected, the captions are "&1
    // b.txt" and "&2 a.txt".
    int key = 0;
    for (const QString& path : pathsOf(expected, scripts()))
        items << u"&%1 "_s.arg(++key) + QFileInfo(path).fileName() + u" | "_s + path;
    items << u"-"_s << u"Clear Recent Scripts"_s;
    QCOMPARE(itemsOf("mnuRecentScripts"), items);
}

void TestRecentScripts::choosingAnEntryOpensIt_data() {
    QTest::addColumn<bool>("changed"); // the script has unsaved changes
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("opens");

    // clang-format off
    QTest::newRow("no changes: no question") << false << Answer::Ok << true;
    QTest::newRow("changes, Discard") << true << Answer::Discard << true;
    QTest::newRow("changes, Cancel") << true << Answer::Cancel << false;
    // clang-format on
}

void TestRecentScripts::choosingAnEntryOpensIt() {
    QFETCH(bool, changed);
    QFETCH(Answer, answer);
    QFETCH(bool, opens);

    const QStringList paths = pathsOf(u"a b"_s, scripts());
    // init() gives all the scripts the same text, so a.txt gets another one to show which script
    // the window holds.
    writeFile(paths[0], "/lft\r\n");
    open(paths[0]);
    open(paths[1]);
    if (changed) {
        window->appendToScript(u"/bow "_s);
        dialogs->answers.enqueue(answer);
    }
    const QString before = window->script();
    const qsizetype shownBefore = dialogs->shown.size();

    // Has the menu read the list, b.txt then a.txt, so that the second entry stands for a.txt when
    // it is triggered.
    itemsOf("mnuRecentScripts");
    menu("mnuRecent2"); // a.txt

    QCOMPARE(dialogs->shown.size(), shownBefore + (changed ? 1 : 0));
    // The line end that closes the file is not part of the script, so "/lft\r\n" comes back as
    // "/lft".
    QCOMPARE(window->script(), opens ? u"/lft"_s : before);
    QCOMPARE(window->currentFile(), opens ? paths[0] : paths[1]);
    // Opening a.txt puts it first; after Cancel the order stays b.txt, a.txt, as a choice that
    // opens nothing must not reorder the list.
    QCOMPARE(recentPaths(), QStringList({paths[opens ? 0 : 1], paths[opens ? 1 : 0]}));
}

void TestRecentScripts::aVanishedScriptIsReportedAndDropped() {
    const QStringList paths = pathsOf(u"a b"_s, scripts());
    open(paths[0]);
    open(paths[1]);
    // Removed only after it was opened, so that the list still names a file that is gone.
    QVERIFY(QFile::remove(paths[0]));

    itemsOf("mnuRecentScripts");
    menu("mnuRecent2");
    const QList<ScriptedDialogs::Shown> messages = dialogs->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, u"Error"_s);
    QVERIFY2(messages[0].text.contains(QDir::toNativeSeparators(paths[0])),
             qPrintable(messages[0].text));
    QCOMPARE(window->currentFile(), paths[1]);
    QCOMPARE(itemsOf("mnuRecentScripts"),
             QStringList({u"&1 b.txt | "_s + paths[1], u"-"_s, u"Clear Recent Scripts"_s}));
}

void TestRecentScripts::theListSurvivesARestart() {
    const QStringList paths = pathsOf(u"a b"_s, scripts());
    open(paths[0]);
    saveAs(paths[1]);
    // The old window has to be gone before the new one is made. Assigning alone would construct
    // the second while the first still runs on the same settings.
    window.reset();
    window = std::make_unique<MainWindow>(*dialogs, settings->path());
    QCOMPARE(recentPaths(), QStringList({paths[1], paths[0]}));
}

void TestRecentScripts::clearEmptiesTheList() {
    open(pathsOf(u"a"_s, scripts())[0]);
    // Clear was off while the list was empty; reading the list with a.txt in it turns Clear on,
    // and a disabled action would ignore the trigger.
    itemsOf("mnuRecentScripts");
    menu("mnuClearRecent");
    QCOMPARE(itemsOf("mnuRecentScripts"),
             QStringList({"(none) (off)", "-", "Clear Recent Scripts (off)"}));
    QCOMPARE(recentlist::read(listPath()), QStringList());
}

void TestRecentScripts::openFromScripts_data() {
    // The Scripts folder's files; "dir:" makes a folder, "none" removes the Scripts folder.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected"); // the names listed, in order

    QStringList many;
    // 45 names, s10 to s54. With two digits each, the order by name is the order by number, so the
    // first 40 are s10 to s49.
    for (int i = 10; i < 55; ++i)
        many << u"s%1"_s.arg(i);
    // clang-format off
    QTest::newRow("files by name, any case") << QStringList{"hello.txt", "buffs", "Attack.txt"} << QStringList{"Attack.txt", "buffs", "hello.txt"};
    QTest::newRow("no folders or hidden files") << QStringList{"dir:old", ".hidden", "a"} << QStringList{"a"};
    QTest::newRow("an & in a name") << QStringList{"R&R"} << QStringList{"R&R"};
    QTest::newRow("at most 40") << many << many.mid(0, 40);
    QTest::newRow("an empty folder") << QStringList{} << QStringList{};
    QTest::newRow("a missing folder") << QStringList{"none"} << QStringList{};
    // clang-format on
}

void TestRecentScripts::openFromScripts() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);

    // The Scripts folder holds only this row's files.
    QVERIFY(QDir(scripts()).removeRecursively());
    if (!files.contains(u"none"_s))
        QVERIFY(QDir().mkpath(scripts()));
    for (const QString& file : files) {
        // "dir:old" makes the folder old, as mid(4) cuts the prefix.
        if (file.startsWith(u"dir:"))
            QVERIFY(QDir(scripts()).mkdir(file.mid(4)));
        else if (file != u"none")
            writeFile(scripts() + u'/' + file, "/afk\r\n");
    }

    QStringList items;
    for (const QString& name : expected) {
        // Qt takes a single & in a caption as the mark of a mnemonic, so R&R has to appear there
        // as R&&R. The status tip is a path and keeps the plain name.
        const QString shown = QString(name).replace(u'&', u"&&"_s);
        items << shown + u" \u2014 /"_s + shown + u" | "_s + scripts() + u'/' + name;
    }
    if (expected.isEmpty())
        items << u"(none) (off)"_s;
    QCOMPARE(itemsOf("mnuOpenFromScripts"), items);
    // With nothing to list, the submenu's own item in the File menu is off too, besides the
    // "(none)" inside it.
    QCOMPARE(child<QMenu>("mnuOpenFromScripts")->menuAction()->isEnabled(), !expected.isEmpty());
}

void TestRecentScripts::choosingAScriptOpensIt() {
    // Sorts between b.txt and c.txt, which makes it the third item: index 2 in the list of
    // captions, but mnuScript3, as the action names count from 1.
    writeFile(scripts() + u"/buffs"_s, "/pet buff\r\n");
    window->appendToScript(u"/bow "_s);
    dialogs->answers.enqueue(Answer::Discard);
    // a.txt, b.txt, buffs, c.txt ...
    QCOMPARE(itemsOf("mnuOpenFromScripts").value(2).section(u" | "_s, 0, 0),
             u"buffs \u2014 /buffs"_s);
    menu("mnuScript3");
    QCOMPARE(dialogs->messages().size(), 1); // the question about unsaved changes
    QCOMPARE(window->script(), u"/pet buff"_s);
    QCOMPARE(window->currentFile(), scripts() + u"/buffs"_s);
    // A script opened from this submenu also goes to the front of Recent Scripts.
    QCOMPARE(recentPaths().value(0), scripts() + u"/buffs"_s);
}

QTEST_MAIN(TestRecentScripts)
#include "tst_recentscripts.moc"

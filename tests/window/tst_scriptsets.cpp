// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts as players keep them, used from the window: the Scripts panel over the folder with who
// calls whom, the preview following a call into the script it starts, a rename from the panel
// that changes the calls to it, New from Template, and a script with the scripts it calls
// exported and imported again, a hostile zip refused.
#include "core/script/scriptcheck.h"
#include "editor/mainwindow.h"
#include "editor/runpreviewpane.h"
#include "editor/scriptbox.h"
#include "scripts/scriptspanel.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"
#include "support/zips.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// What the preview says of a line after a call.
const QString kNeverRuns = u"Problem: never runs: starting a script stops this one"_s;
} // namespace

// Drives the real main window over a small Scripts folder on disk and checks what the panel, the
// preview and the files themselves show afterwards. init gives each test a fresh folder and
// window, and cleanup takes both away, so no test sees another's changes. Answers to dialogs are
// put in queues before the action that asks for them, and what was shown is read back from the
// same object. Paths on disk use forward slashes, while names in the panel, in calls and in
// dialogs use backslashes.
class TestScriptSets : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    // Qt Test finds init and cleanup by name among the private slots and runs them around each
    // test function. Under other names they would run as tests themselves.
    void init();
    void cleanup();

    void thePanelShowsWhoCallsWhom();
    void thePanelFollowsTheDiskAndFilters();
    void thePreviewFollowsTheChain();
    void aRenameFromThePanelChangesTheCalls();
    void aTemplateIsWrittenAndOpened();
    void anExportImportedGivesTheSameFiles();
    void aZipThatClimbsOutWritesNothing();
    void whatIsThereIsReplacedOnlyWhenChosen();

private:
    QString scripts() const { return game_->filePath(QStringLiteral("Scripts")); }
    // Takes a path below Scripts with forward slashes, since it names a file on disk and not a run
    // line.
    QString in(const QString& path) const { return scripts() + u'/' + path; }
    QTreeWidget* tree() const { return child<QTreeWidget>(QStringLiteral("treeScripts")); }
    QTreeWidget* calls() const { return child<QTreeWidget>(QStringLiteral("treeScriptCalls")); }
    // Shows the panel and waits for the problems of its scripts.
    void showPanel() {
        // The spy is set up before the panel is shown. Its wait counts only signals that come
        // after the wait starts, so the examination has to end in the event loop, not within
        // trigger().
        QSignalSpy examined(window->scriptsPanel(), &ScriptsPanel::scriptsExamined);
        child<QAction>(QStringLiteral("mnuScripts"))->trigger();
        QVERIFY(child<QDockWidget>(QStringLiteral("dockScripts"))->isVisible());
        QVERIFY(examined.wait(10'000));
    }
    // Searches the first column at every depth, so scripts under a folder are found too. Scripts
    // are listed with a leading slash and folders without one. A name that is not there gives
    // null, which lets a test wait for a row to vanish.
    QTreeWidgetItem* itemOf(const QString& name) const {
        const QList<QTreeWidgetItem*> found =
            tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    // The texts under a top item of the calls list: "a.txt calls" or "Called by".
    QStringList callsUnder(int top) const {
        // Stays empty when there is no such top item, so a comparison fails rather than crashes.
        QStringList texts;
        const QTreeWidgetItem* item = calls()->topLevelItem(top);
        for (int i = 0; item && i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }
    // Reads the accessible text of each row, what a screen reader is given, not the text drawn.
    QStringList spokenRows() const {
        auto* list = child<QListView>(QStringLiteral("listRunPreview"));
        QStringList all;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            all << list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
        return all;
    }

    // Held by pointer so that init can make a new folder for each test; destroying it deletes the
    // folder from the disk.
    std::unique_ptr<QTemporaryDir> game_;
};

void TestScriptSets::init() {
    game_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(game_->path()).mkpath(QStringLiteral("Scripts/dances")));
    writeFile(game_->filePath(QStringLiteral("Anarchy.exe")), "game");
    // Starting b.txt ends a.txt, so the last line is there to be reported as never run. Later
    // checks rest on these exact bytes and line positions.
    writeFile(in(QStringLiteral("a.txt")), "/say one\r\n/b.txt\r\n/say never\r\n");
    writeFile(in(QStringLiteral("b.txt")), "/delay 1000\r\n/say two\r\n");
    // No gone.txt is ever written, which gives one call that finds nothing, in a script below a
    // subfolder.
    writeFile(in(QStringLiteral("dances/waltz.txt")), "/ballet\r\n/script gone.txt\r\n");
    startWindow(game_->path() + u'/');
}

void TestScriptSets::cleanup() {
    // The window goes first, while the folder it was started on still exists.
    stopWindow();
    game_.reset();
}

void TestScriptSets::thePanelShowsWhoCallsWhom() {
    const QSize before = window->size();
    showPanel();
    QVERIFY(window->size().width() >= before.width());
    // Each script by its run line, under its folder; its bytes and its problems.
    QTreeWidgetItem* a = itemOf(QStringLiteral("/a.txt"));
    QVERIFY(a);
    // Line ends count: 10 bytes for "/say one", 8 for "/b.txt" and 12 for "/say never", each with
    // its CR LF, make 30.
    QCOMPARE(a->text(1), QStringLiteral("30"));
    // The one problem is the line after the call to b.txt, which is never reached.
    QCOMPARE(a->text(2), QStringLiteral("1"));
    QTreeWidgetItem* waltz = itemOf(QStringLiteral("/dances\\waltz.txt"));
    QVERIFY(waltz);
    QCOMPARE(waltz->parent()->text(0), QStringLiteral("dances"));
    // Its call finds nothing: it is marked, and says so.
    QVERIFY(waltz->toolTip(0).contains(u"gone.txt, which finds nothing"));

    tree()->setCurrentItem(a);
    // Lines are counted from 1. The list follows the tree's current item, so each check needs its
    // script made current first.
    QCOMPARE(callsUnder(0), QStringList({"b.txt, line 2"}));
    // A group without entries holds a single row saying so; it is not left empty.
    QCOMPARE(callsUnder(1), QStringList({"no script"}));
    tree()->setCurrentItem(itemOf(QStringLiteral("/b.txt")));
    QCOMPARE(callsUnder(0), QStringList({"no script"}));
    QCOMPARE(callsUnder(1), QStringList({"a.txt"}));
    tree()->setCurrentItem(waltz);
    QCOMPARE(callsUnder(0), QStringList({"gone.txt, line 2: finds nothing"}));
    // The two folders are Scripts itself and dances; the two problems are one in a.txt and one in
    // waltz.txt, with b.txt free of them.
    QVERIFY(child<QLabel>(QStringLiteral("lblScriptsSummary"))
                ->text()
                .startsWith(u"3 scripts in 2 folders, 2 problems in 2 of them."));

    // A double click opens the script; a call chosen selects its script.
    tree()->scrollToItem(a);
    // Measured after the scroll, so that the rectangle lies within the viewport the clicks go to.
    // They land one row height in from its left edge, on the name.
    const QRect name = tree()->visualItemRect(a);
    // A double click as the desktop sends it: a click, then the second press.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      QPoint(name.left() + name.height(), name.center().y()));
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {},
                       QPoint(name.left() + name.height(), name.center().y()));
    QTRY_COMPARE(window->currentFile(), in(QStringLiteral("a.txt")));
    tree()->setCurrentItem(a);
    emit calls()->itemActivated(calls()->topLevelItem(0)->child(0), 0);
    QCOMPARE(window->scriptsPanel()->selectedScript(), QStringLiteral("b.txt"));

    // Its close button hides it as the menu item does, and gives the room back.
    child<QDockWidget>(QStringLiteral("dockScripts"))->close();
    QVERIFY(!child<QAction>(QStringLiteral("mnuScripts"))->isChecked());
    // The exact size must return; while the panel was open the width was only required not to
    // shrink.
    QCOMPARE(window->size(), before);
}

void TestScriptSets::thePanelFollowsTheDiskAndFilters() {
    showPanel();
    // Written straight to the disk, with no call to the window: the panel has to notice by itself,
    // hence the waits that follow.
    writeFile(in(QStringLiteral("dances/tango.txt")), "/flamenco\r\n/a.txt\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(itemOf(QStringLiteral("/dances\\tango.txt")), 5000);
    QFile::remove(in(QStringLiteral("b.txt")));
    QTRY_VERIFY_WITH_TIMEOUT(!itemOf(QStringLiteral("/b.txt")), 5000);
    // Once checked, a.txt's call finds nothing now, and its last line runs, too close to the
    // first.
    QTRY_COMPARE_WITH_TIMEOUT(itemOf(QStringLiteral("/a.txt"))->text(2), QStringLiteral("2"), 5000);
    // With b.txt gone the call no longer ends a.txt, so the never-runs problem goes and two others
    // come: the count moves from 1 to 2.
    QTRY_VERIFY(
        itemOf(QStringLiteral("/a.txt"))->toolTip(0).contains(u"b.txt, which finds nothing"));

    // The filter ignores case and matches across the folder separator: "DANCES\T" fits
    // dances\tango.txt but not dances\waltz.txt. The folder row has to stay, or its matching child
    // could not be seen.
    type(QStringLiteral("txtScriptsFilter"), QStringLiteral("DANCES\\T"));
    QVERIFY(!itemOf(QStringLiteral("/dances\\tango.txt"))->isHidden());
    QVERIFY(itemOf(QStringLiteral("/dances\\waltz.txt"))->isHidden());
    QVERIFY(itemOf(QStringLiteral("/a.txt"))->isHidden());
    QVERIFY(!itemOf(QStringLiteral("dances"))->isHidden());
    type(QStringLiteral("txtScriptsFilter"), QString());
    QVERIFY(!itemOf(QStringLiteral("/a.txt"))->isHidden());
}

void TestScriptSets::thePreviewFollowsTheChain() {
    window->openScript(in(QStringLiteral("a.txt")));
    window->showRunPreview(true);
    // Time runs on through the called script: the wait of 1,000 ms in b.txt moves its next line
    // from 0.0 to 1.0 seconds. Control does not come back to a.txt, so its last line has no time
    // at all.
    QCOMPARE(spokenRows(),
             QStringList({"0.0 seconds: says aloud nearby: one", "0.0 seconds: runs script b.txt",
                          "0.0 seconds: in b.txt: waits 1,000 ms",
                          "1.0 seconds: in b.txt: says aloud nearby: two",
                          u"Never: says aloud nearby: never. "_s + kNeverRuns}));
    // A click on a row of b.txt selects the line that runs it.
    auto* list = child<QListView>(QStringLiteral("listRunPreview"));
    // Row 3, counted from 0, is "/say two" of b.txt. The box holds a.txt, which has no such line,
    // so the call is selected instead.
    const QModelIndex two = list->model()->index(3, 0);
    list->scrollTo(two);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(two).center());
    QCOMPARE(window->scriptBox()->textCursor().selectedText(), QStringLiteral("/b.txt"));
}

void TestScriptSets::aRenameFromThePanelChangesTheCalls() {
    window->openScript(in(QStringLiteral("a.txt")));
    showPanel();
    window->scriptsPanel()->selectScript(QStringLiteral("b.txt"));
    // The new name and the Yes are queued before F2, because the whole rename runs within the key
    // press; the checks after it do not wait.
    dialogs->texts.enqueue(QStringLiteral("dances\\b2.txt"));
    dialogs->answers.enqueue(Dialogs::Answer::Yes);
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_F2);
    const QList<ScriptedDialogs::Shown> reviews =
        dialogs->ofKind(ScriptedDialogs::Kind::RenameReview);
    QCOMPARE(reviews.size(), 1);
    // Only a.txt calls b.txt, so one line changes. The new call gives the path from the Scripts
    // folder, not just the file name.
    QCOMPARE(reviews[0].rename.changes.size(), 1);
    QCOMPARE(reviews[0].rename.changes[0].after, QStringLiteral("/dances\\b2.txt"));
    QCOMPARE(fileBytes(in(QStringLiteral("a.txt"))),
             "/say one\r\n/dances\\b2.txt\r\n/say never\r\n");
    QVERIFY(QFileInfo::exists(in(QStringLiteral("dances/b2.txt"))));
    QVERIFY(!QFileInfo::exists(in(QStringLiteral("b.txt"))));
    // The script in the box is read again, and the panel selects the script where it went.
    QCOMPARE(window->script(), QStringLiteral("/say one\r\n/dances\\b2.txt\r\n/say never"));
    // The changed call was already written to the file, so the box must not count it as an unsaved
    // edit.
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->scriptsPanel()->selectedScript(), QStringLiteral("dances\\b2.txt"));

    // Renamed alone, the script in the box follows its file, its unsaved changes kept.
    window->appendToScript(QStringLiteral("/afk"));
    // No script calls a.txt, so there are no calls to review and only a name is queued.
    window->scriptsPanel()->selectScript(QStringLiteral("a.txt"));
    dialogs->texts.enqueue(QStringLiteral("first.txt"));
    QTest::keyClick(tree(), Qt::Key_F2);
    QCOMPARE(window->currentFile(), in(QStringLiteral("first.txt")));
    QVERIFY(window->script().endsWith(QStringLiteral("/afk")));
    // The rename moves the file without saving the appended line, so the window must still be
    // marked as modified.
    QVERIFY(window->isWindowModified());
}

void TestScriptSets::aTemplateIsWrittenAndOpened() {
    templates::Choice dance;
    // An index into templates::all(); the words below must come from the same entry.
    dance.pattern = 1;
    dance.words = templates::examples(templates::all()[1]);
    // The first script is the one opened afterwards; the second is only written.
    dance.fileNames = {QStringLiteral("dances\\disco.txt"), QStringLiteral("stop.txt")};
    dialogs->templates.enqueue(dance);
    child<QAction>(QStringLiteral("mnuNewFromTemplate"))->trigger();
    QCOMPARE(window->currentFile(), in(QStringLiteral("dances/disco.txt")));
    QVERIFY(window->script().startsWith(QStringLiteral("/disco\r\n/delay 3000\r\n")));
    QCOMPARE(fileBytes(in(QStringLiteral("stop.txt"))), "/text The dance stops.\r\n");
    const scriptcheck::Outcome checked = scriptcheck::checkPaths(
        {in(QStringLiteral("dances/disco.txt")), in(QStringLiteral("stop.txt"))}, QString(),
        scripts());
    QCOMPARE(checked.status, 0);

    // Names that are taken write nothing.
    const QMap<QString, QByteArray> before = folderContents(scripts());
    dialogs->templates.enqueue(dance);
    child<QAction>(QStringLiteral("mnuNewFromTemplate"))->trigger();
    QVERIFY(dialogs->messages().last().text.contains(u"holds dances\\disco.txt already"));
    QCOMPARE(folderContents(scripts()), before);
}

void TestScriptSets::anExportImportedGivesTheSameFiles() {
    const QByteArray a = fileBytes(in(QStringLiteral("a.txt")));
    const QByteArray b = fileBytes(in(QStringLiteral("b.txt")));
    window->openScript(in(QStringLiteral("a.txt")));
    const QString zip = game_->filePath(QStringLiteral("a.zip"));
    dialogs->answers.enqueue(Dialogs::Answer::Script);
    dialogs->files.enqueue(zip);
    child<QAction>(QStringLiteral("mnuExportScripts"))->trigger();
    QVERIFY2(dialogs->messages().last().text.contains(u"a.zip written"),
             qPrintable(dialogs->messages().last().text));
    // Three entries for two scripts: the import below plans only two items, and no README.txt may
    // land in the folder.
    QCOMPARE(entriesOf(fileBytes(zip)).size(), 3);

    // Into an emptied Scripts folder.
    for (const QString& name : {QStringLiteral("a.txt"), QStringLiteral("b.txt")})
        QVERIFY(QFile::remove(in(name)));
    dialogs->answers.enqueue(Dialogs::Answer::Zip);
    dialogs->files.enqueue(zip);
    // One choice for each planned item, in the plan's order.
    dialogs->imports.enqueue(
        QList<scriptpack::Choice>{scriptpack::Choice::Write, scriptpack::Choice::Write});
    child<QAction>(QStringLiteral("mnuImportScripts"))->trigger();
    const QList<ScriptedDialogs::Shown> reviews =
        dialogs->ofKind(ScriptedDialogs::Kind::ImportReview);
    QCOMPARE(reviews.size(), 1);
    QCOMPARE(reviews[0].plan.items.size(), 2);
    QCOMPARE(dialogs->messages().last().text,
             QStringLiteral("2 files were written into the Scripts folder."));
    // Compared as bytes, so a changed line end would fail as well.
    QCOMPARE(fileBytes(in(QStringLiteral("a.txt"))), a);
    QCOMPARE(fileBytes(in(QStringLiteral("b.txt"))), b);
    QVERIFY(!QFileInfo::exists(in(QStringLiteral("README.txt"))));
}

void TestScriptSets::aZipThatClimbsOutWritesNothing() {
    const QString zip = game_->filePath(QStringLiteral("evil.zip"));
    // From Scripts, "../evil.txt" would land in the game folder, which is why the snapshot covers
    // that folder and not Scripts alone. It is taken after the zip is written, so the zip is in
    // both sides of the comparison.
    writeFile(zip, zipOf({{QStringLiteral("../evil.txt"), "/say evil\r\n"}}));
    const QMap<QString, QByteArray> before = folderContents(game_->path());
    dialogs->answers.enqueue(Dialogs::Answer::Zip);
    dialogs->files.enqueue(zip);
    child<QAction>(QStringLiteral("mnuImportScripts"))->trigger();
    // No review: there is nothing to write, and the player is told why.
    QVERIFY(dialogs->ofKind(ScriptedDialogs::Kind::ImportReview).isEmpty());
    const QString said = dialogs->messages().last().text;
    QVERIFY2(said.contains(u"nothing was written") && said.contains(u"../evil.txt: climbs out"),
             qPrintable(said));
    QCOMPARE(folderContents(game_->path()), before);
}

void TestScriptSets::whatIsThereIsReplacedOnlyWhenChosen() {
    const QString zip = game_->filePath(QStringLiteral("update.zip"));
    // One name that is taken and one that is new, in the order the choices below go by.
    writeFile(zip, zipOf({{QStringLiteral("b.txt"), "/say new two\r\n"},
                          {QStringLiteral("new.txt"), "/afk\r\n"}}));
    // Cancelled, the review writes nothing.
    const QMap<QString, QByteArray> before = folderContents(game_->path());
    dialogs->answers.enqueue(Dialogs::Answer::Zip);
    dialogs->files.enqueue(zip);
    // No value stands for a cancelled review, as opposed to a list of choices.
    dialogs->imports.enqueue(std::nullopt);
    child<QAction>(QStringLiteral("mnuImportScripts"))->trigger();
    QCOMPARE(folderContents(game_->path()), before);
    // The review must be the last dialog shown for its plan to be read here.
    const scriptpack::Plan planned = dialogs->shown.last().plan;
    QCOMPARE(planned.items[0].existing, QStringLiteral("b.txt"));
    // A file that exists is set to Skip beforehand, so replacing it takes a choice by the player.
    QCOMPARE(planned.items[0].choice, scriptpack::Choice::Skip);

    dialogs->answers.enqueue(Dialogs::Answer::Zip);
    dialogs->files.enqueue(zip);
    // By position: b.txt is replaced and new.txt is left out, which shows that a file that clashes
    // with nothing can be skipped too.
    dialogs->imports.enqueue(
        QList<scriptpack::Choice>{scriptpack::Choice::Replace, scriptpack::Choice::Skip});
    child<QAction>(QStringLiteral("mnuImportScripts"))->trigger();
    QCOMPARE(fileBytes(in(QStringLiteral("b.txt"))), "/say new two\r\n");
    QVERIFY(!QFileInfo::exists(in(QStringLiteral("new.txt"))));
}

// The class is declared in this .cpp, so its moc code has to be included after it; without that
// the Q_OBJECT class would not link.
QTEST_MAIN(TestScriptSets)
#include "tst_scriptsets.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The scripts of a Scripts folder as a set: which scripts call which as the game finds them (bare
// names, paths, any case, extensions, loops, calls that find nothing), the problems of each, and
// a rename or move that changes the calls to the script, all or nothing.
#include "core/script/scriptset.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using scriptset::Set;

// Runs the script set code against real files in a temporary Scripts folder. Before each test the
// folder is filled with small scripts that call each other in different ways, so the tests share a
// layout but no changes. Some tests read the folder into a set and compare the calls, callers and
// problem counts found there. The others plan a rename from an examined set, apply the plan to the
// folder and compare the bytes on disk. A plan is tied to the folder as it was when examined, so a
// test that renames twice examines again in between.
class TestScriptSet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void whoCallsWhom_data();
    void whoCallsWhom();
    void aScriptWithTheScriptsItCalls();
    void aRenameChangesTheCallsToIt();
    void aRenameOnlyMovesTheFile();
    void aRenameThatCannotBeMade_data();
    void aRenameThatCannotBeMade();
    void aScriptChangedSinceThePlanStopsTheRename();

private:
    QString at(const QString& path) const { return dir_->filePath(path); }
    // Creates the parent folders first, so a path such as "sub/v1" needs no step of its own. A
    // path that exists gets new content, which the last test uses to change a script behind a
    // plan's back.
    void make(const QString& path, const QByteArray& bytes) {
        QVERIFY(QDir().mkpath(QFileInfo(at(path)).path()));
        writeFile(at(path), bytes);
    }
    // Listing alone leaves the problem count at -1; examine() fills in the problems, calls and
    // callers. The folder is read anew here, so call this again after a change on disk.
    Set examined() const {
        Set set = Set::list(dir_->path());
        set.examine();
        return set;
    }

    // Held by pointer so that init() can replace it: the old QTemporaryDir deletes its folder when
    // it is destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Qt Test calls this before every test function and every data row, so a rename in one row cannot
// affect the next.
void TestScriptSet::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Ends its lines with LF where the other scripts use CRLF, so the rename test can tell whether
    // line ends are kept.
    make(QStringLiteral("a.txt"), "/say one\n/b.txt\n/say never\n");
    make(QStringLiteral("b.txt"), "/delay 1000\r\n/say two\r\n");
    // The other case must still find b.txt, and the argument "Bob" must outlive a rename of it.
    make(QStringLiteral("caller.txt"), "/script B.TXT Bob\r\n");
    make(QStringLiteral("ext.txt"), "/script b\r\n");
    make(QStringLiteral("missing.txt"), "/script gone.txt\r\n/afk\r\n");
    make(QStringLiteral("loop.txt"), "/say loop\r\n/delay 1000\r\n/%0\r\n/loop.txt\r\n");
    make(QStringLiteral("sub/v1"), "/sub\\v2\r\n");
    make(QStringLiteral("sub/v2"), "/say two\r\n/v3\r\n");
    make(QStringLiteral("sub/v3"), "/say three\r\n");
    // Files the game does not run as scripts.
    make(QStringLiteral("readme.txt"), "/b.txt\r\n");
    // Not listed as a script, but its name is taken, which the "onto a page" row needs.
    make(QStringLiteral("text/page.html"), "<b>hi</b>");
}

void TestScriptSet::whoCallsWhom_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("problems");
    QTest::addColumn<QStringList>("calls"); // "line written found|finds nothing"
    QTest::addColumn<QStringList>("callers");

    using L = QStringList;
    // clang-format off
    QTest::newRow("a bare name, then a line that never runs") << "a.txt" << 1 << L{"2 b.txt found"} << L{};
    // readme.txt calls b.txt too, but it is not a script of the set and so is no caller.
    QTest::newRow("called by a bare name and through /script in another case") << "b.txt" << 0 << L{} << L{"a.txt", "caller.txt"};
    QTest::newRow("a name without its extension") << "ext.txt" << 1 << L{"1 b finds nothing"} << L{};
    QTest::newRow("a call that finds nothing") << "missing.txt" << 1 << L{"1 gone.txt finds nothing"} << L{};
    // A script's calls to itself are listed as calls, yet it does not count as its own caller.
    QTest::newRow("loops by %0 and by its name") << "loop.txt" << 1 << L{"3 loop.txt found", "4 loop.txt found"} << L{};
    QTest::newRow("a path below the folder") << "sub\\v1" << 0 << L{"1 sub\\v2 found"} << L{};
    QTest::newRow("a bare name from a folder finds nothing beside it") << "sub\\v2" << 1 << L{"2 v3 finds nothing"} << L{"sub\\v1"};
    QTest::newRow("called by no one") << "sub\\v3" << 0 << L{} << L{};
    // clang-format on
}

void TestScriptSet::whoCallsWhom() {
    QFETCH(QString, path);
    QFETCH(int, problems);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, callers);

    const Set listed = Set::list(dir_->path());
    QStringList paths;
    for (const scriptset::Script& script : listed.scripts())
        paths << script.path;
    QCOMPARE(paths, QStringList({"a.txt", "b.txt", "caller.txt", "ext.txt", "loop.txt",
                                 "missing.txt", "sub\\v1", "sub\\v2", "sub\\v3"}));
    // -1 means not examined yet, as distinct from 0 for a script without problems.
    QCOMPARE(listed.find(path)->problems, -1);

    const Set set = examined();
    // The lookup ignores case, while the path that comes back keeps the case on disk: "SUB\V1"
    // gives "sub\v1".
    const scriptset::Script* script = set.find(path.toUpper());
    QVERIFY(script);
    QCOMPARE(script->path, path);
    // Paths in the set use backslashes; Qt file access needs slashes outside Windows.
    QCOMPARE(script->bytes, QFileInfo(at(QString(path).replace(u'\\', u'/'))).size());
    QCOMPARE(script->problems, problems);
    QStringList found;
    for (const scriptcheck::Call& call : script->calls) {
        found << QStringLiteral("%1 %2 %3")
                     .arg(call.line)
                     .arg(call.written, call.found ? "found" : "finds nothing");
        // A call has a problem text exactly when it finds nothing. The script's count can be
        // higher: a.txt has one problem although its call is found.
        QCOMPARE(call.problem.isEmpty(), call.found);
    }
    QCOMPARE(found, calls);
    QCOMPARE(script->callers, callers);
}

void TestScriptSet::aScriptWithTheScriptsItCalls() {
    // The order is by distance: chain.txt, then its own calls caller.txt and a.txt, then b.txt.
    // Both of those call b.txt, but it is listed once.
    make(QStringLiteral("chain.txt"), "/script caller.txt\r\n/a.txt\r\n");
    const ScriptIndex index = ScriptIndex::of(dir_->path());
    // Every call counts, the one after a call that stops the script too.
    QCOMPARE(scriptset::withCalls(index, QStringLiteral("CHAIN.TXT")),
             QStringList({"chain.txt", "caller.txt", "a.txt", "b.txt"}));
    // sub\v3 is absent because the bare call to v3 finds nothing.
    QCOMPARE(scriptset::withCalls(index, QStringLiteral("sub\\v1")),
             QStringList({"sub\\v1", "sub\\v2"}));
    QCOMPARE(scriptset::withCalls(index, QStringLiteral("loop.txt")), QStringList({"loop.txt"}));
    QCOMPARE(scriptset::withCalls(index, QStringLiteral("gone.txt")), QStringList());
}

void TestScriptSet::aRenameChangesTheCallsToIt() {
    make(QStringLiteral("self.txt"), "/say me\r\n/SELF.TXT\r\n");
    const Set set = examined();
    // The target is given with a slash and planned with a backslash, the form written into the
    // calls. Its folder "dances" does not exist until the rename is carried out.
    const scriptset::Rename plan =
        scriptset::planRename(set, QStringLiteral("b.txt"), QStringLiteral("dances/b2.txt"));
    QCOMPARE(plan.refusal, QString());
    QCOMPARE(plan.from, QStringLiteral("b.txt"));
    QCOMPARE(plan.to, QStringLiteral("dances\\b2.txt"));
    QStringList changes;
    for (const scriptset::LineChange& change : plan.changes)
        changes << QStringLiteral("%1:%2: %3 -> %4")
                       .arg(change.script)
                       .arg(change.line)
                       .arg(change.before, change.after);
    // The call without the extension found nothing before, and is left.
    QCOMPARE(changes,
             QStringList({"a.txt:2: /b.txt -> /dances\\b2.txt",
                          "caller.txt:1: /script B.TXT Bob -> /script dances\\b2.txt Bob"}));
    // With true the calls are rewritten along with the move. An empty result means success.
    QCOMPARE(scriptset::rename(dir_->path(), plan, true), QString());
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("b.txt"))));
    QCOMPARE(fileBytes(at(QStringLiteral("dances/b2.txt"))), "/delay 1000\r\n/say two\r\n");
    // The other lines and every line end as they were.
    QCOMPARE(fileBytes(at(QStringLiteral("a.txt"))), "/say one\n/dances\\b2.txt\n/say never\n");
    QCOMPARE(fileBytes(at(QStringLiteral("caller.txt"))), "/script dances\\b2.txt Bob\r\n");
    QCOMPARE(fileBytes(at(QStringLiteral("ext.txt"))), "/script b\r\n");

    // A script that calls itself by its name is changed where it goes; /%0 needs no change.
    const scriptset::Rename self =
        scriptset::planRename(examined(), QStringLiteral("self.txt"), QStringLiteral("me.txt"));
    QCOMPARE(self.changes.size(), 1);
    QCOMPARE(scriptset::rename(dir_->path(), self, true), QString());
    QCOMPARE(fileBytes(at(QStringLiteral("me.txt"))), "/say me\r\n/me.txt\r\n");
    const scriptset::Rename loop =
        scriptset::planRename(examined(), QStringLiteral("loop.txt"), QStringLiteral("l.txt"));
    QCOMPARE(loop.changes.size(), 1);
    QCOMPARE(loop.changes[0].line, 4);
}

void TestScriptSet::aRenameOnlyMovesTheFile() {
    const scriptset::Rename plan =
        scriptset::planRename(examined(), QStringLiteral("b.txt"), QStringLiteral("c.txt"));
    // The plan still holds the changes to a.txt and caller.txt; passing false leaves them
    // unapplied.
    QCOMPARE(plan.changes.size(), 2);
    QCOMPARE(scriptset::rename(dir_->path(), plan, false), QString());
    QCOMPARE(fileBytes(at(QStringLiteral("c.txt"))), "/delay 1000\r\n/say two\r\n");
    QCOMPARE(fileBytes(at(QStringLiteral("a.txt"))), "/say one\n/b.txt\n/say never\n");
}

void TestScriptSet::aRenameThatCannotBeMade_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // A part of the refusal text that is enough to tell the reasons apart.
    QTest::addColumn<QString>("why");

    // clang-format off
    QTest::newRow("onto another script, in another case") << "b.txt" << "A.TXT" << "already";
    QTest::newRow("onto a page") << "b.txt" << "text\\PAGE.html" << "already";
    QTest::newRow("out of the folder") << "b.txt" << "..\\b.txt" << "climbs out";
    QTest::newRow("absolute") << "b.txt" << "/tmp/b.txt" << "absolute";
    QTest::newRow("a name with a space") << "b.txt" << "my b.txt" << "without spaces";
    QTest::newRow("a name the chat cannot type") << "b.txt" << "\u0431.txt" << "cannot type";
    QTest::newRow("the name it has") << "b.txt" << "b.txt" << "has that name already";
    QTest::newRow("no such script") << "gone.txt" << "c.txt" << "no script gone.txt";
    // clang-format on
}

void TestScriptSet::aRenameThatCannotBeMade() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, why);
    const QMap<QString, QByteArray> before = folderContents(dir_->path());
    const scriptset::Rename plan = scriptset::planRename(examined(), from, to);
    QVERIFY2(plan.refusal.contains(why), qPrintable(plan.refusal));
    // A refused plan can be passed on: rename() returns the same refusal and leaves the folder as
    // it was.
    QCOMPARE(scriptset::rename(dir_->path(), plan, true), plan.refusal);
    QCOMPARE(folderContents(dir_->path()), before);
}

void TestScriptSet::aScriptChangedSinceThePlanStopsTheRename() {
    const scriptset::Rename plan =
        scriptset::planRename(examined(), QStringLiteral("b.txt"), QStringLiteral("c.txt"));
    // The new line still calls b.txt, but it is no longer the line the plan recorded.
    make(QStringLiteral("caller.txt"), "/script b.txt Ann\r\n");
    // Taken after the edit, so the comparison below shows that a.txt, which had not changed, was
    // not rewritten either and that b.txt stayed in place.
    const QMap<QString, QByteArray> before = folderContents(dir_->path());
    QVERIFY(scriptset::rename(dir_->path(), plan, true).contains(u"caller.txt has changed"));
    QCOMPARE(folderContents(dir_->path()), before);
}

// Supplies a main() that needs no display. The moc include after it is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestScriptSet)
#include "tst_scriptset.moc"

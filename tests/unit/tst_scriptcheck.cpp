// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts checked without a window: the scripts a Scripts folder holds as the game finds them,
// the folder a script's calls are found against, the files of a folder that count as scripts,
// and the problems of one script with their places.
#include "core/script/scriptcheck.h"
#include "core/script/scriptindex.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestScriptCheck : public QObject {
    Q_OBJECT
private slots:
    void init();
    void scriptsAsTheGameFindsThem_data();
    void scriptsAsTheGameFindsThem();
    void theScriptsFolderOfAFile_data();
    void theScriptsFolderOfAFile();
    void theFilesOfAFolder();
    void problemsAndTheirPlaces();

private:
    void make(const QString& path, const QByteArray& bytes = "/bow\n") {
        QVERIFY(QDir().mkpath(QFileInfo(dir_->filePath(path)).path()));
        writeFile(dir_->filePath(path), bytes);
    }

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestScriptCheck::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestScriptCheck::scriptsAsTheGameFindsThem_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("found");

    // clang-format off
    QTest::newRow("a bare name") << "stop" << true;
    QTest::newRow("the whole name with its extension") << "hello.txt" << true;
    QTest::newRow("no name without its extension") << "hello" << false;
    QTest::newRow(".aa") << "buffs.aa" << true;
    QTest::newRow("any case") << "HELLO.TXT" << true;
    QTest::newRow("a path with backslashes") << "AOU_mod\\ZanDance\\dance" << true;
    QTest::newRow("a path with slashes") << "AOU_mod/ZanDance/dance" << true;
    QTest::newRow("a path in another case") << "aou_MOD\\zandance\\DANCE" << true;
    QTest::newRow("separators twice, as Windows reads them") << "AOU_mod\\\\ZanDance//dance" << true;
    QTest::newRow("a bare name of a script below") << "dance" << false;
    QTest::newRow("a folder is no script") << "AOU_mod" << false;
    QTest::newRow("deeper than the game reads") << "d1\\d2\\d3\\d4\\d5\\d6\\d7\\d8\\d9\\deep" << false;
    QTest::newRow("eight folders down") << "d1\\d2\\d3\\d4\\d5\\d6\\d7\\d8\\eight" << true;
    // clang-format on
}

void TestScriptCheck::scriptsAsTheGameFindsThem() {
    QFETCH(QString, path);
    QFETCH(bool, found);
    for (const char* name : {"stop", "hello.txt", "buffs.aa", "AOU_mod/ZanDance/dance",
                             "d1/d2/d3/d4/d5/d6/d7/d8/eight", "d1/d2/d3/d4/d5/d6/d7/d8/d9/deep"})
        make(QString::fromLatin1(name));
    const ScriptIndex index = ScriptIndex::of(dir_->path());
    QCOMPARE(index.contains(path), found);
    QVERIFY(index.folders().contains(dir_->filePath(QStringLiteral("AOU_mod/ZanDance"))));
}

void TestScriptCheck::theScriptsFolderOfAFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("folder");

    // clang-format off
    QTest::newRow("given") << "pack/scripts/a.txt" << "other" << "" << "other";
    QTest::newRow("the settings' folder holds it") << "game/scripts/x/a.txt" << "" << "game/scripts/x" << "game/scripts/x";
    QTest::newRow("the settings' folder elsewhere") << "pack/scripts/a.txt" << "" << "game/scripts" << "pack/scripts";
    QTest::newRow("the highest folder named scripts") << "pack/Scripts/AOU_mod/scripts/a" << "" << "" << "pack/Scripts";
    QTest::newRow("a file named scripts is no folder") << "pack/scripts" << "" << "" << "pack";
    QTest::newRow("none: the file's own folder") << "pack/dances/a.txt" << "" << "" << "pack/dances";
    // clang-format on
}

void TestScriptCheck::theScriptsFolderOfAFile() {
    QFETCH(QString, file);
    QFETCH(QString, given);
    QFETCH(QString, settings);
    QFETCH(QString, folder);
    const QDir root(dir_->path());
    const auto at = [&root](const QString& path) {
        return path.isEmpty() ? QString() : root.filePath(path);
    };
    QCOMPARE(QDir::fromNativeSeparators(
                 scriptcheck::scriptsFolderFor(at(file), at(given), at(settings))),
             at(folder));
}

void TestScriptCheck::theFilesOfAFolder() {
    for (const char* name : {"a.txt", "stop", "b.aa", ".hidden", "text/help.html", "logo.png",
                             "sub/c.txt", "sub/deeper/d", "ReadMe.txt", "sub/_Social README.txt"})
        make(QString::fromLatin1(name));
    QStringList found;
    for (const QString& path : scriptcheck::scriptsIn(dir_->path()))
        found << QDir(dir_->path()).relativeFilePath(path);
    QCOMPARE(found, QStringList({"a.txt", "b.aa", "stop", "sub/c.txt", "sub/deeper/d"}));
}

void TestScriptCheck::problemsAndTheirPlaces() {
    make(QStringLiteral("sub/verse2"));
    const ScriptIndex index = ScriptIndex::of(dir_->path());
    // The words after the run line's name are not known: %1 is no fault.
    const QList<scriptcheck::Problem> problems = scriptcheck::check(
        "/tell %1 hi\n  thumbs\n/verse2\n/sub\\verse2\n/%0", "sub\\verse1", index);
    QCOMPARE(problems.size(), 3);
    QCOMPARE(problems[0].line, 2);
    QCOMPARE(problems[0].column, 3);
    QVERIFY(problems[0].message.contains(u"did you mean /thumbs?"));
    QCOMPARE(problems[1].line, 3);
    QVERIFY(problems[1].message.contains(u"only at the top"));
    // sub\verse2 starts, and stops this script: its /bow is its own, the loop never runs.
    QCOMPARE(problems[2].line, 5);
    QCOMPARE(problems[2].message, QStringLiteral("never runs: starting a script stops this one"));

    // A name the game's chat cannot type, and a script too large to load, stand at its start;
    // the lines of a script too large to load are not looked at, nor those of one whose name the
    // game cannot run.
    const QByteArray large = QByteArray("thumbs\n").repeated(800);
    const QList<scriptcheck::Problem> named =
        scriptcheck::check(large, QString::fromUtf16(u"\u043F.txt"), index);
    QCOMPARE(named.size(), 2);
    QVERIFY(named[0].message.contains(u"cannot type"));
    QVERIFY(named[1].message.contains(u"4,096"));
    QCOMPARE(named[1].line, 1);
    const QList<scriptcheck::Problem> blank = scriptcheck::check("thumbs\n", "my buffs.txt", index);
    QCOMPARE(blank.size(), 1);
    QVERIFY(blank[0].message.contains(u"without spaces"));
}

QTEST_GUILESS_MAIN(TestScriptCheck)
#include "tst_scriptcheck.moc"

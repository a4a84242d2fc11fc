// SPDX-License-Identifier: GPL-3.0-or-later
// Changes to the files of a folder made all together or not at all: every change made when all
// can be, none when one is refused or fails part-way, and nothing written outside the folder.
#include "core/game/filechanges.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestFileChanges : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyChangeIsMade();
    void aChangeThatCannotBeMadeChangesNothing_data();
    void aChangeThatCannotBeMadeChangesNothing();
    void aFailureAtAnyStepLeavesTheFolderAsItWas();

private:
    QString folder() const { return dir_->filePath(QStringLiteral("Scripts")); }
    QString at(const QString& path) const { return folder() + u'/' + path; }
    // The changes the failure test and the first test make.
    FileChanges someChanges() const {
        FileChanges changes(folder());
        changes.write(QStringLiteral("new.txt"), "/say new\r\n");
        changes.write(QStringLiteral("a.txt"), "/say replaced\r\n");
        changes.write(QStringLiteral("dances\\deep\\waltz.txt"), "/dance\r\n");
        changes.move(QStringLiteral("b.txt"), QStringLiteral("moved/further/b.txt"));
        return changes;
    }

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestFileChanges::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("Scripts/moved")));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("outside")));
    writeFile(at(QStringLiteral("a.txt")), "/say a\r\n");
    writeFile(at(QStringLiteral("b.txt")), "/say b\r\n");
    QFile::setPermissions(at(QStringLiteral("a.txt")), QFile::ReadOwner | QFile::WriteOwner);
}

void TestFileChanges::everyChangeIsMade() {
    const QFileDevice::Permissions permissions = QFile::permissions(at(QStringLiteral("a.txt")));
    FileChanges changes = someChanges();
    QCOMPARE(changes.commit(), QString());
    const QMap<QString, QByteArray> expected = {
        {"a.txt", "/say replaced\r\n"},
        {"new.txt", "/say new\r\n"},
        {"dances/", {}},
        {"dances/deep/", {}},
        {"dances/deep/waltz.txt", "/dance\r\n"},
        {"moved/", {}},
        {"moved/further/", {}},
        {"moved/further/b.txt", "/say b\r\n"},
    };
    // No temporary file or file kept aside is left.
    QCOMPARE(folderContents(folder()), expected);
    // A file replaced keeps its permissions.
    QCOMPARE(QFile::permissions(at(QStringLiteral("a.txt"))), permissions);
}

void TestFileChanges::aChangeThatCannotBeMadeChangesNothing_data() {
    QTest::addColumn<QString>("write"); // a file written, after a change that could be made
    QTest::addColumn<QString>("moveFrom");
    QTest::addColumn<QString>("moveTo");
    QTest::addColumn<QString>("why");

    // clang-format off
    QTest::newRow("climbs out") << "../outside/evil.txt" << "" << "" << "climbs out of the folder";
    QTest::newRow("climbs out from below") << "sub/../../evil.txt" << "" << "" << "climbs out of the folder";
    QTest::newRow("absolute") << "/tmp/evil.txt" << "" << "" << "absolute";
    QTest::newRow("a drive") << "C:\\evil.txt" << "" << "" << "absolute";
    QTest::newRow("backslashes climb out too") << "..\\outside\\evil.txt" << "" << "" << "climbs out of the folder";
    QTest::newRow("through a link to a folder outside") << "link/evil.txt" << "" << "" << "runs through the link";
    QTest::newRow("onto a link") << "filelink.txt" << "" << "" << "runs through the link";
    QTest::newRow("a folder in the file's place") << "moved" << "" << "" << "is a folder";
    QTest::newRow("a file in a folder's place") << "a.txt/x.txt" << "" << "" << "which is a file";
    QTest::newRow("no name") << "" << "" << "" << "has no name";
    QTest::newRow("a move onto a file") << "" << "b.txt" << "a.txt" << "is there already";
    QTest::newRow("a move of nothing") << "" << "gone.txt" << "c.txt" << "is not there to move";
    QTest::newRow("a move out") << "" << "b.txt" << "../outside/b.txt" << "climbs out of the folder";
    // clang-format on
}

void TestFileChanges::aChangeThatCannotBeMadeChangesNothing() {
    QFETCH(QString, write);
    QFETCH(QString, moveFrom);
    QFETCH(QString, moveTo);
    QFETCH(QString, why);
#ifdef Q_OS_WIN
    if (why.contains(u"link"))
        QSKIP("QFile::link makes shortcuts on Windows, which are files, not links");
#else
    QVERIFY(QFile::link(dir_->filePath(QStringLiteral("outside")), at(QStringLiteral("link"))));
    QVERIFY(QFile::link(dir_->filePath(QStringLiteral("outside/target.txt")),
                        at(QStringLiteral("filelink.txt"))));
#endif
    const QMap<QString, QByteArray> before = folderContents(dir_->path());

    FileChanges changes(folder());
    changes.write(QStringLiteral("fine.txt"), "/afk\r\n");
    if (moveFrom.isEmpty())
        changes.write(write, "/say evil\r\n");
    else
        changes.move(moveFrom, moveTo);
    const QString said = changes.commit();
    QVERIFY2(said.contains(why), qPrintable(said));
    QCOMPARE(folderContents(dir_->path()), before);
}

void TestFileChanges::aFailureAtAnyStepLeavesTheFolderAsItWas() {
    const QMap<QString, QByteArray> before = folderContents(dir_->path());
    // Three temporary files written; four renames put the three in place, one of them after the
    // file it replaces went aside; one more moves a file.
    constexpr int kSteps = 3 + 4 + 1;
    for (int step = 1; step <= kSteps; ++step) {
        FileChanges changes = someChanges();
        changes.failAtStep(step);
        QVERIFY2(!changes.commit().isEmpty(), qPrintable(QString::number(step)));
        QCOMPARE(folderContents(dir_->path()), before);
    }
    // One step more than there are fails none.
    FileChanges changes = someChanges();
    changes.failAtStep(kSteps + 1);
    QCOMPARE(changes.commit(), QString());
}

QTEST_GUILESS_MAIN(TestFileChanges)
#include "tst_filechanges.moc"

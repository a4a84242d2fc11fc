// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts shared as zips and folders: an export read back as the files it came from, an import
// that says what it will write and what is wrong before it writes, and hostile or broken packs
// refused or skipped with a clear word, nothing written outside the Scripts folder and nothing
// half done.
#include "core/script/scriptpack.h"
#include "support/files.h"
#include "support/zips.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace scriptpack;

// Each test works in its own temporary directory with a Scripts folder in it. Most of them go from
// readZip() or readFolder() to plan(), which only looks, and then to apply(), which writes;
// comparing folderContents() before and after shows what was touched.
class TestScriptPack : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each row of a table, so no row sees
    // the files of another.
    void init();
    void anExportImportedIsTheSameFiles();
    void aFolderIsExportedWithItsPaths();
    void aBadPackIsRefusedOrSkipped_data();
    void aBadPackIsRefusedOrSkipped();
    void whatIsWrongIsSaidFirst();
    void filesThatAreThereAreLeftReplacedOrKeptBoth();
    void aFolderIsImportedUnderItsName();
    void aPackWrittenInPartIsNeverLeft();
    void aFileThatCameMeanwhileIsNotWrittenOver();

private:
    QString scripts() const { return dir_->filePath(QStringLiteral("Scripts")); }
    QString in(const QString& path) const { return scripts() + u'/' + path; }
    // A failed QVERIFY returns from this helper alone, not from the test that called it, though Qt
    // still records the failure. That plain return is also why the helper has to be void.
    void make(const QString& path, const QByteArray& bytes) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        writeFile(path, bytes);
    }
    // The name is the same on each call, so a test that needs two packs at once has to write one
    // of them elsewhere.
    QString zipFile(const QList<ZipEntry>& entries) const {
        QString path = dir_->filePath(QStringLiteral("pack.zip"));
        writeFile(path, zipOf(entries));
        return path;
    }

    // Held by pointer so that init() can put a new directory in its place. The old QTemporaryDir
    // removes its files as it is destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestScriptPack::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("Scripts")));
}

// A script with the script it calls, exported and imported into an empty Scripts folder, gives
// both byte for byte; the README lists their run lines and is not imported.
void TestScriptPack::anExportImportedIsTheSameFiles() {
    const QByteArray a = "/say one\r\n/sub\\b.txt\r\n/say never\r\n";
    // Bare line feeds and no line end at the close, unlike the first script: a change of line ends
    // on the way would show in the byte comparison.
    const QByteArray b = "/delay 1000\n/say two";
    make(in(QStringLiteral("a.txt")), a);
    make(in(QStringLiteral("sub/b.txt")), b);
    const QString zip = dir_->filePath(QStringLiteral("out/shared.zip"));
    QVERIFY(QDir().mkpath(QFileInfo(zip).path()));
    // The names are given in another case and with a backslash. The entries must still carry the
    // spelling on disk and forward slashes, as checked below. An empty string means that the
    // export worked.
    QCOMPARE(exportZip(scripts(), {QStringLiteral("A.TXT"), QStringLiteral("sub\\b.txt")}, zip),
             QString());

    const QList<ZipEntry> entries = entriesOf(fileBytes(zip));
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].name, QStringLiteral("a.txt"));
    QCOMPARE(entries[0].bytes, a);
    QCOMPARE(entries[1].name, QStringLiteral("sub/b.txt"));
    QCOMPARE(entries[1].bytes, b);
    QCOMPARE(entries[2].name, QStringLiteral("README.txt"));
    // The run lines use the backslash form, while the entry names in the zip use forward slashes.
    QVERIFY(entries[2].bytes.contains("\r\n    /a.txt\r\n    /sub\\b.txt\r\n"));

    QTemporaryDir other;
    const Plan planned = plan(readZip(zip), other.path());
    QCOMPARE(planned.refusal, QString());
    QCOMPARE(planned.items.size(), 2);
    QCOMPARE(planned.items[0].path, QStringLiteral("a.txt"));
    QCOMPARE(planned.items[0].problems, QStringList());
    QCOMPARE(planned.skipped.size(), 1);
    QCOMPARE(planned.skipped[0].path, QStringLiteral("README.txt"));
    // Nothing is written before the plan is applied.
    QVERIFY(QDir(other.path()).isEmpty());
    QCOMPARE(apply(planned), QString());
    // folderContents() lists a folder as a name that ends in a slash, with empty bytes.
    const QMap<QString, QByteArray> expected = {{"a.txt", a}, {"sub/", {}}, {"sub/b.txt", b}};
    QCOMPARE(folderContents(other.path()), expected);
}

void TestScriptPack::aFolderIsExportedWithItsPaths() {
    make(in(QStringLiteral("dances/waltz.txt")), "/ballet\r\n");
    make(in(QStringLiteral("dances/deep/tango")), "/flamenco\r\n");
    make(in(QStringLiteral("dances/.hidden")), "x");
    make(in(QStringLiteral("other.txt")), "/afk\r\n");
    // The paths are relative to the Scripts folder, not to the folder asked about, so they keep
    // the "dances" part. The file without an extension is taken, and the hidden one is left out.
    QCOMPARE(filesOf(scripts(), in(QStringLiteral("dances"))),
             QStringList({"dances\\deep\\tango", "dances\\waltz.txt"}));
    QCOMPARE(filesOf(scripts(), scripts()).size(), 3);
    // The temporary directory is the parent of the Scripts folder, and a folder outside it gives
    // no files.
    QCOMPARE(filesOf(scripts(), dir_->path()), QStringList());
}

void TestScriptPack::aBadPackIsRefusedOrSkipped_data() {
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QString>("refusal");     // the pack's, or empty
    QTest::addColumn<QStringList>("skipped"); // "path: why" as keywords
    QTest::addColumn<QStringList>("written");

    const auto zip = [](const QList<ZipEntry>& entries) { return zipOf(entries); };
    const QByteArray fine = "/afk\r\n";
    QList<ZipEntry> thousands;
    for (int i = 0; i < 5000; ++i)
        thousands.append({QStringLiteral("s%1.txt").arg(i), fine});
    QList<ZipEntry> heavy;
    // Each file stays under the limit for one file, so it is the sum that counts: 300 times 60,000
    // bytes is 18,000,000.
    for (int i = 0; i < 300; ++i)
        heavy.append({QStringLiteral("h%1.txt").arg(i), QByteArray(60'000, '\0')});
    const QByteArray good = zip({{"a.txt", fine}, {"b.txt", "/bow\r\n"}});
    QByteArray damaged = zip({{"a.txt", QByteArray("/say ").repeated(200)}});
    // A byte of the packed data changed: the check of its sum fails as it is unpacked.
    damaged[damaged.indexOf("a.txt") + 10] = char(damaged[damaged.indexOf("a.txt") + 10] ^ 0x55);
    // A bomb whose headers say it is small: its sizes in the local header and in the
    // directory rewritten as 100 bytes.
    QByteArray lying = zip({{"bomb.txt", QByteArray(50'000'000, '\0')}});
    // Zip sizes are four bytes with the lowest first, so 100 is written as 100, 0, 0, 0.
    const auto setSize = [&lying](qsizetype at) {
        lying[at] = 100;
        lying[at + 1] = lying[at + 2] = lying[at + 3] = 0;
    };
    // The unpacked size stands 22 bytes into a local header and 24 bytes into a directory entry.
    // The packed sizes, four bytes before each, stay true.
    setSize(lying.indexOf("PK\x03\x04") + 22);
    setSize(lying.indexOf("PK\x01\x02") + 24);
    QByteArray noise(2000, '\0');
    // The fixed seed gives the same noise on each run. The range is filled as 32-bit numbers, so
    // 2,000 bytes are 500 of them.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);

    using L = QStringList;
    // clang-format off
    QTest::newRow("a path that climbs out") << zip({{"../evil.txt", fine}}) << "" << L{"../evil.txt: climbs out"} << L{};
    // One step down and two up ends above the Scripts folder. A bad entry costs only itself:
    // ok.txt beside it is still written.
    QTest::newRow("one that climbs out from below") << zip({{"sub/../../evil.txt", fine}, {"ok.txt", fine}}) << "" << L{"sub/../../evil.txt: climbs out"} << L{"ok.txt"};
    QTest::newRow("backslashes climb out too") << zip({{"..\\evil.txt", fine}}) << "" << L{"..\\evil.txt: climbs out"} << L{};
    QTest::newRow("an absolute path") << zip({{"/etc/evil.txt", fine}}) << "" << L{"/etc/evil.txt: absolute"} << L{};
    QTest::newRow("a drive") << zip({{"C:\\evil.txt", fine}}) << "" << L{"C:\\evil.txt: absolute"} << L{};
    // The third field makes the entry a symbolic link, and its bytes are then the link's target.
    QTest::newRow("a link") << zip({{"link.txt", "/etc/passwd", true}, {"ok.txt", fine}}) << "" << L{"link.txt: is a link"} << L{"ok.txt"};
    QTest::newRow("a zip bomb's file") << zip({{"bomb.txt", QByteArray(50'000'000, '\0')}, {"ok.txt", fine}}) << "" << L{"bomb.txt: unpacks to more than 65"} << L{"ok.txt"};
    // The same reason is expected as for the honest bomb above, so the limit has to hold for the
    // bytes that really come out and not for the size in the headers.
    QTest::newRow("a zip bomb that lies about its size") << lying << "" << L{"bomb.txt: unpacks to more than 65"} << L{};
    // A refusal is for the pack as a whole, so no single entry is listed as skipped.
    QTest::newRow("thousands of entries") << zip(thousands) << "5,000 entries" << L{} << L{};
    QTest::newRow("more bytes in all than a pack") << zip(heavy) << "more than 16" << L{} << L{};
    // Both names are skipped, not just the later one, since Windows would take them for the same
    // file. The folder made for sub/x is listed too, because folderContents() will show it.
    QTest::newRow("names that clash in case") << zip({{"Stop.txt", fine}, {"sub/x", fine}, {"STOP.TXT", "/bow\r\n"}}) << "" << L{"Stop.txt: in case alone", "STOP.TXT: in case alone"} << L{"sub/", "sub/x"};
    QTest::newRow("a name Windows cannot hold") << zip({{"what?.txt", fine}}) << "" << L{"what?.txt: no file name on Windows"} << L{};
    QTest::newRow("a damaged file") << damaged << "" << L{"a.txt: is damaged"} << L{};
    QTest::newRow("a broken zip") << noise << "no zip" << L{} << L{};
    // A zip keeps its directory at the end, so the first half has lost it.
    QTest::newRow("a zip cut short") << good.first(good.size() / 2) << "no zip" << L{} << L{};
    QTest::newRow("an empty file") << QByteArray() << "no zip" << L{} << L{};
    // clang-format on
}

void TestScriptPack::aBadPackIsRefusedOrSkipped() {
    QFETCH(QByteArray, zip);
    QFETCH(QString, refusal);
    QFETCH(QStringList, skipped);
    QFETCH(QStringList, written);
    const QString path = dir_->filePath(QStringLiteral("bad.zip"));
    writeFile(path, zip);
    make(in(QStringLiteral("mine.txt")), "/say mine\r\n");
    // The snapshot takes in the whole temporary directory and not just Scripts, so a file that
    // landed beside the Scripts folder would show.
    const QMap<QString, QByteArray> before = folderContents(dir_->path());

    Plan planned = plan(readZip(path), scripts());
    QVERIFY2(refusal.isEmpty() ? planned.refusal.isEmpty() : planned.refusal.contains(refusal),
             qPrintable(planned.refusal));
    if (!refusal.isEmpty())
        QVERIFY(planned.items.isEmpty());
    QStringList said;
    for (const Skipped& skip : planned.skipped)
        said << skip.path + QStringLiteral(": ") + skip.why;
    // The counts are compared first, so that said[i] below stays within the list.
    QCOMPARE(said.size(), skipped.size());
    for (qsizetype i = 0; i < skipped.size(); ++i) {
        // The path comes before the colon and space, the keyword after it. "C:\evil.txt" is not
        // split, since no space follows its colon.
        const QStringList parts = skipped[i].split(QStringLiteral(": "));
        QVERIFY2(said[i].startsWith(parts[0] + QStringLiteral(": ")) && said[i].contains(parts[1]),
                 qPrintable(said[i]));
    }
    // Reading and planning must have left the disk as it was.
    QCOMPARE(folderContents(dir_->path()), before);

    // Applied, it writes the files it keeps and nothing else, inside the Scripts folder alone.
    const QString applied = apply(planned);
    // Applying a refused plan has to give an error text, and applying any other has to give none,
    // even when entries were skipped.
    QCOMPARE(applied.isEmpty(), refusal.isEmpty());
    QMap<QString, QByteArray> after = before;
    // The bytes come from the files just written, so the comparison below settles which paths
    // exist. That the contents survive is checked by the export and import test.
    for (const QString& file : written)
        after.insert(QStringLiteral("Scripts/") + file,
                     file.endsWith(u'/') ? QByteArray() : fileBytes(in(file)));
    QCOMPARE(folderContents(dir_->path()), after);
}

void TestScriptPack::whatIsWrongIsSaidFirst() {
    // verse2.txt of the pack calls this script, which is in the Scripts folder and not in the
    // pack.
    make(in(QStringLiteral("there.txt")), "/afk\r\n");
    const QString path = zipFile({
        {"bow", "/say hi\r\n"},
        {"big.txt", QByteArray(5000, 'x')},
        {"empty.txt", ""},
        {QString::fromUtf16(u"\u0431.txt"), "/afk\r\n"},
        {"verse1.txt", "/verse2.txt\r\n"},
        {"verse2.txt", "/there.txt\r\n"},
        {"lost.txt", "/script gone.txt\r\n/say after\r\n"},
        {"text/help.html", "<b>help</b>"},
    });
    const Plan planned = plan(readZip(path), scripts());
    QCOMPARE(planned.refusal, QString());
    QCOMPARE(planned.skipped.size(), 0);
    QStringList problems;
    // An item without problems comes out as its path and a bare "|". The checks by index below
    // rely on the items keeping the order of the zip.
    for (const Item& item : planned.items)
        problems << item.path + u'|' + item.problems.join(u'|');
    QCOMPARE(problems.size(), 8);
    QVERIFY2(problems[0].startsWith(u"bow|`/bow` is a game emote"), qPrintable(problems[0]));
    QVERIFY2(problems[1].startsWith(u"big.txt|It has 5,000 bytes"), qPrintable(problems[1]));
    QVERIFY2(problems[2].startsWith(u"empty.txt|It is empty"), qPrintable(problems[2]));
    QVERIFY2(problems[3].contains(u"cannot type"), qPrintable(problems[3]));
    // Calls to scripts of the pack, or of the Scripts folder, find them.
    QCOMPARE(problems[4], QStringLiteral("verse1.txt|"));
    QCOMPARE(problems[5], QStringLiteral("verse2.txt|"));
    QVERIFY2(problems[6].startsWith(u"lost.txt|Line 1 calls gone.txt, which will find nothing."),
             qPrintable(problems[6]));
    QCOMPARE(problems[7], QStringLiteral("text\\help.html|"));
    // Problems are only told: they do not change the choice, so all eight files are still set to
    // be written.
    for (const Item& item : planned.items)
        QCOMPARE(item.choice, Choice::Write);
    QCOMPARE(writes(planned), 8);
}

void TestScriptPack::filesThatAreThereAreLeftReplacedOrKeptBoth() {
    make(in(QStringLiteral("Same.txt")), "/afk\r\n");
    make(in(QStringLiteral("other.txt")), "/say old\r\n");
    // This takes the first free name that keeping both would use, so other.txt has to move on to
    // the next number.
    make(in(QStringLiteral("other-2.txt")), "/say taken\r\n");
    make(in(QStringLiteral("kept.txt")), "/say old\r\n");
    const QString path = zipFile({{"same.txt", "/afk\r\n"},
                                  {"OTHER.txt", "/say new\r\n"},
                                  {"kept.txt", "/say new\r\n"},
                                  {"new.txt", "/say new\r\n"}});
    Plan planned = plan(readZip(path), scripts());
    QCOMPARE(planned.items.size(), 4);
    const Item& same = planned.items[0];
    // The name is matched without regard to case, and existing gives the spelling on disk rather
    // than the pack's.
    QCOMPARE(same.existing, QStringLiteral("Same.txt"));
    QVERIFY(same.same);
    QCOMPARE(same.choice, Choice::Skip);
    QCOMPARE(planned.items[1].existing, QStringLiteral("other.txt"));
    QVERIFY(!planned.items[1].same);
    // OTHER-2.txt would clash with other-2.txt in case alone, so the number goes up to 3. The new
    // name keeps the pack's spelling.
    QCOMPARE(planned.items[1].keptAs, QStringLiteral("OTHER-3.txt"));
    QCOMPARE(planned.items[1].choice, Choice::Skip);
    QCOMPARE(planned.items[3].choice, Choice::Write);
    // A file that is already there starts as Skip, whether its bytes differ or not. That leaves
    // new.txt as the only one to write.
    QCOMPARE(writes(planned), 1);

    // Replace writes into the file under its name on disk, so the result is other.txt and not
    // OTHER.txt.
    planned.items[1].choice = Choice::Replace;
    // KeepBoth leaves kept.txt alone and writes the pack's file as kept-2.txt.
    planned.items[2].choice = Choice::KeepBoth;
    QCOMPARE(apply(planned), QString());
    const QMap<QString, QByteArray> expected = {
        {"Same.txt", "/afk\r\n"},          {"other.txt", "/say new\r\n"},
        {"other-2.txt", "/say taken\r\n"}, {"kept.txt", "/say old\r\n"},
        {"kept-2.txt", "/say new\r\n"},    {"new.txt", "/say new\r\n"},
    };
    QCOMPARE(folderContents(scripts()), expected);
}

void TestScriptPack::aFolderIsImportedUnderItsName() {
    const QString pack = dir_->filePath(QStringLiteral("Shared/MyPack"));
    make(pack + QStringLiteral("/dance.txt"), "/disco\r\n/%0\r\n");
    make(pack + QStringLiteral("/songs/verse1"), "/say la\r\n");
    make(pack + QStringLiteral("/.git/config"), "x");
#ifndef Q_OS_WIN
    // On Windows QFile::link() makes a shortcut file and not a symbolic link, so the link is tried
    // on other systems only.
    QVERIFY(QFile::link(QStringLiteral("/etc"), pack + QStringLiteral("/etc")));
#endif
    const Plan planned = plan(readFolder(pack), scripts());
    QStringList paths;
    for (const Item& item : planned.items)
        paths << item.path;
    QCOMPARE(paths, QStringList({"MyPack\\dance.txt", "MyPack\\songs\\verse1"}));
#ifndef Q_OS_WIN
    // The link is the one entry reported. The hidden .git folder is neither imported nor listed as
    // skipped.
    QCOMPARE(planned.skipped.size(), 1);
    QCOMPARE(planned.skipped[0].path, QStringLiteral("MyPack/etc"));
    QVERIFY(planned.skipped[0].why.contains(u"is a link"));
#endif
    // A copy of a Scripts folder gives its files to the Scripts folder, as a zip of one does.
    make(dir_->filePath(QStringLiteral("Copy/scripts/a.txt")), "/afk\r\n");
    // A top folder called Scripts, in any case, is not kept as part of the path, whereas MyPack
    // above is. Otherwise the file would land in Scripts\scripts.
    const Plan copy = plan(readFolder(dir_->filePath(QStringLiteral("Copy/scripts"))), scripts());
    // value(0) gives an empty item when the list is empty, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(copy.items.value(0).path, QStringLiteral("a.txt"));
    const Plan zipped = plan(readZip(zipFile({{"Scripts/a.txt", "/afk\r\n"}})), scripts());
    QCOMPARE(zipped.items.value(0).path, QStringLiteral("a.txt"));
}

// A file that cannot be written stops the whole import: the files before it are taken back.
void TestScriptPack::aPackWrittenInPartIsNeverLeft() {
    make(in(QStringLiteral("block")), "a file where the pack wants a folder");
    // The entry that fails comes last, after a file at the top and one that needs a new folder.
    // Taking them back therefore has to remove the folder b as well.
    const QString zip =
        zipFile({{"a.txt", "/afk\r\n"}, {"b/c.txt", "/afk\r\n"}, {"block/d.txt", "x"}});
    const QMap<QString, QByteArray> before = folderContents(dir_->path());
    const Plan planned = plan(readZip(zip), scripts());
    // The plan still holds all three files, so the clash with "block" comes out only when it is
    // applied.
    QCOMPARE(planned.items.size(), 3);
    const QString said = apply(planned);
    QVERIFY2(said.contains(u"which is a file") && said.endsWith(u"Nothing was imported."),
             qPrintable(said));
    QCOMPARE(folderContents(dir_->path()), before);
}

void TestScriptPack::aFileThatCameMeanwhileIsNotWrittenOver() {
    const Plan planned = plan(readZip(zipFile({{"a.txt", "/say pack\r\n"}})), scripts());
    // The file arrives after the plan was made, and in another case, so apply() has to look at the
    // folder again instead of trusting the plan.
    make(in(QStringLiteral("A.txt")), "/say mine\r\n");
    QVERIFY(apply(planned).contains(u"A.txt has come into the Scripts folder"));
    QCOMPARE(fileBytes(in(QStringLiteral("A.txt"))), "/say mine\r\n");
    // On a file system that tells case apart, a.txt could stand beside A.txt. The count shows that
    // it was not written there either.
    QCOMPARE(folderContents(scripts()).size(), 1);
}

QTEST_GUILESS_MAIN(TestScriptPack)
#include "tst_scriptpack.moc"

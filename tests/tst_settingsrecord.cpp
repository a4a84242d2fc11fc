// The settings record without any window: its bytes, the game folders derived from a picked or
// typed path, and the file layer over them.
#include "editor/failure.h"
#include "settings/gamefolder.h"
#include "settings/settingsfile.h"
#include "settings/settingsrecord.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the expected bytes of a fixed-width text field: the text followed by the spaces that fill
// it up.
QByteArray padded(const QByteArray& text, int spaces) {
    return text + QByteArray(spaces, ' ');
}

// A record that differs from the initial one in every field, to see what a read leaves alone.
SettingsRecord marker() {
    SettingsRecord record;
    record.header = QStringLiteral("marker");
    record.configRun = 5;
    record.gamePath = QStringLiteral("/marker/");
    record.scriptPath = QStringLiteral("/marker/Scripts/");
    record.exePath = QStringLiteral("/marker/Anarchy.exe");
    return record;
}

// A record that counts as saved, with its three paths derived from one folder. The result of
// fromFolder is dereferenced unchecked, so the folder must be one it accepts, such as "/old/".
SettingsRecord savedRecord(const QString& folder) {
    SettingsRecord record;
    // -1 is the one value that marks a record as saved.
    record.configRun = -1;
    record.header = kSettingsNotice;
    gamefolder::fromFolder(folder, u'/')->storeIn(record);
    return record;
}

} // namespace

// Pins down the 272-byte settings record from three sides: its bytes in memory, the game paths
// that fill it, and the file it is read from and written to. The layout is a header at 0 (100
// bytes), the run flag at 100 (2), the game folder at 102 (50), the Scripts folder at 152 (60) and
// the program at 212 (60). The file tests use temporary folders and build on the record
// conversions checked before them, so a layout failure is best looked at first.
class TestSettingsRecord : public QObject {
    Q_OBJECT
private slots:
    void byteLayout_data();
    void byteLayout();
    void configRunCountsOnlyMinusOne_data();
    void configRunCountsOnlyMinusOne();
    void randomBytesRoundTrip();

    void gameFolderFromPickedFile_data();
    void gameFolderFromPickedFile();
    void gameFolderFromTypedText_data();
    void gameFolderFromTypedText();

    void readAndWriteFilesOfEveryLength_data();
    void readAndWriteFilesOfEveryLength();
    void failuresNameTheFileAndTheReason_data();
    void failuresNameTheFileAndTheReason();
    void defaultPathCreatesItsFolder();
};

void TestSettingsRecord::byteLayout_data() {
    QTest::addColumn<QString>("picked"); // the Anarchy.exe picked; empty leaves the paths unfilled
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("configRun");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("run");
    QTest::addColumn<QByteArray>("gamePath");
    QTest::addColumn<QByteArray>("scriptPath");
    QTest::addColumn<QByteArray>("exePath");

    // This text is 82 characters long, hence the 18 spaces that bring the header to 100 bytes in
    // the row that uses it.
    const QByteArray notice =
        "Do not modify this file. This file is for Orlenza. Any Questions contact Bramwick.";
    // A header that was never set is written as zero bytes, whereas a text that was set is padded
    // with spaces.
    const QByteArray zeros100(100, '\0');

    // clang-format off
    QTest::newRow("Windows example path, saved") << "C:\\Games\\Anarchy Online\\Anarchy.exe" << "\\" << -1 << true << padded(notice, 18) << QByteArray("\xFF\xFF", 2) << padded("C:\\Games\\Anarchy Online\\", 26) << padded("C:\\Games\\Anarchy Online\\Scripts\\", 28) << padded("C:\\Games\\Anarchy Online\\Anarchy.exe", 25);
    // clang-format on

    // 55 characters with the separator: the game folder is cut to 50, the Scripts folder and
    // the program are cut to 60 each on their own.
    const QByteArray folder55 = "/" + QByteArray(53, 'g') + "/";
    // clang-format off
    QTest::newRow("55-character folder") << QString::fromLatin1(folder55 + "Anarchy.exe") << "/" << 0 << false << zeros100 << QByteArray("\0\0", 2) << folder55.left(50) << folder55 + "Scrip" << folder55 + "Anarc";

    // With no program picked, the three paths stay unfilled and come out as zero bytes over their
    // full width of 50, 60 and 60.
    QTest::newRow("never filled") << "" << "/" << 0 << false << zeros100 << QByteArray("\0\0", 2) << QByteArray(50, '\0') << QByteArray(60, '\0') << QByteArray(60, '\0');

    QTest::newRow("configRun 1 is little-endian") << "" << "/" << 1 << false << zeros100 << QByteArray("\x01\x00", 2) << QByteArray(50, '\0') << QByteArray(60, '\0') << QByteArray(60, '\0');

    QTest::newRow("Windows-1252 path") << QStringLiteral("/jeux/\u00e9t\u00e9 \u20ac/Anarchy.exe") << "/" << -1 << false << zeros100 << QByteArray("\xFF\xFF", 2) << padded("/jeux/\xE9t\xE9 \x80/", 38) << padded("/jeux/\xE9t\xE9 \x80/Scripts/", 40) << padded("/jeux/\xE9t\xE9 \x80/Anarchy.exe", 37);
    // clang-format on
}

void TestSettingsRecord::byteLayout() {
    QFETCH(QString, picked);
    QFETCH(QString, separator);
    QFETCH(int, configRun);
    QFETCH(bool, notice);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, run);
    QFETCH(QByteArray, gamePath);
    QFETCH(QByteArray, scriptPath);
    QFETCH(QByteArray, exePath);

    SettingsRecord record;
    // The paths go in through gamefolder, as for a program picked by the player, so the cutting
    // and padding of derived paths is covered too.
    if (!picked.isEmpty()) {
        const auto paths = gamefolder::fromExecutable(picked, separator.at(0));
        QVERIFY(paths);
        paths->storeIn(record);
    }
    record.configRun = static_cast<qint16>(configRun);
    if (notice)
        record.header = kSettingsNotice;

    const QByteArray bytes = record.toBytes();
    // 100 + 2 + 50 + 60 + 60. The slices below cover these bytes without a gap or an overlap.
    QCOMPARE(bytes.size(), 272);
    QCOMPARE(bytes.mid(0, 100), header);
    QCOMPARE(bytes.mid(100, 2), run);
    QCOMPARE(bytes.mid(102, 50), gamePath);
    QCOMPARE(bytes.mid(152, 60), scriptPath);
    QCOMPARE(bytes.mid(212, 60), exePath);

    // Read back with every character, padding included.
    const auto back = SettingsRecord::fromBytes(bytes);
    QVERIFY(back);
    QCOMPARE(*back, record);
    // The text keeps its full width after a read, so code that wants the bare path has to strip
    // the padding itself.
    QCOMPARE(back->gamePath.text().size(), 50);
}

void TestSettingsRecord::configRunCountsOnlyMinusOne_data() {
    QTest::addColumn<QByteArray>("run");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("saved");

    QTest::newRow("FF FF") << QByteArray("\xFF\xFF", 2) << -1 << true;
    // The explicit size matters: without it the literal would end at its first zero byte, and the
    // replace below would shrink the record under 272 bytes.
    QTest::newRow("00 00") << QByteArray("\x00\x00", 2) << 0 << false;
    QTest::newRow("01 00") << QByteArray("\x01\x00", 2) << 1 << false;
    // The low byte comes first, so FF 00 is 255 and 00 FF is -256. One FF byte is not enough to
    // count as saved; both must be set.
    QTest::newRow("FF 00") << QByteArray("\xFF\x00", 2) << 255 << false;
    QTest::newRow("00 FF") << QByteArray("\x00\xFF", 2) << -256 << false;
}

void TestSettingsRecord::configRunCountsOnlyMinusOne() {
    QFETCH(QByteArray, run);
    QFETCH(int, value);
    QFETCH(bool, saved);

    // Exactly 272 bytes, the shortest input that holds a record; the spaces are valid filler for
    // the text fields.
    QByteArray bytes(272, ' ');
    bytes.replace(100, 2, run);
    const auto record = SettingsRecord::fromBytes(bytes);
    QVERIFY(record);
    QCOMPARE(int(record->configRun), value);
    QCOMPARE(record->saved(), saved);
}

void TestSettingsRecord::randomBytesRoundTrip() {
    // Every byte maps to one character and back, so any 272 bytes read as a record are written
    // out again unchanged; anything shorter holds no record.
    QRandomGenerator random(20240501);
    for (int i = 0; i < 500; ++i) {
        // Lengths run from 0 to 1199, which puts inputs on both sides of 272. The bytes start out
        // uninitialized and are filled by the loop below.
        QByteArray bytes(random.bounded(0, 1200), Qt::Uninitialized);
        for (char& b : bytes)
            b = static_cast<char>(random.bounded(256));
        const auto record = SettingsRecord::fromBytes(bytes);
        QCOMPARE(record.has_value(), bytes.size() >= 272);
        if (record)
            QCOMPARE(record->toBytes(), bytes.left(272));
    }
}

void TestSettingsRecord::gameFolderFromPickedFile_data() {
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("gamePath");
    QTest::addColumn<QString>("scriptPath");

    // clang-format off
    QTest::newRow("Linux path") << "/games/AO/Anarchy.exe" << true << "/games/AO/" << "/games/AO/Scripts/";
    // The folder ends where the name first occurs, even inside a folder name, so the rest of the
    // path is dropped from the game folder. The program path still stays as picked.
    QTest::newRow("cut at the first Anarchy.exe") << "/games/Anarchy.exe copy/Anarchy.exe" << true << "/games/" << "/games/Scripts/";
    QTest::newRow("lower case is not the game") << "/games/AO/anarchy.exe" << false << "" << "";
    QTest::newRow("upper case is not the game") << "/games/AO/ANARCHY.EXE" << false << "" << "";
    QTest::newRow("another program") << "/games/AO/Launcher.exe" << false << "" << "";
    // clang-format on
}

void TestSettingsRecord::gameFolderFromPickedFile() {
    QFETCH(QString, picked);
    QFETCH(bool, accepted);
    QFETCH(QString, gamePath);
    QFETCH(QString, scriptPath);

    // The separator is passed in, so the expected paths are the same on each platform.
    const auto paths = gamefolder::fromExecutable(picked, u'/');
    QCOMPARE(paths.has_value(), accepted);
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    if (paths)
        QCOMPARE(*paths, (gamefolder::Paths{gamePath, scriptPath, picked}));
}

void TestSettingsRecord::gameFolderFromTypedText_data() {
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("lastShown");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("gamePath"); // empty: names no folder

    // Ten characters and 40 spaces, the 50 a game folder has when it is shown from a record.
    const QString shown = QStringLiteral("/games/AO/") + QString(40, u' ');
    // clang-format off
    QTest::newRow("untouched") << shown << shown << false << "";
    // Trailing spaces are ignored in the comparison with the text last shown, so deleting the
    // padding does not count as typing a new folder.
    QTest::newRow("only padding removed") << "/games/AO/" << shown << false << "";
    QTest::newRow("untouched hint") << "No Path Set. Enter Game Path Here." << "No Path Set. Enter Game Path Here." << false << "";
    QTest::newRow("folder without separator") << "/games/New" << "No Path Set. Enter Game Path Here." << true << "/games/New/";
    // Trailing spaces go first, and then the separator already there is not doubled; the row above
    // has one added.
    QTest::newRow("folder with separator and padding") << "/games/New/   " << shown << true << "/games/New/";
    QTest::newRow("leading spaces are kept") << " /games/AO/" << shown << true << " /games/AO/";
    QTest::newRow("emptied box") << "" << shown << true << "";
    // clang-format on
}

void TestSettingsRecord::gameFolderFromTypedText() {
    QFETCH(QString, boxText);
    QFETCH(QString, lastShown);
    QFETCH(bool, typed);
    QFETCH(QString, gamePath);

    const auto folder = gamefolder::typedFolder(boxText, lastShown);
    QCOMPARE(folder.has_value(), typed);
    // Without typed text there is no folder to derive paths from, and the last column has nothing
    // to say.
    if (!folder)
        return;
    const auto paths = gamefolder::fromFolder(*folder, u'/');
    // Typed text may still name no folder: typedFolder then returns a value, but fromFolder
    // refuses it.
    QCOMPARE(paths.has_value(), !gamePath.isEmpty());
    if (paths)
        QCOMPARE(*paths,
                 (gamefolder::Paths{gamePath, gamePath + "Scripts/", gamePath + "Anarchy.exe"}));
}

void TestSettingsRecord::readAndWriteFilesOfEveryLength_data() {
    QTest::addColumn<int>("length"); // -1: no file at all
    QTest::addColumn<bool>("complete");

    QTest::newRow("missing") << -1 << false;
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("100 bytes") << 100 << false;
    // One byte short of a record, the closest a file can come without being read.
    QTest::newRow("271 bytes") << 271 << false;
    QTest::newRow("272 bytes, no padding") << 272 << true;
    QTest::newRow("900 bytes") << 900 << true;
    QTest::newRow("2000 bytes") << 2000 << true;
}

void TestSettingsRecord::readAndWriteFilesOfEveryLength() {
    QFETCH(int, length);
    QFETCH(bool, complete);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Orlenza.ini"));
    const SettingsRecord old = savedRecord(QStringLiteral("/old/"));
    // A saved record, then bytes that tell each position apart; cut to the length. A cut record
    // still holds 0xFF 0xFF at bytes 100 and 101, and must not count as saved.
    QByteArray content = old.toBytes();
    // Multiplying by 7 gives 256 different byte values before the pattern repeats, so a tail moved
    // by a few bytes shows up in the comparison below.
    for (int i = 272; i < 2000; ++i)
        content += static_cast<char>(i * 7);
    if (length >= 0)
        writeFile(path, content.left(length));

    // Starts from the marker because an incomplete file must leave the caller's record exactly as
    // it was, not reset or half filled.
    SettingsRecord config = marker();
    ReadSettings(path, config);
    QCOMPARE(config, complete ? old : marker());
    QVERIFY(QFile::exists(path)); // the first start leaves an empty file
    // Reading neither pads nor cuts a file; one that did not exist is now there with 0 bytes.
    QCOMPARE(QFileInfo(path).size(), qint64(qMax(length, 0)));

    const SettingsRecord next = savedRecord(QStringLiteral("/new/"));
    WriteSettings(path, next);
    const QByteArray written = fileBytes(path);
    // A write brings a shorter file up to 900 bytes and leaves a longer one at its length: 272
    // becomes 900, 2000 stays 2000.
    QCOMPARE(written.size(), qsizetype(qMax(length, 900)));
    QCOMPARE(written.left(272), next.toBytes());
    // What lies beyond byte 900 survives a write. The qMax is needed because mid() takes a
    // negative length as "to the end": for 271 it would be -629 and return the unused tail of
    // content.
    QCOMPARE(written.mid(900), content.mid(900, qMax(length - 900, 0)));

    SettingsRecord reread;
    ReadSettings(path, reread);
    QCOMPARE(reread, next);
}

void TestSettingsRecord::failuresNameTheFileAndTheReason_data() {
    QTest::addColumn<QString>("target"); // relative to a temporary folder
    QTest::addColumn<bool>("writing");

    // Both fail for root too.
    QTest::newRow("read a folder") << "folder" << false;
    QTest::newRow("write a folder") << "folder" << true;
    QTest::newRow("read in a missing folder") << "missing/Orlenza.ini" << false;
    QTest::newRow("write in a missing folder") << "missing/Orlenza.ini" << true;
}

void TestSettingsRecord::failuresNameTheFileAndTheReason() {
    QFETCH(QString, target);
    QFETCH(bool, writing);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(target);

    SettingsRecord config = marker();
    try {
        if (writing)
            WriteSettings(path, savedRecord(QStringLiteral("/new/")));
        else
            ReadSettings(path, config);
        // Reached only when neither call threw, which is itself the failure.
        QFAIL("no failure raised");
    } catch (const Failure& failure) {
        // Ends before the verb, so that one prefix serves both reading and writing.
        const QString prefix = QStringLiteral("The settings file %1 could not be ")
                                   .arg(QDir::toNativeSeparators(path));
        QVERIFY2(failure.description().startsWith(prefix), qPrintable(failure.description()));
        // Takes what follows the first ": ". The wording comes from outside the test, so only its
        // presence is checked, by a length above 3.
        const QString reason = failure.description().section(QStringLiteral(": "), 1);
        QVERIFY2(reason.size() > 3, qPrintable(failure.description()));
        // A failure that escapes every trap still says what went wrong.
        QCOMPARE(QString::fromUtf8(failure.what()), failure.description());
    }
    // A failed read must not touch the caller's record, and the folder checks below show that a
    // failure creates or replaces nothing.
    QCOMPARE(config, marker());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
}

void TestSettingsRecord::defaultPathCreatesItsFolder() {
    QTemporaryDir dir;
    // Two levels that do not exist yet, so the whole chain has to be created.
    const QString config = dir.filePath(QStringLiteral("home/.config"));
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Points the lookup at the temporary folder, so the test stays out of the user's own settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const QString path = defaultSettingsPath();
    // A null value means the variable was not set, which differs from set but empty. It is put
    // back before the checks, since a failing QCOMPARE returns at once and would leave the change
    // to later slots.
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);

    QCOMPARE(path, config + QStringLiteral("/Orlenza.ini"));
    QVERIFY(QFileInfo(config).isDir());
}

// Starts a QCoreApplication without any GUI, which is enough for records and files.
QTEST_GUILESS_MAIN(TestSettingsRecord)
#include "tst_settingsrecord.moc"

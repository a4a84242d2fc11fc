// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record without any window: its bytes, the game folders derived from a picked or
// typed path, and the file layer over them.
#include "core/game/codepage.h"
#include "core/game/failure.h"
#include "core/store/gamefolder.h"
#include "core/store/settingsfile.h"
#include "core/store/settingsrecord.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

// A folder of the given length in characters: a leading separator, name characters, a trailing one.
QString folderOf(int length, QChar name = u'g') {
    return u'/' + QString(length - 2, name) + u'/';
}

// The bytes the fields of today's layout hold for a path: one Windows-1252 byte per character,
// "?" for a character without one, cut or padded with spaces to the width.
QByteArray fieldBytes(const QString& path, int width) {
    return codepage::fromUnicode(path.left(width)).leftJustified(width, ' ');
}

QByteArray randomBytes(QRandomGenerator& random, qsizetype size) {
    QList<quint32> words((size + 3) / 4);
    random.fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.constData()), size);
}

// A folder of random characters from all of Unicode, weighted toward paths: ASCII, Windows-1252,
// Cyrillic and Greek, CJK, and characters beyond the 16-bit range.
QString randomFolder(QRandomGenerator& random, int maxCharacters) {
    QString folder = QStringLiteral("/");
    const int length = random.bounded(maxCharacters + 1);
    for (int i = 0; i < length; ++i) {
        char32_t c = 0;
        switch (random.bounded(5)) {
        case 0:
            c = random.bounded(0x20, 0x7F);
            break;
        case 1:
            c = random.bounded(0xA0, 0x100);
            break;
        case 2:
            c = random.bounded(0x391, 0x450);
            break;
        case 3:
            c = random.bounded(0x4E00, 0x9FFF);
            break;
        default:
            c = random.bounded(0x10000, 0x110000);
            break;
        }
        folder += QString::fromUcs4(&c, 1);
    }
    return folder + u'/';
}

SettingsRecord savedRecord(const QString& folder) {
    SettingsRecord record;
    record.configRun = -1;
    record.header = kSettingsNotice;
    gamefolder::fromFolder(folder, u'/')->storeIn(record);
    return record;
}

} // namespace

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
    void oldSettingsCarryOver_data();
    void oldSettingsCarryOver();

    void wholePathsSurviveSaveAndRead_data();
    void wholePathsSurviveSaveAndRead();
    void wholePathsByteLayout();
    void paddingWithoutValidPathsReadsAsTheFields_data();
    void paddingWithoutValidPathsReadsAsTheFields();
    void fuzzFilesOfEveryLength();
    void fuzzRecords();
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

    const QByteArray notice =
        "Do not modify this file. This file is for Orlenza. Any Questions contact Bramwick.";
    const QByteArray zeros100(100, '\0');

    // clang-format off
    QTest::newRow("Windows example path, saved") << "C:\\Games\\Anarchy Online\\Anarchy.exe" << "\\" << -1 << true << padded(notice, 18) << QByteArray("\xFF\xFF", 2) << padded("C:\\Games\\Anarchy Online\\", 26) << padded("C:\\Games\\Anarchy Online\\Scripts\\", 28) << padded("C:\\Games\\Anarchy Online\\Anarchy.exe", 25);
    // clang-format on

    // 55 characters with the separator: the game folder is cut to 50, the Scripts folder and
    // the program are cut to 60 each on their own.
    const QByteArray folder55 = "/" + QByteArray(53, 'g') + "/";
    // clang-format off
    QTest::newRow("55-character folder") << QString::fromLatin1(folder55 + "Anarchy.exe") << "/" << 0 << false << zeros100 << QByteArray("\0\0", 2) << folder55.left(50) << folder55 + "Scrip" << folder55 + "Anarc";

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
    if (!picked.isEmpty()) {
        const auto paths = gamefolder::fromExecutable(picked, separator.at(0));
        QVERIFY(paths);
        paths->storeIn(record);
    }
    record.configRun = static_cast<qint16>(configRun);
    if (notice)
        record.header = kSettingsNotice;

    const QByteArray bytes = record.toBytes();
    QCOMPARE(bytes.size(), 272);
    QCOMPARE(bytes.mid(0, 100), header);
    QCOMPARE(bytes.mid(100, 2), run);
    QCOMPARE(bytes.mid(102, 50), gamePath);
    QCOMPARE(bytes.mid(152, 60), scriptPath);
    QCOMPARE(bytes.mid(212, 60), exePath);

    // Read back with every character, padding included, and the whole paths after the record.
    const auto back = SettingsRecord::fromBytes(*record.toSlot());
    QVERIFY(back);
    QCOMPARE(*back, record);
    QCOMPARE(back->gamePath.text().size(), 50);
}

void TestSettingsRecord::configRunCountsOnlyMinusOne_data() {
    QTest::addColumn<QByteArray>("run");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("saved");

    QTest::newRow("FF FF") << QByteArray("\xFF\xFF", 2) << -1 << true;
    QTest::newRow("00 00") << QByteArray("\x00\x00", 2) << 0 << false;
    QTest::newRow("01 00") << QByteArray("\x01\x00", 2) << 1 << false;
    QTest::newRow("FF 00") << QByteArray("\xFF\x00", 2) << 255 << false;
    QTest::newRow("00 FF") << QByteArray("\x00\xFF", 2) << -256 << false;
}

void TestSettingsRecord::configRunCountsOnlyMinusOne() {
    QFETCH(QByteArray, run);
    QFETCH(int, value);
    QFETCH(bool, saved);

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

    const auto paths = gamefolder::fromExecutable(picked, u'/');
    QCOMPARE(paths.has_value(), accepted);
    if (paths)
        QCOMPARE(*paths, (gamefolder::Paths{gamePath, scriptPath, picked}));
}

void TestSettingsRecord::gameFolderFromTypedText_data() {
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("lastShown");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("gamePath"); // empty: names no folder

    const QString shown = QStringLiteral("/games/AO/") + QString(40, u' ');
    // clang-format off
    QTest::newRow("untouched") << shown << shown << false << "";
    QTest::newRow("only padding removed") << "/games/AO/" << shown << false << "";
    QTest::newRow("untouched hint") << "No Path Set. Enter Game Path Here." << "No Path Set. Enter Game Path Here." << false << "";
    QTest::newRow("folder without separator") << "/games/New" << "No Path Set. Enter Game Path Here." << true << "/games/New/";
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
    if (!folder)
        return;
    const auto paths = gamefolder::fromFolder(*folder, u'/');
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
    QTest::newRow("271 bytes") << 271 << false;
    QTest::newRow("272 bytes, no padding") << 272 << true;
    QTest::newRow("900 bytes") << 900 << true;
    QTest::newRow("1000 bytes") << 1000 << true;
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
    for (int i = 272; i < 2000; ++i)
        content += static_cast<char>(i * 7);
    if (length >= 0)
        writeFile(path, content.left(length));

    SettingsRecord config = marker();
    readSettings(path, config);
    // The padding holds no whole paths, so the record is the fields alone.
    SettingsRecord oldFields = old;
    oldFields.whole.reset();
    QCOMPARE(config, complete ? oldFields : marker());
    QVERIFY(QFile::exists(path)); // the first start leaves an empty file
    QCOMPARE(QFileInfo(path).size(), qint64(qMax(length, 0)));

    const SettingsRecord next = savedRecord(QStringLiteral("/new/"));
    writeSettings(path, next);
    const QByteArray written = fileBytes(path);
    QCOMPARE(written.size(), qsizetype(qMax(length, 900)));
    QCOMPARE(written.left(272), next.toBytes());
    QCOMPARE(written.mid(900), content.mid(900, qMax(length - 900, 0)));

    SettingsRecord reread;
    readSettings(path, reread);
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
            writeSettings(path, savedRecord(QStringLiteral("/new/")));
        else
            readSettings(path, config);
        QFAIL("no failure raised");
    } catch (const Failure& failure) {
        const QString prefix = QStringLiteral("The settings file %1 could not be ")
                                   .arg(QDir::toNativeSeparators(path));
        QVERIFY2(failure.description().startsWith(prefix), qPrintable(failure.description()));
        const QString reason = failure.description().section(QStringLiteral(": "), 1);
        QVERIFY2(reason.size() > 3, qPrintable(failure.description()));
        // A failure that escapes every trap still says what went wrong.
        QCOMPARE(QString::fromUtf8(failure.what()), failure.description());
    }
    QCOMPARE(config, marker());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
}

void TestSettingsRecord::defaultPathCreatesItsFolder() {
    QTemporaryDir dir;
#ifdef Q_OS_WIN
    constexpr char kVariable[] = "APPDATA";
    const QString config = dir.filePath(QStringLiteral("Roaming"));
    const QString expected =
        QDir::toNativeSeparators(config + QStringLiteral("/Orlenza/Orlenza.ini"));
    const QString folder = config + QStringLiteral("/Orlenza");
#else
    constexpr char kVariable[] = "XDG_CONFIG_HOME";
    const QString config = dir.filePath(QStringLiteral("home/.config"));
    const QString expected = config + QStringLiteral("/Orlenza.ini");
    const QString& folder = config;
#endif
    const QByteArray saved = qgetenv(kVariable);
    qputenv(kVariable, QFile::encodeName(config));
    const QString path = defaultSettingsPath();
    if (saved.isNull())
        qunsetenv(kVariable);
    else
        qputenv(kVariable, saved);

    QCOMPARE(path, expected);
    QVERIFY(QFileInfo(folder).isDir());
}

void TestSettingsRecord::oldSettingsCarryOver_data() {
    QTest::addColumn<QByteArray>("old");     // the older install's file; null when there is none
    QTest::addColumn<QByteArray>("current"); // the file in its new place; null when there is none
    QTest::addColumn<QString>("gamePath");   // the game path read at the start then

    const QByteArray oldRecord = *savedRecord(QStringLiteral("/old install/AO/")).toSlot();
    const QByteArray newRecord = *savedRecord(QStringLiteral("/new install/AO/")).toSlot();
    // clang-format off
    QTest::newRow("first start: the old record is taken") << oldRecord << QByteArray() << "/old install/AO/";
    QTest::newRow("old record with bytes after its slot") << oldRecord + "rest" << QByteArray() << "/old install/AO/";
    QTest::newRow("empty old file: still never saved") << QByteArray("") << QByteArray() << "";
    QTest::newRow("a file in the new place wins") << oldRecord << newRecord << "/new install/AO/";
    QTest::newRow("an empty new file wins too") << oldRecord << QByteArray("") << "";
    QTest::newRow("no old file: a plain first start") << QByteArray() << QByteArray() << "";
    // clang-format on
}

// An older install's settings file is taken as the starting record only while the new place holds
// none, and is never changed.
void TestSettingsRecord::oldSettingsCarryOver() {
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, current);
    QFETCH(QString, gamePath);

    QTemporaryDir dir;
    const QString oldPath = dir.filePath(QStringLiteral("c/Orlenza.ini"));
    const QString path = dir.filePath(QStringLiteral("AppData/Orlenza/Orlenza.ini"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("c")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("AppData/Orlenza")));
    if (!old.isNull())
        writeFile(oldPath, old);
    if (!current.isNull())
        writeFile(path, current);

    const bool taken = carryOverSettings(oldPath, path);
    QCOMPARE(taken, !old.isNull() && current.isNull());
    QCOMPARE(fileBytes(path), taken ? old : current);
    QCOMPARE(QFileInfo::exists(path), taken || !current.isNull());
    QCOMPARE(QFileInfo::exists(oldPath), !old.isNull());
    QCOMPARE(fileBytes(oldPath), old.isNull() ? QByteArray() : old);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("c")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             old.isNull() ? QStringList() : QStringList{QStringLiteral("Orlenza.ini")});

    SettingsRecord config;
    readSettings(path, config);
    QCOMPARE(config.saved(), !gamePath.isEmpty());
    if (config.saved())
        QCOMPARE(config.wholeGamePath(), gamePath);
}

void TestSettingsRecord::wholePathsSurviveSaveAndRead_data() {
    QTest::addColumn<QString>("folder"); // the game folder
    QTest::addColumn<bool>("fits");

    // The Scripts folder and Anarchy.exe share the game folder's bytes, so the padding holds a
    // game folder of up to 582 bytes of UTF-8.
    // clang-format off
    QTest::newRow("10 characters") << folderOf(10) << true;
    QTest::newRow("50: fills the game folder field") << folderOf(50) << true;
    QTest::newRow("51: one past the game folder field") << folderOf(51) << true;
    QTest::newRow("60: fills the other two fields") << folderOf(60) << true;
    QTest::newRow("61: one past the other two fields") << folderOf(61) << true;
    QTest::newRow("200") << folderOf(200) << true;
    QTest::newRow("Wine prefix") << "/home/alice/.wine/drive_c/Program Files (x86)/Funcom/Anarchy Online/" << true;
    QTest::newRow("outside Windows-1252") << QStringLiteral("/home/Алиса/Παιχνίδια/游戏 🎮/") << true;
    QTest::newRow("582 bytes: just fits") << folderOf(582) << true;
    QTest::newRow("583 bytes: just too long") << folderOf(583) << false;
    QTest::newRow("582 bytes in two-byte characters: just fits") << folderOf(292, u'Д') << true;
    QTest::newRow("584 bytes in two-byte characters: too long") << folderOf(293, u'Д') << false;
    // clang-format on
}

void TestSettingsRecord::wholePathsSurviveSaveAndRead() {
    QFETCH(QString, folder);
    QFETCH(bool, fits);

    const QString scripts = folder + QStringLiteral("Scripts/");
    const QString exe = folder + QStringLiteral("Anarchy.exe");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Orlenza.ini"));
    writeSettings(path, savedRecord(QStringLiteral("/old/")));
    const QByteArray before = fileBytes(path);

    if (!fits) {
        try {
            writeSettings(path, savedRecord(folder));
            QFAIL("paths too long for the file were written");
        } catch (const Failure& failure) {
            QVERIFY2(failure.description().contains(QDir::toNativeSeparators(path)) &&
                         failure.description().contains(u"Nothing was saved."),
                     qPrintable(failure.description()));
        }
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Orlenza.ini")});
        return;
    }

    writeSettings(path, savedRecord(folder));
    const QByteArray bytes = fileBytes(path);
    QCOMPARE(bytes.size(), 900);
    // The first 272 bytes are what the fields alone gave: cut, padded, "?" for what
    // Windows-1252 cannot hold.
    QCOMPARE(bytes.first(100), fieldBytes(QString(kSettingsNotice), 100));
    QCOMPARE(bytes.mid(100, 2), QByteArray("\xFF\xFF", 2));
    QCOMPARE(bytes.mid(102, 50), fieldBytes(folder, 50));
    QCOMPARE(bytes.mid(152, 60), fieldBytes(scripts, 60));
    QCOMPARE(bytes.mid(212, 60), fieldBytes(exe, 60));

    SettingsRecord back;
    readSettings(path, back);
    QCOMPARE(back.wholeGamePath(), folder);
    QCOMPARE(back.wholeScriptPath(), scripts);
    QCOMPARE(back.wholeExePath(), exe);
    QCOMPARE(back.toBytes(), bytes.first(272));
}

void TestSettingsRecord::wholePathsByteLayout() {
    SettingsRecord record;
    gamefolder::fromExecutable(QStringLiteral("/games/AO/Anarchy.exe"), u'/')->storeIn(record);
    const auto slot = record.toSlot();
    QVERIFY(slot);
    QCOMPARE(slot->size(), 900);
    QCOMPARE(slot->first(272), record.toBytes());
    const QByteArray expected = QByteArray::fromHex("894f726c656e7a61" // 0x89 "Orlenza"
                                                    "01"               // version
                                                    "2900"             // 41 bytes of entries
                                                    "0000"             // the game folder
                                                    "0a00"
                                                    "2f67616d65732f414f2f"
                                                    "0a00" // shares "/games/AO/"
                                                    "0800"
                                                    "536372697074732f"
                                                    "0a00" // shares "/games/AO/"
                                                    "0b00"
                                                    "416e61726368792e657865"
                                                    "9366cb01"); // CRC-32 of all before it
    QCOMPARE(slot->sliced(272, expected.size()), expected);
    QCOMPARE(slot->sliced(272 + expected.size()), QByteArray(900 - 272 - expected.size(), '\0'));
}

void TestSettingsRecord::paddingWithoutValidPathsReadsAsTheFields_data() {
    QTest::addColumn<QString>("fieldsFolder"); // the game folder that the three fields hold
    QTest::addColumn<QByteArray>("padding");   // from byte 272; zero bytes follow up to 900
    QTest::addColumn<bool>("whole");           // the whole paths of /games/AO/ are read

    // The whole paths of /games/AO/, as the byte layout test spells them out.
    const QByteArray intact = QByteArray::fromHex(
        "894f726c656e7a6101290000000a002f67616d65732f414f2f0a000800536372697074732f0a000b00416e"
        "61726368792e6578659366cb01");
    QByteArray pathByte = intact;
    pathByte[20] = 'X';
    QByteArray checkByte = intact;
    checkByte[intact.size() - 1] ^= 1;
    QByteArray pastTheSlot = intact;
    pastTheSlot[9] = pastTheSlot[10] = '\xFF';
    // The following are well formed up to their flaw, with their check values right.
    const QByteArray version2 = QByteArray::fromHex(
        "894f726c656e7a6102290000000a002f67616d65732f414f2f0a000800536372697074732f0a000b00416e"
        "61726368792e657865352eb37f");
    const QByteArray sharesTooMuch = QByteArray::fromHex(
        "894f726c656e7a6101290000000a002f67616d65732f414f2f0b000800536372697074732f0a000b00416e"
        "61726368792e657865d27d476f");
    const QByteArray notUtf8 = QByteArray::fromHex(
        "894f726c656e7a61012a0000000b002f67616d65732f414fff2f0b000800536372697074732f0b000b0041"
        "6e61726368792e65786512496683");
    const QByteArray byteLeftOver = QByteArray::fromHex(
        "894f726c656e7a61012a0000000a002f67616d65732f414f2f0a000800536372697074732f0a000b00416e"
        "61726368792e65786500b3ae7dc5");
    QRandomGenerator random(628);
    const QString ao = QStringLiteral("/games/AO/");

    // clang-format off
    QTest::newRow("intact") << ao << intact << true;
    QTest::newRow("zero bytes") << ao << QByteArray() << false;
    QTest::newRow("random bytes") << ao << randomBytes(random, 628) << false;
    QTest::newRow("the marker alone") << ao << intact.first(8) << false;
    QTest::newRow("cut inside the paths") << ao << intact.first(30) << false;
    QTest::newRow("a byte of a path changed") << ao << pathByte << false;
    QTest::newRow("a byte of the check value changed") << ao << checkByte << false;
    QTest::newRow("size reaching past the slot") << ao << pastTheSlot << false;
    QTest::newRow("an unknown version") << ao << version2 << false;
    QTest::newRow("sharing more than the game folder holds") << ao << sharesTooMuch << false;
    QTest::newRow("not UTF-8") << QStringLiteral("/games/AO\uFFFD/") << notUtf8 << false;
    QTest::newRow("a byte after the three paths") << ao << byteLeftOver << false;
    QTest::newRow("fields rewritten by a writer that kept the padding") << "/games/New/" << intact << false;
    // clang-format on
}

void TestSettingsRecord::paddingWithoutValidPathsReadsAsTheFields() {
    QFETCH(QString, fieldsFolder);
    QFETCH(QByteArray, padding);
    QFETCH(bool, whole);

    SettingsRecord fields = savedRecord(fieldsFolder);
    fields.whole.reset();
    QByteArray content = fields.toBytes() + padding;
    content.resize(900, '\0');
    content += QByteArray(100, 't'); // a 1,000-byte file
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Orlenza.ini"));
    writeFile(path, content);

    SettingsRecord record;
    readSettings(path, record);
    QCOMPARE(record.toBytes(), content.first(272));
    QCOMPARE(record.whole.has_value(), whole);
    if (whole) {
        const SettingsRecord ao = savedRecord(QStringLiteral("/games/AO/"));
        QCOMPARE(record.whole, ao.whole);
    }

    // Written again: the record, the whole paths only when they were read, the tail.
    writeSettings(path, record);
    const QByteArray written = fileBytes(path);
    QCOMPARE(written.size(), 1000);
    QCOMPARE(written.first(272), content.first(272));
    QCOMPARE(written.sliced(900), content.sliced(900));
    SettingsRecord reread;
    readSettings(path, reread);
    QCOMPARE(reread, record);
}

void TestSettingsRecord::fuzzFilesOfEveryLength() {
    // Every length from 0 to 2,000 bytes, of random bytes. Reading raises nothing; a complete
    // record written back keeps its 272 bytes and every byte after the slot. Every save waits
    // for the disk, so the files go into memory where the system offers a file system there.
    const QString memory = QStringLiteral("/dev/shm");
    QTemporaryDir dir(QFileInfo(memory).isWritable()
                          ? memory + QStringLiteral("/orlenza-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/orlenza-XXXXXX"));
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Orlenza.ini"));
    QRandomGenerator random(2000);
    for (int length = 0; length <= 2000; ++length) {
        const QByteArray content = randomBytes(random, length);
        writeFile(path, content);
        SettingsRecord config = marker();
        readSettings(path, config);
        if (length < 272) {
            QCOMPARE(config, marker());
            continue;
        }
        QCOMPARE(config.toBytes(), content.first(272));
        writeSettings(path, config);
        const QByteArray written = fileBytes(path);
        QCOMPARE(written.size(), qMax(qsizetype(length), qsizetype(900)));
        QCOMPARE(written.first(272), content.first(272));
        QCOMPARE(written.sliced(900), content.mid(900));
    }
}

void TestSettingsRecord::fuzzRecords() {
    // 10,000 records of 900 bytes. Half are random bytes. A quarter hold whole paths of random
    // characters after a random header and configRun, and random bytes after the check value;
    // a quarter hold such paths damaged: one byte of the path fields or of the whole paths
    // changed, or everything after the marker and the version replaced by random bytes.
    QRandomGenerator random(10000);
    for (int i = 0; i < 10000; ++i) {
        QByteArray bytes = randomBytes(random, 900);
        std::optional<SettingsRecord::WholePaths> expected;
        if (i % 2 == 1) {
            SettingsRecord record = *SettingsRecord::fromBytes(bytes);
            // At most 140 characters of up to 4 bytes each always fit.
            gamefolder::fromFolder(randomFolder(random, 140), u'/')->storeIn(record);
            const auto slot = record.toSlot();
            QVERIFY(slot);
            const int end = int(272 + record.wholePathsSize());
            bytes.replace(0, end, slot->first(end));
            if (i % 4 == 1)
                expected = record.whole;
            else if (random.bounded(2)) {
                char& flipped = bytes[random.bounded(102, end)];
                flipped = static_cast<char>(flipped ^ random.bounded(1, 256));
            } else
                bytes.replace(281, end - 281, randomBytes(random, end - 281));
        }
        const auto record = SettingsRecord::fromBytes(bytes);
        QVERIFY(record);
        QCOMPARE(record->whole, expected);
        const auto slot = record->toSlot();
        QVERIFY(slot);
        QCOMPARE(slot->first(272), bytes.first(272));
        QCOMPARE(SettingsRecord::fromBytes(*slot), record);
    }
}

QTEST_GUILESS_MAIN(TestSettingsRecord)
#include "tst_settingsrecord.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Script files: the bytes a script becomes and comes from, where the file dialogs start, and
// reading and writing files with their failures.
#include "core/game/failure.h"
#include "core/script/scriptfile.h"
#include "core/store/gamescripts.h"
#include "support/files.h"
#include "support/specialfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <utime.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Sets when a file or folder last changed.
bool setChangeTime(const QString& path, const QDateTime& time) {
#ifdef Q_OS_WIN
    // A folder opens only with backup semantics.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()),
                                      FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // CreateFileW reports failure with this value and not with a null handle, so a null check
    // would miss it.
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // 100-nanosecond steps since 1601.
    const quint64 ticks = quint64(time.toMSecsSinceEpoch() + 11644473600000LL) * 10000;
    // FILETIME holds the low 32 bits first, then the high ones.
    const FILETIME stamp{DWORD(ticks), DWORD(ticks >> 32)};
    // The null leaves the creation time as it was; the two stamps set the last access and the last
    // write.
    const bool set = SetFileTime(handle, nullptr, &stamp, &stamp);
    CloseHandle(handle);
    return set;
#else
    // utime() counts whole seconds, so times set through it must lie at least a second apart to
    // differ. dialogFolder() spaces them by ten.
    const auto seconds = static_cast<time_t>(time.toSecsSinceEpoch());
    const utimbuf times{seconds, seconds};
    return ::utime(QFile::encodeName(path).constData(), &times) == 0;
#endif
}

// Runs a file step that must fail and returns the failure's description.
template <typename Step> QString failureOf(Step step) {
    // Only a Failure is caught. An exception of another type goes on to Qt Test and is not taken
    // for the failure the test expects.
    try {
        step();
    } catch (const Failure& failure) {
        return failure.description();
    }
    // This text holds none of the reasons the tests look for, so a step that wrongly succeeds
    // fails the check and is printed in its message.
    return QStringLiteral("(no failure)");
}

} // namespace

// Each test works in a temporary folder of its own, and path() turns a bare name into a path
// there. The tests therefore share no files and may run alone or in any order.
class TestScriptFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each row of a table, not just once for each test, so files made
    // for one row are gone in the next.
    void init();

    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void utf8Text_data();
    void utf8Text();
    void openThenSaveKeepsTheBytes_data();
    void openThenSaveKeepsTheBytes();
    void editsKeepTheLineEnds_data();
    void editsKeepTheLineEnds();
    void everyByteRoundTrips();
    void dialogFolder_data();
    void dialogFolder();

    void readRefusesWhatIsNoScript_data();
    void readRefusesWhatIsNoScript();
    void emptyFileIsAnEmptyScript();
    void writeFailuresNameTheFileAndLeaveItAlone_data();
    void writeFailuresNameTheFileAndLeaveItAlone();
    void writeReplacesTheTargetAndKeepsItsPermissions();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path(const QString& name) const { return dir_->filePath(name); }
};

void TestScriptFile::init() {
    // Assigning the new folder destroys the former QTemporaryDir, which removes its folder from
    // the disk with all it holds.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestScriptFile::encode_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("replaced");

    // clang-format off
    QTest::newRow("empty script is one line end") << "" << QByteArray("\r\n") << 0;
    QTest::newRow("line end added after the text") << "/afk \r\n/bow " << QByteArray("/afk \r\n/bow \r\n") << 0;
    QTest::newRow("colour codes are their own bytes") << QString::fromUtf16(u"\u0010\u0001Red \u0011") << QByteArray("\x10\x01Red \x11\r\n") << 0;
    QTest::newRow("Windows-1252 letters") << QString::fromUtf16(u"\u20ac\u00e9\u0178") << QByteArray("\x80\xe9\x9f\r\n") << 0;
    QTest::newRow("a character without a byte") << QString::fromUtf16(u"a\u4e2db") << QByteArray("a?b\r\n") << 1;
    // An emoji takes two UTF-16 units but gives one question mark and counts once: two of them
    // here make 2, not 4.
    QTest::newRow("a surrogate pair is one character") << QString::fromUtf16(u"x\U0001F600y\U0001F600") << QByteArray("x?y?\r\n") << 2;
    // The count is of characters that had no byte, so it cannot be had by counting question marks
    // in the result.
    QTest::newRow("a question mark is not counted") << "ok?" << QByteArray("ok?\r\n") << 0;
    // clang-format on
}

void TestScriptFile::encode() {
    QFETCH(QString, script);
    QFETCH(QByteArray, bytes);
    QFETCH(int, replaced);

    // The count matters beside the bytes: "a?b" alone does not tell whether the question mark was
    // typed or stands for a lost character.
    const scriptfile::Encoded encoded = scriptfile::encode(script);
    QCOMPARE(encoded.bytes, bytes);
    QCOMPARE(encoded.replaced, replaced);
}

void TestScriptFile::decode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("script");

    // clang-format off
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("one final CR LF left out") << QByteArray("/afk \r\n") << "/afk ";
    // Only one line end is taken off, the one encode() puts back. Taking both would lose the empty
    // line at the end of the script.
    QTest::newRow("only one of two") << QByteArray("/afk \r\n\r\n") << "/afk \r\n";
    QTest::newRow("no final line end") << QByteArray("/afk \r\n/bow") << "/afk \r\n/bow";
    QTest::newRow("lone LF is a line end") << QByteArray("a\nb\n") << "a\r\nb";
    QTest::newRow("lone CR is a line end") << QByteArray("a\rb\r") << "a\r\nb";
    // Only CR followed by LF is a pair. In the other order each ends a line, so this file has
    // three lines with the middle one empty.
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << "a\r\n\r\nb";
    // This gives the same script as an empty file. The difference is in the line ends alone, which
    // is why saving needs LineEnds beside the text.
    QTest::newRow("a file of one line end") << QByteArray("\r\n") << "";
    QTest::newRow("colour code and high bytes") << QByteArray("\x10\x05x\x80\xff\r\n") << QString::fromUtf16(u"\u0010\u0005x\u20ac\u00ff");
    // clang-format on
}

void TestScriptFile::decode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, script);
    QCOMPARE(scriptfile::decode(bytes), script);
}

void TestScriptFile::utf8Text_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8"); // UTF-8 text with characters beyond ASCII
    QTest::addColumn<QString>("script");

    // clang-format off
    QTest::newRow("ASCII alone") << QByteArray("/say hi\r\n") << false << "/say hi";
    // 0xE9 would start a sequence of three bytes in UTF-8, but a space follows it, so the bytes
    // are not UTF-8.
    QTest::newRow("Windows-1252 bytes") << QByteArray("caf\xe9 \x80\r\n") << false << "";
    // 0xC3 announces one more byte and the file ends there.
    QTest::newRow("a truncated sequence") << QByteArray("caf\xc3") << false << "";
    // These two bytes would spell a slash, which fits in one byte. UTF-8 forbids the longer form,
    // so a decoder that only added up the bits would wrongly accept it.
    QTest::newRow("an overlong form") << QByteArray("\xc0\xaf") << false << "";
    // The bytes would give U+D800, half of a surrogate pair, which UTF-8 may not hold.
    QTest::newRow("a surrogate's bytes") << QByteArray("\xed\xa0\x80") << false << "";
    QTest::newRow("Latin letters") << QByteArray("/say caf\xc3\xa9\r\n") << true << u"/say caf\u00e9"_qs;
    QTest::newRow("check mark and Cyrillic") << QByteArray("\xe2\x9c\x93 \xd0\x9f\r\n") << true << u"\u2713 \u041f"_qs;
    QTest::newRow("emoji") << QByteArray("\xf0\x9f\x98\x80") << true << u"\U0001F600"_qs;
    // The mark alone makes the answer true, though the rest is ASCII. Read as Windows-1252, its
    // three bytes would show as three characters before the command.
    QTest::newRow("byte order mark left out") << QByteArray("\xef\xbb\xbf/afk\r\n") << true << "/afk";
    QTest::newRow("line ends as decode() makes them") << QByteArray("\xc3\xa9\na\rb\r\n\r\n") << true << u"\u00e9\r\na\r\nb\r\n"_qs;
    // clang-format on
}

void TestScriptFile::utf8Text() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, script);
    QCOMPARE(scriptfile::holdsUtf8(bytes), utf8);
    // Rows that are not UTF-8 leave the script column empty, and decodeUtf8() is not called for
    // them.
    if (utf8)
        QCOMPARE(scriptfile::decodeUtf8(bytes), script);
}

void TestScriptFile::openThenSaveKeepsTheBytes_data() {
    QTest::addColumn<QByteArray>("file");

    // clang-format off
    QTest::newRow("CR LF") << QByteArray("/say \"msg\"\r\n/afk \r\n");
    QTest::newRow("ends in an empty line") << QByteArray("/afk \r\n\r\n");
    QTest::newRow("CR LF, no final line end") << QByteArray("/afk \r\n/bow");
    // An empty file and one of a single line end both decode to an empty script, yet each must
    // come back as it was. The line ends have to tell them apart.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one line end alone") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("a\nb\n");
    QTest::newRow("LF, no final line end") << QByteArray("a\nb");
    QTest::newRow("one line, no line end") << QByteArray("/bow");
    QTest::newRow("lone CR") << QByteArray("a\rb\r");
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd");
    // The first line ends in LF, and an empty second line ends in CR LF. The final line end, which
    // decode() leaves out, differs from the one before it and must still be remembered.
    QTest::newRow("mixed, ending in two kinds") << QByteArray("a\n\r\n");
    QTest::newRow("LF CR") << QByteArray("a\n\rb");
    // clang-format on
}

// What the file's bytes hold, saved with the file's own line ends, is the file again.
void TestScriptFile::openThenSaveKeepsTheBytes() {
    QFETCH(QByteArray, file);

    const QString target = path(QStringLiteral("script.txt"));
    writeFile(target, file);
    const QByteArray read = scriptfile::readBytes(target);
    // The line ends are taken from the raw bytes, because decode() turns each of them into CR LF
    // and the script no longer shows which they were.
    const scriptfile::LineEnds ends = scriptfile::LineEnds::of(read);
    // Zero means no character had to be replaced: a script decoded from bytes has a byte for each
    // of its characters.
    QCOMPARE(scriptfile::write(target, scriptfile::decode(read), ends), 0);
    QCOMPARE(fileBytes(target), file);
    // A second round changes nothing more.
    scriptfile::write(target, scriptfile::read(target),
                      scriptfile::LineEnds::of(fileBytes(target)));
    // The second round goes through read() instead of readBytes() and decode(), so both ways of
    // opening a file are held to the same bytes.
    QCOMPARE(fileBytes(target), file);
}

void TestScriptFile::editsKeepTheLineEnds_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("edited"); // the script after the edit, its lines ended by CR LF
    QTest::addColumn<QByteArray>("saved");

    // clang-format off
    QTest::newRow("a new script: CR LF and a final one") << QByteArray("\r\n") << "/afk\r\n/bow" << QByteArray("/afk\r\n/bow\r\n");
    QTest::newRow("lines added to an LF file") << QByteArray("a\n") << "a\r\n/bow\r\n/wave" << QByteArray("a\n/bow\n/wave\n");
    // The file's last line had no end, so the new last line gets none, while b, no longer last,
    // takes the LF that the file uses.
    QTest::newRow("a line added after a last line without an end") << QByteArray("a\nb") << "a\r\nb\r\nc" << QByteArray("a\nb\nc");
    // From the start, a keeps CR LF; from the end, c and d keep CR and LF. B matches neither side
    // and takes the most frequent end, LF, which the file has twice.
    QTest::newRow("mixed: a line changed between") << QByteArray("a\r\nb\nc\rd\n") << "a\r\nB\r\nc\r\nd" << QByteArray("a\r\nB\nc\rd\n");
    // Two lines still match at the end and one at the start, so only the new line needs an end:
    // LF, with two against one.
    QTest::newRow("mixed: a line put between") << QByteArray("a\r\nb\nc\n") << "a\r\nnew\r\nb\r\nc" << QByteArray("a\r\nnew\nb\nc\n");
    // c had no end and now needs one. CR LF and LF occur once each, and CR LF wins the tie. d
    // stays without an end, as the file's last line was.
    QTest::newRow("mixed: a line added at the end") << QByteArray("a\r\nb\nc") << "a\r\nb\r\nc\r\nd" << QByteArray("a\r\nb\nc\r\nd");
    QTest::newRow("mixed: the last line taken off") << QByteArray("a\r\nb\nc\n") << "a\r\nb" << QByteArray("a\r\nb\n");
    // No line is left to keep its end, so both take the usual one. At one each the tie goes to CR
    // LF; in the next row LF leads by two to one.
    QTest::newRow("mixed: everything replaced, CR LF as many as LF") << QByteArray("a\r\nb\n") << "x\r\ny" << QByteArray("x\r\ny\r\n");
    QTest::newRow("mixed: everything replaced, LF the most") << QByteArray("a\r\nb\nc\n") << "x\r\ny" << QByteArray("x\ny\n");
    // clang-format on
}

// Lines typed into a file take its usual line end; in a file of mixed line ends, the lines at
// its start and end that stay as they were keep their own.
void TestScriptFile::editsKeepTheLineEnds() {
    QFETCH(QByteArray, file);
    QFETCH(QString, edited);
    QFETCH(QByteArray, saved);
    // LineEnds::of() sees the file before the edit and encode() the script after it. Matching the
    // two is how encode() knows which lines stayed.
    const scriptfile::LineEnds ends =
        file == "\r\n" ? scriptfile::LineEnds() : scriptfile::LineEnds::of(file);
    QCOMPARE(scriptfile::encode(edited, ends).bytes, saved);
}

void TestScriptFile::everyByteRoundTrips() {
    QByteArray all;
    // The zero byte is left out because read() refuses a file that holds one.
    for (int b = 1; b < 256; ++b) {
        // CR and LF are left out because decoding would turn a lone one into CR LF and the sizes
        // would no longer match.
        if (b != '\r' && b != '\n')
            all += char(b);
    }
    all += "\r\n";
    const QString target = path(QStringLiteral("all.txt"));
    writeFile(target, all);

    const QString script = scriptfile::read(target);
    // 255 bytes without CR and LF are 253, one character each. The final CR LF is not part of the
    // script.
    QCOMPARE(script.size(), 253);
    // No line ends are passed: the default writes CR LF with a final one, which is how this file
    // ends.
    QCOMPARE(scriptfile::write(target, script), 0);
    QCOMPARE(fileBytes(target), all);
}

void TestScriptFile::dialogFolder_data() {
    QTest::addColumn<QString>("exeName"); // relative to the temporary folder
    // Made in this order, each last changed later than the one before it.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("windows");     // on Windows, with LOCALAPPDATA the folder "local"
    QTest::addColumn<QString>("expected"); // relative to the temporary folder; "~" is home

    // In the paths, $G stands for the game in a Wine prefix, $L for the game's folder in the
    // local application data of a user of that prefix.
    const QStringList withScripts{"AO", "AO/Scripts"};
    // clang-format off
    QTest::newRow("the game's Scripts folder") << "AO/Anarchy.exe" << withScripts << false << "AO/Scripts/";
    QTest::newRow("game folder without Scripts") << "AO/Anarchy.exe" << QStringList{"AO"} << false << "AO/";
    QTest::newRow("game folder gone") << "AO/Anarchy.exe" << QStringList{} << false << "~";
    // The name is compared with its case, even though the folder and its Scripts folder exist.
    QTest::newRow("name in other case is no game path") << "AO/anarchy.exe" << withScripts << false << "~";
    QTest::newRow("field padding after the name") << "AO/Anarchy.exe      " << withScripts << false << "AO/Scripts/";
    // The folder in the local application data exists but holds no scripts folder, so it does not
    // count and the one beside the game is used.
    QTest::newRow("prefix without local scripts") << "$G/Anarchy.exe" << QStringList{"$G/Scripts", "$L/A1/Anarchy Online"} << false << "$G/Scripts/";
    QTest::newRow("prefix with local scripts") << "$G/Anarchy.exe" << QStringList{"$G/Scripts", "$L/A1/Anarchy Online/scripts"} << false << "$L/A1/Anarchy Online/scripts/";
    QTest::newRow("local scripts without Scripts beside the game") << "$G/Anarchy.exe" << QStringList{"$G", "$L/A1/Anarchy Online/scripts"} << false << "$L/A1/Anarchy Online/scripts/";
    // This row and the next make the same two folders and differ only in their order, so the time
    // of change decides and not the name.
    QTest::newRow("two local scripts, A1 newer") << "$G/Anarchy.exe" << QStringList{"$L/B2/Anarchy Online/scripts", "$L/A1/Anarchy Online/scripts"} << false << "$L/A1/Anarchy Online/scripts/";
    QTest::newRow("two local scripts, B2 newer") << "$G/Anarchy.exe" << QStringList{"$L/A1/Anarchy Online/scripts", "$L/B2/Anarchy Online/scripts"} << false << "$L/B2/Anarchy Online/scripts/";
    // Ten seconds apart in list order, A1's scripts are newer than B2's, but B2's Prefs.xml is the
    // newest of all. B2 wins, so the scripts folders' times do not count once Prefs.xml is there.
    QTest::newRow("two installs: the newer Prefs.xml, not the newer scripts") << "$G/Anarchy.exe" << QStringList{"$L/B2/Anarchy Online/scripts", "$L/A1/Anarchy Online/scripts", "$L/A1/Anarchy Online/Prefs/Prefs.xml", "$L/B2/Anarchy Online/Prefs/Prefs.xml"} << false << "$L/B2/Anarchy Online/scripts/";
    // A1 has the oldest Prefs.xml and B2 the newest scripts folder. Having the file at all comes
    // before any time.
    QTest::newRow("an install with Prefs.xml before one without") << "$G/Anarchy.exe" << QStringList{"$L/A1/Anarchy Online/Prefs/Prefs.xml", "$L/A1/Anarchy Online/scripts", "$L/B2/Anarchy Online/scripts"} << false << "$L/A1/Anarchy Online/scripts/";
    // The search stays in the prefix the game's path lies in; scripts of a prefix beside it are
    // not taken.
    QTest::newRow("another prefix's scripts") << "$G/Anarchy.exe" << QStringList{"$G/Scripts", "other/drive_c/users/me/AppData/Local/Funcom/Anarchy Online/A1/Anarchy Online/scripts"} << false << "$G/Scripts/";
    // Here the game lies outside the prefix, under common, and the prefix under compatdata in the
    // same steamapps folder. The path of the game does not give the numbered folder, so it must be
    // found by looking.
    QTest::newRow("Proton prefix of the Steam library") << "lib/steamapps/common/Anarchy Online/Anarchy.exe" << QStringList{"lib/steamapps/common/Anarchy Online/Scripts", "lib/steamapps/compatdata/9/pfx/drive_c/users/steamuser/AppData/Local/Funcom/Anarchy Online/A1/Anarchy Online/scripts"} << false << "lib/steamapps/compatdata/9/pfx/drive_c/users/steamuser/AppData/Local/Funcom/Anarchy Online/A1/Anarchy Online/scripts/";
    QTest::newRow("Windows: local application data") << "AO/Anarchy.exe" << QStringList{"AO/Scripts", "local/Funcom/Anarchy Online/A1/Anarchy Online/scripts"} << true << "local/Funcom/Anarchy Online/A1/Anarchy Online/scripts/";
    // The first folder of the local path is there but nothing below it, so the search falls back
    // to the Scripts folder beside the game.
    QTest::newRow("Windows: no local scripts") << "AO/Anarchy.exe" << QStringList{"AO/Scripts", "local/Funcom"} << true << "AO/Scripts/";
    // clang-format on
}

void TestScriptFile::dialogFolder() {
    QFETCH(QString, exeName);
    QFETCH(QStringList, folders);
    QFETCH(bool, windows);
    QFETCH(QString, expected);

    const QString root = dir_->path() + u'/';
    // The name is taken by value because replace() changes it in place. Names without $G or $L
    // pass through with only the root put before them.
    const auto inRoot = [&root](QString relative) {
        relative.replace(u"$G"_s, u"pfx/drive_c/Program Files/Funcom/Anarchy Online"_s);
        relative.replace(u"$L"_s, u"pfx/drive_c/users/me/AppData/Local/Funcom/Anarchy Online"_s);
        return root + relative;
    };
    // A name with an extension is a file, the others folders.
    for (const QString& folder : folders) {
        if (QFileInfo(folder).suffix().isEmpty()) {
            QVERIFY(QDir().mkpath(inRoot(folder)));
        } else {
            // The file's folder must exist before the file can be written.
            QVERIFY(QDir().mkpath(QFileInfo(inRoot(folder)).path()));
            writeFile(inRoot(folder), "<Prefs/>");
        }
    }
    // The times are set in a second loop, once everything exists, because making an entry in a
    // folder changes that folder's own time. They start a day back, so none lies in the future.
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (qsizetype i = 0; i < folders.size(); ++i)
        QVERIFY(setChangeTime(inRoot(folders[i]), start.addSecs(10 * i)));

    // The environment is filled in by hand, so the home folder and variables of the computer that
    // runs the test do not affect the result.
    gameinstalls::Environment environment;
    environment.home = QStringLiteral("/home/player");
    if (windows) {
        environment.platform = gameinstalls::Platform::Windows;
        environment.variables.insert(QStringLiteral("LOCALAPPDATA"),
                                     root + QStringLiteral("local"));
    }
    // The folders end in the system's separator.
    QCOMPARE(QDir::fromNativeSeparators(gamescripts::dialogFolder(inRoot(exeName), environment)),
             expected == u"~" ? environment.home : inRoot(expected));
    // Sixty zero characters are not an empty string, so a check with isEmpty() alone would take
    // them for a path.
    QCOMPARE(gamescripts::dialogFolder(QString(60, QChar(0)), environment),
             environment.home); // never saved
}

void TestScriptFile::readRefusesWhatIsNoScript_data() {
    QTest::addColumn<QString>("name"); // in the temporary folder, or a name the system gives
    QTest::addColumn<QString>("reason");

    // clang-format off
    QTest::newRow("a file that does not exist") << "missing.txt" << "could not be opened: ";
    QTest::newRow("a folder") << "folder" << "could not be opened: it is a folder";
    QTest::newRow("a zero byte") << "zero.bin" << "is not a chat script: it holds a zero byte";
    QTest::newRow("over 16 MiB") << "huge.txt" << "is not a chat script: it is larger than 16 MiB";
#ifdef Q_OS_WIN
    // Windows keeps its devices and pipes under \\.\; Qt opens a name such as nul.txt in a folder
    // as a file of that name, never as the device.
    QTest::newRow("a named pipe") << "\\\\.\\pipe\\" << "could not be opened: it is a named pipe";
    QTest::newRow("the null device") << "\\\\.\\NUL" << "could not be opened: it is a device";
    QTest::newRow("a device name in a folder") << "nul.txt" << "could not be opened: ";
#else
    QTest::newRow("a named pipe") << "pipe" << "could not be opened: it is a named pipe";
    QTest::newRow("a device") << "device" << "could not be opened: it is a device";
    QTest::newRow("a socket") << "socket" << "could not be opened: it is a socket";
#endif
    // clang-format on
}

void TestScriptFile::readRefusesWhatIsNoScript() {
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    // The length is given because the constructor would otherwise stop at the zero byte and make a
    // valid script. The 14 bytes are 7 of the first line, the zero, and 6 of the second.
    writeFile(path(QStringLiteral("zero.bin")), QByteArray("/afk \r\n\0/bow\r\n", 14));
    QFile huge(path(QStringLiteral("huge.txt")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused.
    QVERIFY(huge.resize(scriptfile::kMaxBytes + 1)); // sparse: costs no disk
    huge.close();
#ifdef Q_OS_WIN
    // Made before the read starts, so that the pipe exists when its name is opened.
    WindowsPipe watch;
    QString target = path(name);
    if (name.endsWith(u"\\pipe\\"))
        target = watch.name();
    else if (name.startsWith(u'\\'))
        target = name;
#else
    makeNamedPipe(path(QStringLiteral("pipe")));
    // The link leads to a device, so the check must judge what the link points to and not the link
    // itself.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), path(QStringLiteral("device"))));
    makeSocketFile(path(QStringLiteral("socket")));
    // Opening a named pipe to read normally waits until something opens it to write, and here
    // nothing else does. The watch is set up before the read, so that a wait fails the test.
    PipeWatch watch(path(QStringLiteral("pipe")));
    const QString target = path(name);
#endif

    const QString description = failureOf([&] { scriptfile::read(target); });
    // Checked before the text, so that a read that hung on the pipe is reported as that and not as
    // a wrong message.
    QVERIFY2(watch.stepEndedInTime(), "the read waited on the named pipe");
    // The message shows the path with the system's separators, so the target is converted before
    // it is looked for.
    QVERIFY2(description.contains(QDir::toNativeSeparators(target)), qPrintable(description));
    QVERIFY2(description.contains(reason), qPrintable(description));
}

void TestScriptFile::emptyFileIsAnEmptyScript() {
    writeFile(path(QStringLiteral("empty.txt")), {});
    // An empty file is a valid script and must not throw. A null QString equals an empty one here,
    // so either result passes.
    QCOMPARE(scriptfile::read(path(QStringLiteral("empty.txt"))), QString());
}

void TestScriptFile::writeFailuresNameTheFileAndLeaveItAlone_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    // Each fails for root too: the permission bits of a read-only file are checked, not access.
    // clang-format off
    QTest::newRow("read-only file") << "readonly.txt" << "the file is read-only";
    QTest::newRow("a folder chosen as the file") << "folder" << "it is a folder";
    // Saving does not make missing folders; the test checks afterwards that "nowhere" was not
    // created.
    QTest::newRow("a folder that does not exist") << "nowhere/script.txt" << "could not be saved: ";
    // clang-format on
}

void TestScriptFile::writeFailuresNameTheFileAndLeaveItAlone() {
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    const QString readOnly = path(QStringLiteral("readonly.txt"));
    writeFile(readOnly, "old\r\n");
    // Set after the old text is written, as the file could not be opened for writing afterwards
    // without root's rights.
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup));

    // The text to save is valid, so the failure can come only from the target.
    const QString description = failureOf([&] { scriptfile::write(path(name), u"new"); });
    QVERIFY2(description.contains(QDir::toNativeSeparators(path(name))), qPrintable(description));
    QVERIFY2(description.contains(reason), qPrintable(description));
    // Checked in each row, not just the read-only one: a failed save elsewhere must leave the
    // other files alone too.
    QCOMPARE(fileBytes(readOnly), QByteArray("old\r\n"));
    QVERIFY(QFileInfo(path(QStringLiteral("folder"))).isDir());
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("nowhere"))));
    // No temporary file is left behind.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files),
             QStringList{QStringLiteral("readonly.txt")});
}

void TestScriptFile::writeReplacesTheTargetAndKeepsItsPermissions() {
    const QString target = path(QStringLiteral("script.txt"));
    // The old file is far longer than the 7 bytes that replace it, so a write that did not cut it
    // off would leave some of the x's behind.
    writeFile(target, QByteArray(1000, 'x'));
    // Group may read and others may not. A new file under the common umask 022 would let others
    // read, so permissions that were not carried over would show.
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(target, permissions));
    // Qt reports what the current user may do in bits of their own, 0x0700, beside those of owner,
    // group and others. setPermissions() was not given these, so the comparison with its argument
    // would fail without the mask.
    constexpr auto kOwnerGroupOther = QFile::Permissions(0x7077); // not the current user's bits
    const QFile::Permissions before = QFileInfo(target).permissions() & kOwnerGroupOther;
#ifndef Q_OS_WIN
    // Windows has no group bits: there the file is writable or read-only.
    QCOMPARE(before, permissions);
#endif

    QCOMPARE(scriptfile::write(target, u"/afk "), 0);
    QCOMPARE(fileBytes(target), QByteArray("/afk \r\n"));
    // Compared with what was read back before the write, not with what was asked for, so the check
    // holds on systems that keep only part of the bits.
    QCOMPARE(QFileInfo(target).permissions() & kOwnerGroupOther, before);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("script.txt")});
}

QTEST_GUILESS_MAIN(TestScriptFile)
#include "tst_scriptfile.moc"

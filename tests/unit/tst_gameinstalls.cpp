// SPDX-License-Identifier: GPL-3.0-or-later
// The finder of game installs over a home folder of its own, and the reading of Steam's
// libraryfolders.vdf.
#include "core/store/gameinstalls.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Checks the search for installs on real folders, and the reading of the library list on bare
// bytes. A row of finds holds short text steps; make turns them into a temporary home folder, and
// find's answer is compared with the expected paths, order included. The libraryFolders rows touch
// no disk and keep a damaged text apart from one that merely names no library. The steps must all
// be carried out before find runs, and folders that a step locked must be opened again before the
// home folder is removed.
const QString kSteamLibrary = u"/steamapps/common/Anarchy Online"_s;
const QString kInPrefix = u"/drive_c/Program Files/Funcom/Anarchy Online"_s;

// A libraryfolders.vdf of the current form naming two libraries.
QByteArray currentVdf(const QByteArray& first, const QByteArray& second) {
    // Only the first library has a label and an apps block, so a reader must step over an empty
    // string and a nested block to reach the second path. Tests also cut this text at fixed
    // lengths, so a change to its start moves those cuts.
    return "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + first +
           "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"0\"\n\t\t}\n\t}\n"
           "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
           second + "\"\n\t}\n}\n";
}

} // namespace

class TestGameInstalls : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after each data row, so no row sees the folders of
    // another. A slot ending in _data fills the table for the slot it is named after.
    void init();
    void cleanup();
    void finds_data();
    void finds();
    void libraryFolders_data();
    void libraryFolders();

private:
    // Carries out one step of a home folder's making; see finds_data.
    void make(const QString& step);
    // Taken by value because replace edits the string in place. Home is put in front in every
    // case, so the path of a step has to be a relative one.
    QString inHome(QString relative) const {
        return home_->path() + u'/' + relative.replace(u"%H"_s, home_->path());
    }

    // Replaced for each row: assigning a new folder destroys the old QTemporaryDir, which deletes
    // its folder from the disk.
    std::unique_ptr<QTemporaryDir> home_;
    // Full paths of the folders whose mode make set to 0, kept for cleanup to unlock.
    QStringList locked_;
};

void TestGameInstalls::init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    // The paths of the row before lie in a home folder that is now gone.
    locked_.clear();
}

void TestGameInstalls::cleanup() {
    // Unlocked again, so that the temporary folder can go.
#ifndef Q_OS_WIN
    for (const QString& folder : std::as_const(locked_))
        ::chmod(QFile::encodeName(folder).constData(), 0700);
#endif
}

// Splits a step at its first two colons: "link:Games/x:gone" gives the kind link, the path Games/x
// and the rest gone. A failed check in here returns from make alone, so the caller has to ask
// whether the test has failed.
void TestGameInstalls::make(const QString& step) {
    const QString kind = step.section(u':', 0, 0);
    const QString path = inHome(step.section(u':', 1, 1));
    // Without an end index the section runs to the end of the step, so the text of a file may hold
    // colons of its own. The path may not.
    const QString rest = step.section(u':', 2);
    if (kind == u"game" || kind == u"GAME") { // a game folder, its program in either spelling
        QVERIFY(QDir().mkpath(path));
        writeFile(path + (kind == u"game" ? u"/Anarchy.exe"_s : u"/ANARCHY.EXE"_s), "game");
    } else if (kind == u"dir") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"file" || kind == u"latin1") { // %H in the text stands for home
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const QString text = QString(rest).replace(u"%H"_s, home_->path());
        writeFile(path, kind == u"file" ? text.toUtf8() : text.toLatin1());
#ifdef Q_OS_WIN
    } else if (kind == u"link" || kind == u"fifo" || kind == u"locked") {
        QSKIP("symbolic links, named pipes in a folder and folders locked by their mode bits are "
              "things of Linux file systems");
#else
    } else if (kind == u"link") { // a link to another place under home, which may be missing
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // The target is made absolute and need not exist yet, which is what lets a row link a name
        // to itself or to nothing.
        QVERIFY(QFile::link(inHome(rest), path));
    } else if (kind == u"fifo") {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the
        // test instead of failing it.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"locked") { // a folder no one but root can read or enter
        // The folder must exist by now, and whatever belongs inside it must already be made, so a
        // locked step comes after the game step that fills it.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
        locked_ << path;
#endif
    } else {
        // A misspelt kind fails the row, rather than leaving out a folder and perhaps letting the
        // row pass for the wrong reason.
        QFAIL(qPrintable(u"unknown step "_s + step));
    }
}

void TestGameInstalls::finds_data() {
    // Steps that make the home folder, in order: game:PATH and GAME:PATH (Anarchy.exe spelt in
    // capitals), dir:PATH, file:PATH:TEXT (in UTF-8), latin1:PATH:TEXT, link:PATH:TARGET,
    // fifo:PATH, locked:PATH; paths under
    // home, %H standing for home. The environment's WINEPREFIX, and on Windows ProgramFiles(x86)
    // and ProgramFiles, name folders under home. Expected installs are under home; one marked
    // "root:" is found only by root, whom no folder's permissions keep out.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QStringList>("expected");

    const QString s = u".local/share/Steam"_s;
    // Ends in the colon that opens the text part, so appending a text to it makes a whole file
    // step.
    const QString vdf = u"file:"_s + s + u"/steamapps/libraryfolders.vdf:"_s;
    // %H stays unexpanded here because this slot runs before init has made the home folder of any
    // row; make fills it in later.
    const QString twoLibraries = QString::fromUtf8(currentVdf("%H/lib1", "%H/lib2"));
    const QString lib1 = u"lib1"_s + kSteamLibrary;
    const QString lib2 = u"lib2"_s + kSteamLibrary;
    const QString root = s + kSteamLibrary;
    // The padding is blanks, so the text is still well formed and only its size, the limit plus
    // the text itself, can be the reason to refuse it.
    const QString bigVdf = twoLibraries + QString(gameinstalls::kMaxLibraryFileBytes, u' ');
    // clang-format off
    QTest::newRow("nothing found") << QStringList{"dir:.steam", "dir:.wine/drive_c", "dir:Games/empty"} << false << QStringList{};
    QTest::newRow("~/.steam/steam") << QStringList{"game:.steam/steam" + kSteamLibrary} << false << QStringList{".steam/steam" + kSteamLibrary};
    QTest::newRow("~/.local/share/Steam") << QStringList{"game:" + root} << false << QStringList{root};
    QTest::newRow("Flatpak Steam") << QStringList{"game:.var/app/com.valvesoftware.Steam/.local/share/Steam" + kSteamLibrary} << false << QStringList{".var/app/com.valvesoftware.Steam/.local/share/Steam" + kSteamLibrary};
    // The folders are made with lib2 first, so the expected order can come only from the file.
    QTest::newRow("two Steam libraries, in the file's order") << QStringList{"game:" + lib2, "game:" + lib1, vdf + twoLibraries} << false << QStringList{lib1, lib2};
    // The file lists the Steam folder itself as library 0, yet that install is expected once.
    QTest::newRow("the Steam folder and its libraries") << QStringList{"game:" + lib1, "game:" + root, vdf + QString::fromUtf8(currentVdf("%H/" + s.toUtf8(), "%H/lib1"))} << false << QStringList{root, lib1};
    QTest::newRow("older libraryfolders.vdf") << QStringList{"game:" + lib1, vdf + "\"LibraryFolders\" { \"TimeNextStatsReport\" \"1\" \"1\" \"%H/lib1\" }"} << false << QStringList{lib1};
    QTest::newRow("a library that is missing") << QStringList{"game:" + lib2, vdf + twoLibraries} << false << QStringList{lib2};
    // The first 60 characters end just after the empty label. The path of lib1 is complete by
    // then, but the blocks are never closed, so nothing in the file counts and only the Steam
    // folder's own install is left.
    QTest::newRow("damaged libraryfolders.vdf") << QStringList{"game:" + root, "game:" + lib1, vdf + twoLibraries.left(60)} << false << QStringList{root};
    QTest::newRow("huge libraryfolders.vdf") << QStringList{"game:" + root, "game:" + lib1, vdf + bigVdf} << false << QStringList{root};
    // mid(5) drops "file:" so that the same path can follow "latin1:". The path in the text is
    // plain ASCII; the label alone spoils the file.
    QTest::newRow("libraryfolders.vdf not UTF-8") << QStringList{"game:" + root, "game:" + lib1, "latin1:" + vdf.mid(5) + "\"libraryfolders\" { \"0\" { \"path\" \"%H/lib1\" \"label\" \"\u00e9t\u00e9\" } }"} << false << QStringList{root};
    QTest::newRow("libraryfolders.vdf a named pipe") << QStringList{"game:" + root, "fifo:" + s + "/steamapps/libraryfolders.vdf"} << false << QStringList{root};
    QTest::newRow("~/.steam/steam a link to the other") << QStringList{"game:" + root, "link:.steam/steam:" + s} << false << QStringList{root};
    QTest::newRow("ANARCHY.EXE in capitals") << QStringList{"GAME:" + root} << false << QStringList{root};
    QTest::newRow("a folder named Anarchy.exe") << QStringList{"dir:" + root + "/Anarchy.exe"} << false << QStringList{};
    QTest::newRow("WINEPREFIX") << QStringList{"game:pfx" + kInPrefix} << false << QStringList{"pfx" + kInPrefix};
    QTest::newRow("~/.wine, its three places") << QStringList{"game:.wine/drive_c/Program Files (x86)/Funcom/Anarchy Online", "game:.wine/drive_c/Funcom/Anarchy Online", "game:.wine" + kInPrefix} << false << QStringList{".wine/drive_c/Funcom/Anarchy Online", ".wine" + kInPrefix, ".wine/drive_c/Program Files (x86)/Funcom/Anarchy Online"};
    QTest::newRow("Lutris, by name") << QStringList{"game:Games/b" + kInPrefix, "game:Games/a" + kInPrefix, "dir:Games/c"} << false << QStringList{"Games/a" + kInPrefix, "Games/b" + kInPrefix};
    QTest::newRow("Bottles") << QStringList{"game:.local/share/bottles/bottles/AO" + kInPrefix} << false << QStringList{".local/share/bottles/bottles/AO" + kInPrefix};
    QTest::newRow("every kind, in order") << QStringList{"game:.local/share/bottles/bottles/AO" + kInPrefix, "game:Games/ao" + kInPrefix, "game:.wine" + kInPrefix, "game:pfx" + kInPrefix, "game:" + root} << false << QStringList{root, "pfx" + kInPrefix, ".wine" + kInPrefix, "Games/ao" + kInPrefix, ".local/share/bottles/bottles/AO" + kInPrefix};
    // Each of these links points to itself. The search has to end, pass over them and still find
    // the installs listed after them.
    QTest::newRow("loops of links") << QStringList{"link:.steam/steam:.steam/steam", "link:Games/loop:Games/loop", "link:lib1:lib1", vdf + twoLibraries, "game:" + lib2, "game:Games/ao" + kInPrefix} << false << QStringList{lib2, "Games/ao" + kInPrefix};
    QTest::newRow("broken links") << QStringList{"link:.wine:gone", "link:Games/x:gone", "link:" + s + ":gone", "game:.local/share/bottles/bottles/AO" + kInPrefix} << false << QStringList{".local/share/bottles/bottles/AO" + kInPrefix};
    QTest::newRow("an unreadable folder") << QStringList{"game:Games/a" + kInPrefix, "game:Games/b" + kInPrefix, "locked:Games/a"} << false << QStringList{"root:Games/a" + kInPrefix, "Games/b" + kInPrefix};
    // Games/wine leads to the prefix already searched as .wine, so the second way to it adds no
    // entry.
    QTest::newRow("the same install by two ways") << QStringList{"game:.wine" + kInPrefix, "link:Games/wine:.wine"} << false << QStringList{".wine" + kInPrefix};
    // The four backslashes here are two in the file and one once its escapes are read. The
    // expected path has a forward slash in that place, so find also has to even out the
    // separators.
    QTest::newRow("Windows: Program Files, then Steam") << QStringList{"game:pf/Funcom/Anarchy Online", "game:pf86/Funcom/Anarchy Online", "game:pf86/Steam" + kSteamLibrary, "game:" + lib1, "file:pf86/Steam/steamapps/libraryfolders.vdf:\"libraryfolders\" { \"1\" { \"path\" \"%H\\\\lib1\" } }"} << true << QStringList{"pf86/Funcom/Anarchy Online", "pf/Funcom/Anarchy Online", "pf86/Steam" + kSteamLibrary, lib1};
    QTest::newRow("Windows: no Wine or home places") << QStringList{"game:.wine" + kInPrefix, "game:" + root} << true << QStringList{};
    // clang-format on
}

void TestGameInstalls::finds() {
    QFETCH(QStringList, steps);
    QFETCH(bool, windows);
    QFETCH(QStringList, expected);

    for (const QString& step : steps) {
        make(step);
        // The checks in make only return from make; without this the search would run over a
        // half-made home folder.
        if (QTest::currentTestFailed())
            return;
    }

    gameinstalls::Environment environment;
    environment.home = home_->path();
    if (windows) {
        environment.platform = gameinstalls::Platform::Windows;
        // A backslash here and a forward slash in the next variable, so both separators are tried.
        environment.variables.insert(u"ProgramFiles(x86)"_s, home_->path() + u"\\pf86"_s);
        environment.variables.insert(u"ProgramFiles"_s, home_->path() + u"/pf"_s);
    }
    // Set for each row, also where no pfx folder exists and where the platform is Windows, which
    // is expected to ignore it.
    environment.variables.insert(u"WINEPREFIX"_s, home_->path() + u"/pfx"_s);

    QStringList expectedPaths;
    // The temporary folder may itself be reached through a link, and the expected paths are those
    // with links resolved.
    const QString canonicalHome = QDir(home_->path()).canonicalPath();
    for (QString relative : expected) {
        if (relative.startsWith(u"root:"_s)) {
#ifndef Q_OS_WIN
            if (::geteuid() != 0)
#endif
                continue;
            // Takes off the five characters of "root:", which leaves the path under home. Other
            // users never get here, as the entry is skipped for them.
            relative.remove(0, 5);
        }
        expectedPaths << canonicalHome + u'/' + relative;
    }
    QCOMPARE(gameinstalls::find(environment), expectedPaths);
}

void TestGameInstalls::libraryFolders_data() {
    QTest::addColumn<QByteArray>("vdf");
    // Tells a damaged text, which gives no value, from a sound one without libraries, which gives
    // an empty list.
    QTest::addColumn<bool>("wellFormed");
    QTest::addColumn<QStringList>("expected");

    const QByteArray deep = QByteArray("\"libraryfolders\" ") + QByteArray("\"a\" {").repeated(40) +
                            QByteArray("}").repeated(40);
    // clang-format off
    QTest::newRow("current form") << currentVdf("/home/p/.local/share/Steam", "/mnt/games") << true << QStringList{"/home/p/.local/share/Steam", "/mnt/games"};
    QTest::newRow("older form: numbered keys") << QByteArray("\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\"1\"\n\t\"ContentStatsID\"\t\"-1\"\n\t\"1\"\t\"/mnt/games\"\n}\n") << true << QStringList{"/mnt/games"};
    // In a raw string the backslashes stand as they are in the file: two there, one in the path
    // that is read.
    QTest::newRow("escapes of a Windows path") << QByteArray(R"("libraryfolders" { "0" { "path" "D:\\Games\\Steam" } })") << true << QStringList{"D:\\Games\\Steam"};
    QTest::newRow("a quote in a name") << QByteArray(R"("libraryfolders" { "0" { "path" "/mnt/\"x\"" } })") << true << QStringList{"/mnt/\"x\""};
    // The comment ends at the line break, so the closing braces after it still count. The single
    // slashes in /mnt/g start no comment.
    QTest::newRow("comments and bare words") << QByteArray("// made by Steam\nlibraryfolders { 0 { path /mnt/g // the disk\n } }") << true << QStringList{"/mnt/g"};
    // A path counts only directly inside a numbered block of libraryfolders, neither deeper, as in
    // apps, nor under another top-level name.
    QTest::newRow("paths of other blocks are no libraries") << QByteArray(R"("libraryfolders" { "0" { "apps" { "path" "/no" } "path" "/yes" } } "other" { "path" "/no" })") << true << QStringList{"/yes"};
    QTest::newRow("another file") << QByteArray(R"("config" { "1" "/no" })") << true << QStringList{};
    QTest::newRow("empty file") << QByteArray() << true << QStringList{};
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf\"libraryfolders\" { \"1\" \"/mnt/g\" }") << true << QStringList{"/mnt/g"};
    // Fifty characters end inside the key "label", before its closing quote. The path /a has been
    // read in full by then, but it is not handed out from a broken text.
    QTest::newRow("cut short") << currentVdf("/a", "/b").left(50) << false << QStringList{};
    QTest::newRow("a string that never ends") << QByteArray("\"libraryfolders\" { \"0\" { \"path\" \"/a") << false << QStringList{};
    QTest::newRow("a key without a value") << QByteArray("\"libraryfolders\" { \"0\" { \"path\" } }") << false << QStringList{};
    QTest::newRow("a block closed twice") << QByteArray("\"libraryfolders\" { } }") << false << QStringList{};
    QTest::newRow("a block where a key belongs") << QByteArray("{ \"path\" \"/a\" }") << false << QStringList{};
    // E9 opens a three-byte sequence in UTF-8 and "t" cannot continue it.
    QTest::newRow("not UTF-8") << QByteArray("\"libraryfolders\" { \"1\" \"/mnt/\xe9t\xe9\" }") << false << QStringList{};
    QTest::newRow("blocks forty deep") << deep << false << QStringList{};
    // clang-format on
}

void TestGameInstalls::libraryFolders() {
    QFETCH(QByteArray, vdf);
    QFETCH(bool, wellFormed);
    QFETCH(QStringList, expected);
    const std::optional<QStringList> folders = gameinstalls::libraryFolders(vdf);
    QCOMPARE(folders.has_value(), wellFormed);
    // A missing value is compared as an empty list, so rows that are not well formed must expect
    // one.
    QCOMPARE(folders.value_or(QStringList()), expected);
}

QTEST_GUILESS_MAIN(TestGameInstalls)
#include "tst_gameinstalls.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window and the start-up check as the player meets them: through the menus, the
// Browse button and the scripted dialogs, against settings files in temporary folders.
#include "core/store/gameinstalls.h"
#include "core/store/settingsfile.h"
#include "core/store/settingsstore.h"
#include "editor/mainwindow.h"
#include "settings/settingswindow.h"
#include "support/captions.h"
#include "support/controls.h"
#include "support/files.h"
#include "support/scripteddialogs.h"
#include "support/temphome.h"
#include "support/tempsettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// A path as the tests write it, with "/": the window shows and stores the system's separator.
QString slashes(const QString& path) {
    return QDir::fromNativeSeparators(path);
}

// Installs are searched for under the home folder on Linux only; Windows looks in its program
// folders, which a test cannot fill (tst_gameinstalls covers both).
constexpr bool kInstallsUnderHome =
#ifdef Q_OS_WIN
    false;
#else
    true;
#endif

const QString kNoPathSet = QStringLiteral("No Path Set. Enter Game Path Here.");

// A value as its fixed-length field holds it: padded with spaces, or cut.
QString field(const QString& value, int width) {
    return value.leftJustified(width, u' ', true);
}

SettingsRecord readBack(const QString& path) {
    SettingsRecord record;
    readSettings(path, record);
    return record;
}

// Centred with its frame, give or take the rounding of two centres.
bool centredOnScreen(const QWidget* w) {
    const QPoint offset = w->frameGeometry().center() - w->screen()->availableGeometry().center();
    return qAbs(offset.x()) <= 3 && qAbs(offset.y()) <= 3;
}

} // namespace

class TestSettingsWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowLayout();
    void loadShowsTheSavedPaths_data();
    void loadShowsTheSavedPaths();
    void browseAndSave_data();
    void browseAndSave();
    void scriptPathIsTheFolderTheGameReads();
    void browseStartsWhereTheGameIs_data();
    void browseStartsWhereTheGameIs();
    void foundInstallStandsInTheBoxes_data();
    void foundInstallStandsInTheBoxes();
    void firstStartWithAFoundInstall();
    void cancelledBrowseChangesNothing_data();
    void cancelledBrowseChangesNothing();
    void wrongFileIsRefused_data();
    void wrongFileIsRefused();
    void typedGamePath_data();
    void typedGamePath();
    void boxesSayWhatTheyHold();
    void growsSidewaysForALongPath();
    void captionsFitTheDesktopsFont_data();
    void captionsFitTheDesktopsFont();
    void unreachableFileIsReported_data();
    void unreachableFileIsReported();

    void startUpCheck_data();
    void startUpCheck();
    void yesKeepsTheMainWindowHiddenUntilSettingsClose_data();
    void yesKeepsTheMainWindowHiddenUntilSettingsClose();
    void preferencesOpensOneWindowNotModal();

    void saveCountsAtOnce_data();
    void saveCountsAtOnce();
    void longPathSurvivesARestart_data();
    void longPathSurvivesARestart();

private:
    SettingsWindow* openConfig(const QString& path) {
        store = std::make_unique<SettingsStore>(path);
        config = std::make_unique<SettingsWindow>(*dialogs, *store);
        config->open();
        return config.get();
    }
    MainWindow* startMain(const QString& path) {
        main = std::make_unique<MainWindow>(*dialogs, path);
        main->showCentred();
        return main.get();
    }
    // The settings window in use: the one opened by a test, or the main window's own.
    SettingsWindow* window() const { return config ? config.get() : main->settingsWindow(); }
    template <typename T> T* child(const char* name) const { return childOf<T>(window(), name); }
    QString text(const char* box) const { return slashes(child<QLineEdit>(box)->text()); }
    void type(const char* box, const QString& typed) { typeInto(child<QLineEdit>(box), typed); }
    void browse(const QString& picked) {
        dialogs->files.enqueue(picked);
        QTest::mouseClick(child<QPushButton>("mnuBrowsP"), Qt::LeftButton);
    }
    void save() { child<QAction>("mnuSave")->trigger(); }
    QList<ScriptedDialogs::Shown> errors() const {
        QList<ScriptedDialogs::Shown> result;
        for (const ScriptedDialogs::Shown& s : dialogs->messages()) {
            if (s.title == u"Error")
                result << s;
        }
        return result;
    }

    // A game installed in a folder under the temporary one: Anarchy.exe and a Scripts folder.
    // Returns the game folder with its trailing separator.
    QString installGame(const QString& relative) const {
        QString folder = settings->folder() + u'/' + relative + u'/';
        if (!QDir().mkpath(folder + QStringLiteral("Scripts")))
            qFatal("cannot make %s", qPrintable(folder));
        writeFile(folder + QStringLiteral("Anarchy.exe"), "game");
        return folder;
    }
    // The folder in which the main window's File > Save As dialog starts; the dialog is cancelled.
    QString saveAsFolder() const {
        dialogs->files.enqueue(QString());
        main->findChild<QAction*>(QStringLiteral("mnuSaveAs"))->trigger();
        return slashes(dialogs->shown.constLast().folder);
    }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<TempSettings> settings;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<SettingsWindow> config;
    std::unique_ptr<MainWindow> main;

#ifdef Q_OS_LINUX
private slots:
    // A file size limit for one process is a thing of Linux.
    void saveFailingPartWayKeepsTheOldFileOnLinux();
#endif
};

void TestSettingsWindow::init() {
    // No game installed for the user running the tests is found.
    home = std::make_unique<TempHome>();
    settings = std::make_unique<TempSettings>();
    dialogs = std::make_unique<ScriptedDialogs>();
}

void TestSettingsWindow::cleanup() {
    QCOMPARE(dialogs->unanswered, 0);
    config.reset();
    store.reset();
    main.reset();
    dialogs.reset();
    settings.reset();
    home.reset();
}

void TestSettingsWindow::windowLayout() {
    SettingsWindow* w = openConfig(settings->path());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->objectName(), QStringLiteral("frmConfig"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Orlenza Config"));
    QCOMPARE(w->centralWidget()->size(), QSize(389, 97));
    // As high as drawn; as wide or wider (growsSidewaysForALongPath).
    QCOMPARE(w->minimumSize().height(), w->maximumSize().height());
    QCOMPARE(w->size(), w->minimumSize());
    QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(centredOnScreen(w));

    QStringList items;
    for (QAction* a : w->menuBar()->actions()) {
        items << a->objectName() + u'=' + a->text();
        QVERIFY(!a->menu());
    }
    QCOMPARE(items, QStringList({"mnuExit=Exit", "mnuSave=Save"}));

    struct Row {
        const char* name;
        QString caption;
        QRect rect; // in pixels: twips / 15
    };
    const Row rows[] = {
        {"Label1", "Game Path", {8, 8, 65, 17}},    {"txtPath", "", {8, 24, 313, 19}},
        {"mnuBrowsP", "Browse", {328, 24, 57, 17}}, {"Label2", "Script Path", {8, 48, 65, 17}},
        {"txtScriptPath", "", {8, 64, 313, 19}},
    };
    for (const Row& r : rows) {
        QWidget* control = child<QWidget>(r.name);
        QCOMPARE(control->geometry(), r.rect);
        QVERIFY(w->centralWidget()->rect().contains(control->geometry()));
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), r.caption);
        if (auto* button = qobject_cast<QPushButton*>(control))
            QCOMPARE(button->text(), r.caption);
    }

    // Tab order: the game path, Browse, the script path; labels take no focus.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("txtPath"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("mnuBrowsP"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("txtScriptPath"));

    // Escape closes the window from a text box too.
    child<QWidget>("txtPath")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void TestSettingsWindow::loadShowsTheSavedPaths_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("gamePath");
    QTest::addColumn<QString>("scriptPath");

    SettingsRecord saved;
    saved.configRun = -1;
    saved.gamePath = QStringLiteral("/games/AO/");
    saved.scriptPath = QStringLiteral("/games/AO/Scripts/");
    SettingsRecord runOne = saved;
    runOne.configRun = 1;

    // clang-format off
    QTest::newRow("no file") << false << QByteArray() << "" << "";
    QTest::newRow("empty file") << true << QByteArray() << "" << "";
    QTest::newRow("cut record") << true << saved.toBytes().left(271) << "" << "";
    QTest::newRow("configRun 1") << true << runOne.toBytes() << "" << "";
    QTest::newRow("saved, shown with padding") << true << saved.toBytes() << field("/games/AO/", 50) << field("/games/AO/Scripts/", 60);
    // clang-format on
}

void TestSettingsWindow::loadShowsTheSavedPaths() {
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, content);
    QFETCH(QString, gamePath);
    QFETCH(QString, scriptPath);

    if (fileExists) {
        QFile file(settings->path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    openConfig(settings->path());
    QCOMPARE(text("txtPath"), gamePath);
    QCOMPARE(text("txtScriptPath"), scriptPath);
    QVERIFY(dialogs->messages().isEmpty());
}

void TestSettingsWindow::browseAndSave_data() {
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("folder");

    // clang-format off
    QTest::newRow("game folder") << "/games/AO/Anarchy.exe" << "/games/AO/";
    QTest::newRow("folder named after the program") << "/games/Anarchy.exe copy/Anarchy.exe" << "/games/";
    // clang-format on
}

void TestSettingsWindow::browseAndSave() {
    QFETCH(QString, picked);
    QFETCH(QString, folder);

    openConfig(settings->path());
    browse(picked);
    const ScriptedDialogs::Shown dialog = dialogs->shown.constLast();
    QCOMPARE(dialog.kind, ScriptedDialogs::Kind::OpenFile);
    QCOMPARE(dialog.folder, QDir::homePath()); // no game path, nothing found
    QVERIFY(dialog.showHidden);
    QCOMPARE(dialog.filters, (Dialogs::FileFilters{{"Anarchy.exe ", "Anarchy.exe"}}));

    QCOMPARE(text("txtPath"), field(folder, 50));
    QCOMPARE(text("txtScriptPath"), field(folder + "Scripts/", 60));
    QCOMPARE(fileBytes(settings->path()).size(), 0); // nothing is written before Save
    QCOMPARE(window()->windowTitle(), QStringLiteral("Orlenza Config"));

    save();
    QCOMPARE(window()->windowTitle(), QStringLiteral("Orlenza Config - Saved"));
    QCOMPARE(fileBytes(settings->path()).size(), 900);
    const SettingsRecord saved = readBack(settings->path());
    QVERIFY(saved.saved());
    QCOMPARE(saved.header.text(), field(kSettingsNotice, 100));
    QCOMPARE(slashes(saved.gamePath.text()), field(folder, 50));
    QCOMPARE(slashes(saved.scriptPath.text()), field(folder + "Scripts/", 60));
    QCOMPARE(slashes(saved.exePath.text()), field(picked, 60));
    QCOMPARE(saved, window()->config());
    QVERIFY(window()->isVisible());
    QVERIFY(dialogs->messages().isEmpty());
    type("txtPath", QStringLiteral("x")); // changed again: no longer what was saved
    QCOMPARE(window()->windowTitle(), QStringLiteral("Orlenza Config"));
}

// Under Wine today's game reads scripts from the player's local application data inside the
// prefix: Script Path shows that folder, as Open and Save As use it, while the record keeps the
// Scripts folder beside the game.
void TestSettingsWindow::scriptPathIsTheFolderTheGameReads() {
    if (!kInstallsUnderHome)
        QSKIP("Windows reads the local application data of the Windows user (tst_gameinstalls)");
    QTemporaryDir prefix;
    const QString game = prefix.filePath(QStringLiteral("drive_c/Funcom/Anarchy Online/"));
    const QString scripts = prefix.filePath(
        QStringLiteral("drive_c/users/me/AppData/Local/Funcom/Anarchy Online/a1b2/Anarchy Online/"
                       "scripts/"));
    QVERIFY(QDir().mkpath(game + QStringLiteral("Scripts")) && QDir().mkpath(scripts));
    writeFile(game + QStringLiteral("Anarchy.exe"), "game");

    openConfig(settings->path());
    browse(game + QStringLiteral("Anarchy.exe"));
    QCOMPARE(text("txtScriptPath").trimmed(), scripts);
    save();
    QCOMPARE(slashes(readBack(settings->path()).wholeScriptPath()),
             game + QStringLiteral("Scripts/"));
    QCOMPARE(text("txtScriptPath").trimmed(), scripts);
}

void TestSettingsWindow::browseStartsWhereTheGameIs_data() {
    QTest::addColumn<QString>("saved");        // the saved game folder under home; empty: none
    QTest::addColumn<bool>("savedThere");      // the saved game folder is still there
    QTest::addColumn<QStringList>("installs"); // where the search looks, under home
    QTest::addColumn<QString>("expected");     // under home; "~" is home, "1" the first install

    const QString steam = QStringLiteral(".local/share/Steam/steamapps/common/Anarchy Online");
    const QString wine = QStringLiteral(".wine/drive_c/Funcom/Anarchy Online");
    // clang-format off
    QTest::newRow("no game path, nothing found") << "" << false << QStringList{} << "~";
    QTest::newRow("no game path, two found") << "" << false << QStringList{wine, steam} << "1";
    QTest::newRow("the game folder") << "games/AO/" << true << QStringList{wine} << "games/AO/";
    QTest::newRow("the game folder gone") << "games/AO/" << false << QStringList{wine} << "1";
    QTest::newRow("the game folder gone, nothing found") << "games/AO/" << false << QStringList{} << "~";
    // clang-format on
}

void TestSettingsWindow::browseStartsWhereTheGameIs() {
    QFETCH(QString, saved);
    QFETCH(bool, savedThere);
    QFETCH(QStringList, installs);
    QFETCH(QString, expected);
    if (!kInstallsUnderHome && !installs.isEmpty())
        QSKIP("installs are searched for under the home folder on Linux only");

    for (const QString& install : installs)
        home->install(install);
    if (savedThere)
        home->install(saved);
    if (!saved.isEmpty())
        settings->save(home->path() + u'/' + saved);
    openConfig(settings->path());
    browse(QString());

    const ScriptedDialogs::Shown dialog = dialogs->shown.constLast();
    // The side panel lists every install found, in the order they were found: Steam first.
    const QStringList found = gameinstalls::find(gameinstalls::Environment::current());
    QCOMPARE(found.size(), installs.size());
    QCOMPARE(dialog.sidebar, found);
    QVERIFY(dialog.showHidden);
    // With no saved path, the first install found stands in the boxes as the game folder, with
    // its trailing separator, when Browse is pressed.
    if (expected == u"~")
        QCOMPARE(dialog.folder, gameinstalls::Environment::current().home);
    else if (expected == u"1")
        QCOMPARE(QDir::cleanPath(dialog.folder), found.value(0));
    else
        QCOMPARE(dialog.folder, home->path() + u'/' + expected);
}

void TestSettingsWindow::foundInstallStandsInTheBoxes_data() {
    QTest::addColumn<QString>("install");  // under home; empty: none
    QTest::addColumn<QString>("program");  // the name of its Anarchy.exe
    QTest::addColumn<bool>("savedBefore"); // settings saved before, with /games/AO/

    const QString steam = QStringLiteral(".steam/steam/steamapps/common/Anarchy Online");
    // clang-format off
    QTest::newRow("found in Steam") << steam << "Anarchy.exe" << false;
    QTest::newRow("found in Bottles, in capitals") << ".local/share/bottles/bottles/AO/drive_c/Funcom/Anarchy Online" << "ANARCHY.EXE" << false;
    QTest::newRow("nothing found") << "" << "" << false;
    QTest::newRow("saved settings come first") << steam << "Anarchy.exe" << true;
    // clang-format on
}

void TestSettingsWindow::foundInstallStandsInTheBoxes() {
    QFETCH(QString, install);
    QFETCH(QString, program);
    QFETCH(bool, savedBefore);
    if (!kInstallsUnderHome && !install.isEmpty() && !savedBefore)
        QSKIP("installs are searched for under the home folder on Linux only");

    QString folder;
    if (!install.isEmpty()) {
        folder = home->install(install) + u'/';
        if (program != u"Anarchy.exe")
            QVERIFY(QFile::rename(folder + QStringLiteral("Anarchy.exe"), folder + program));
    }
    if (savedBefore)
        settings->save(QStringLiteral("/games/AO/"));
    const QByteArray before = fileBytes(settings->path());
    openConfig(settings->path());

    const QString shown = savedBefore ? QStringLiteral("/games/AO/") : folder;
    // The whole paths, padded as their fields are.
    QCOMPARE(text("txtPath"), shown.isEmpty() ? QString() : shown.leftJustified(50));
    QCOMPARE(text("txtScriptPath"),
             shown.isEmpty() ? QString() : (shown + "Scripts/").leftJustified(60));
    // Nothing is written before Save.
    QCOMPARE(fileBytes(settings->path()), before);
    QCOMPARE(window()->config().saved(), savedBefore);

    // Save is then all it takes.
    save();
    const SettingsRecord saved = readBack(settings->path());
    QVERIFY(saved.saved());
    if (!install.isEmpty() && !savedBefore) {
        QCOMPARE(slashes(saved.wholeGamePath()), shown);
        QCOMPARE(slashes(saved.wholeScriptPath()), shown + "Scripts/");
        QCOMPARE(slashes(saved.wholeExePath()), shown + "Anarchy.exe");
    }
    QVERIFY(dialogs->messages().isEmpty());
}

void TestSettingsWindow::firstStartWithAFoundInstall() {
    if (!kInstallsUnderHome)
        QSKIP("installs are searched for under the home folder on Linux only");
    // A Steam library of its own, named in Steam's libraryfolders.vdf.
    const QString game =
        home->install(QStringLiteral("SteamLibrary/steamapps/common/Anarchy Online"));
    const QString steamApps = home->path() + QStringLiteral("/.local/share/Steam/steamapps");
    QVERIFY(QDir().mkpath(steamApps));
    writeFile(steamApps + QStringLiteral("/libraryfolders.vdf"),
              "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                  QFile::encodeName(home->path()) + "/SteamLibrary\"\n\t}\n}\n");

    // First start: Yes, Save, Exit.
    dialogs->answers.enqueue(Dialogs::Answer::Yes);
    MainWindow* w = startMain(settings->path());
    QCOMPARE(text("txtPath"), (game + u'/').leftJustified(50));
    save();
    child<QAction>("mnuExit")->trigger();
    QVERIFY(w->isVisible());

    // File > Save As starts in the game's Scripts folder.
    QCOMPARE(saveAsFolder(), game + QStringLiteral("/Scripts/"));
    QCOMPARE(dialogs->messages().size(), 1); // the start-up question alone
}

void TestSettingsWindow::cancelledBrowseChangesNothing_data() {
    QTest::addColumn<QString>("earlierPick"); // empty: Browse is cancelled straight after Load

    QTest::newRow("first Browse after Load") << "";
    QTest::newRow("after an earlier pick") << "/games/New/Anarchy.exe";
}

void TestSettingsWindow::cancelledBrowseChangesNothing() {
    QFETCH(QString, earlierPick);

    settings->save(QStringLiteral("/games/AO/"));
    openConfig(settings->path());
    if (!earlierPick.isEmpty())
        browse(earlierPick);
    const SettingsRecord before = window()->config();
    const QString path = text("txtPath");
    const QString scriptPath = text("txtScriptPath");

    browse(QString());
    QCOMPARE(window()->config(), before);
    QCOMPARE(text("txtPath"), path);
    QCOMPARE(text("txtScriptPath"), scriptPath);

    // The following Save writes the paths as they were, not a blank program path.
    save();
    QCOMPARE(readBack(settings->path()).exePath, before.exePath);
    QVERIFY(readBack(settings->path()).exePath.text().contains(u"Anarchy.exe"));
    QVERIFY(dialogs->messages().isEmpty());
}

void TestSettingsWindow::wrongFileIsRefused_data() {
    QTest::addColumn<QString>("picked");

    QTest::newRow("lower case") << "/games/AO/anarchy.exe";
    QTest::newRow("upper case") << "/games/AO/ANARCHY.EXE";
    QTest::newRow("another program") << "/games/AO/Launcher.exe";
}

void TestSettingsWindow::wrongFileIsRefused() {
    QFETCH(QString, picked);

    settings->save(QStringLiteral("/games/AO/"));
    openConfig(settings->path());
    const SettingsRecord before = window()->config();

    browse(picked);
    const QList<ScriptedDialogs::Shown> shown = errors();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("There has been an Error.\r\n")));
    QVERIFY2(shown[0].text.contains(QDir::toNativeSeparators(picked)) &&
                 shown[0].text.contains(u"named Anarchy.exe"),
             qPrintable(shown[0].text));
    QCOMPARE(shown[0].icon, Dialogs::Icon::Exclamation);
    QCOMPARE(window()->config(), before);
    QCOMPARE(text("txtPath"), field("/games/AO/", 50));
    QCOMPARE(text("txtScriptPath"), field("/games/AO/Scripts/", 60));

    save();
    QCOMPARE(readBack(settings->path()).exePath.text(), field("/games/AO/Anarchy.exe", 60));
}

void TestSettingsWindow::typedGamePath_data() {
    // In the paths, %1 stands for a temporary folder holding the game in AO/.
    QTest::addColumn<QString>("typedPath"); // the hint means the box is left alone
    QTest::addColumn<QString>("typedScriptPath");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("gamePath"); // saved; empty: the path fields stay unfilled

    // clang-format off
    QTest::newRow("folder holding Anarchy.exe") << "%1/AO" << "" << true << "%1/AO/";
    QTest::newRow("with separator and spaces") << "%1/AO/   " << "" << true << "%1/AO/";
    QTest::newRow("Script Path box is not read") << "%1/AO" << "/elsewhere/" << true << "%1/AO/";
    QTest::newRow("folder without Anarchy.exe") << "%1" << "" << false << "";
    QTest::newRow("emptied box") << "" << "" << true << "";
    QTest::newRow("hint left alone") << kNoPathSet << "/elsewhere/" << true << "";
    // clang-format on
}

void TestSettingsWindow::typedGamePath() {
    QFETCH(QString, typedPath);
    QFETCH(QString, typedScriptPath);
    QFETCH(bool, accepted);
    QFETCH(QString, gamePath);

    const QString games = settings->folder();
    QVERIFY(QDir(games).mkdir(QStringLiteral("AO")));
    QFile program(games + QStringLiteral("/AO/Anarchy.exe"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.close();
    typedPath.replace(QStringLiteral("%1"), games);
    gamePath.replace(QStringLiteral("%1"), games);

    openConfig(settings->path());
    if (typedPath != kNoPathSet)
        type("txtPath", typedPath);
    type("txtScriptPath", typedScriptPath);
    save();

    if (!accepted) {
        const QList<ScriptedDialogs::Shown> shown = errors();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(u"holds no Anarchy.exe"), qPrintable(shown[0].text));
        QCOMPARE(fileBytes(settings->path()).size(), 0);
        QVERIFY(!window()->config().saved());
        return;
    }
    QVERIFY(dialogs->messages().isEmpty());
    const SettingsRecord saved = readBack(settings->path());
    QVERIFY(saved.saved());
    if (gamePath.isEmpty()) {
        // Saved straight after Load of a first run: saved, but with no paths at all.
        QCOMPARE(saved.gamePath, SettingsRecord().gamePath);
        QCOMPARE(saved.scriptPath, SettingsRecord().scriptPath);
        QCOMPARE(saved.exePath, SettingsRecord().exePath);
        return;
    }
    QCOMPARE(slashes(saved.gamePath.text()), field(gamePath, 50));
    QCOMPARE(slashes(saved.scriptPath.text()), field(gamePath + "Scripts/", 60));
    QCOMPARE(slashes(saved.exePath.text()), field(gamePath + "Anarchy.exe", 60));
    QCOMPARE(text("txtPath"), slashes(saved.gamePath.text()));
    QCOMPARE(text("txtScriptPath"), slashes(saved.scriptPath.text()));
}

// The empty Game Path box shows its hint, and typing leaves only what was typed; the Script Path
// box takes no typing and says that it follows the game folder.
void TestSettingsWindow::boxesSayWhatTheyHold() {
    openConfig(settings->path());
    auto* gamePath = child<QLineEdit>("txtPath");
    QCOMPARE(gamePath->text(), QString());
    QCOMPARE(gamePath->placeholderText(), kNoPathSet);
    gamePath->setFocus();
    QTest::keyClicks(gamePath, QStringLiteral("/games/AO"));
    QCOMPARE(gamePath->text(), QStringLiteral("/games/AO"));

    auto* scriptPath = child<QLineEdit>("txtScriptPath");
    QVERIFY(scriptPath->isReadOnly());
    scriptPath->setFocus();
    QTest::keyClicks(scriptPath, QStringLiteral("/elsewhere/"));
    QCOMPARE(scriptPath->text(), QString());
    QVERIFY2(scriptPath->toolTip().contains(u"follows the game folder"),
             qPrintable(scriptPath->toolTip()));
    QCOMPARE(scriptPath->accessibleDescription(), scriptPath->toolTip());

    // Browse fills it, and it shows what Open and Save As use.
    browse(QStringLiteral("/games/AO/Anarchy.exe"));
    QCOMPARE(text("txtScriptPath").trimmed(), QStringLiteral("/games/AO/Scripts/"));
}

// A path longer than the box widens the window, within the screen, until it shows whole; the
// boxes take the new width and Browse keeps to the right edge. The height never changes.
void TestSettingsWindow::growsSidewaysForALongPath() {
    SettingsWindow* w = openConfig(settings->path());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QSize drawn = w->size();
    const QRect browseDrawn = child<QWidget>("mnuBrowsP")->geometry();
    const QString folder = QStringLiteral("/games/") + QString(70, u'x') + QStringLiteral("/AO/");
    browse(folder + QStringLiteral("Anarchy.exe"));
    auto* box = child<QLineEdit>("txtScriptPath");
    QTRY_VERIFY(w->width() > drawn.width());
    QCOMPARE(w->height(), drawn.height());
    QVERIFY(box->fontMetrics().horizontalAdvance(box->text().trimmed()) <=
            box->contentsRect().width());
    QCOMPARE(child<QWidget>("txtPath")->width(), box->width());
    const int grown = w->width() - drawn.width();
    QCOMPARE(child<QWidget>("mnuBrowsP")->geometry(), browseDrawn.translated(grown, 0));
    QVERIFY(w->screen()->availableGeometry().width() >= w->frameGeometry().width());

    // The player can widen it further, and not make it smaller than drawn.
    w->resize(drawn.width() + grown + 100, drawn.height());
    QTRY_COMPARE(box->width(), 313 + grown + 100);
    QCOMPARE(w->minimumSizeHint().width(), drawn.width());
}

void TestSettingsWindow::captionsFitTheDesktopsFont_data() {
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("whileOpen"); // the font set while the window is open
    // clang-format off
    QTest::newRow("DejaVu Sans 11") << qreal(11) << false;
    QTest::newRow("DejaVu Sans 14") << qreal(14) << false;
    QTest::newRow("DejaVu Sans 11, set while open") << qreal(11) << true;
    // clang-format on
}

// In a larger desktop font the window is drawn larger, every caption whole and the boxes tall
// enough for their text, and it stays within the screen.
void TestSettingsWindow::captionsFitTheDesktopsFont() {
    QFETCH(qreal, points);
    QFETCH(bool, whileOpen);
    const QFont before = QApplication::font();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    if (!whileOpen)
        QApplication::setFont(font);
    SettingsWindow* w = openConfig(settings->path());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (whileOpen)
        QApplication::setFont(font);
    const auto problems = [w] {
        QStringList found;
        for (QWidget* control : w->centralWidget()->findChildren<QWidget*>()) {
            if (const QString problem = captionProblem(control); !problem.isEmpty())
                found << nameOf(control) + QStringLiteral(": ") + problem;
            if (!w->centralWidget()->rect().contains(control->geometry()))
                found << nameOf(control) + QStringLiteral(" outside the window");
        }
        return found.join(QStringLiteral("; "));
    };
    QTRY_COMPARE(problems(), QString());
    QCOMPARE(w->height(), w->minimumHeight());
    QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
    QApplication::setFont(before);
}

void TestSettingsWindow::unreachableFileIsReported_data() {
    QTest::addColumn<QString>("target"); // relative to the temporary folder; fails for root too

    QTest::newRow("a folder chosen as the file") << "folder";
    QTest::newRow("a folder that does not exist") << "missing/Orlenza.ini";
    QTest::newRow("a file where its folder should be") << "file/Orlenza.ini";
}

void TestSettingsWindow::unreachableFileIsReported() {
    QFETCH(QString, target);

    QVERIFY(QDir(settings->folder()).mkdir(QStringLiteral("folder")));
    writeFile(settings->folder() + QStringLiteral("/file"), "not a folder");
    const QString path = settings->folder() + u'/' + target;
    const QString named = QDir::toNativeSeparators(path);

    // At start-up: reported, nothing asked, the main window opens with an empty record.
    MainWindow* w = startMain(path);
    QCOMPARE(errors().size(), 1);
    QCOMPARE(dialogs->messages().size(), 1);
    QVERIFY2(errors()[0].text.contains(named), qPrintable(errors()[0].text));
    QCOMPARE(w->config(), SettingsRecord());
    QVERIFY(w->isVisible());

    // On Load: reported, both boxes stay empty.
    w->findChild<QAction*>(QStringLiteral("mnuConfig"))->trigger();
    QCOMPARE(errors().size(), 2);
    QVERIFY(errors()[1].text.contains(named));
    QCOMPARE(text("txtPath"), QString());
    QCOMPARE(text("txtScriptPath"), QString());

    // On Save: reported, so a save that never reached the disk does not look as if it had.
    browse(QStringLiteral("/games/AO/Anarchy.exe"));
    save();
    QCOMPARE(errors().size(), 3);
    QVERIFY2(errors()[2].text.contains(named) && errors()[2].text.contains(u"written"),
             qPrintable(errors()[2].text));
    QVERIFY(window()->isVisible());

    // The program stays usable: a script is made and saved, the dialog starting at home.
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdChatAfk")), Qt::LeftButton);
    const QString script = settings->folder() + QStringLiteral("/afk.txt");
    dialogs->files.enqueue(script);
    w->findChild<QAction*>(QStringLiteral("mnuSaveAs"))->trigger();
    QCOMPARE(dialogs->shown.constLast().folder, QDir::homePath());
    QCOMPARE(fileBytes(script), QByteArray("/afk\r\n\r\n"));
    QCOMPARE(errors().size(), 3);
}

void TestSettingsWindow::startUpCheck_data() {
    QTest::addColumn<int>("configRun"); // 0 with no file at all
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");

    QTest::newRow("saved: silent") << -1 << false << false;
    QTest::newRow("no file, No") << 0 << true << false;
    QTest::newRow("configRun 1, No") << 1 << true << false;
    QTest::newRow("no file, Yes") << 0 << true << true;
}

void TestSettingsWindow::startUpCheck() {
    QFETCH(int, configRun);
    QFETCH(bool, asked);
    QFETCH(bool, yes);

    if (configRun != 0) {
        SettingsRecord record;
        record.configRun = static_cast<qint16>(configRun);
        writeSettings(settings->path(), record);
    }
    if (asked)
        dialogs->answers.enqueue(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    MainWindow* w = startMain(settings->path());

    const QList<ScriptedDialogs::Shown> shown = dialogs->messages();
    QCOMPARE(shown.size(), !asked ? 0 : yes ? 1 : 2);
    if (asked) {
        QCOMPARE(shown[0].title, QStringLiteral("Info."));
        QCOMPARE(shown[0].text, QStringLiteral("Config has not been run. Game path not set.\r\n"
                                               "Run Preferences under Tools to set game path.\r\n"
                                               "Would you like to run Config now?"));
        QCOMPARE(shown[0].buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(shown[0].icon, Dialogs::Icon::Information);
    }
    if (asked && !yes) {
        QCOMPARE(shown[1].title, QStringLiteral("Warning."));
        QCOMPARE(shown[1].text, QStringLiteral("You will need to run Preferences\r\n"
                                               "for all fuction to work correctly."));
        QCOMPARE(shown[1].buttons, Dialogs::Buttons::Ok);
        QCOMPARE(shown[1].icon, Dialogs::Icon::Information);
    }
    // The first start leaves an empty settings file behind.
    QVERIFY(QFile::exists(settings->path()));
    QCOMPARE(w->config().saved(), configRun == -1);
    QCOMPARE(w->isVisible(), !yes);
    QCOMPARE(w->settingsWindow() != nullptr, yes);
    if (yes) {
        QVERIFY(window()->isVisible());
        QCOMPARE(text("txtPath"), QString());
        QCOMPARE(child<QLineEdit>("txtPath")->placeholderText(), kNoPathSet);
    }
}

void TestSettingsWindow::yesKeepsTheMainWindowHiddenUntilSettingsClose_data() {
    QTest::addColumn<bool>("byExit"); // or by the close box

    QTest::newRow("Exit") << true;
    QTest::newRow("close box") << false;
}

void TestSettingsWindow::yesKeepsTheMainWindowHiddenUntilSettingsClose() {
    QFETCH(bool, byExit);

    dialogs->answers.enqueue(Dialogs::Answer::Yes);
    MainWindow* w = startMain(settings->path());
    QVERIFY(!w->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    browse(QStringLiteral("/games/AO/Anarchy.exe"));
    save();
    if (byExit)
        child<QAction>("mnuExit")->trigger();
    else
        QVERIFY(window()->close());

    QVERIFY(!window()->isVisible());
    QVERIFY(w->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(centredOnScreen(w));
    // The save counts in the main window at once.
    QVERIFY(readBack(settings->path()).saved());
    QVERIFY(w->config().saved());
    QCOMPARE(dialogs->messages().size(), 1);
}

void TestSettingsWindow::preferencesOpensOneWindowNotModal() {
    settings->save(QStringLiteral("/games/AO/"));
    MainWindow* w = startMain(settings->path());
    QAction* preferences = w->findChild<QAction*>(QStringLiteral("mnuConfig"));
    preferences->trigger();
    SettingsWindow* opened = window();
    QVERIFY(opened && opened->isVisible());
    QVERIFY(w->isVisible() && w->isEnabled());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // Shown again while open: the same window, and Load does not run again.
    type("txtPath", QStringLiteral("typed"));
    preferences->trigger();
    QCOMPARE(window(), opened);
    QCOMPARE(text("txtPath"), QStringLiteral("typed"));

    // Closed and opened again: Load reads the file anew, so a Browse that was not saved is gone.
    browse(QStringLiteral("/games/New/Anarchy.exe"));
    QVERIFY(opened->close());
    QVERIFY(w->isVisible());
    preferences->trigger();
    QCOMPARE(window(), opened);
    QVERIFY(opened->isVisible());
    QCOMPARE(text("txtPath"), field("/games/AO/", 50));
    QCOMPARE(opened->config().exePath.text(), field("/games/AO/Anarchy.exe", 60));
    QVERIFY(dialogs->messages().isEmpty());
}

void TestSettingsWindow::saveCountsAtOnce_data() {
    QTest::addColumn<bool>("firstStart");        // answers Yes at start-up; else opens Preferences
    QTest::addColumn<QString>("game");           // the new game's folder, under the temporary one
    QTest::addColumn<bool>("fileBecomesFolder"); // the settings file is a folder when saved
    QTest::addColumn<bool>("written");

    const QString wine =
        QStringLiteral("home/alice/.wine/drive_c/Program Files (x86)/Funcom/Anarchy Online");
    const QString tooLong =
        QString(200, u'a') + u'/' + QString(200, u'b') + u'/' + QString(200, u'c');

    // clang-format off
    QTest::newRow("Preferences, Browse, Save") << false << "New" << false << true;
    QTest::newRow("first start: Yes, Browse, Save, Exit") << true << "New" << false << true;
    QTest::newRow("game folder of more than 80 characters") << false << wine << false << true;
    QTest::newRow("characters outside Windows-1252") << true << QStringLiteral("home/Алиса/Игры/AO") << false << true;
    QTest::newRow("refused: too long for the settings file") << false << tooLong << false << false;
    QTest::newRow("failed: the settings file is a folder") << false << "New" << true << false;
    QTest::newRow("failed on the first start") << true << "New" << true << false;
    // clang-format on
}

void TestSettingsWindow::saveCountsAtOnce() {
    QFETCH(bool, firstStart);
    QFETCH(QString, game);
    QFETCH(bool, fileBecomesFolder);
    QFETCH(bool, written);

    QString before = QDir::homePath();
    if (firstStart) {
        dialogs->answers.enqueue(Dialogs::Answer::Yes);
    } else {
        before = installGame(QStringLiteral("Old"));
        settings->save(before);
        before += QStringLiteral("Scripts/");
    }
    MainWindow* w = startMain(settings->path());
    if (!firstStart) {
        QCOMPARE(saveAsFolder(), before);
        w->findChild<QAction*>(QStringLiteral("mnuConfig"))->trigger();
    }
    const SettingsRecord mainBefore = w->config();
    const QString folder = installGame(game);
    browse(folder + QStringLiteral("Anarchy.exe"));
    if (fileBecomesFolder) {
        QVERIFY(QFile::remove(settings->path()));
        QVERIFY(QDir().mkdir(settings->path()));
    }
    const QByteArray file = fileBytes(settings->path());
    save();
    if (firstStart)
        child<QAction>("mnuExit")->trigger();
    QVERIFY(w->isVisible());

    if (!written) {
        // Nothing changes in either window, nor in the file.
        QCOMPARE(errors().size(), 1);
        QVERIFY2(errors()[0].text.contains(QDir::toNativeSeparators(settings->path())),
                 qPrintable(errors()[0].text));
        QCOMPARE(w->config(), mainBefore);
        QCOMPARE(window()->config().saved(), !firstStart);
        if (fileBecomesFolder)
            QVERIFY(QFileInfo(settings->path()).isDir());
        else
            QCOMPARE(fileBytes(settings->path()), file);
        QCOMPARE(saveAsFolder(), before);
        return;
    }
    QCOMPARE(errors().size(), 0);
    QVERIFY(w->config().saved());
    QCOMPARE(slashes(w->config().wholeExePath()), folder + QStringLiteral("Anarchy.exe"));
    QCOMPARE(saveAsFolder(), folder + QStringLiteral("Scripts/"));
}

void TestSettingsWindow::longPathSurvivesARestart_data() {
    QTest::addColumn<QString>("game"); // under the temporary folder

    // clang-format off
    QTest::newRow("Steam") << "home/alice/.local/share/Steam/steamapps/common/Anarchy Online";
    QTest::newRow("Wine") << "home/alice/.wine/drive_c/Program Files (x86)/Funcom/Anarchy Online";
    QTest::newRow("Greek user name") << QStringLiteral("home/Αλέξανδρος/.wine/drive_c/Program Files (x86)/Funcom/Anarchy Online");
    // clang-format on
}

void TestSettingsWindow::longPathSurvivesARestart() {
    QFETCH(QString, game);

    settings->save(QStringLiteral("/games/AO/"));
    startMain(settings->path())->findChild<QAction*>(QStringLiteral("mnuConfig"))->trigger();
    const QString folder = installGame(game);
    QVERIFY(folder.size() > 80);
    browse(folder + QStringLiteral("Anarchy.exe"));
    save();
    child<QAction>("mnuExit")->trigger();

    // The program starts again on the same settings file.
    main.reset();
    startMain(settings->path());
    QCOMPARE(saveAsFolder(), folder + QStringLiteral("Scripts/"));
    main->findChild<QAction*>(QStringLiteral("mnuConfig"))->trigger();
    QCOMPARE(text("txtPath"), folder);
    QCOMPARE(text("txtScriptPath"), folder + QStringLiteral("Scripts/"));
    QVERIFY(dialogs->messages().isEmpty());
}

#ifdef Q_OS_LINUX
void TestSettingsWindow::saveFailingPartWayKeepsTheOldFileOnLinux() {
    // A child process saves while files may grow to 512 bytes only, so the 900-byte save fails
    // part-way; with SIGXFSZ ignored, the write reports EFBIG rather than ending the process.
    settings->save(QStringLiteral("/games/AO/"));
    const QByteArray before = fileBytes(settings->path());
    const QString folder = installGame(QStringLiteral("New"));
    openConfig(settings->path());
    browse(folder + QStringLiteral("Anarchy.exe"));

    int channel[2];
    QCOMPARE(pipe(channel), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const rlimit limit{512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        save();
        const QList<ScriptedDialogs::Shown> shown = errors();
        const QByteArray report = shown.size() == 1 ? shown[0].text.toUtf8() : QByteArray();
        const bool sent = write(channel[1], report.constData(), report.size()) == report.size();
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    close(channel[0]);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const QString text = QString::fromUtf8(report);
    QVERIFY2(text.startsWith(QStringLiteral("There has been an Error.\r\n")) &&
                 text.contains(QDir::toNativeSeparators(settings->path())) &&
                 text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(text));
    QCOMPARE(fileBytes(settings->path()), before);
    QCOMPARE(
        QDir(settings->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({QStringLiteral("New"), QStringLiteral("Orlenza.ini")}));
}
#endif

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"

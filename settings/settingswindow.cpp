// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settingswindow.h"

#include "core/game/failure.h"
#include "core/store/gamefolder.h"
#include "core/store/gameinstalls.h"
#include "core/store/gamescripts.h"
#include "core/store/settingsfile.h"
#include "core/store/settingsstore.h"
#include "kit/controls.h"
#include "kit/dialogs.h"
#include "kit/errortrap.h"
#include "kit/twipslayout.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

const QString kNoPathSet = QStringLiteral("No Path Set. Enter Game Path Here.");

// The game folder the record holds, without the padding of its field; empty when it was never
// filled (its field then holds zero characters).
QString gameFolderOf(const SettingsRecord& record) {
    QString folder = record.wholeGamePath();
    if (folder.contains(QChar(0)))
        return {};
    while (folder.endsWith(u' '))
        folder.chop(1);
    return folder;
}

// The game's paths for a found install, as Browse would store them for its Anarchy.exe. The
// program's name is spelt as the game spells it, whatever case the install has, so that the
// script file dialogs find the game folder in it.
gamefolder::Paths pathsOfInstall(const QString& folder) {
    return *gamefolder::fromFolder(QDir::toNativeSeparators(folder), QDir::separator());
}

} // namespace

SettingsWindow::SettingsWindow(Dialogs& dialogs, SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , dialogs_(dialogs)
    , settings_(settings) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Orlenza Config"));

    // Two top-level items and no submenus.
    QAction* exit = menuBar()->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &SettingsWindow::exitWindow);
    QAction* save = menuBar()->addAction(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("mnuSave"));
    connect(save, &QAction::triggered, this, &SettingsWindow::save);

    // As high as drawn; as wide as drawn or wider, for a long path.
    client_ = controls::clientArea(this);
    client_->installEventFilter(this);
    QWidget* client = client_;

    QLabel* gamePathLabel =
        controls::label(client, "Label1", QStringLiteral("Game Path"), {120, 120, 975, 255});
    gamePathBox_ = controls::textBox(client, "txtPath", {120, 360, 4695, 285});
    // A hint in the empty box, not text to delete before typing.
    gamePathBox_->setPlaceholderText(kNoPathSet);
    controls::nameByLabel(gamePathLabel, gamePathBox_);
    QPushButton* browse =
        controls::button(client, "mnuBrowsP", QStringLiteral("Browse"), {4920, 360, 855, 255});
    connect(browse, &QPushButton::clicked, this, &SettingsWindow::browse);
    browseButton_ = browse;
    auto* browseButton = browseButton_;
    QLabel* scriptPathLabel =
        controls::label(client, "Label2", QStringLiteral("Script Path"), {120, 720, 975, 255});
    scriptPathBox_ = controls::textBox(client, "txtScriptPath", {120, 960, 4695, 285});
    controls::nameByLabel(scriptPathLabel, scriptPathBox_);
    // The scripts folder is derived from the game folder, never typed: it can be read and
    // copied, and says where it comes from.
    scriptPathBox_->setReadOnly(true);
    scriptPathBox_->setPlaceholderText(QStringLiteral("Follows the game folder"));
    const QString followsTheGame =
        QStringLiteral("The folder Open and Save As start in. It follows the game folder: "
                       "choose Anarchy.exe with Browse, or type the game's folder into Game "
                       "Path, and Save.");
    scriptPathBox_->setToolTip(followsTheGame);
    scriptPathBox_->setAccessibleDescription(followsTheGame);
    setTabOrder(gamePathBox_, browseButton);
    setTabOrder(browseButton, scriptPathBox_);
    connect(gamePathBox_, &QLineEdit::textEdited, this, [this] { showSaved(false); });

    // Drawn larger for a desktop font its captions do not fit at the drawn size; the Game Path
    // box takes the width the window has beyond it, and Browse keeps to the right edge.
    layout_ = new TwipsLayout(client_, gamePathBox_, QSize(kClientWidth, kClientHeight));
    fitLayout();

    // Escape closes the window, as Exit does, from whichever control has the focus.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence::Cancel);
    connect(escape, &QAction::triggered, this, &SettingsWindow::exitWindow);
    addAction(escape);
}

void SettingsWindow::open() {
    if (loaded_) {
        show();
        raise();
        activateWindow();
        return;
    }
    loaded_ = true;
    // As drawn, until the paths it loads ask for more width; never taller.
    fitLayout();
    resize(minimumSize());
    loadSettings();
    controls::centreOnScreen(this);
    gamePathBox_->setFocus();
    show();
}

void SettingsWindow::loadSettings() {
    // A window that loads starts with empty boxes; they stay empty when the file cannot be read.
    gamePathBox_->clear();
    scriptPathBox_->clear();
    shownPath_.clear();
    showSaved(false);
    errortrap::runTrapped(dialogs_, this, [this] {
        settings_.load();
        config_ = settings_.record();
        if (config_.saved()) {
            showPaths();
            return;
        }
        // While no path was ever saved, the first install found stands in the boxes as if
        // picked with Browse; Save is then all it takes.
        const QStringList found = gameinstalls::find(gameinstalls::Environment::current());
        if (found.isEmpty())
            return; // the box stays empty, its hint showing

        pathsOfInstall(found.first()).storeIn(config_);
        showPaths();
    });
}

void SettingsWindow::browse() {
    errortrap::runTrapped(dialogs_, this, [this] {
        const QString picked =
            dialogs_.openFile(this, browsePlaces(),
                              {{QStringLiteral("Anarchy.exe "), QStringLiteral("Anarchy.exe")}});
        if (picked.isEmpty())
            return; // Cancel keeps the record and the boxes as they are
        const QString fileName = QDir::toNativeSeparators(picked);
        const auto paths = gamefolder::fromExecutable(fileName, QDir::separator());
        if (!paths)
            throw Failure(QStringLiteral("%1 is not the game's program. Choose the file named "
                                         "Anarchy.exe, in exactly that case, in the game's folder.")
                              .arg(fileName));
        paths->storeIn(config_);
        showPaths();
        showSaved(false);
    });
}

Dialogs::OpenPlaces SettingsWindow::browsePlaces() const {
    // The game folder when one is set and still there, else the first install found, else home.
    // The game hides in hidden folders such as ~/.steam and ~/.wine, so those can be entered.
    const gameinstalls::Environment environment = gameinstalls::Environment::current();
    Dialogs::OpenPlaces places;
    places.sidebar = gameinstalls::find(environment);
    places.showHidden = true;
    const QString gameFolder = gameFolderOf(config_);
    if (!gameFolder.isEmpty() && QFileInfo(gameFolder).isDir())
        places.folder = gameFolder;
    else if (!places.sidebar.isEmpty())
        places.folder = places.sidebar.first();
    else
        places.folder = environment.home;
    return places;
}

void SettingsWindow::save() {
    errortrap::runTrapped(dialogs_, this, [this] {
        SettingsRecord record = config_;
        // A folder typed into the Game Path box becomes the game folder, but only when the game
        // is really there. The Script Path box is always derived, never read.
        const auto typed = gamefolder::typedFolder(gamePathBox_->text(), shownPath_);
        if (typed) {
            const auto paths =
                gamefolder::fromFolder(QDir::toNativeSeparators(*typed), QDir::separator());
            if (!paths || !QFileInfo(paths->exePath).isFile())
                throw Failure(
                    QStringLiteral("The folder \"%1\" holds no Anarchy.exe. Enter the "
                                   "game's folder, or choose its Anarchy.exe with Browse. "
                                   "Nothing was saved.")
                        .arg(*typed));
            paths->storeIn(record);
        }
        record.configRun = -1;
        record.header = kSettingsNotice;
        settings_.save(record);
        config_ = record;
        if (typed)
            showPaths();
        showSaved(true);
    });
}

void SettingsWindow::exitWindow() {
    emit showMainWindow();
    close();
}

void SettingsWindow::unload() {
    emit showMainWindow();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    unload();
    loaded_ = false;
    event->accept();
}

void SettingsWindow::showPaths() {
    // The whole paths, padded to the widths of their fields as the fields alone would show them,
    // with the system's separators also when a file from elsewhere holds the other kind. The
    // script path shown is the folder the game reads scripts from, which Open and Save As use:
    // today's game reads them from the player's local application data when that folder exists.
    // The record keeps the Scripts folder beside the game, as its layout has it.
    gamePathBox_->setText(
        QDir::toNativeSeparators(config_.wholeGamePath()).leftJustified(config_.gamePath.width));
    QString scripts =
        gamescripts::scriptsFolder(config_.wholeExePath(), gameinstalls::Environment::current());
    if (scripts.isEmpty())
        scripts = config_.wholeScriptPath();
    scriptPathBox_->setText(
        QDir::toNativeSeparators(scripts).leftJustified(config_.scriptPath.width));
    shownPath_ = gamePathBox_->text();
    widenForPaths();
}

void SettingsWindow::widenForPaths() {
    // Wide enough for the longer path, its padding left out, within the screen's free area.
    int wanted = 0;
    for (const QLineEdit* box : {gamePathBox_, scriptPathBox_}) {
        const QString path = box->text().trimmed();
        wanted = std::max(wanted, box->fontMetrics().horizontalAdvance(path) + box->width() -
                                      box->contentsRect().width() +
                                      2 * box->fontMetrics().averageCharWidth());
    }
    const int grow = wanted - gamePathBox_->width();
    if (grow <= 0)
        return;
    int wider = width() + grow;
    if (const QScreen* screen = this->screen())
        wider = std::min(wider,
                         screen->availableGeometry().width() - (frameGeometry().width() - width()));
    if (wider > width())
        resize(wider, height());
}

void SettingsWindow::fitLayout() {
    layout_->fitCaptions();
    const QSize base = layout_->baseSize();
    client_->setMinimumSize(base);
    client_->setMaximumHeight(base.height());
    layout()->activate();
    setMaximumHeight(minimumHeight());
    placeScriptPath();
}

void SettingsWindow::placeScriptPath() {
    // The Script Path box as wide as the Game Path box above it.
    QRect at = twips::toPixels(controls::twipsRectOf(scriptPathBox_).value_or(TwipsRect{}),
                               layout_->factor());
    at.setWidth(at.width() + std::max(0, client_->width() - layout_->baseSize().width()));
    scriptPathBox_->setGeometry(at);
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize && layout_)
        placeScriptPath();
    return QMainWindow::eventFilter(watched, event);
}

void SettingsWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A font or style the desktop gives while the window is open is measured as one at start.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && layout_) {
        fitLayout();
        resize(std::max(width(), minimumWidth()), minimumHeight());
    }
}

void SettingsWindow::showSaved(bool saved) {
    // The title says that Save has written the file, until the paths change again: no box to
    // click away for something that went as asked.
    setWindowTitle(saved ? QStringLiteral("Orlenza Config - Saved")
                         : QStringLiteral("Orlenza Config"));
}

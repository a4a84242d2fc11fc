/*
 * A fixed-size window shows the game and script paths and saves them to the settings file. Opening
 * it reads the file into config_, and showPaths fills both boxes from that record. Browse changes
 * config_ and the boxes but not the file; Save writes a copy of the record, which replaces config_
 * after the write. shownPath_ holds what the window last put in the Game Path box, so that Save
 * can tell a typed folder from text that was merely shown.
 */
#include "settings/frmconfig.h"

#include "editor/controls.h"
#include "editor/dialogs.h"
#include "editor/failure.h"
#include "editor/scriptingmod1.h"
#include "settings/gamefolder.h"
#include "settings/settingsfile.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

const QString kNoPathSet = QStringLiteral("No Path Set. Enter Game Path Here.");

} // namespace

frmConfig::frmConfig(Dialogs& dialogs, QString settingsPath, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint)
    , dialogs_(dialogs)
    , settingsPath_(std::move(settingsPath)) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Orlenza Config"));

    // Two top-level items and no submenus.
    QAction* exit = menuBar()->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &frmConfig::mnuExit_Click);
    QAction* save = menuBar()->addAction(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("mnuSave"));
    connect(save, &QAction::triggered, this, &frmConfig::mnuSave_Click);

    QWidget* client = controls::clientArea(this);
    controls::fixSize(client, kClientWidth, kClientHeight);

    controls::label(client, "Label1", QStringLiteral("Game Path"), {120, 120, 975, 255});
    txtPath_ = controls::textBox(client, "txtPath", {120, 360, 4695, 285});
    auto* browse = controls::button(client, "mnuBrowsP", QStringLiteral("Browse"),
                                    {4920, 360, 855, 255}, [this] { mnuBrowsP_Click(); });
    controls::label(client, "Label2", QStringLiteral("Script Path"), {120, 720, 975, 255});
    txtScriptPath_ = controls::textBox(client, "txtScriptPath", {120, 960, 4695, 285});
    setTabOrder(txtPath_, browse);
    setTabOrder(browse, txtScriptPath_);
}

void frmConfig::open() {
    // While the window is open, a second call only brings it forward; loading again would
    // overwrite what the player has typed.
    if (loaded_) {
        show();
        raise();
        activateWindow();
        return;
    }
    loaded_ = true;
    Form_Load();
    controls::centreOnScreen(this);
    txtPath_->setFocus();
    show();
}

void frmConfig::Form_Load() {
    // A window that loads starts with empty boxes; they stay empty when the file cannot be read.
    txtPath_->clear();
    txtScriptPath_->clear();
    // Cleared along with the box: if the read fails, the empty box still equals the text last
    // shown, and Save does not take it for a typed folder.
    shownPath_.clear();
    ScriptingMod1::runTrapped(dialogs_, this, [this] {
        ReadSettings(settingsPath_, config_);
        if (config_.saved()) {
            showPaths();
        } else {
            txtPath_->setText(kNoPathSet);
            // Remembered as shown text, or Save would look for a folder with this sentence as its
            // name.
            shownPath_ = kNoPathSet;
        }
    });
}

void frmConfig::mnuBrowsP_Click() {
    ScriptingMod1::runTrapped(dialogs_, this, [this] {
        const QString picked = dialogs_.openFile(
            this, QString(), {QStringLiteral("Anarchy.exe "), QStringLiteral("Anarchy.exe")});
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
    });
}

void frmConfig::mnuSave_Click() {
    const bool written = ScriptingMod1::runTrapped(dialogs_, this, [this] {
        // Changes go into a copy, so a folder that is refused leaves config_ as it was.
        SettingsRecord record = config_;
        // A folder typed into the Game Path box becomes the game folder, but only when the game
        // is really there. The Script Path box is always derived, never read.
        const auto typed = gamefolder::typedFolder(txtPath_->text(), shownPath_);
        if (typed) {
            const auto paths =
                gamefolder::fromFolder(QDir::toNativeSeparators(*typed), QDir::separator());
            // A box that was emptied gives an empty typed folder, for which there are no paths, so
            // it is refused here too, before anything is written.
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
        WriteSettings(settingsPath_, record);
        config_ = record;
        // Shows the typed folder as it was stored, with its closing separator, and the Script Path
        // derived from it.
        if (typed)
            showPaths();
    });
    if (written)
        emit settingsSaved();
}

void frmConfig::mnuExit_Click() {
    // close() runs closeEvent and through it Form_Unload, so leaving by this menu item emits
    // showMainWindow twice, and closing by the title bar once.
    emit showMainWindow();
    close();
}

void frmConfig::Form_Unload() {
    emit showMainWindow();
}

void frmConfig::closeEvent(QCloseEvent* event) {
    Form_Unload();
    // Makes the next open() read the file again, which drops a Browse choice that was not saved.
    loaded_ = false;
    event->accept();
}

void frmConfig::showPaths() {
    // The whole paths, padded to the widths of their fields as the fields alone would show them.
    txtPath_->setText(config_.wholeGamePath().leftJustified(config_.gamePath.width));
    txtScriptPath_->setText(config_.wholeScriptPath().leftJustified(config_.scriptPath.width));
    // Taken from the box itself, padding included, since Save compares it with the box's later
    // text.
    shownPath_ = txtPath_->text();
}

#pragma once

#include <QMainWindow>
#include <QPointer>

#include <memory>

class ControlMap;
class Dialogs;
class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class ScriptBox;
class frmChatLog;
class frmConfig;
struct SettingsRecord;

namespace pets {
struct PetTools;
}

// The main window: the script box, the frames of the palette around it, the menu bar.
class frmScript1 : public QMainWindow {
    Q_OBJECT
public:
    // The outer window size the start-up steps and the colour toggle set, in twips.
    static constexpr int kOuterWidth = 9975;
    static constexpr int kOuterHeight = 7335;
    static constexpr int kOuterHeightWithColors = 8175;

    // settingsPath is the settings file that the start-up check and the settings window use.
    frmScript1(Dialogs& dialogs, const QString& settingsPath, QWidget* parent = nullptr);
    ~frmScript1() override;

    // Shows the window centred on the screen, the way the program starts; while the settings
    // window opened by the start-up check is open, the window stays hidden until it closes.
    void showCentred();

    // The script buffer: the script box's text, with CR LF line ends.
    QString strScript() const;
    // The append operation of every palette control: adds text at the very end of the script.
    void appendToScript(const QString& text);

    ScriptBox* scriptBox() const { return txtScript_; }
    // The client area below the menu bar, which holds every frame and loose control.
    QWidget* clientArea() const { return client_; }
    // The Pet Name box, read by the pet commands and by Rename.
    QLineEdit* petNameBox() const { return txtPetName_; }
    // The New Pet Name box, read by Rename and the rename scripts, extended by the colour swatches.
    QLineEdit* newPetNameBox() const;
    // The settings read at start-up, and read again after every save in the settings window.
    const SettingsRecord& config() const { return *config_; }
    // The settings window, once it has been opened.
    frmConfig* settingsWindow() const { return frmConfig_.get(); }

    int outerWidthTwips() const { return outerWidth_; }
    int outerHeightTwips() const { return outerHeight_; }
    const QString& strVersion() const { return strVersion_; }
    // True while the script has no file of its own.
    bool untitled() const { return untitled_; }
    // The file last chosen in the Open or Save As dialog, which Save writes while not untitled.
    const QString& currentFile() const { return currentFile_; }

    // What File > Open does once a file is chosen: asks about unsaved changes first, then reads
    // the file into the script box under the error trap and makes it the current file, named in
    // the caption. A file that cannot be read is reported and changes nothing.
    void openScript(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildClientArea();
    void buildCommands();
    void Form_Load();
    void FillEmoteList();
    void setOuterSize(int widthTwips, int heightTwips);
    void switchPanel(int option);
    void finishTabOrder();

    void optOrg_Click();
    void optSys_Click();
    void opVoice_Click();
    void chColor_Click();
    void Command1_Click();
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuClear_Click();
    // Save and Save As; each returns whether the script was written.
    bool save();
    bool saveAs();
    // Whether the command about to drop the script may go on: when the script has changed since
    // it was last opened, saved or started afresh, the player chooses to save it first, to drop
    // it, or to stay.
    bool mayDropScript();
    void readScript(const QString& path);
    QString dialogFolder() const;
    // The script now has the file at path as its own: Save writes it, the caption names it.
    void becomeFile(const QString& path);
    void writeScript(const QString& path);
    void mnuChatLog_Click();
    void mnuConfig_Click();
    void showAfterSettings();
    void mnuExit_Click();
    void endProgram();
    void mnuHelp_Click();
    void mnuAbout_Click();

    Dialogs& dialogs_;
    QWidget* client_ = nullptr;
    ScriptBox* txtScript_ = nullptr;
    // The frames of the client area, the palette's controls and the pet tools, as built.
    std::unique_ptr<ControlMap> frames_;
    std::unique_ptr<ControlMap> palette_;
    std::unique_ptr<pets::PetTools> petTools_;
    QListWidget* listEmotes_ = nullptr;
    QLineEdit* txtPetName_ = nullptr;
    QGroupBox* fmOrg_ = nullptr;
    QGroupBox* fmSys_ = nullptr;
    QGroupBox* fVoice_ = nullptr;
    QGroupBox* frmPetCom_ = nullptr;
    QGroupBox* fChatVar_ = nullptr;
    QGroupBox* fColor_ = nullptr;
    QRadioButton* optOrg_ = nullptr;
    QCheckBox* chColor_ = nullptr;
    QPushButton* cmdLogChat_ = nullptr;
    QAction* mnuChatLog_ = nullptr;
    QAction* mnuCut_ = nullptr;
    QAction* mnuCopy_ = nullptr;
    QAction* mnuPast_ = nullptr;
    QPointer<frmChatLog> chatLog_;
    QString settingsPath_;
    std::unique_ptr<SettingsRecord> config_;
    std::unique_ptr<frmConfig> frmConfig_;
    bool hiddenForSettings_ = false;

    int outerWidth_ = 0;
    int outerHeight_ = 0;
    QString strVersion_;
    bool untitled_ = false;
    QString currentFile_;
    bool ending_ = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette/emotelist.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class ChatLogWindow;
class ChatMarkupEdits;
class CommandHost;
class ClientSize;
class CommandFinder;
class EditCommands;
class ControlMap;
class Dialogs;
class FileFlow;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTimer;
class QDockWidget;
class Recovery;
class RunPreviewPane;
class ScriptAnalysis;
class ScriptBox;
class ScriptSets;
class ScriptsPanel;
class ScriptStatus;
class SettingsStore;
class SettingsWindow;
class TwipsLayout;
struct MenuItems;
struct SettingsRecord;

namespace pets {
struct PetTools;
}

// The main window: the script box, the frames of the palette around it, the menu bar. It lays
// them out and wires them together; the file flow, the menus, the palette and the pet tools are
// made elsewhere.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The outer window size the start-up steps and the colour toggle set, in twips.
    static constexpr int kOuterWidth = 9975;
    static constexpr int kOuterHeight = 7335;
    static constexpr int kOuterHeightWithColors = 8175;

    // settingsPath is the settings file that the start-up check and the settings window use.
    MainWindow(Dialogs& dialogs, const QString& settingsPath, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the window centred on the screen, the way the program starts; while the settings
    // window opened by the start-up check is open, the window stays hidden until it closes.
    void showCentred();

    // The script buffer: the script box's text, with CR LF line ends.
    QString script() const;
    // The append operation of every palette control: adds text at the very end of the script.
    void appendToScript(const QString& text);

    ScriptBox* scriptBox() const { return scriptBox_; }
    // The status bar's view of the script as the game will see it.
    ScriptStatus* scriptStatus() const { return scriptStatus_; }
    // The Run Preview pane, shown by View > Run Preview beside the client area.
    RunPreviewPane* runPreview() const { return previewPane_; }
    // Shows or hides the Run Preview pane; the window grows by the pane, or gives its room back,
    // as far as the screen allows, and the choice is kept for the next start. The pane stands
    // beside the client area where the screen has room for both, below it otherwise or where the
    // player put it; its width or height is the player's, as far as the screen allows.
    void showRunPreview(bool show);
    // The Scripts panel, shown by View > Scripts beside the client area, and what it and the File
    // menu do with the scripts of the Scripts folder as a set.
    ScriptsPanel* scriptsPanel() const { return scriptsPanel_; }
    void showScriptsPanel(bool show);
    // The letters of a run line the Scripts panel shows at least, and the width it takes when
    // the screen has room.
    static constexpr int kScriptsLeastChars = 12;
    static constexpr int kScriptsChars = 60;
    // The pane's least width and the width it takes where the screen has room, in characters.
    static constexpr int kPaneLeastChars = 30;
    static constexpr int kPaneChars = 56;
    // The client area below the menu bar, which holds every frame and loose control.
    QWidget* clientArea() const { return client_; }
    // The layout of the client area, with the scale factor at which every caption fits.
    const TwipsLayout& twipsLayout() const { return *layout_; }
    // The New Pet Name box, read by Rename and the rename scripts, extended by the colour swatches.
    QLineEdit* newPetNameBox() const;
    // The settings read at start-up, as the settings window last loaded or saved them.
    const SettingsRecord& config() const;
    // The settings window, once it has been opened.
    SettingsWindow* settingsWindow() const { return settingsWindow_.get(); }

    int outerWidthTwips() const { return outerWidth_; }
    int outerHeightTwips() const { return outerHeight_; }
    // True while the script has no file of its own.
    bool untitled() const;
    // The file last chosen in the Open or Save As dialog, which Save writes while not untitled.
    const QString& currentFile() const;

    // What File > Open does once a file is chosen: asks about unsaved changes first, then reads
    // the file into the script box and makes it the current file, named in the caption.
    void openScript(const QString& path);

    // The user guide on this computer that Help names and offers to open while the file is
    // there: at first the one that came with the program (helptexts::localGuide).
    void setUserGuide(const QString& path) { userGuide_ = path; }

    // What the menu items do; each item's triggered() signal is connected to one of them.
public slots:
    void newScript();
    void newFromTemplate();
    void exportScripts();
    void importScripts();
    void openFile();
    void save();
    void saveAs();
    void exitProgram();
    void clearScript();
    void cut();
    void copy();
    void paste();
    void copyRunLine();
    void copyAsMacro();
    void undo();
    void redo();
    void findCommand();
    void selectNextBlank();
    void selectPreviousBlank();
    void insertLink();
    void makeQuotesPlain();
    void showChatLog();
    void openSettings();
    void showHelp();
    void showAbout();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildClientArea();
    void colourClientBackground();
    void buildRunPreview();
    void buildScriptsPanel();
    void buildCommands();
    // Builds the swatches of "Colors", hidden at the start, the first time they are needed.
    void buildColours();
    // Scales the layout until every caption fits, and lets the window grow.
    void scaleLayout();
    // Fits the layout to the desktop's fonts and style again, the pane with it.
    void refit();
    void startUp();
    // The window, the pane and the names of the preview as the player left them.
    void applyViewState();
    void saveViewState();
    QString viewStatePath() const;
    // The largest size the window can have on its screen, its frame left out.
    // Whether the screen is wide enough for the Scripts panel and the Run Preview at once.
    bool screenHoldsBothPanes() const;
    QSize roomOnScreen() const;
    // Shows the hidden pane beside or below the client area, as the screen allows, growing the
    // window by it as far as the screen allows, or making the window the size given.
    void fitPane(std::optional<QSize> windowSize = std::nullopt);
    void openPane();
    void closePane();
    // Takes the pane's width, or its height below the client area, as the player has it now.
    void keepPaneExtent();
    // Gives the pane this width or height, now and once the window has its new size.
    void sizePane(int extent, Qt::Orientation orientation);
    // A docked pane's title bar: its caption, named lbl<names>Title, and a close button,
    // cmdClose<names>, that hides it as the View menu's key does.
    struct PaneTitle {
        const char* name;
        const char* names;
        const char* key;
        void (MainWindow::*show)(bool);
    };
    QWidget* makePaneTitle(QDockWidget* dock, const PaneTitle& pane);
    void setOuterSize(int widthTwips, int heightTwips);
    void switchPanel(int option);
    void showColours(bool show);
    // The menu items' keys reach the items whichever control has the focus, text boxes apart
    // while they have something to undo or redo; Undo and Redo follow the script's history.
    void keepMenuKeys();
    void finishTabOrder();

    void selectBlank(bool next);
    // What runs the current script in the game's chat: its path below the Scripts folder, or its
    // file name; nothing while it is untitled.
    QString runPath() const;
    void showAfterSettings();
    void endProgram();

    Dialogs& dialogs_;
    QWidget* client_ = nullptr;
    ScriptBox* scriptBox_ = nullptr;
    ScriptAnalysis* analysis_ = nullptr;
    // What the palette and the pet tools are built on.
    CommandHost* commandHost_ = nullptr;
    TwipsLayout* layout_ = nullptr;
    std::unique_ptr<ClientSize> clientSize_;
    // Fits the layout again once the desktop's fonts or style change.
    QTimer* refitTimer_ = nullptr;
    FileFlow* fileFlow_ = nullptr;
    // Made after the script box and gone before it, so that it never sees the box go.
    std::unique_ptr<Recovery> recovery_;
    // Colour for Chat and Insert Link, on the script box.
    ChatMarkupEdits* markupEdits_ = nullptr;
    ScriptStatus* scriptStatus_ = nullptr;
    RunPreviewPane* previewPane_ = nullptr;
    QDockWidget* previewDock_ = nullptr;
    ScriptsPanel* scriptsPanel_ = nullptr;
    QDockWidget* scriptsDock_ = nullptr;
    ScriptSets* scriptSets_ = nullptr;
    // The pane's width beside and height below the client area, as the player left them; 0:
    // as wide or high as it takes where the screen has room.
    int paneWidth_ = 0;
    int paneHeight_ = 0;
    // The player moved the pane below the client area.
    bool paneBelowByChoice_ = false;
    // While the window moves the pane itself, its new place is no choice of the player's.
    bool placingPane_ = false;
    // The window's size and place before the pane showed, and after: hiding the pane gives the
    // window back as it was, unless the player has changed it since.
    struct PaneRoom {
        QSize sizeBefore;
        QPoint placeBefore;
        QSize sizeAfter;
        QPoint placeAfter;
    };
    std::optional<PaneRoom> paneRoom_;
    // The pane's width or height to give it once the window has the size it was given: the
    // window system may resize the window after the pane was sized.
    struct PaneExtent {
        int extent;
        Qt::Orientation orientation;
        QSize windowSize;
    };
    std::optional<PaneExtent> pendingPane_;
    // Where the window's client area was left at the end of the last run, on a screen that is
    // there.
    std::optional<QPoint> keptPlace_;
    // The size it was left at, kept while the desktop's fonts settle after the start.
    std::optional<QSize> keptSize_;
    std::unique_ptr<MenuItems> menuItems_;
    EditCommands* editCommands_ = nullptr;
    // The frames of the client area, the palette's controls and the pet tools, as built.
    std::unique_ptr<ControlMap> frames_;
    std::unique_ptr<ControlMap> palette_;
    std::unique_ptr<pets::PetTools> petTools_;
    palette::EmoteList emotes_{};
    CommandFinder* commandFinder_ = nullptr;
    QLineEdit* petNameBox_ = nullptr;
    QGroupBox* orgPanel_ = nullptr;
    QGroupBox* systemPanel_ = nullptr;
    QGroupBox* voicePanel_ = nullptr;
    QGroupBox* petCommandsFrame_ = nullptr;
    QGroupBox* chatVariablesFrame_ = nullptr;
    QGroupBox* coloursFrame_ = nullptr;
    bool coloursBuilt_ = false;
    QRadioButton* orgOption_ = nullptr;
    QPointer<ChatLogWindow> chatLog_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<SettingsWindow> settingsWindow_;
    bool hiddenForSettings_ = false;
    // The window system has given the window its frame.
    bool framed_ = false;

    int outerWidth_ = 0;
    int outerHeight_ = 0;
    QString version_;
    QString userGuide_;
    bool ending_ = false;
};

/*
 * Builds the script editor's main window and runs its menus, command panels and script file. The
 * constructor makes the menus, the client area, the commands and the tab order, then Form_Load()
 * sets the starting state; each step uses what earlier ones made. Command controls add their text
 * to the script box through appendToScript(). New, Open, Exit and closing the window first ask
 * mayDropScript(), while untitled_ and currentFile_ decide where Save writes. The settings in
 * config_ are read at start-up and again after each save in the settings window, which can keep
 * the main window hidden until it closes.
 */
#include "editor/frmscript1.h"

#include "editor/commandhost.h"
#include "editor/controlmap.h"
#include "editor/controls.h"
#include "editor/dialogs.h"
#include "editor/frmchatlog.h"
#include "editor/helptexts.h"
#include "editor/scriptbox.h"
#include "editor/scriptfile.h"
#include "editor/scriptingmod1.h"
#include "palette/builder.h"
#include "palette/emotelist.h"
#include "palette/emotes.h"
#include "pets/pettools.h"
#include "settings/frmconfig.h"
#include "settings/settingscheck.h"
#include "settings/settingsfile.h"
#include "settings/settingsrecord.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include <array>
#include <initializer_list>

namespace {

// The borders, caption and menu bar of a standard desktop window around the client area.
constexpr int kFrameWidth = 120;
// In twips, like the width: setOuterSize() takes both off the outer size, so an outer height of
// 7000 would leave a client area of 6235.
constexpr int kFrameHeight = 765;

// The name is also the key under which buildClientArea() and the command builders find the frame
// in frames_.
struct FrameRow {
    const char* name;
    const char* caption;
    TwipsRect rect;
};

// The frames of the client area. The three command panels take turns in the panel place
// (7440, 4200); they start where the "Org Com" layout parks them.
constexpr FrameRow kFrames[] = {
    {"fEmotes", "Emotes", {120, 120, 1815, 3975}},
    {"fChatVar", "Chat Variables", {7440, 120, 2415, 615}},
    {"frmPetCom", "Pet Commands", {7440, 840, 2415, 3255}},
    {"Frame5", "Targeting", {120, 4200, 1815, 1335}},
    {"Frame6", "Chat Commands", {2040, 4200, 3975, 2295}},
    {"Frame9", "Comm Menu", {6120, 4200, 1215, 2295}},
    {"fmOrg", "Org Comm.", {7440, 4200, 2415, 2295}},
    {"fmSys", "System Commands", {7440, 7680, 2415, 2295}},
    {"fVoice", "Voice", {9960, 4080, 2415, 2295}},
    {"fColor", "Colors", {120, 6480, 9735, 855}},
};

struct Position {
    int left;
    int top;
};

// Where each option of "Comm Menu" puts the five frames it moves. A panel that is not chosen is
// parked below or beyond the visible client area, not hidden.
struct PanelLayout {
    // The rows of kPanelLayouts are filled in by position, so a change of this order must be made
    // in every row too.
    Position org, sys, voice, petCom, chatVar;
};

// Indexed by the number given to switchPanel(). Row 1 brings fmSys to (7440, 4200) and parks fmOrg
// at (4800, 7680). The parked places clear even the colour frame, which ends at 6480 + 855 = 7335
// down and 120 + 9735 = 9855 across. The last two positions are the same in every row.
constexpr std::array<PanelLayout, 3> kPanelLayouts = {{
    {{7440, 4200}, {7440, 7680}, {9960, 4080}, {7440, 840}, {7440, 120}}, // "Org Com"
    {{4800, 7680}, {7440, 4200}, {9960, 4080}, {7440, 840}, {7440, 120}}, // "Sys Com"
    {{4800, 7680}, {7440, 7680}, {7440, 4200}, {7440, 840}, {7440, 120}}, // "Voice"
}};

void moveTo(QWidget* frame, Position p) {
    frame->move(twips::toPixels(p.left), twips::toPixels(p.top));
}

// The window's caption; once the script has a file, the file's name follows it.
constexpr QLatin1StringView kCaption{"Orlenza"};

// The Open and Save As dialogs list every file.
const Dialogs::FileFilter kScriptFilter{QStringLiteral("All Files"), QStringLiteral("*")};

// A row without a handler makes an item that does nothing by itself; a row with keep lets other
// methods reach the item later.
struct MenuItem {
    const char* name;
    const char* caption; // "-" makes a separator
    void (frmScript1::*onTrigger)() = nullptr;
    QAction* frmScript1::*keep = nullptr; // the window's pointer to the item, where it keeps one
};

// The list does not own its items: their array lives only as long as the Menu it was written in,
// so a Menu must not be copied out of buildMenus().
struct Menu {
    const char* name;
    const char* caption;
    std::initializer_list<MenuItem> items;
};

} // namespace

frmScript1::frmScript1(Dialogs& dialogs, const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint)
    , dialogs_(dialogs)
    , settingsPath_(settingsPath)
    , config_(std::make_unique<SettingsRecord>()) {
    // From here the order matters: buildCommands() needs the frames and the pet name box,
    // finishTabOrder() needs the palette, and Form_Load() touches controls from all of them.
    setObjectName(QStringLiteral("frmScript1"));
    buildMenus();
    buildClientArea();
    buildCommands();
    finishTabOrder();
    Form_Load();
}

// Defined here because the unique_ptr members can be deleted only where their types are complete.
frmScript1::~frmScript1() = default;

void frmScript1::buildMenus() {
    using W = frmScript1;
    // clang-format off
    const Menu menus[] = {
        {"mnuFile", "&File", {
            {"mnuNew", "&New", &W::mnuNew_Click},
            {"mnu1", "-"},
            {"mnuOpen", "&Open", &W::mnuOpen_Click},
            {"mnuSave", "&Save", &W::mnuSave_Click},
            {"mnuSaveAs", "Save &As", &W::mnuSaveAs_Click},
            {"mn2", "-"},
            {"mnuExit", "&Exit", &W::mnuExit_Click},
        }},
        {"mnuE1", "&Edit", {
            {"mnuCut", "Cut", nullptr, &W::mnuCut_},
            {"mnuCopy", "Copy", nullptr, &W::mnuCopy_},
            {"mnuPast", "Past", nullptr, &W::mnuPast_},
            {"mnu4", "-"},
            {"mnuClear", "Clear", &W::mnuClear_Click},
        }},
        {"mnuTools", "&Tools", {
            {"mnuChatLog", "View Chat Log", &W::mnuChatLog_Click, &W::mnuChatLog_},
            {"mnu5", "-"},
            {"mnuConfig", "Preferences", &W::mnuConfig_Click},
        }},
        {"mnuHelp1", "&Help", {
            {"mnuHelp", "Help", &W::mnuHelp_Click},
            {"mnu3", "-"},
            {"mnuAbout", "About", &W::mnuAbout_Click},
        }},
    };
    // clang-format on
    for (const Menu& m : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(m.caption));
        menu->setObjectName(QLatin1StringView(m.name));
        for (const MenuItem& item : m.items) {
            const QString caption = QString::fromLatin1(item.caption);
            QAction* action = caption == u"-" ? menu->addSeparator() : menu->addAction(caption);
            action->setObjectName(QLatin1StringView(item.name));
            if (item.onTrigger)
                connect(action, &QAction::triggered, this, item.onTrigger);
            // Stores the action in the window's own member through the pointer to member, which is
            // how Form_Load() gets at the items it disables.
            if (item.keep)
                this->*item.keep = action;
        }
    }
}

void frmScript1::buildClientArea() {
    client_ = controls::clientArea(this);
    QPalette white = client_->palette();
    white.setColor(QPalette::Window, Qt::white);
    client_->setPalette(white);
    // A child widget does not paint its palette's background by default; without this the white
    // would not show.
    client_->setAutoFillBackground(true);

    // The script box comes first, so that it holds the focus when the window opens.
    txtScript_ = new ScriptBox(client_);
    controls::place(txtScript_, "txtScript", {2040, 120, 5295, 3975});

    // Filled before any control that sits in a frame is made, since each of those asks for its
    // frame by name. buildCommands() hands the same map on.
    frames_ = std::make_unique<ControlMap>();
    for (const FrameRow& f : kFrames)
        frames_->add(controls::frame(client_, f.name, QString::fromLatin1(f.caption), f.rect));
    const auto frameNamed = [this](const char* name) { return frames_->get<QGroupBox>(name); };
    fmOrg_ = frameNamed("fmOrg");
    fmSys_ = frameNamed("fmSys");
    fVoice_ = frameNamed("fVoice");
    frmPetCom_ = frameNamed("frmPetCom");
    fChatVar_ = frameNamed("fChatVar");
    fColor_ = frameNamed("fColor");

    listEmotes_ = new QListWidget(frameNamed("fEmotes"));
    controls::place(listEmotes_, "listEmotes", {120, 240, 1575, 3570});

    controls::label(frmPetCom_, "Label3", QStringLiteral("Pet Name"), {120, 1800, 855, 255});
    txtPetName_ = controls::textBox(frmPetCom_, "txtPetName", {840, 1800, 1455, 285});

    QGroupBox* commMenu = frameNamed("Frame9");
    optOrg_ = controls::option(commMenu, "optOrg", QStringLiteral("Org Com"), {120, 360, 975, 255});
    auto* optSys =
        controls::option(commMenu, "optSys", QStringLiteral("Sys Com"), {120, 720, 975, 255});
    auto* opVoice =
        controls::option(commMenu, "opVoice", QStringLiteral("Voice"), {120, 1080, 975, 255});
    chColor_ =
        controls::checkBox(commMenu, "chColor", QStringLiteral("Color"), {120, 1440, 975, 255});
    // toggled comes from the option that goes off as well as the one that goes on; acting on the
    // latter alone gives one panel switch for each choice. It also comes when code checks an
    // option, which clicked would not.
    const auto onSelected = [this](QRadioButton* option, void (frmScript1::*handler)()) {
        connect(option, &QRadioButton::toggled, this, [this, handler](bool selected) {
            if (selected)
                (this->*handler)();
        });
    };
    onSelected(optOrg_, &frmScript1::optOrg_Click);
    onSelected(optSys, &frmScript1::optSys_Click);
    onSelected(opVoice, &frmScript1::opVoice_Click);
    connect(chColor_, &QCheckBox::toggled, this, &frmScript1::chColor_Click);

    // Beyond the right edge of the window: out of sight, reached only with the Tab key.
    cmdLogChat_ = controls::button(client_, "cmdLogChat", QStringLiteral("Log Chat to File"),
                                   {10080, 3000, 1815, 255});
    controls::button(client_, "Command1", QStringLiteral("Curent Targ. Attacking"),
                     {10080, 3720, 1815, 255}, [this] { Command1_Click(); });
}

void frmScript1::buildCommands() {
    // The append function captures the window and not host, so a copy of it stays usable after
    // this method returns.
    const CommandHost host{
        .clientArea = client_,
        .frames = *frames_,
        .append = [this](const QString& text) { appendToScript(text); },
        .petName = txtPetName_,
        .dialogs = dialogs_,
    };
    palette_ = std::make_unique<ControlMap>(palette::buildPalette(host));
    new palette::EmoteListClicks(listEmotes_, host.append);
    petTools_ = std::make_unique<pets::PetTools>(pets::buildPetTools(host));
}

void frmScript1::finishTabOrder() {
    // The script box, then the hidden "Charater Name" button, then the delay button and its box;
    // the other controls follow in the order they were made, and the emote list comes last.
    QWidgetList order{txtScript_};
    // These come from the palette by name, because their place in the order differs from the order
    // they were made in.
    for (const char* name : {"cmdCharName", "cmdDelay", "txtDelay"})
        order << palette_->get(name);
    // The focus chain is a ring, so the walk ends when it is back at the script box. It keeps
    // widgets of the client area that take Tab and are not listed yet; the emote list and its
    // inner widgets are left out here so that the list can go last.
    for (QWidget* w = txtScript_->nextInFocusChain(); w != txtScript_; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && client_->isAncestorOf(w) && !order.contains(w) &&
            w != listEmotes_ && !listEmotes_->isAncestorOf(w))
            order << w;
    }
    order << listEmotes_;
    // Linked only after the walk, because setTabOrder() changes the chain being walked. Each call
    // joins two neighbours: first the script box to cmdCharName, then cmdCharName to cmdDelay.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmScript1::Form_Load() {
    ScriptingMod1::runTrapped(dialogs_, this, [this] {
        // Checking the option sends toggled, which runs optOrg_Click() and so puts the panels in
        // their first layout.
        optOrg_->setChecked(true);
        fColor_->hide();
        // Also records the outer size, whose width chColor_Click() uses again.
        setOuterSize(kOuterWidth, kOuterHeight);
        strVersion_ = QString::fromLatin1(helptexts::kVersion);
        setWindowTitle(kCaption);
        mnuChatLog_->setEnabled(false);
        cmdLogChat_->setEnabled(false);
        for (QAction* action : {mnuCut_, mnuCopy_, mnuPast_})
            action->setEnabled(false);
        palette_->get<QPushButton>("cmdSysMacro")->setEnabled(false);
        FillEmoteList();
        untitled_ = true;
        // Placed now, so that the start-up question stands over the window's place.
        controls::centreOnScreen(this);
        if (settingscheck::runAtStartUp(dialogs_, this, settingsPath_, *config_)) {
            // The main window stays hidden until the settings window closes.
            hiddenForSettings_ = true;
            // The flag has to be set before this call: it makes showCentred() do nothing, and
            // showAfterSettings() reads it to know that this is the first showing.
            mnuConfig_Click();
        }
    });
}

// The rows follow the order of the emote table, so row 0 is its first entry.
void frmScript1::FillEmoteList() {
    for (const palette::Emote& emote : palette::emotes())
        listEmotes_->addItem(QString::fromLatin1(emote.entry));
}

void frmScript1::showCentred() {
    // The caller need not know about the settings window: showAfterSettings() clears the flag and
    // calls this again.
    if (hiddenForSettings_)
        return;
    controls::centreOnScreen(this);
    show();
}

QString frmScript1::strScript() const {
    return txtScript_->script();
}

void frmScript1::appendToScript(const QString& text) {
    txtScript_->appendAtEnd(text);
}

QLineEdit* frmScript1::newPetNameBox() const {
    return petTools_->newPetName;
}

// Takes outer sizes in twips and keeps them, so that a later call can change one and pass the
// other back unrounded.
void frmScript1::setOuterSize(int widthTwips, int heightTwips) {
    outerWidth_ = widthTwips;
    outerHeight_ = heightTwips;
    controls::fixSize(client_, widthTwips - kFrameWidth, heightTwips - kFrameHeight);
}

void frmScript1::switchPanel(int option) {
    // at() checks the index: 0 to 2 are valid, and a negative number becomes a huge one in the
    // cast and throws as well.
    const PanelLayout& l = kPanelLayouts.at(static_cast<std::size_t>(option));
    moveTo(fmOrg_, l.org);
    moveTo(fmSys_, l.sys);
    moveTo(fVoice_, l.voice);
    moveTo(frmPetCom_, l.petCom);
    moveTo(fChatVar_, l.chatVar);
}

// The numbers in these three handlers are rows of kPanelLayouts and must change with their order.
void frmScript1::optOrg_Click() {
    switchPanel(0);
}
void frmScript1::optSys_Click() {
    switchPanel(1);
}
void frmScript1::opVoice_Click() {
    switchPanel(2);
}

// The colour frame starts at 6480, below the panels, so the window grows to make room for it and
// shrinks again when the box is unchecked. The width stays as it was.
void frmScript1::chColor_Click() {
    const bool show = chColor_->isChecked();
    setOuterSize(outerWidth_, show ? kOuterHeightWithColors : kOuterHeight);
    fColor_->setVisible(show);
}

void frmScript1::Command1_Click() {
    appendToScript(QStringLiteral("%f "));
}

void frmScript1::mnuNew_Click() {
    if (!mayDropScript())
        return;
    ScriptingMod1::runTrapped(dialogs_, this, [this] {
        // Emptying the box is an ordinary edit that marks the document changed, which is why
        // setModified(false) comes last.
        mnuClear_Click();
        txtPetName_->clear();
        petTools_->newPetName->clear();
        for (const char* name : {"txtGroup", "txtChName"})
            palette_->get<QLineEdit>(name)->clear();
        palette_->get<QLineEdit>("txtDelay")->setText(QStringLiteral("0"));
        // currentFile_ keeps the old path, but save() looks at this flag first and asks for a new
        // place.
        untitled_ = true;
        setWindowTitle(kCaption);
        txtScript_->document()->setModified(false);
    });
}

void frmScript1::mnuClear_Click() {
    // Removed as one edit, so that the player can take it back.
    QTextCursor all(txtScript_->document());
    // A cursor's removal stays in the undo history, which QTextDocument::clear() would drop. In an
    // empty document nothing is selected and nothing is removed.
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    txtScript_->setFocus();
}

// Called only once a read or a write has succeeded, so a failure leaves the old name and caption.
// A path ending in "scripts/wave.txt" gives the caption "Orlenza - wave.txt".
void frmScript1::becomeFile(const QString& path) {
    currentFile_ = path;
    untitled_ = false;
    setWindowTitle(kCaption + QStringLiteral(" - ") + QFileInfo(path).fileName());
}

QString frmScript1::dialogFolder() const {
    return scriptfile::dialogFolder(config_->wholeExePath(), QDir::homePath());
}

// Returns true when the caller may replace or drop the script; on false it must leave everything
// as it is.
bool frmScript1::mayDropScript() {
    if (!txtScript_->document()->isModified())
        return true;
    switch (dialogs_.message(this,
                             QStringLiteral("The script has changes that are not saved. Save them "
                                            "first?"),
                             kCaption, Dialogs::Buttons::SaveDiscardCancel,
                             Dialogs::Icon::Question)) {
    case Dialogs::Answer::Save:
        // Choosing Save is not enough to go on: a Save As that is cancelled gives false, and the
        // script stays.
        return save();
    case Dialogs::Answer::Discard:
        return true;
    // Any other answer counts as Cancel, so the script is kept.
    default:
        return false;
    }
}

void frmScript1::mnuOpen_Click() {
    if (!mayDropScript())
        return;
    const QString path = dialogs_.openFile(this, dialogFolder(), kScriptFilter);
    if (!path.isEmpty()) // Cancel reads nothing and changes nothing
        readScript(path);
}

// For a path that is already known: the same question as File > Open, without the dialog.
void frmScript1::openScript(const QString& path) {
    if (mayDropScript())
        readScript(path);
}

void frmScript1::readScript(const QString& path) {
    ScriptingMod1::runTrapped(dialogs_, this, [&] {
        // The file is read in full before the box is touched, so a read that fails leaves the
        // script and its file name alone.
        txtScript_->setScript(scriptfile::read(path));
        becomeFile(path);
    });
}

void frmScript1::mnuSave_Click() {
    save();
}

void frmScript1::mnuSaveAs_Click() {
    saveAs();
}

bool frmScript1::save() {
    if (untitled_)
        return saveAs();
    return ScriptingMod1::runTrapped(dialogs_, this, [this] { writeScript(currentFile_); });
}

bool frmScript1::saveAs() {
    // Set only after writeScript() returns, so both a cancelled dialog and a failed write report
    // false.
    bool written = false;
    ScriptingMod1::runTrapped(dialogs_, this, [&] {
        const QString path = dialogs_.saveFile(this, dialogFolder(), kScriptFilter);
        if (path.isEmpty())
            return; // Cancel writes nothing and changes nothing
        writeScript(path);
        written = true;
    });
    return written;
}

// Runs inside the caller's error trap. The write comes first: if it throws, the current file, the
// caption and the changed mark stay as they were.
void frmScript1::writeScript(const QString& path) {
    const qsizetype replaced = scriptfile::write(path, strScript());
    becomeFile(path);
    txtScript_->document()->setModified(false);
    // The count is of characters written as "?". The file is already saved by now, and the box
    // still shows the characters as typed.
    if (replaced == 0)
        return;
    // The game reads 8-bit text; say what could not be kept rather than lose it without a word.
    const QString text =
        replaced == 1
            ? QStringLiteral("1 character of the script has no place in the game's 8-bit "
                             "character set and was saved as \"?\".")
            : QStringLiteral("%1 characters of the script have no place in the game's 8-bit "
                             "character set and were saved as \"?\".")
                  .arg(replaced);
    dialogs_.message(this, text, kCaption, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
}

void frmScript1::mnuChatLog_Click() {
    // Made at the first use with this window as parent, which deletes it; later calls bring the
    // same viewer to the front.
    if (!chatLog_)
        chatLog_ = new frmChatLog(this);
    chatLog_->show();
    chatLog_->raise();
}

void frmScript1::mnuConfig_Click() {
    // Made once and kept, so the two connections below are also made once and a save is not
    // handled twice.
    if (!frmConfig_) {
        frmConfig_ = std::make_unique<frmConfig>(dialogs_, settingsPath_);
        connect(frmConfig_.get(), &frmConfig::showMainWindow, this, &frmScript1::showAfterSettings);
        // A save counts at once: the file is read again, as at start-up.
        connect(frmConfig_.get(), &frmConfig::settingsSaved, this, [this] {
            ScriptingMod1::runTrapped(dialogs_, this, [this] {
                SettingsRecord saved;
                // Read into a record of its own and copied after that, so a read that fails leaves
                // the settings in use unchanged.
                ReadSettings(settingsPath_, saved);
                *config_ = saved;
            });
        });
    }
    frmConfig_->open();
}

void frmScript1::showAfterSettings() {
    // While the program ends the settings window is closed too; its signal must not bring the main
    // window back.
    if (ending_)
        return;
    // Only the first showing centres the window; after later visits to the settings it stays where
    // the player put it.
    if (hiddenForSettings_) {
        hiddenForSettings_ = false;
        showCentred();
    } else {
        show();
    }
}

void frmScript1::mnuHelp_Click() {
    dialogs_.message(this, helptexts::helpText(), helptexts::helpTitle(), Dialogs::Buttons::Ok,
                     Dialogs::Icon::Information);
}

void frmScript1::mnuAbout_Click() {
    // strVersion_ is filled in by Form_Load().
    dialogs_.message(this, helptexts::aboutText(strVersion_), helptexts::aboutTitle(),
                     Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

void frmScript1::mnuExit_Click() {
    if (mayDropScript())
        endProgram();
}

void frmScript1::endProgram() {
    // Every window closes, and nothing more is saved.
    ending_ = true;
    // This can send a close event to the main window as well; with ending_ already set,
    // closeEvent() accepts it without asking about the script a second time.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void frmScript1::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    // An ignored event keeps the window open, with the script as it was.
    if (!mayDropScript()) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the whole program, so the chat log and the settings window do
    // not stay open without it.
    endProgram();
}

#include "editor/mainwindow.h"

#include "common/commandhost.h"
#include "common/contrast.h"
#include "common/controlmap.h"
#include "common/controls.h"
#include "common/dialogs.h"
#include "common/errortrap.h"
#include "common/names.h"
#include "common/twipslayout.h"
#include "editor/chatlogwindow.h"
#include "editor/chatmarkupedits.h"
#include "editor/clientsize.h"
#include "editor/commandfinder.h"
#include "editor/dropopener.h"
#include "editor/fileflow.h"
#include "editor/helptexts.h"
#include "editor/menus.h"
#include "editor/openmenus.h"
#include "editor/recovery.h"
#include "editor/runpreviewpane.h"
#include "editor/scriptbox.h"
#include "editor/scriptstatus.h"
#include "editor/windowkeys.h"
#include "editor/windowlayout.h"
#include "palette/builder.h"
#include "palette/palette.h"
#include "pets/pettools.h"
#include "script/recentlist.h"
#include "script/scriptfile.h"
#include "script/viewstate.h"
#include "settings/settingscheck.h"
#include "settings/settingsstore.h"
#include "settings/settingswindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <tuple>

using namespace windowlayout;

MainWindow::MainWindow(Dialogs& dialogs, const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent)
    , dialogs_(dialogs)
    , settings_(std::make_unique<SettingsStore>(settingsPath)) {
    setObjectName(QStringLiteral("frmScript1"));
    buildMenus();
    buildClientArea();
    buildCommands();
    keepMenuKeys();
    finishTabOrder();
    scaleLayout();
    connect(new DropOpener(this), &DropOpener::fileDropped, this, &MainWindow::openScript);
    startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    MenuCommands commands;
    commands.newScript = [this] { newScript(); };
    commands.open = [this] { fileFlow_->open(); };
    commands.save = [this] { fileFlow_->save(); };
    commands.saveAs = [this] { fileFlow_->saveAs(); };
    commands.exit = [this] { exitProgram(); };
    commands.clear = [this] { clearScript(); };
    commands.undo = [this] { scriptBox_->undo(); };
    commands.redo = [this] { scriptBox_->redo(); };
    commands.findCommand = [this] { findCommand(); };
    commands.nextBlank = [this] { selectBlank(true); };
    commands.previousBlank = [this] { selectBlank(false); };
    commands.insertLink = [this] { markupEdits_->insertLink(); };
    commands.plainQuotes = [this] { scriptBox_->makeQuotesPlain(); };
    commands.runPreview = [this] { showRunPreview(menuItems_->runPreview->isChecked()); };
    commands.chatLog = [this] { showChatLog(); };
    commands.preferences = [this] { openSettings(); };
    commands.help = [this] { showHelp(); };
    commands.about = [this] { showAbout(); };
    menuItems_ = std::make_unique<MenuItems>(::buildMenus(menuBar(), commands));
    menuItems_->runPreview->setCheckable(true);
}

void MainWindow::colourClientBackground() {
    // White, as the window was drawn, on a light desktop; on a dark one the colour of its text
    // boxes, so that the frames do not stand on a glaring white.
    const QPalette desktop = QApplication::palette();
    QPalette background;
    background.setColor(QPalette::Window, contrast::isDark(desktop) ? desktop.color(QPalette::Base)
                                                                    : QColor(Qt::white));
    centralWidget()->setPalette(background);
}

void MainWindow::buildClientArea() {
    // The client area scrolls where the screen is smaller than the layout at its scale.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("clientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The controls take the focus, not the area around them; it shows the focused one.
    scroll->setFocusPolicy(Qt::NoFocus);
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("client"));
    scroll->setWidget(client_);
    setCentralWidget(scroll);
    colourClientBackground();
    client_->setAutoFillBackground(true);

    // The script box comes first, so that it holds the focus when the window opens.
    scriptBox_ = new ScriptBox(client_);
    controls::place(scriptBox_, "txtScript", {2040, 120, 5295, 3975});
    scriptBox_->setAccessibleName(QStringLiteral("Script"));
    markupEdits_ = new ChatMarkupEdits(dialogs_, this, scriptBox_);
    markupEdits_->fillColourMenu(menuItems_->chatColour);
    fileFlow_ = new FileFlow(dialogs_, this, scriptBox_, *settings_);
    new OpenMenus(*fileFlow_, menuItems_->recentScripts, menuItems_->openFromScripts,
                  recentlist::pathBeside(settings_->path()), *settings_, this);
    connect(fileFlow_, &FileFlow::currentFileChanged, this,
            [this] { setWindowTitle(fileFlow_->caption()); });
    recovery_ = std::make_unique<Recovery>(dialogs_, this, scriptBox_, fileFlow_);
    // The window grows by the status bar's height; the client area keeps its size.
    scriptStatus_ = new ScriptStatus(statusBar(), scriptBox_, *fileFlow_, *settings_);
    connect(scriptStatus_, &ScriptStatus::nextBlankAsked, this, [this] { selectBlank(true); });
    buildRunPreview();

    frames_ = std::make_unique<ControlMap>();
    for (const FrameRow& f : kFrames)
        frames_->add(controls::frame(client_, f.name, QString::fromLatin1(f.caption), f.rect));
    const auto frameNamed = [this](const char* name) { return frames_->get<QGroupBox>(name); };
    orgPanel_ = frameNamed(names::kOrgPanel);
    systemPanel_ = frameNamed(names::kSystemPanel);
    voicePanel_ = frameNamed(names::kVoicePanel);
    petCommandsFrame_ = frameNamed(names::kPetCommandsFrame);
    chatVariablesFrame_ = frameNamed(names::kChatVariablesFrame);
    coloursFrame_ = frameNamed(names::kColoursFrame);
    // Hidden from the start, so that the layout leaves its labels until it shows.
    coloursFrame_->hide();

    QLabel* petNameLabel = controls::label(petCommandsFrame_, "Label3", QStringLiteral("Pet Name"),
                                           {120, 1800, 855, 255});
    petNameBox_ = controls::textBox(petCommandsFrame_, names::kPetNameBox, {840, 1800, 1455, 285});
    controls::nameByLabel(petNameLabel, petNameBox_);

    QGroupBox* commMenu = frameNamed(names::kCommMenuFrame);
    orgOption_ =
        controls::option(commMenu, "optOrg", QStringLiteral("Org Com"), {120, 360, 975, 255});
    auto* sysOption =
        controls::option(commMenu, "optSys", QStringLiteral("Sys Com"), {120, 720, 975, 255});
    auto* voiceOption =
        controls::option(commMenu, "opVoice", QStringLiteral("Voice"), {120, 1080, 975, 255});
    auto* colourToggle =
        controls::checkBox(commMenu, "chColor", QStringLiteral("Color"), {120, 1440, 975, 255});
    int panel = 0;
    for (QRadioButton* option : {orgOption_, sysOption, voiceOption}) {
        connect(option, &QRadioButton::toggled, this, [this, panel](bool selected) {
            if (selected)
                switchPanel(panel);
        });
        ++panel;
    }
    connect(colourToggle, &QCheckBox::toggled, this, &MainWindow::showColours);
}

void MainWindow::buildRunPreview() {
    previewPane_ = new RunPreviewPane(scriptBox_, *fileFlow_, *settings_,
                                      [this] { return scriptStatus_->bytes(); });
    // Wide enough for a row's time, what it does and a line of chat beside the palette.
    previewPane_->setMinimumWidth(fontMetrics().averageCharWidth() * 56);
    previewDock_ = new QDockWidget(QStringLiteral("Run Preview"), this);
    previewDock_->setObjectName(QStringLiteral("dockRunPreview"));
    previewDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    previewDock_->setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    previewDock_->setWidget(previewPane_);
    addDockWidget(Qt::RightDockWidgetArea, previewDock_);
    // The pane's own close button hides it as View > Run Preview does.
    previewDock_->installEventFilter(this);

    scriptStatus_->setProblems(previewPane_->preview().problemCount());
    connect(previewPane_, &RunPreviewPane::problemsChanged, scriptStatus_,
            &ScriptStatus::setProblems);
    connect(scriptStatus_, &ScriptStatus::previewAsked, this, [this] {
        showRunPreview(true);
        previewPane_->focusRows();
    });

    // As the player last left it: shown before the window takes its size, it is part of it.
    const bool shown = viewstate::previewShown(viewstate::pathBeside(settings_->path()));
    previewDock_->setVisible(shown);
    menuItems_->runPreview->setChecked(shown);
}

void MainWindow::showRunPreview(bool show) {
    menuItems_->runPreview->setChecked(show);
    if (show == !previewDock_->isHidden())
        return;
    viewstate::setPreviewShown(viewstate::pathBeside(settings_->path()), show);
    const bool beside = dockWidgetArea(previewDock_) != Qt::BottomDockWidgetArea;
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const QSize room =
        screen() ? screen()->availableGeometry().size() - (frameGeometry().size() - size())
                 : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (show) {
        const QSize pane(previewPane_->minimumWidth(), 12 * fontMetrics().lineSpacing());
        // Read before the pane shows: showing it may grow the window to its new minimum.
        const QSize before = size();
        previewDock_->show();
        const QSize wanted = beside ? before + QSize(pane.width() + separator, 0)
                                    : before + QSize(0, pane.height() + separator);
        resize(wanted.boundedTo(room).expandedTo(minimumSizeHint()));
        resizeDocks({previewDock_}, {beside ? pane.width() : pane.height()},
                    beside ? Qt::Horizontal : Qt::Vertical);
        // A window that now reaches past the screen's edge moves back onto it.
        if (screen()) {
            const QRect free = screen()->availableGeometry();
            const QSize frame = frameGeometry().size();
            move(std::max(free.left(), std::min(x(), free.right() + 1 - frame.width())),
                 std::max(free.top(), std::min(y(), free.bottom() + 1 - frame.height())));
        }
    } else {
        const QSize given = beside ? QSize(previewDock_->width() + separator, 0)
                                   : QSize(0, previewDock_->height() + separator);
        previewDock_->hide();
        // The window's minimum shrinks with the pane gone before the window can.
        layout()->invalidate();
        layout()->activate();
        resize((size() - given).expandedTo(minimumSizeHint()));
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == previewDock_ && event->type() == QEvent::Close) {
        showRunPreview(false);
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

CommandHost MainWindow::commandHost() {
    return {
        .clientArea = client_,
        .frames = *frames_,
        .append = [this](const QString& text) { appendToScript(text); },
        .petName = petNameBox_,
        .dialogs = dialogs_,
        .colourForChat = [this](QRgb colour) { markupEdits_->colourForChat(colour); },
    };
}

void MainWindow::buildCommands() {
    const CommandHost host = commandHost();
    palette_ = std::make_unique<ControlMap>(palette::buildPalette(host));
    emotes_ = palette::buildEmoteList(host);
    // The swatches of "Colors" wait until the frame shows or the finder lists them: the window
    // shows sooner without their 49 controls.
    petTools_ = std::make_unique<pets::PetTools>(pets::buildRenameTools(host));
}

void MainWindow::buildColours() {
    if (coloursBuilt_)
        return;
    coloursBuilt_ = true;
    pets::addSwatches(commandHost(), *petTools_);
    // Placed at the layout's scale, and in the Tab order before the emote list, as if they had
    // been made with the window.
    layout_->apply();
    finishTabOrder();
}

void MainWindow::scaleLayout() {
    layout_ = new TwipsLayout(
        client_, scriptBox_,
        QSize(kOuterWidth - kFrameWidth + kRightMargin, kOuterHeight - kFrameHeight));
    // The buttons beyond the right edge are never shown; the finder still reaches them.
    for (const char* name : names::kOffScreenButtons) {
        QWidget* button = palette_->get(name);
        button->hide();
        layout_->leaveOut(button);
    }
    // The emote list beside the script box shows more entries as the box grows taller.
    layout_->growWithStretch(frames_->get(names::kEmotesFrame));
    layout_->growWithStretch(emotes_.list);
    layout_->fitCaptions();
    clientSize_ = std::make_unique<ClientSize>(this, static_cast<QScrollArea*>(centralWidget()),
                                               client_, *layout_);
    // A font or style the desktop gives once the program runs is measured as one at start: the
    // platform theme may set the desktop's font only after the window is made.
    refitTimer_ = new QTimer(this);
    refitTimer_->setSingleShot(true);
    refitTimer_->setInterval(0);
    connect(refitTimer_, &QTimer::timeout, this, [this] { clientSize_->refit(); });
}

bool MainWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ApplicationFontChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
        if (centralWidget())
            colourClientBackground();
        // Every control has its new font or style once the change has reached them all.
        if (refitTimer_)
            refitTimer_->start();
        break;
    default:
        break;
    }
    const bool handled = QMainWindow::event(event);
    // The window's layout has taken the request in by now: its smallest size is up to date.
    if (event->type() == QEvent::LayoutRequest && clientSize_)
        clientSize_->keepOnScreen();
    return handled;
}

void MainWindow::keepMenuKeys() {
    QList<QAction*> items;
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        if (!action->shortcuts().isEmpty())
            items << action;
    }
    auto* keys = new WindowKeys(this, items, menuItems_->undo, menuItems_->redo);
    keys->watch(scriptBox_);
    for (QLineEdit* box :
         client_->findChildren<QLineEdit*>() + previewPane_->findChildren<QLineEdit*>())
        keys->watch(box);

    // Undo and Redo can be chosen while there is something to undo or redo in the script.
    QTextDocument* script = scriptBox_->document();
    menuItems_->undo->setEnabled(script->isUndoAvailable());
    menuItems_->redo->setEnabled(script->isRedoAvailable());
    connect(script, &QTextDocument::undoAvailable, menuItems_->undo, &QAction::setEnabled);
    connect(script, &QTextDocument::redoAvailable, menuItems_->redo, &QAction::setEnabled);
}

namespace {

// Whether a control stands before another in reading order: by the rows of their places as
// drawn, then from left to right.
bool readsBefore(const QWidget* a, const QWidget* b) {
    const TwipsRect ra = controls::twipsRectOf(a).value_or(TwipsRect{});
    const TwipsRect rb = controls::twipsRectOf(b).value_or(TwipsRect{});
    return std::tie(ra.top, ra.left) < std::tie(rb.top, rb.left);
}

// The controls under parent that Tab stops at, in reading order, each frame's together.
void addInReadingOrder(QWidget* parent, QWidgetList& order) {
    QWidgetList placed;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (controls::twipsRectOf(w))
            placed << w;
    }
    std::stable_sort(placed.begin(), placed.end(), readsBefore);
    for (QWidget* w : placed) {
        if (qobject_cast<QGroupBox*>(w))
            addInReadingOrder(w, order);
        else if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    }
}

} // namespace

void MainWindow::finishTabOrder() {
    // The frames and loose controls in reading order, each frame's controls together, from the
    // script box on: what stands before it, the emote list, comes last. The Pet Name box comes
    // before the pet buttons that read it. Tab passes over every hidden control.
    QWidgetList order;
    addInReadingOrder(client_, order);
    order.removeOne(petNameBox_);
    const auto firstPetControl = std::find_if(order.begin(), order.end(), [this](QWidget* w) {
        return petCommandsFrame_->isAncestorOf(w);
    });
    order.insert(firstPetControl, petNameBox_);
    std::rotate(order.begin(), order.begin() + std::max<qsizetype>(0, order.indexOf(scriptBox_)),
                order.end());
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::startUp() {
    errortrap::runTrapped(dialogs_, this, [this] {
        orgOption_->setChecked(true);
        coloursFrame_->hide();
        setOuterSize(kOuterWidth, kOuterHeight);
        version_ = QString::fromLatin1(helptexts::kVersion);
        userGuide_ = helptexts::localGuide(QCoreApplication::applicationDirPath());
        setWindowTitle(fileFlow_->caption());
        menuItems_->chatLog->setEnabled(false);
        for (QAction* action : {menuItems_->cut, menuItems_->copy, menuItems_->paste})
            action->setEnabled(false);
        // Placed now, so that the start-up question stands over the window's place.
        controls::centreOnScreen(this);
        if (settingscheck::runAtStartUp(dialogs_, this, *settings_)) {
            // The main window stays hidden until the settings window closes.
            hiddenForSettings_ = true;
            openSettings();
        }
    });
    // After the settings check, before a file named on the command line opens.
    recovery_->offerCopies();
}

void MainWindow::showCentred() {
    if (hiddenForSettings_)
        return;
    controls::centreOnScreen(this);
    show();
}

QString MainWindow::script() const {
    return scriptBox_->script();
}

void MainWindow::appendToScript(const QString& text) {
    scriptBox_->appendAtEnd(text);
}

const SettingsRecord& MainWindow::config() const {
    return settings_->record();
}

QLineEdit* MainWindow::newPetNameBox() const {
    return petTools_->newPetName;
}

bool MainWindow::untitled() const {
    return fileFlow_->untitled();
}

const QString& MainWindow::currentFile() const {
    return fileFlow_->currentFile();
}

void MainWindow::openScript(const QString& path) {
    fileFlow_->openScript(path);
}

void MainWindow::setOuterSize(int widthTwips, int heightTwips) {
    outerWidth_ = widthTwips;
    outerHeight_ = heightTwips;
    clientSize_->setLayoutTwips(widthTwips - kFrameWidth + kRightMargin,
                                heightTwips - kFrameHeight);
}

void MainWindow::switchPanel(int option) {
    const PanelLayout& l = kPanelLayouts.at(static_cast<std::size_t>(option));
    const std::pair<QWidget*, Position> places[] = {{orgPanel_, l.org},
                                                    {systemPanel_, l.sys},
                                                    {voicePanel_, l.voice},
                                                    {petCommandsFrame_, l.petCom},
                                                    {chatVariablesFrame_, l.chatVar}};
    for (const auto& [frame, place] : places)
        layout_->moveTo(frame, place.left, place.top);
    // A panel out of the panel place is hidden, so that neither Tab nor a larger window reaches
    // it.
    const auto inPlace = [](Position p) {
        return p.left == kPanelPlace.left && p.top == kPanelPlace.top;
    };
    orgPanel_->setVisible(inPlace(l.org));
    systemPanel_->setVisible(inPlace(l.sys));
    voicePanel_->setVisible(inPlace(l.voice));
    // The chosen panel is read where it now stands.
    finishTabOrder();
}

void MainWindow::showColours(bool show) {
    // The outer height as the start-up steps set it; the client area grows by the frame's
    // height where the screen has room for it.
    outerHeight_ = show ? kOuterHeightWithColors : kOuterHeight;
    const int band = kOuterHeightWithColors - kOuterHeight;
    if (show) {
        buildColours();
        clientSize_->addBand(band);
    } else {
        clientSize_->removeBand(band);
    }
    coloursFrame_->setVisible(show);
}

void MainWindow::findCommand() {
    if (!commandFinder_) {
        commandFinder_ = new CommandFinder(this);
        connect(commandFinder_, &CommandFinder::chosen, this, [this] {
            activateWindow();
            scriptBox_->setFocus();
        });
    }
    // Over the script box, so that the palette around it stays in view.
    buildColours();
    const QList<FoundCommand> controls =
        commandsOf(*palette_) + commandsOf(emotes_) + commandsOf(petTools_->controls);
    commandFinder_->open(QRect(scriptBox_->mapToGlobal(QPoint(0, 0)), scriptBox_->size()),
                         controls + gameCommandsBesides(controls, [this](const QString& text) {
                             appendToScript(text);
                         }));
}

void MainWindow::selectBlank(bool next) {
    // The script box takes the focus, so that typing replaces the blank.
    if (scriptBox_->selectBlank(next ? ScriptBox::Direction::Next : ScriptBox::Direction::Previous))
        scriptBox_->setFocus();
}

void MainWindow::newScript() {
    if (!fileFlow_->newScript())
        return;
    scriptBox_->setFocus();
    petNameBox_->clear();
    petTools_->newPetName->clear();
    palette::resetBoxes(*palette_);
}

void MainWindow::clearScript() {
    scriptBox_->removeAll();
    scriptBox_->setFocus();
}

void MainWindow::showChatLog() {
    if (!chatLog_)
        chatLog_ = new ChatLogWindow(this);
    chatLog_->show();
    chatLog_->raise();
}

void MainWindow::openSettings() {
    if (!settingsWindow_) {
        settingsWindow_ = std::make_unique<SettingsWindow>(dialogs_, *settings_);
        connect(settingsWindow_.get(), &SettingsWindow::showMainWindow, this,
                &MainWindow::showAfterSettings);
    }
    settingsWindow_->open();
}

void MainWindow::showAfterSettings() {
    if (ending_)
        return;
    if (hiddenForSettings_) {
        hiddenForSettings_ = false;
        showCentred();
    } else {
        show();
    }
}

void MainWindow::showHelp() {
    if (!QFileInfo(userGuide_).isFile()) {
        dialogs_.message(this, helptexts::helpText(), helptexts::helpTitle(), Dialogs::Buttons::Ok,
                         Dialogs::Icon::Information);
        return;
    }
    const Dialogs::Answer answer = dialogs_.message(
        this, helptexts::helpText(QString::fromLatin1(helptexts::kHomePage), userGuide_),
        helptexts::helpTitle(), Dialogs::Buttons::OkOpenGuide, Dialogs::Icon::Information);
    // The desktop opens the page in the player's web browser.
    if (answer == Dialogs::Answer::OpenGuide &&
        !QDesktopServices::openUrl(QUrl::fromLocalFile(userGuide_)))
        dialogs_.message(this,
                         QStringLiteral("Nothing on this computer opened the user guide:\r\n%1\r\n"
                                        "Open it in a web browser.")
                             .arg(QDir::toNativeSeparators(userGuide_)),
                         helptexts::helpTitle(), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
}

void MainWindow::showAbout() {
    dialogs_.message(this, helptexts::aboutText(version_), helptexts::aboutTitle(),
                     Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

void MainWindow::exitProgram() {
    if (fileFlow_->maybeSave())
        endProgram();
}

void MainWindow::endProgram() {
    // Every window closes, and nothing more is saved: the script was saved or its changes dropped,
    // so no recovery copy stays behind.
    ending_ = true;
    recovery_.reset();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    if (!fileFlow_->maybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}

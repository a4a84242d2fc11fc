// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/mainwindow.h"

#include "chatlog/chatlogwindow.h"
#include "core/game/names.h"
#include "core/palette/palette.h"
#include "core/script/gameview.h"
#include "core/script/macros.h"
#include "core/script/scriptanalysis.h"
#include "core/script/scriptfile.h"
#include "core/store/recentlist.h"
#include "core/store/settingsstore.h"
#include "core/store/viewstate.h"
#include "editor/chatmarkupedits.h"
#include "editor/clientsize.h"
#include "editor/commandfinder.h"
#include "editor/documentanalysis.h"
#include "editor/dropopener.h"
#include "editor/editcommands.h"
#include "editor/fileflow.h"
#include "editor/helptexts.h"
#include "editor/menus.h"
#include "editor/openmenus.h"
#include "editor/recovery.h"
#include "editor/runpreviewpane.h"
#include "editor/scriptbox.h"
#include "editor/scriptsets.h"
#include "editor/scriptstatus.h"
#include "editor/windowkeys.h"
#include "editor/windowlayout.h"
#include "kit/commandhost.h"
#include "kit/contrast.h"
#include "kit/controlmap.h"
#include "kit/controls.h"
#include "kit/dialogs.h"
#include "kit/errortrap.h"
#include "kit/twipslayout.h"
#include "palette/builder.h"
#include "pets/pettools.h"
#include "scripts/scriptspanel.h"
#include "settings/settingscheck.h"
#include "settings/settingswindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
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
    menuItems_ = std::make_unique<MenuItems>(::buildMenus(this));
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
    connect(fileFlow_, &FileFlow::currentFileChanged, this, [this] {
        setWindowTitle(fileFlow_->caption());
        menuItems_->copyRunLine->setEnabled(!fileFlow_->untitled());
        menuItems_->copyAsMacro->setEnabled(!fileFlow_->untitled());
    });
    editCommands_ = new EditCommands(this, menuItems_->cut, menuItems_->copy, menuItems_->paste);
    recovery_ = std::make_unique<Recovery>(dialogs_, this, scriptBox_, fileFlow_);
    // The window grows by the status bar's height; the client area keeps its size.
    // One analysis of the script, which the status bar and the run preview both read.
    analysis_ = analysisOf(scriptBox_->document(), this);
    connect(fileFlow_, &FileFlow::currentFileChanged, analysis_,
            [this] { analysis_->setLineEnds(fileFlow_->lineEnds()); });
    scriptStatus_ = new ScriptStatus(statusBar(), scriptBox_, *fileFlow_, *settings_, *analysis_);
    connect(scriptStatus_, &ScriptStatus::nextBlankAsked, this, [this] { selectBlank(true); });
    buildRunPreview();
    buildScriptsPanel();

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

QWidget* MainWindow::makePaneTitle(QDockWidget* dock, const PaneTitle& pane) {
    // The pane's title and close button in the desktop's font and colours, readable on light and
    // dark desktops alike: the style's own close mark is drawn dark whatever the palette, and its
    // own title font may be smaller than the desktop's.
    auto* title = new QWidget(dock);
    title->setObjectName(QLatin1StringView(pane.name));
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(6, 2, 2, 2);
    auto* caption = new QLabel(dock->windowTitle(), title);
    caption->setObjectName(QStringLiteral("lbl%1Title").arg(QLatin1StringView(pane.names)));
    row->addWidget(caption, 1);
    auto* close = new QToolButton(title);
    close->setObjectName(QStringLiteral("cmdClose%1").arg(QLatin1StringView(pane.names)));
    close->setText(QStringLiteral("\u00D7"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setToolTip(
        QStringLiteral("Hide the %1 (%2)").arg(dock->windowTitle(), QLatin1StringView(pane.key)));
    close->setAccessibleName(QStringLiteral("Close %1").arg(dock->windowTitle()));
    connect(close, &QToolButton::clicked, this, [this, show = pane.show] { (this->*show)(false); });
    row->addWidget(close);
    return title;
}

void MainWindow::buildRunPreview() {
    previewPane_ = new RunPreviewPane(scriptBox_, *fileFlow_, *settings_, *analysis_);
    // Narrow enough to stand beside the palette on a screen 1280 pixels wide; the rows wrap.
    previewPane_->setMinimumWidth(previewPane_->leastWidth(kPaneLeastChars));
    previewDock_ = new QDockWidget(QStringLiteral("Run Preview"), this);
    previewDock_->setObjectName(QStringLiteral("dockRunPreview"));
    previewDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    previewDock_->setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    previewDock_->setTitleBarWidget(makePaneTitle(
        previewDock_, {"previewTitle", "RunPreview", "F5", &MainWindow::showRunPreview}));
    previewDock_->setWidget(previewPane_);
    addDockWidget(Qt::RightDockWidgetArea, previewDock_);
    previewDock_->hide();
    // The pane's own close button hides it as View > Run Preview does; its width dragged by the
    // player is kept.
    previewDock_->installEventFilter(this);
    connect(previewDock_, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
        if (!placingPane_)
            paneBelowByChoice_ = area == Qt::BottomDockWidgetArea;
    });

    connect(scriptStatus_, &ScriptStatus::previewAsked, this, [this] {
        showRunPreview(true);
        previewPane_->focusRows();
    });
}

void MainWindow::buildScriptsPanel() {
    scriptsPanel_ = new ScriptsPanel(*settings_);
    // Narrow enough to stand beside the palette, wide enough for a script's name and its figures.
    scriptsPanel_->setMinimumWidth(scriptsPanel_->leastWidth(kScriptsLeastChars));
    scriptsDock_ = new QDockWidget(QStringLiteral("Scripts"), this);
    scriptsDock_->setObjectName(QStringLiteral("dockScripts"));
    scriptsDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    scriptsDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    scriptsDock_->setTitleBarWidget(makePaneTitle(
        scriptsDock_, {"scriptsTitle", "Scripts", "F6", &MainWindow::showScriptsPanel}));
    scriptsDock_->setWidget(scriptsPanel_);
    addDockWidget(Qt::LeftDockWidgetArea, scriptsDock_);
    // The panel stands the window's whole height beside the client area and the Run Preview
    // below it, rather than above the pane: the two together are too tall for a low screen.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    scriptsDock_->hide();
    // Its close button hides it as View > Scripts does.
    scriptsDock_->installEventFilter(this);
    scriptSets_ = new ScriptSets(dialogs_, this, *fileFlow_, *settings_, *scriptsPanel_);
    connect(scriptsPanel_, &ScriptsPanel::openAsked, this, &MainWindow::openScript);
    // The preview follows the calls into the scripts as the disk has them now.
    connect(scriptsPanel_, &ScriptsPanel::scriptsRead, previewPane_,
            &RunPreviewPane::readScriptsAgain);
    connect(fileFlow_, &FileFlow::saved, scriptsPanel_, &ScriptsPanel::refreshWhenShown);
    // The panel selects the script of the window as it opens or is saved.
    connect(fileFlow_, &FileFlow::currentFileChanged, scriptsPanel_, [this] {
        if (!fileFlow_->untitled() && !scriptsDock_->isHidden())
            scriptsPanel_->selectScript(
                gameview::runName(fileFlow_->currentFile(), settings_->scriptsFolder())
                    .value_or(QString()));
    });
}

void MainWindow::showScriptsPanel(bool show) {
    menuItems_->scripts->setChecked(show);
    if (show == !scriptsDock_->isHidden())
        return;
    keptSize_.reset();
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    // On a screen too narrow for both, the Run Preview gives way to the panel.
    if (show && !previewDock_->isHidden() && !screenHoldsBothPanes())
        showRunPreview(false);
    if (show) {
        // The client area makes room for the panel's least width first; the window grows by the
        // panel as far as the screen allows.
        const int least = scriptsDock_->minimumSizeHint().width();
        clientSize_->fitScreen(QSize(least + separator, 0));
        const QSize before = size();
        // As wide as it takes, as far as the screen leaves room beside the client area at its
        // layout's width and the Run Preview; the window grows by it as far as the screen allows.
        const int room = roomOnScreen().width();
        const int besideRoom = room - (before.width() - centralWidget()->width()) -
                               layout_->baseSize().width() - separator;
        const int wanted = std::max(least, fontMetrics().averageCharWidth() * kScriptsChars);
        const int pane = std::clamp(wanted, least, std::max(least, besideRoom));
        scriptsDock_->show();
        clientSize_->fitScreen();
        const int width = std::min(room, before.width() + separator + pane);
        resize(QSize(width, before.height()).expandedTo(minimumSizeHint()));
        layout()->activate();
        resizeDocks({scriptsDock_}, {pane}, Qt::Horizontal);
        if (!fileFlow_->untitled())
            scriptsPanel_->selectScript(
                gameview::runName(fileFlow_->currentFile(), settings_->scriptsFolder())
                    .value_or(QString()));
    } else {
        const int given = scriptsDock_->width() + separator;
        scriptsDock_->hide();
        clientSize_->fitScreen();
        resize((size() - QSize(given, 0)).expandedTo(minimumSizeHint()));
    }
    clientSize_->keepOnScreen();
}

void MainWindow::showRunPreview(bool show) {
    menuItems_->runPreview->setChecked(show);
    if (show == !previewDock_->isHidden())
        return;
    viewstate::setPreviewShown(viewStatePath(), show);
    // On a screen too narrow for both, the Scripts panel gives way to the pane.
    if (show && !scriptsDock_->isHidden() && !screenHoldsBothPanes())
        showScriptsPanel(false);
    if (show)
        openPane();
    else
        closePane();
}

bool MainWindow::screenHoldsBothPanes() const {
    // At their least widths, the pane below the client area and the panel beside both.
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    return scriptsDock_->minimumSizeHint().width() + separator +
               previewDock_->minimumSizeHint().width() <=
           roomOnScreen().width();
}

QSize MainWindow::roomOnScreen() const {
    if (!screen())
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen()->availableGeometry().size() - (frameGeometry().size() - size());
}

void MainWindow::openPane() {
    // From now on the window is as the player makes it.
    if (isVisible())
        keptSize_.reset();
    const QSize sizeBefore = size();
    const QPoint placeBefore = pos();
    fitPane();
    paneRoom_ = PaneRoom{sizeBefore, placeBefore, size(), pos()};
}

void MainWindow::fitPane(std::optional<QSize> windowSize) {
    const QSize room = roomOnScreen();
    const QSize before = size();
    const QSize central = centralWidget()->size();
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const QSize least = previewDock_->minimumSizeHint();
    // Beside the client area where the screen holds the layout and the pane's least width side
    // by side; below it otherwise.
    // The layout's width, and its vertical scroll bar's where the screen is too low for it.
    const int layoutWidth = layout_->baseSize().width() + clientSize_->scrollBarRoom().width();
    const int besideRoom =
        room.width() - (before.width() - central.width()) - layoutWidth - separator;
    const bool beside = !paneBelowByChoice_ && besideRoom >= least.width();
    const Qt::DockWidgetArea area = beside ? Qt::RightDockWidgetArea : Qt::BottomDockWidgetArea;
    // The client area makes room for the pane's least size before the pane shows: the window
    // would otherwise grow past the screen for a moment, and the window system may answer that
    // after the window has its new size.
    clientSize_->shareHeight(!beside);
    clientSize_->fitScreen(beside ? QSize(least.width() + separator, 0)
                                  : QSize(0, least.height() + separator));
    placingPane_ = true;
    if (dockWidgetArea(previewDock_) != area)
        addDockWidget(area, previewDock_);
    previewDock_->show();
    placingPane_ = false;
    clientSize_->fitScreen();

    const int wantedWidth =
        paneWidth_ > 0 ? paneWidth_ : fontMetrics().averageCharWidth() * kPaneChars;
    const int wantedHeight =
        paneHeight_ > 0 ? paneHeight_ : least.height() + 10 * fontMetrics().lineSpacing();
    if (windowSize) {
        // The window as large as it is to be, the pane as wide or high as it wants within it.
        resize(windowSize->boundedTo(room).expandedTo(minimumSizeHint()));
        const QSize around = before - central;
        if (beside)
            sizePane(std::clamp(wantedWidth, least.width(),
                                std::max(least.width(),
                                         width() - around.width() - layoutWidth - separator)),
                     Qt::Horizontal);
        else
            sizePane(std::clamp(wantedHeight, least.height(),
                                std::max(least.height(), height() - around.height() -
                                                             centralWidget()->minimumHeight() -
                                                             separator)),
                     Qt::Vertical);
        clientSize_->keepOnScreen();
        return;
    }
    if (beside) {
        // The width the player gave it, or as wide as it takes, as far as the screen leaves room
        // beside the layout; the window grows by it as far as the screen allows.
        const int wanted = wantedWidth;
        const int pane = std::clamp(wanted, least.width(), std::max(least.width(), besideRoom));
        const int width = std::min(room.width(), before.width() + separator + pane);
        resize(QSize(width, before.height()).expandedTo(minimumSizeHint()));
        sizePane(
            std::min(pane, width - (before.width() - central.width()) - layoutWidth - separator),
            Qt::Horizontal);
    } else {
        // The height the player gave it, taken from the client area where the window cannot grow
        // by it, down to the client area's least; or ten lines of rows more than its least
        // height, as far as the window can grow, and its least height where it cannot.
        const int wanted = wantedHeight;
        const int height = std::min(room.height(), before.height() + separator + wanted);
        const int grown = height - before.height() - separator;
        const int fromClient =
            paneHeight_ > 0 ? central.height() - centralWidget()->minimumHeight() : 0;
        const int pane = std::max(least.height(), std::min(wanted, grown + fromClient));
        // A client area cut short has a scroll bar along its side, which the window makes room
        // for where the screen has it.
        int width = before.width();
        const int clientHeight = height - (before.height() - central.height()) - pane - separator;
        if (clientHeight < layout_->baseSize().height() && central.width() >= layoutWidth)
            width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        resize(QSize(width, height).expandedTo(minimumSizeHint()).boundedTo(room));
        sizePane(pane, Qt::Vertical);
    }
    clientSize_->keepOnScreen();
}

void MainWindow::sizePane(int extent, Qt::Orientation orientation) {
    // Laid out at the window's new size first, so that the pane's share is not given away after.
    layout()->activate();
    resizeDocks({previewDock_}, {extent}, orientation);
    layout()->activate();
    pendingPane_ = PaneExtent{extent, orientation, size()};
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The window system has given the window the size it asked for: the pane takes its own again,
    // which the window's layout gave away to the client area meanwhile.
    if (pendingPane_ && size() == pendingPane_->windowSize && !previewDock_->isHidden()) {
        resizeDocks({previewDock_}, {pendingPane_->extent}, pendingPane_->orientation);
        pendingPane_.reset();
    }
}

void MainWindow::closePane() {
    keptSize_.reset();
    pendingPane_.reset();
    keepPaneExtent();
    const bool beside = dockWidgetArea(previewDock_) != Qt::BottomDockWidgetArea;
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const QSize given = beside ? QSize(previewDock_->width() + separator, 0)
                               : QSize(0, previewDock_->height() + separator);
    previewDock_->hide();
    // The window's minimum shrinks with the pane gone before the window can.
    clientSize_->shareHeight(false);
    clientSize_->fitScreen();
    if (paneRoom_ && size() == paneRoom_->sizeAfter) {
        // As it was before the pane showed.
        resize(paneRoom_->sizeBefore);
        if (pos() == paneRoom_->placeAfter)
            move(paneRoom_->placeBefore);
    } else {
        resize((size() - given).expandedTo(minimumSizeHint()));
    }
    paneRoom_.reset();
    clientSize_->keepOnScreen();
}

void MainWindow::keepPaneExtent() {
    if (previewDock_->isHidden() || !isVisible())
        return;
    if (dockWidgetArea(previewDock_) == Qt::BottomDockWidgetArea)
        paneHeight_ = previewDock_->height();
    else
        paneWidth_ = previewDock_->width();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == previewDock_ && event->type() == QEvent::Close) {
        showRunPreview(false);
        event->ignore();
        return true;
    }
    if (watched == scriptsDock_ && event->type() == QEvent::Close) {
        showScriptsPanel(false);
        event->ignore();
        return true;
    }
    // A width or height the player drags the pane to is the one it keeps.
    if (watched == previewDock_ && event->type() == QEvent::Resize &&
        (QApplication::mouseButtons() & Qt::LeftButton))
        keepPaneExtent();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::buildCommands() {
    // What the palette and the pet tools ask of the window.
    commandHost_ = new CommandHost(client_, *frames_, petNameBox_, dialogs_, true, this);
    connect(commandHost_, &CommandHost::appendAsked, this, &MainWindow::appendToScript);
    connect(commandHost_, &CommandHost::colourForChatAsked, markupEdits_,
            &ChatMarkupEdits::colourForChat);
    palette_ = std::make_unique<ControlMap>(palette::buildPalette(*commandHost_));
    emotes_ = palette::buildEmoteList(*commandHost_);
    // The swatches of "Colors" wait until the frame shows or the finder lists them: the window
    // shows sooner without their 49 controls.
    petTools_ = std::make_unique<pets::PetTools>(pets::buildRenameTools(*commandHost_));
}

void MainWindow::buildColours() {
    if (coloursBuilt_)
        return;
    coloursBuilt_ = true;
    pets::addSwatches(*commandHost_, *petTools_);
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
    connect(refitTimer_, &QTimer::timeout, this, &MainWindow::refit);
}

void MainWindow::refit() {
    // The pane makes room for the layout at its new scale, and is fitted again beside or below it.
    const bool pane = !previewDock_->isHidden();
    if (pane) {
        previewDock_->hide();
        clientSize_->shareHeight(false);
        clientSize_->fitScreen();
    }
    previewPane_->setMinimumWidth(previewPane_->leastWidth(kPaneLeastChars));
    scriptsPanel_->setMinimumWidth(scriptsPanel_->leastWidth(kScriptsLeastChars));
    const QSize before = size();
    clientSize_->refit();
    if (pane) {
        const QSize refitted = size();
        if (keptSize_)
            fitPane(*keptSize_);
        else
            fitPane();
        // Hiding the pane gives back the window as refitted.
        if (paneRoom_) {
            paneRoom_->sizeBefore = refitted;
            paneRoom_->sizeAfter = size();
            paneRoom_->placeAfter = pos();
        }
    } else if (paneRoom_ && paneRoom_->sizeBefore == before) {
        paneRoom_->sizeBefore = size();
    }
    // The desktop's font reaches the window after it was made at the size it was left at: it
    // keeps that size and place, as far as the screen allows.
    if (keptSize_) {
        resize(keptSize_->boundedTo(roomOnScreen()).expandedTo(minimumSizeHint()));
        if (keptPlace_)
            setGeometry(QRect(*keptPlace_, size()));
        clientSize_->keepOnScreen();
    }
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
    // The window system frames the window after it shows, and the frame may take it past the
    // screen's edge: once the frame is known, the window keeps within the screen with it.
    if (event->type() == QEvent::Move && clientSize_ && !framed_ &&
        frameGeometry().size() != size()) {
        framed_ = true;
        // The client area's least shown size counts the frame now.
        clientSize_->fitScreen();
        clientSize_->keepOnScreen();
    }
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
        menuItems_->copyRunLine->setEnabled(!fileFlow_->untitled());
        menuItems_->copyAsMacro->setEnabled(!fileFlow_->untitled());
        applyViewState();
        // Placed now, so that the start-up question stands over the window's place.
        if (keptPlace_)
            setGeometry(QRect(*keptPlace_, size()));
        else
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
    if (keptPlace_)
        setGeometry(QRect(*keptPlace_, size()));
    else
        controls::centreOnScreen(this);
    show();
}

QString MainWindow::viewStatePath() const {
    return viewstate::pathBeside(settings_->path());
}

namespace {

// Whether the top of a window's client area, just below its title bar, stands on a screen there
// is, far enough for the window to be grabbed and dragged.
bool onAScreen(const QRect& client) {
    const QRect title(client.topLeft(), QSize(client.width(), 24));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = screen->availableGeometry() & title;
        if (shown.width() >= std::min(100, client.width()) && shown.height() >= 8)
            return true;
    }
    return false;
}

} // namespace

void MainWindow::applyViewState() {
    const viewstate::ViewState kept = viewstate::read(viewStatePath());
    paneBelowByChoice_ = kept.previewBelow;
    paneWidth_ = kept.previewWidth;
    paneHeight_ = kept.previewHeight;
    previewPane_->setNames({kept.target, kept.me, kept.fighting});
    // The pane is part of the window's kept size; without one, the window grows by it.
    if (kept.previewShown) {
        menuItems_->runPreview->setChecked(true);
        if (kept.window)
            fitPane(kept.window->size());
        else
            openPane();
    }
    if (!kept.window)
        return;
    // The size it had, within the screen's free area; the place, where a screen still shows it.
    keptSize_ = kept.window->size();
    if (!kept.previewShown)
        resize(kept.window->size().boundedTo(roomOnScreen()).expandedTo(minimumSizeHint()));
    if (onAScreen(QRect(kept.window->topLeft(), size())))
        keptPlace_ = kept.window->topLeft();
}

void MainWindow::saveViewState() {
    viewstate::ViewState state = viewstate::read(viewStatePath());
    keepPaneExtent();
    state.previewShown = !previewDock_->isHidden();
    state.previewBelow = paneBelowByChoice_;
    state.previewWidth = paneWidth_;
    state.previewHeight = paneHeight_;
    // The window as laid out, never smaller than it can be shown.
    if (QLayout* own = layout())
        own->activate();
    QRect shown = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    shown.setSize(shown.size().expandedTo(minimumSizeHint()));
    state.window = shown;
    const runpreview::Names names = previewPane_->names();
    state.target = names.target;
    state.me = names.me;
    state.fighting = names.fighting;
    viewstate::write(viewStatePath(), state);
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
    keptSize_.reset();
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
        connect(commandFinder_, &CommandFinder::appendAsked, this, &MainWindow::appendToScript);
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
                         controls + gameCommandsBesides(controls));
}

void MainWindow::openFile() {
    fileFlow_->open();
}

void MainWindow::save() {
    fileFlow_->save();
}

void MainWindow::saveAs() {
    fileFlow_->saveAs();
}

void MainWindow::undo() {
    scriptBox_->undo();
}

void MainWindow::redo() {
    scriptBox_->redo();
}

void MainWindow::selectNextBlank() {
    selectBlank(true);
}

void MainWindow::selectPreviousBlank() {
    selectBlank(false);
}

void MainWindow::insertLink() {
    markupEdits_->insertLink();
}

void MainWindow::makeQuotesPlain() {
    scriptBox_->makeQuotesPlain();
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

void MainWindow::newFromTemplate() {
    scriptSets_->newFromTemplate();
}

void MainWindow::exportScripts() {
    scriptSets_->exportScripts();
}

void MainWindow::importScripts() {
    scriptSets_->importScripts();
}

void MainWindow::clearScript() {
    scriptBox_->removeAll();
    scriptBox_->setFocus();
}

void MainWindow::cut() {
    editCommands_->cut();
}

void MainWindow::copy() {
    editCommands_->copy();
}

void MainWindow::paste() {
    editCommands_->paste();
}

QString MainWindow::runPath() const {
    if (fileFlow_->untitled())
        return {};
    return gameview::runName(fileFlow_->currentFile(), settings_->scriptsFolder())
        .value_or(QFileInfo(fileFlow_->currentFile()).fileName());
}

void MainWindow::copyRunLine() {
    if (const QString path = runPath(); !path.isEmpty())
        QGuiApplication::clipboard()->setText(macros::runLine(path));
}

void MainWindow::copyAsMacro() {
    if (const QString path = runPath(); !path.isEmpty())
        QGuiApplication::clipboard()->setText(macros::macroLine(path));
}

void MainWindow::showChatLog() {
    if (!chatLog_) {
        chatLog_ = new ChatLogWindow(dialogs_, gameinstalls::Environment::current(), this);
        connect(chatLog_, &ChatLogWindow::appendAsked, this, &MainWindow::appendToScript);
    }
    chatLog_->show();
    chatLog_->raise();
    chatLog_->activateWindow();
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
    saveViewState();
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

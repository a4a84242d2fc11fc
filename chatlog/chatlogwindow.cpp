// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlog/chatlogwindow.h"

#include "chatlog/logview.h"
#include "core/chatlog/logfilter.h"
#include "core/chatlog/logindex.h"
#include "core/game/codepage.h"
#include "core/game/insertion.h"
#include "kit/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using chatlog::LogIndex;

namespace {

// Shows the chat logs found in the game's installs and in picked folders, narrows the lines of one
// by channel, sender, words and time, and copies the selected lines or hands them on as script
// text. Choosing a row leads through chooseLog() to openLog(), which gives the path to index_;
// filter_ searches that index and view_ is built on both. Their signals come back to showCounts(),
// while added lines refill the two combo boxes through the timer refill_. Code that refills the
// list or those boxes blocks their signals, so that a refill is not taken for a choice of the
// player.
enum LogColumn { WindowColumn, CharacterColumn, AccountColumn, LogsColumn, ChangedColumn };

// What a player does in the game to have a chat window logged.
const QString kTurnLoggingOn = QStringLiteral(
    "No chat log was found.\n\n"
    "The game writes a log for each chat window that has logging on. To turn it on, in the "
    "game:\n"
    "1. Open Chat Configuration.\n"
    "2. In the Chat Windows list, right-click the window to log.\n"
    "3. Tick \"Log messages\".\n"
    "The game reads this when you log in: log in again, and the window's log is listed here "
    "(Look Again). Orlenza only reads the game's files; it changes none of them.");

// The switch has no default, so a compiler that checks enums can point out a value added to
// Logging later. Unknown leaves the switch and shares the last return.
QString loggingText(chatlog::Logging logging) {
    switch (logging) {
    case chatlog::Logging::On:
        return QStringLiteral("Yes");
    case chatlog::Logging::Off:
        return QStringLiteral("No");
    case chatlog::Logging::Unknown:
        break;
    }
    return QStringLiteral("Not known");
}

// The parent owns the button and deletes it. The name is read as Latin-1, so it should stay plain
// ASCII.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1StringView(name));
    made->setToolTip(tip);
    return made;
}

// The buddy gives the letter after "&" its effect: with "Lo&gs:", Alt+G moves the focus to the
// list of logs.
QLabel* labelFor(QWidget* parent, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// filter_ is given *index_, and view_ is given both, so the class must declare index_ before
// filter_ and both before view_: members are initialised in the order of their declaration. The
// captions use the Alt letters F, O, C, S, T, L, P, G, H, N and W, no two alike; a new caption
// needs another letter.
ChatLogWindow::ChatLogWindow(Dialogs& dialogs, gameinstalls::Environment environment,
                             QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dialogs_(dialogs)
    , environment_(std::move(environment))
    , index_(new LogIndex(this))
    , filter_(new chatlog::LogFilter(*index_, this))
    , logs_(new QTreeWidget(this))
    , pages_(new QStackedWidget(this))
    , noLog_(new QLabel(kTurnLoggingOn, this))
    , view_(new LogView(*index_, *filter_, this))
    , channel_(new QComboBox(this))
    , sender_(new QComboBox(this))
    , words_(new QLineEdit(this))
    , fromOn_(new QCheckBox(QStringLiteral("&From"), this))
    , from_(new QDateTimeEdit(this))
    , toOn_(new QCheckBox(QStringLiteral("T&o"), this))
    , to_(new QDateTimeEdit(this))
    , progress_(new QProgressBar(this))
    , count_(new QLabel(this))
    , state_(new QLabel(this))
    , copy_(button(this, "cmdCopyLines", QStringLiteral("&Copy"),
                   QStringLiteral("Copies the selected lines as the log holds them (Ctrl+C).")))
    , addSaid_(button(this, "cmdAddSaid", QStringLiteral("Add as /&say"),
                      QStringLiteral("Adds the selected lines' text to the script, each as a "
                                     "/say line.")))
    , addText_(button(this, "cmdAddText", QStringLiteral("Add as &Text"),
                      QStringLiteral("Adds the selected lines' text to the script as it stands, "
                                     "each on a line of its own.")))
    , refill_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmChatLog"));
    setWindowTitle(QStringLiteral("Chat Log Viewer"));
    // Closing the window deletes it, so it must be made with new, and whoever keeps a pointer to
    // it must expect it to go.
    setAttribute(Qt::WA_DeleteOnClose);

    logs_->setObjectName(QStringLiteral("listLogs"));
    logs_->setAccessibleName(QStringLiteral("Chat logs found"));
    logs_->setRootIsDecorated(false);
    logs_->setUniformRowHeights(true);
    // The labels stand in the order of LogColumn; a column added to one must be added to the other
    // at the same place.
    logs_->setHeaderLabels({QStringLiteral("Chat window"), QStringLiteral("Character"),
                            QStringLiteral("Account"), QStringLiteral("Logs"),
                            QStringLiteral("Last written")});
    logs_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // At most seven text lines and the header: with a line spacing of 15 pixels, 105 plus the
    // header's height. The rest of the window is left to the log's lines.
    logs_->setMaximumHeight(logs_->fontMetrics().lineSpacing() * 7 +
                            logs_->header()->sizeHint().height());
    auto* lookAgain = button(this, "cmdLookAgain", QStringLiteral("&Look Again"),
                             QStringLiteral("Looks for the chat logs of every install again."));
    auto* pick = button(this, "cmdPickFolder", QStringLiteral("&Pick Folder..."),
                        QStringLiteral("Looks for chat logs in a folder you choose: a game's "
                                       "Prefs folder, or any folder in or above one."));

    // The order matters: makeControls() sets the dates before connectControls() ties them to
    // applySearch(), so no search starts while the window is being built.
    makeControls();
    layOut(lookAgain, pick);
    connectControls(lookAgain, pick);

    // Wide enough for the columns of a line, within the screen.
    QSize wanted(fontMetrics().averageCharWidth() * 130, fontMetrics().lineSpacing() * 36);
    // Width and height are limited each by itself, to nine tenths of the free screen. A wish of
    // 910 by 540 on 800 by 600 becomes 720 by 540.
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 9 / 10);
    resize(wanted);

    // Gives the boxes their first entries, "All channels" and the empty sender, even when no log
    // is opened below.
    fillFilters();
    updateButtons();
    // Comes last because it may open a log at once, which needs the pages, the filled boxes and
    // the connected signals.
    lookForLogs();
}

void ChatLogWindow::makeControls() {
    noLog_->setObjectName(QStringLiteral("lblNoLog"));
    noLog_->setWordWrap(true);
    noLog_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    noLog_->setMargin(12);
    noLog_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view_->setObjectName(QStringLiteral("txtChatLog"));
    view_->setAccessibleName(QStringLiteral("Chat log lines"));
    pages_->setObjectName(QStringLiteral("chatLogPages"));
    pages_->addWidget(view_);
    pages_->addWidget(noLog_);

    channel_->setObjectName(QStringLiteral("cboChannel"));
    channel_->setAccessibleName(QStringLiteral("Channel"));
    channel_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    channel_->setMinimumContentsLength(14);
    sender_->setObjectName(QStringLiteral("cboSender"));
    sender_->setAccessibleName(QStringLiteral("Sender"));
    // Must come before the calls to lineEdit() and completer(): a combo box that is not editable
    // returns null for both.
    sender_->setEditable(true);
    // Names typed by the player are searched for but not added to the list, which holds only the
    // senders that index_ reports.
    sender_->setInsertPolicy(QComboBox::NoInsert);
    sender_->setMinimumContentsLength(12);
    sender_->lineEdit()->setPlaceholderText(QStringLiteral("anyone"));
    sender_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    sender_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    words_->setObjectName(QStringLiteral("txtWords"));
    words_->setAccessibleName(QStringLiteral("Words"));
    words_->setPlaceholderText(QStringLiteral("words in the text"));
    words_->setClearButtonEnabled(true);
    fromOn_->setObjectName(QStringLiteral("chkFrom"));
    toOn_->setObjectName(QStringLiteral("chkTo"));
    // Both start at the present time and disabled; ticking the box beside one enables it and lets
    // applySearch() use its time. The format shows seconds because the search compares whole
    // seconds.
    for (QDateTimeEdit* edit : {from_, to_}) {
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        edit->setCalendarPopup(true);
        edit->setEnabled(false);
        edit->setDateTime(QDateTime::currentDateTime());
    }
    from_->setObjectName(QStringLiteral("dtFrom"));
    from_->setAccessibleName(QStringLiteral("Lines from"));
    to_->setObjectName(QStringLiteral("dtTo"));
    to_->setAccessibleName(QStringLiteral("Lines to"));

    progress_->setObjectName(QStringLiteral("barReading"));
    progress_->setAccessibleName(QStringLiteral("Reading the log"));
    progress_->setMaximumWidth(fontMetrics().averageCharWidth() * 20);
    progress_->hide();
    count_->setObjectName(QStringLiteral("lblLineCount"));
    state_->setObjectName(QStringLiteral("lblLogState"));
    state_->setWordWrap(true);
}

void ChatLogWindow::layOut(QPushButton* lookAgain, QPushButton* pick) {
    // The window's parts, from the logs found to what is done with the lines.
    auto* top = new QHBoxLayout;
    top->addWidget(labelFor(this, QStringLiteral("Lo&gs:"), logs_));
    top->addStretch(1);
    top->addWidget(lookAgain);
    top->addWidget(pick);
    auto* filters = new QHBoxLayout;
    filters->addWidget(labelFor(this, QStringLiteral("C&hannel:"), channel_));
    filters->addWidget(channel_);
    filters->addWidget(labelFor(this, QStringLiteral("Se&nder:"), sender_));
    filters->addWidget(sender_, 1);
    filters->addWidget(labelFor(this, QStringLiteral("&Words:"), words_));
    // Stretch 2 against the sender's 1: the words field gets about two thirds of the spare width.
    filters->addWidget(words_, 2);
    auto* times = new QHBoxLayout;
    times->addWidget(fromOn_);
    times->addWidget(from_);
    times->addWidget(toOn_);
    times->addWidget(to_);
    times->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_);
    bottom->addWidget(count_);
    bottom->addWidget(state_, 1);
    bottom->addWidget(copy_);
    bottom->addWidget(addSaid_);
    bottom->addWidget(addText_);
    // Made with the window as its parent, it becomes the window's layout and takes over the
    // layouts added to it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(logs_);
    layout->addLayout(filters);
    layout->addLayout(times);
    // The only part with a stretch, so extra height goes to the log's lines.
    layout->addWidget(pages_, 1);
    layout->addLayout(bottom);
}

void ChatLogWindow::connectControls(QPushButton* lookAgain, QPushButton* pick) {
    // Ctrl+C copies the lines while the view has the focus.
    auto* copyKeys = new QAction(view_);
    copyKeys->setShortcuts(QKeySequence::Copy);
    // The shortcut works only while view_ itself has the focus, so Ctrl+C in the sender or words
    // field still copies that field's text.
    copyKeys->setShortcutContext(Qt::WidgetShortcut);
    view_->addAction(copyKeys);
    connect(copyKeys, &QAction::triggered, this, &ChatLogWindow::copySelected);
    connect(copy_, &QPushButton::clicked, this, &ChatLogWindow::copySelected);
    // The window does not touch the script: it sends the finished text with appendAsked, and the
    // receiver adds it.
    connect(addSaid_, &QPushButton::clicked, this,
            [this] { emit appendAsked(selectedAsScript(true)); });
    connect(addText_, &QPushButton::clicked, this,
            [this] { emit appendAsked(selectedAsScript(false)); });
    connect(view_, &LogView::selectionChanged, this, &ChatLogWindow::updateButtons);

    connect(lookAgain, &QPushButton::clicked, this, &ChatLogWindow::lookForLogs);
    connect(pick, &QPushButton::clicked, this, &ChatLogWindow::pickFolder);
    // Fires for the mouse, the keyboard and the setCurrentItem() call in pickFolder(), but not in
    // showFound(), which blocks it.
    connect(logs_, &QTreeWidget::currentItemChanged, this, &ChatLogWindow::chooseLog);

    // activated comes only from a choice of the player. The sender box needs currentTextChanged
    // instead, since a name may be typed letter by letter.
    connect(channel_, &QComboBox::activated, this, &ChatLogWindow::applySearch);
    connect(sender_, &QComboBox::currentTextChanged, this, &ChatLogWindow::applySearch);
    connect(words_, &QLineEdit::textChanged, this, &ChatLogWindow::applySearch);
    // One slot serves both boxes and sets both time fields from their boxes, so it need not know
    // which was toggled.
    for (QCheckBox* on : {fromOn_, toOn_}) {
        connect(on, &QCheckBox::toggled, this, [this] {
            from_->setEnabled(fromOn_->isChecked());
            to_->setEnabled(toOn_->isChecked());
            applySearch();
        });
    }
    for (QDateTimeEdit* edit : {from_, to_})
        connect(edit, &QDateTimeEdit::dateTimeChanged, this, &ChatLogWindow::applySearch);

    // The bar counts thousandths, because its values are int and a log's size in bytes may not
    // fit: 1,500,000 of 6,000,000 bytes gives 250. A total of 0 hides the bar and avoids the
    // division.
    connect(index_, &LogIndex::progress, this, [this](qint64 read, qint64 total) {
        progress_->setVisible(index_->state() == LogIndex::State::Indexing && total > 0);
        progress_->setRange(0, 1000);
        progress_->setValue(total > 0 ? int(read * 1000 / total) : 0);
    });
    connect(index_, &LogIndex::indexed, this, &ChatLogWindow::logOpened);
    // auto stands for one type for the whole list, so only signals with the same parameters can
    // share this loop.
    for (auto said : {&LogIndex::failed, &LogIndex::fileMissing, &LogIndex::restarted})
        connect(index_, said, this, &ChatLogWindow::showCounts);
    connect(index_, &LogIndex::linesAdded, this, [this] {
        // A running timer is left alone. Restarting it with each batch would put the refill off
        // for as long as lines keep coming; this way it comes half a second after the first batch.
        if (!refill_->isActive())
            refill_->start();
    });
    refill_->setSingleShot(true);
    refill_->setInterval(500);
    connect(refill_, &QTimer::timeout, this, &ChatLogWindow::fillFilters);
    for (auto said : {&chatlog::LogFilter::reset, &chatlog::LogFilter::finished})
        connect(filter_, said, this, &ChatLogWindow::showCounts);
    connect(filter_, &chatlog::LogFilter::linesFound, this, &ChatLogWindow::showCounts);
}

ChatLogWindow::~ChatLogWindow() = default;

// The picked folders are kept while the window lives, so Look Again searches them too.
void ChatLogWindow::lookForLogs() {
    found_ = chatlog::findLogs(environment_, pickedFolders_);
    showFound();
}

// The dialog opens at the first Prefs folder found, or at the home folder when there is none.
// Cancelling returns an empty name and changes nothing.
void ChatLogWindow::pickFolder() {
    const QString start =
        found_.prefsFolders.isEmpty() ? environment_.home : found_.prefsFolders.first();
    const QString folder =
        dialogs_.folder(this, start, QStringLiteral("Pick a Folder with Chat Logs"));
    if (folder.isEmpty())
        return;
    // A folder picked twice is listed once, but the search below still runs again and finds logs
    // written since.
    if (!pickedFolders_.contains(folder))
        pickedFolders_ << folder;
    lookForLogs();
    // The newest log of the folder picked is the one shown.
    const QString inside = QDir::cleanPath(folder) + u'/';
    // The slash at the end of inside keeps a neighbour out: "/g/Prefs/" does not match a log in
    // "/g/Prefs2". The first match in the order of findLogs() is taken; with none, the current row
    // stays. Making the row current opens its log through chooseLog().
    for (int i = 0; i < logs_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = logs_->topLevelItem(i);
        if (item->data(WindowColumn, Qt::UserRole).toString().startsWith(inside)) {
            logs_->setCurrentItem(item);
            break;
        }
    }
}

// Rebuilds the list from found_ and keeps the opened log chosen. When no log is open, the first
// one that exists is opened.
void ChatLogWindow::showFound() {
    const QString shownLog = openedLog();
    // Clearing the list and setting the current row would otherwise run chooseLog(). The block
    // lasts to the end of the function, which is why the log is opened by a direct call below.
    const QSignalBlocker quiet(logs_);
    logs_->clear();
    QTreeWidgetItem* current = nullptr;
    for (const chatlog::ChatWindowLog& window : std::as_const(found_.windows)) {
        auto* item = new QTreeWidgetItem(logs_);
        item->setText(WindowColumn,
                      window.windowName.isEmpty() ? window.window : window.windowName);
        item->setText(CharacterColumn, window.character);
        item->setText(AccountColumn, window.account);
        item->setText(LogsColumn, loggingText(window.logging));
        item->setText(ChangedColumn,
                      window.exists ? QLocale().toString(window.lastChange, QLocale::ShortFormat)
                                    : QStringLiteral("no log yet"));
        // The row carries its log's path in the first column's data; chooseLog() and pickFolder()
        // read it from there, not from the texts shown.
        item->setData(WindowColumn, Qt::UserRole, window.path);
        QString tip = QDir::toNativeSeparators(window.path);
        if (!window.problem.isEmpty())
            tip += u'\n' + window.problem;
        // The tip is set on every column, since it shows only for the cell under the mouse. The
        // loop relies on ChangedColumn being the last.
        for (int column = 0; column <= ChangedColumn; ++column)
            item->setToolTip(column, tip);
        // The opened log's row wins. With none open and the rows A (no file yet), B and C (both
        // written), B is taken. If the opened log is not among those found, no row is chosen and
        // the log stays open.
        if (window.path == shownLog || (!current && shownLog.isEmpty() && window.exists))
            current = item;
    }
    const bool anyLog = std::any_of(found_.windows.begin(), found_.windows.end(),
                                    [](const chatlog::ChatWindowLog& w) { return w.exists; });
    // The help on turning logging on shows only when no log exists and none is open. The cast is
    // needed because the two pointer types have no common type for the conditional operator to
    // pick.
    pages_->setCurrentWidget(anyLog || !shownLog.isEmpty() ? static_cast<QWidget*>(view_) : noLog_);
    if (current) {
        logs_->setCurrentItem(current);
        if (current->data(WindowColumn, Qt::UserRole).toString() != shownLog)
            openLog(current->data(WindowColumn, Qt::UserRole).toString());
    }
    showCounts();
}

// There is no current item when the list is empty or nothing is chosen; the opened log then stays
// as it is.
void ChatLogWindow::chooseLog() {
    if (QTreeWidgetItem* item = logs_->currentItem())
        openLog(item->data(WindowColumn, Qt::UserRole).toString());
}

void ChatLogWindow::openLog(const QString& path) {
    // Choosing the opened log again must not read it from the start.
    if (path == openedLog())
        return;
    // Also replaces the help page when the row chosen has no file yet; stateText() then tells how
    // the log stands.
    pages_->setCurrentWidget(view_);
    index_->open(path);
    progress_->setVisible(index_->state() == LogIndex::State::Indexing);
    progress_->setValue(0);
    // Comes before applySearch(), which reads the boxes: a channel that the index does not list
    // falls back to "All channels" first. The sender, words and times carry over to the log now
    // opened.
    fillFilters();
    applySearch();
    showCounts();
}

// index_ alone holds which log is open; an empty path means none, and showFound() relies on that.
QString ChatLogWindow::openedLog() const {
    return index_->path();
}

// Runs once the index reports the log as read, so the boxes get the channels and senders found
// since openLog() filled them.
void ChatLogWindow::logOpened() {
    progress_->hide();
    fillFilters();
    showCounts();
}

// May run at any moment while the player is choosing, so the channel and the sender text are saved
// first and put back afterwards.
void ChatLogWindow::fillFilters() {
    // The channels by their names, with the count of their lines, in the order first seen.
    const QString channel = channel_->currentData().toString();
    {
        const QSignalBlocker quiet(channel_);
        channel_->clear();
        // The empty key marks this entry for applySearch(), which then adds no channel to the
        // search.
        channel_->addItem(QStringLiteral("All channels"), QString());
        for (const chatlog::LogGroup& group : index_->groups()) {
            channel_->addItem(
                QStringLiteral("%1 (%2)").arg(group.name.isEmpty() ? group.key : group.name,
                                              QLocale().toString(group.lines)),
                group.key);
        }
        // findData() gives -1 for a channel no longer listed; the maximum turns that into 0, "All
        // channels".
        const int at = channel_->findData(channel);
        channel_->setCurrentIndex(std::max(0, at));
    }
    const QString sender = sender_->currentText();
    {
        const QSignalBlocker quiet(sender_);
        sender_->clear();
        // The empty entry stands for any sender and lets the player go back to it from the list.
        sender_->addItem(QString());
        for (const chatlog::LogSender& each : index_->senders())
            sender_->addItem(each.name);
        // Restores the text as typed, even half a name or one that is no entry of the list.
        sender_->setEditText(sender);
    }
}

// Builds the whole search from the controls each time, so a caller need not say what changed.
// Empty fields and unticked times leave their part of the search unset.
void ChatLogWindow::applySearch() {
    chatlog::LogSearch search;
    if (const QString key = channel_->currentData().toString(); !key.isEmpty())
        search.groups << key;
    if (const QString sender = sender_->currentText().trimmed(); !sender.isEmpty())
        search.senders << sender;
    search.words = words_->text();
    if (fromOn_->isChecked())
        search.from = from_->dateTime().toSecsSinceEpoch();
    if (toOn_->isChecked())
        search.to = to_->dateTime().toSecsSinceEpoch();
    // The same search is left alone while it has lines, which spares a new pass over the log. With
    // no lines it is set again, as may be needed after another log was opened with the fields
    // unchanged.
    if (search == filter_->search() && filter_->count() > 0)
        return;
    filter_->setSearch(search);
    showCounts();
}

// Joins up to two sentences: the state of the index, then the count of lines not in the log's
// form. With no log open and no such lines the text is empty.
QString ChatLogWindow::stateText() const {
    QStringList said;
    switch (index_->state()) {
    case LogIndex::State::Closed:
        break;
    case LogIndex::State::Indexing:
        said << QStringLiteral("Reading the log...");
        break;
    case LogIndex::State::Following:
        said << QStringLiteral("Following the log.");
        break;
    case LogIndex::State::Missing:
        said << QStringLiteral("The window has no log yet, or its log is gone: it shows here "
                               "once the game writes it.");
        break;
    case LogIndex::State::Failed:
        said << index_->problem();
        break;
    }
    if (const qsizetype raw = index_->rawLines(); raw > 0)
        said << (raw == 1
                     ? QStringLiteral("1 line is not in the log's form; it shows as it stands.")
                     : QStringLiteral("%1 lines are not in the log's form; they show as "
                                      "they stand.")
                           .arg(QLocale().toString(raw)));
    return said.join(u' ');
}

// Without a search the text is like "3,400 lines", with one like "12 of 3,400 lines", with the
// digits grouped as the locale does. While the search runs, the first number still grows and ",
// looking..." follows.
void ChatLogWindow::showCounts() {
    const qsizetype shown = filter_->count();
    const qsizetype all = index_->lineCount();
    QString text = filter_->search().findsAll()
                       ? QStringLiteral("%1 lines").arg(QLocale().toString(all))
                       : QStringLiteral("%1 of %2 lines")
                             .arg(QLocale().toString(shown), QLocale().toString(all));
    if (filter_->searching())
        text += QStringLiteral(", looking...");
    count_->setText(text);
    state_->setText(stateText());
    updateButtons();
}

// The three buttons depend on the selection alone. showCounts() calls this too, because a change
// of the lines shown may change what is selected.
void ChatLogWindow::updateButtons() {
    const bool any = view_->selectedCount() > 0;
    copy_->setEnabled(any);
    addSaid_->setEnabled(any);
    addText_->setEnabled(any);
}

// Only the text part of each line is used, as readLine() takes it from the raw bytes. "/say " is
// put in front before commandLine() is called, so that it handles the whole command. No selection
// gives an empty string.
QString ChatLogWindow::selectedAsScript(bool said) const {
    QString lines;
    for (const qsizetype line : view_->selectedLines()) {
        const chatlog::LogLine read = chatlog::readLine(index_->lineBytes(line));
        if (said)
            lines += insertion::commandLine(QStringLiteral("/say ") + read.text);
        else
            lines += insertion::commandLine(read.text);
    }
    return lines;
}

void ChatLogWindow::copySelected() {
    QByteArray bytes;
    for (const qsizetype line : view_->selectedLines()) {
        bytes += index_->lineBytes(line);
        // Each line gets its own line end, the last one too, so an empty log line still counts as
        // something to copy.
        bytes += "\r\n";
    }
    // Ctrl+C arrives here even with nothing selected, since only the button is disabled then; the
    // clipboard keeps what it had.
    if (bytes.isEmpty())
        return;
    // The text as the log holds it, each byte one character of its code page, and the bytes
    // themselves for a program that takes them.
    auto* copied = new QMimeData;
    copied->setText(codepage::toUnicode(bytes));
    copied->setData(QStringLiteral("text/plain;charset=windows-1252"), bytes);
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(copied);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/commandfinder.h"

#include "core/game/gamecommands.h"
#include "core/game/insertion.h"
#include "kit/controlmap.h"
#include "palette/emotelist.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Every row gets the same two line breaks, with or without a frame, to go with the uniform item
// sizes the list is set to.
QString rowText(const commandfilter::Row& row) {
    QString first = row.caption;
    if (!row.frame.isEmpty())
        first += QStringLiteral(" \u2014 ") + row.frame;
    return first + u'\n' + commandfilter::oneLine(row.text) + u'\n' + row.does;
}

} // namespace

// The rows are a snapshot: text() is asked for each command now, so the list has to be built again
// to follow later changes in the window.
QList<FoundCommand> commandsOf(const ControlMap& map) {
    QList<FoundCommand> found;
    for (QWidget* control : map.all()) {
        const ControlMap::Command* command = map.command(control);
        // isEnabled() is also false for a control inside a disabled parent, so a disabled frame
        // takes its commands out of the list.
        if (!command || !control->isEnabled())
            continue;
        const auto* frame = qobject_cast<const QGroupBox*>(control->parentWidget());
        auto* button = qobject_cast<QAbstractButton*>(control);
        // Choosing a row clicks its button, so a command mapped to any other kind of control is a
        // programming error and ends the program.
        if (!button)
            qFatal("command \"%s\" cannot be clicked", qPrintable(control->objectName()));
        found << FoundCommand{{commandfilter::plainCaption(command->caption),
                               frame ? frame->title() : QString(), command->text(), command->does},
                              button};
    }
    return found;
}

QList<FoundCommand> commandsOf(const palette::EmoteList& emotes) {
    QList<FoundCommand> found;
    // The list must stand directly in a group box, whose title serves as the frame of each row.
    const QString frame = qobject_cast<const QGroupBox*>(emotes.list->parentWidget())->title();
    for (int row = 0; row < emotes.list->count(); ++row) {
        const QListWidgetItem* item = emotes.list->item(row);
        const QString entry = item->text();
        // An emote has no button; it keeps its row number for choose() instead, so the emote list
        // must keep its order for as long as these entries are in use.
        found << FoundCommand{{entry, frame, palette::EmoteListClicks::entryText(entry),
                               item->data(Qt::AccessibleDescriptionRole).toString()},
                              nullptr,
                              emotes.clicks,
                              row};
    }
    return found;
}

QList<FoundCommand> gameCommandsBesides(const QList<FoundCommand>& listed) {
    // The commands the listed rows write, by their first line's words.
    QSet<const gamecommands::Command*> written;
    for (const FoundCommand& found : listed) {
        const QStringView text = QStringView(found.row.text).trimmed();
        if (!text.startsWith(u'/'))
            continue;
        const QList<QStringView> words = text.sliced(1).split(u' ', Qt::SkipEmptyParts);
        // Both words go to find(), the second one empty if there is none; "/emote  wave" gives
        // "emote" and "wave", as the doubled space is skipped. The set holds addresses, so find()
        // must return pointers into the same table that commands() gives out.
        if (!words.isEmpty())
            written.insert(gamecommands::find(words[0], words.value(1)));
    }
    QList<FoundCommand> found;
    const QString frame = QStringLiteral("Game Commands");
    for (const gamecommands::Command& command : gamecommands::commands()) {
        if (written.contains(&command))
            continue;
        const QString line = insertion::commandLine(QString::fromLatin1(command.writes));
        const QString caption =
            u'/' + QString::fromLatin1(command.words.data(), qsizetype(command.words.size()));
        // With neither a button nor emotes set, choosing such a row makes the finder emit
        // appendAsked() with this line.
        found << FoundCommand{{caption, frame, line, QString::fromLatin1(command.does)}};
    }
    return found;
}

namespace {

// Screen readers announce the finder as the dialog it is; a plain window would be read as a
// filler, with nothing to say what it is for.
QAccessibleInterface* finderAsDialog(const QString& className, QObject* object) {
    if (className == QLatin1StringView(CommandFinder::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    // Null leaves every other object to the remaining accessibility factories.
    return nullptr;
}

} // namespace

CommandFinder::CommandFinder(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , txtFind_(new QLineEdit(this))
    , listFound_(new QListWidget(this)) {
    setObjectName(QStringLiteral("frmFindCommand"));
    setWindowTitle(QStringLiteral("Find Command"));
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    listFound_->setObjectName(QStringLiteral("listFound"));
    txtFind_->setAccessibleName(QStringLiteral("Search"));
    listFound_->setAccessibleName(QStringLiteral("Commands found"));
    // The search box keeps the focus; the list only shows and takes clicks.
    listFound_->setFocusPolicy(Qt::NoFocus);
    listFound_->setUniformItemSizes(true);
    // A text too long for the row ends in an ellipsis.
    listFound_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtFind_);
    layout->addWidget(listFound_);

    // The filter sees the box's keys before the box does, which lets the arrow and Enter keys work
    // the list while the focus stays in the text.
    txtFind_->installEventFilter(this);
    connect(txtFind_, &QLineEdit::textChanged, this, &CommandFinder::showFound);
    connect(listFound_, &QListWidget::itemDoubleClicked, this, &CommandFinder::chooseSelected);

    // A static local is initialised once, so the factory is installed a single time however many
    // finders are made.
    static const bool readAsDialog = [] {
        QAccessible::installFactory(finderAsDialog);
        return true;
    }();
    Q_UNUSED(readAsDialog);
    // Its children were made with an interface for the window as a plain widget: the next
    // screen reader that asks gets the dialog's.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this);
        made && made->role() != QAccessible::Dialog)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void CommandFinder::open(const QRect& over, QList<FoundCommand> commands) {
    commands_ = std::move(commands);
    txtFind_->clear();
    // clear() signals no change if the box was already empty, so the new commands have to be
    // listed by an explicit call.
    showFound();
    // Window frame and all within the rectangle, as far as the frame is known once shown.
    move(over.topLeft());
    resize(over.size());
    show();
    const QMargins frame(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    // The first resize() set the size without the frame. For a rectangle of 600 by 400 and a frame
    // of 8 pixels at the left, right and bottom and 30 at the top, the inside becomes 584 by 362.
    resize(over.size().shrunkBy(frame));
    raise();
    activateWindow();
    txtFind_->setFocus();
}

void CommandFinder::showFound() {
    QList<commandfilter::Row> rows;
    for (const FoundCommand& c : commands_)
        rows << c.row;
    // The rows go in the order of commands_, so the numbers that come back index commands_ too.
    // found_ then leads from a list row to its command: with found_ holding 4 and 1, row 0 shows
    // commands_[4]. Both must be renewed together.
    found_ = commandfilter::filter(rows, txtFind_->text());
    listFound_->clear();
    for (qsizetype i : found_)
        listFound_->addItem(rowText(commands_[i].row));
    // With nothing found there is no row 0, and the current row stays -1, which chooseSelected()
    // turns away.
    listFound_->setCurrentRow(0);
}

// Stops at both ends instead of wrapping round; in an empty list no step passes the check.
void CommandFinder::moveSelection(int by) {
    const int row = listFound_->currentRow() + by;
    if (row >= 0 && row < listFound_->count())
        listFound_->setCurrentRow(row);
}

void CommandFinder::chooseSelected() {
    const int row = listFound_->currentRow();
    if (row < 0 || row >= found_.size())
        return;
    // Copied first: the command may open a message over the window, which closes before it.
    const FoundCommand command = commands_[found_[row]];
    hide();
    // Each entry runs in one of three ways: by a click on its button, through the emote list, or
    // by handing its text to whoever listens to appendAsked(). click() does nothing if the button
    // has been disabled since the list was made.
    if (command.button)
        command.button->click();
    else if (command.emotes)
        command.emotes->choose(command.emoteRow);
    else
        emit appendAsked(command.row.text);
    // Sent after the command has run, whichever way it went.
    emit chosen();
}

bool CommandFinder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFind_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
            moveSelection(-1);
            // True keeps the key from the search box; keys not handled here go on to it as
            // ordinary typing.
            return true;
        case Qt::Key_Down:
            moveSelection(1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chooseSelected();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CommandFinder::keyPressEvent(QKeyEvent* event) {
    // The search box has the focus but makes no use of Escape, so the key passes up to this
    // window. Hiding this way emits no chosen().
    if (event->key() == Qt::Key_Escape) {
        hide();
        // Back to the control that had the focus in the window below.
        if (parentWidget())
            parentWidget()->activateWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripts/scriptspanel.h"

#include "core/script/gameview.h"
#include "core/script/scriptpack.h"
#include "core/store/settingsstore.h"
#include "kit/contrast.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSet>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Where an item keeps its script's path below the Scripts folder, or its folder's path on the
// disk.
constexpr int kScriptRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;
// The panel watches this many folders and scripts at most: a watch holds a handle of the system.
constexpr qsizetype kWatchedFolders = 256;
constexpr qsizetype kWatchedFiles = 4096;
// A tree of no more scripts than this opens with its folders open.
constexpr qsizetype kOpenFolders = 200;

// A script's row shows its run line, which names its folders too, under its folder's row.
enum Column { kName, kBytes, kProblems };

// Groups the digits in the program's default locale, even where that is the C locale: 12345 reads
// "12,345" there.
QString number(qint64 n) {
    QLocale grouped;
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(n);
}

// Worked out from the palette at each call, so rows filled after a change of theme get a red that
// suits the new background.
QColor warningOn(const QWidget* widget) {
    return contrast::readableText(QColor(0xD0, 0x00, 0x20),
                                  widget->palette().color(QPalette::Base));
}

} // namespace

// The widgets, the timer and the watcher are children of the panel and go with it. The settings
// are held by reference and have to outlive it. Nothing is read from the disk here: the first
// showEvent() does that.
ScriptsPanel::ScriptsPanel(const SettingsStore& settings, QWidget* parent)
    : QWidget(parent)
    , settings_(settings)
    , filter_(new QLineEdit(this))
    , tree_(new QTreeWidget(this))
    , calls_(new QTreeWidget(this))
    , summary_(new QLabel(this))
    , watcher_(new QFileSystemWatcher(this))
    , settle_(new QTimer(this)) {
    setObjectName(QStringLiteral("ScriptsPanel"));
    filter_->setObjectName(QStringLiteral("txtScriptsFilter"));
    filter_->setAccessibleName(QStringLiteral("Filter scripts by name"));
    filter_->setPlaceholderText(QStringLiteral("Filter by name"));
    filter_->setClearButtonEnabled(true);
    tree_->setObjectName(QStringLiteral("treeScripts"));
    tree_->setAccessibleName(QStringLiteral("Scripts of the Scripts folder"));
    tree_->setHeaderLabels(
        {QStringLiteral("Run line"), QStringLiteral("Bytes"), QStringLiteral("Problems")});
    // The figure in this text is written out; it has to change along with
    // gameview::kMaxScriptBytes, which fillFigures() compares against.
    tree_->headerItem()->setToolTip(kBytes, QStringLiteral("The bytes of each script: the game "
                                                           "loads none over 4,096."));
    tree_->headerItem()->setToolTip(kProblems,
                                    QStringLiteral("What the run preview and orlenza "
                                                   "--check find wrong in each script."));
    // Lets the tree lay out thousands of rows without measuring each one; it holds while no row is
    // taller than another.
    tree_->setUniformRowHeights(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The figures always show; in a narrow panel a long run line gives up its middle, and shows
    // whole in its tooltip.
    tree_->setTextElideMode(Qt::ElideMiddle);
    // The run line takes the spare width instead of the last column. Its own mode is set after the
    // one for all columns, which would otherwise replace it.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
    calls_->setObjectName(QStringLiteral("treeScriptCalls"));
    calls_->setAccessibleName(QStringLiteral("Calls of the script selected"));
    calls_->setHeaderHidden(true);
    // Room for about nine lines; a longer list scrolls, and the tree keeps the rest of the height.
    calls_->setMaximumHeight(9 * fontMetrics().lineSpacing());
    summary_->setObjectName(QStringLiteral("lblScriptsSummary"));
    summary_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(tree_, 1);
    layout->addWidget(calls_);
    layout->addWidget(summary_);

    // Each notice from the watcher starts the 150 ms again, so a burst ends in one refresh:
    // changes at 0, 100 and 200 ms are read once, at 350 ms.
    settle_->setSingleShot(true);
    settle_->setInterval(150);
    connect(settle_, &QTimer::timeout, this, &ScriptsPanel::refreshWhenShown);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, settle_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::fileChanged, settle_, qOverload<>(&QTimer::start));
    connect(&settings_, &SettingsStore::changed, this, &ScriptsPanel::refreshWhenShown);
    connect(filter_, &QLineEdit::textChanged, this, &ScriptsPanel::filter);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &ScriptsPanel::showCalls);
    connect(tree_, &QTreeWidget::itemActivated, this, &ScriptsPanel::openItem);
    // A call or a caller chosen selects its script.
    connect(calls_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // The headings, "checking...", "no script" and calls that find nothing carry no path, so
        // choosing them does nothing.
        const QString path = item->data(0, kScriptRole).toString();
        if (!path.isEmpty())
            selectScript(path);
    });

    auto* rename = new QAction(QStringLiteral("Rename or Move..."), this);
    rename->setObjectName(QStringLiteral("actRenameScript"));
    rename->setShortcut(Qt::Key_F2);
    // F2 works while the focus is anywhere in the panel, and stays free for the rest of the
    // window.
    rename->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(rename, &QAction::triggered, this, [this] {
        if (!selectedScript().isEmpty())
            emit renameAsked(selectedScript());
    });
    // Being one of the panel's actions makes the shortcut work, and contextMenuEvent() takes it
    // into the menu from there.
    addAction(rename);
}

ScriptsPanel::~ScriptsPanel() {
    // The thread holds a copy of the set and reports to the panel: it ends first, and goes with
    // the panel, as its finished signal no longer reaches it.
    if (examiner_) {
        // Blocks until the running examine() is done, since Qt ends the program when a running
        // QThread is destroyed. The result it has posted is dropped with the panel.
        examiner_->wait();
        delete examiner_;
    }
}

void ScriptsPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void ScriptsPanel::refreshWhenShown() {
    // A hidden panel reads the folder when it shows.
    if (isVisible())
        refresh();
}

// Reads the folder anew and rebuilds everything that hangs on it, in an order that matters: the
// rows come before the figures written into them, and the selection and the filter are put back on
// the new rows. Only the listing happens here; the examination, which finds problems and calls,
// follows in a thread.
void ScriptsPanel::refresh() {
    // From here on the result of an examination still running is out of date, and takeExamined()
    // drops it.
    ++generation_;
    // Kept as a path, as buildTree() deletes the items. A script that is gone from the disk is
    // simply not selected again.
    const QString selected = selectedScript();
    set_ = scriptset::Set::list(settings_.scriptsFolder());
    buildTree();
    fillFigures();
    watchFolders();
    if (!selected.isEmpty())
        selectScript(selected);
    // New rows all start visible, so the words in the box are applied again.
    filter(filter_->text());
    // Needed even when no row is selected again: the box would otherwise go on showing calls from
    // the previous set.
    showCalls();
    emit scriptsRead();
    examineInBackground();
}

// Makes a row for each script and, on the way, one for each folder that leads to it; a folder that
// holds no script gets none. The script "a\b\c.txt" makes the folder rows "a" and "b" and under
// them the row "/a\b\c.txt".
void ScriptsPanel::buildTree() {
    tree_->clear();
    items_.clear();
    const QString top = QDir::fromNativeSeparators(set_.index().folder());
    QHash<QString, QTreeWidgetItem*> folders;
    // Gathered first and added in one call, so that the view is not told of each top row
    // separately.
    QList<QTreeWidgetItem*> topItems;
    for (const scriptset::Script& script : set_.scripts()) {
        const QStringList parts = script.path.split(u'\\');
        QTreeWidgetItem* parent = nullptr;
        QString folder;
        // Stops before the last part, which is the file's own name; a script right in the Scripts
        // folder skips the loop and becomes a top row.
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            folder += (folder.isEmpty() ? QString() : QStringLiteral("\\")) + parts[i];
            // A reference into the hash: the row made below is stored through it for the next
            // script of the same folder. Nothing may be inserted into the hash while it is in use.
            QTreeWidgetItem*& item = folders[ScriptIndex::key(folder)];
            if (!item) {
                item = parent ? new QTreeWidgetItem(parent, {parts[i]})
                              : new QTreeWidgetItem(QStringList{parts[i]});
                if (!parent)
                    topItems << item;
                // The folder's full path on the disk, with forward slashes. Only folder rows carry
                // this role and only script rows the other, which is how the rest of the panel
                // tells them apart.
                item->setData(kName, kFolderRole,
                              top + u'/' + QString(folder).replace(u'\\', u'/'));
            }
            parent = item;
        }
        const QStringList columns = {u'/' + script.path, number(script.bytes)};
        auto* item = parent ? new QTreeWidgetItem(parent, columns) : new QTreeWidgetItem(columns);
        if (!parent)
            topItems << item;
        item->setData(kName, kScriptRole, script.path);
        item->setToolTip(kName, columns.first());
        item->setTextAlignment(kBytes, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(kProblems, Qt::AlignRight | Qt::AlignVCenter);
        // fillFigures() and selectScript() find the rows here. The pointers hold until the next
        // clear() of the tree, which is why both are emptied together.
        items_.insert(ScriptIndex::key(script.path), item);
    }
    tree_->addTopLevelItems(topItems);
    if (set_.scripts().size() <= kOpenFolders)
        tree_->expandAll();
}

// Writes figures into the rows that buildTree() made, and the summary below them. It runs twice
// for a reading of the folder: at once, with what is known from before, and again when the
// examination is done. Each run sets texts, colours and tooltips afresh, so nothing of the earlier
// one lingers.
void ScriptsPanel::fillFigures() {
    const QColor warning = warningOn(tree_);
    const QBrush plain = tree_->palette().brush(QPalette::Text);
    qsizetype problems = 0;
    qsizetype withProblems = 0;
    // One script without figures is enough to turn this off, and the summary then says that the
    // check is going on instead of giving a total that is too low.
    bool known = true;
    for (const scriptset::Script& script : set_.scripts()) {
        QTreeWidgetItem* item = items_.value(ScriptIndex::key(script.path));
        if (!item)
            continue;
        // After the examination the script speaks for itself. Before it, an entry of known_ counts
        // only if both size and modification time are the same; otherwise there are no figures.
        const scriptset::Script* figures = &script;
        if (!set_.examined()) {
            // The figures read before stand for a script the disk has not changed since.
            const auto before = known_.constFind(ScriptIndex::key(script.path));
            figures = before != known_.cend() && before->bytes == script.bytes &&
                              before->modified == script.modified
                          ? &*before
                          : nullptr;
        }
        // The size comes from the listing, so this warning shows without waiting for the
        // examination.
        const bool tooLarge = script.bytes > gameview::kMaxScriptBytes;
        item->setForeground(kBytes, tooLarge ? QBrush(warning) : plain);
        item->setToolTip(kBytes,
                         tooLarge ? gameview::sizeWarning(script.bytes, QLocale()) : QString());
        // A negative count means that the script has no figures yet. Its cell stays empty, as it
        // does for 0 problems; the summary tells the two apart.
        if (!figures || figures->problems < 0) {
            item->setText(kProblems, QString());
            known = false;
            continue;
        }
        item->setText(kProblems, figures->problems > 0 ? number(figures->problems) : QString());
        item->setForeground(kProblems, figures->problems > 0 ? QBrush(warning) : plain);
        QStringList missing;
        for (const scriptcheck::Call& call : figures->calls) {
            if (!call.found)
                missing << QStringLiteral("Line %1 calls %2, which finds nothing.")
                               .arg(call.line)
                               .arg(call.written);
        }
        // A script whose calls find nothing is marked by its run line.
        item->setForeground(kName, missing.isEmpty() ? plain : QBrush(warning));
        // Starts from the row's text rather than from the old tooltip, so that a second run does
        // not add the same lines twice.
        item->setToolTip(kName, (QStringList{item->text(kName)} + missing).join(u'\n'));
        problems += figures->problems;
        withProblems += figures->problems > 0 ? 1 : 0;
    }

    // Counts the folders that hold a script directly, and the summary adds one for the Scripts
    // folder itself. "a.txt", "x\b.txt" and "x\y\c.txt" give "x" and "x\y", so "3 scripts in 3
    // folders".
    QSet<QString> folders;
    for (const scriptset::Script& script : set_.scripts()) {
        const qsizetype at = script.path.lastIndexOf(u'\\');
        if (at > 0)
            folders.insert(ScriptIndex::key(script.path.first(at)));
    }
    const qsizetype scripts = set_.scripts().size();
    QString said;
    if (settings_.scriptsFolder().isEmpty())
        said = QStringLiteral("Set the game folder in Tools > Preferences to see its scripts.");
    else if (scripts == 0)
        said = QStringLiteral("The Scripts folder holds no script yet.");
    else
        said = QStringLiteral("%1 %2 in %3 %4")
                   .arg(number(scripts),
                        scripts == 1 ? QStringLiteral("script") : QStringLiteral("scripts"))
                   .arg(number(folders.size() + 1),
                        folders.isEmpty() ? QStringLiteral("folder") : QStringLiteral("folders")) +
               (known ? QStringLiteral(", %1 %2 in %3 of them.")
                            .arg(number(problems),
                                 problems == 1 ? QStringLiteral("problem")
                                               : QStringLiteral("problems"),
                                 number(withProblems))
                      : QStringLiteral("; checking them for problems..."));
    summary_->setText(said);
}

// Fills the lower list for the selected script. It runs when the selection changes, after a
// refresh and when an examination comes in, so it starts from an empty list each time.
void ScriptsPanel::showCalls() {
    calls_->clear();
    const QString path = selectedScript();
    // A folder row or no selection gives an empty path; with no script found the list stays empty.
    const scriptset::Script* script = set_.find(path);
    if (!script)
        return;
    const QColor warning = warningOn(calls_);
    auto* calls = new QTreeWidgetItem(calls_, {QStringLiteral("%1 calls").arg(script->path)});
    auto* callers = new QTreeWidgetItem(calls_, {QStringLiteral("Called by")});
    // Until the examination is done, calls and callers are unknown, and "no script" would be a
    // false answer.
    if (!set_.examined()) {
        new QTreeWidgetItem(calls, {QStringLiteral("checking...")});
        new QTreeWidgetItem(callers, {QStringLiteral("checking...")});
    } else {
        for (const scriptcheck::Call& call : script->calls) {
            // An empty path means that the call finds nothing: the row then says so in the warning
            // colour, with the reason in its tooltip.
            const QString target = set_.pathOf(call);
            auto* item = new QTreeWidgetItem(
                calls,
                {target.isEmpty()
                     ? QStringLiteral("%1, line %2: finds nothing").arg(call.written).arg(call.line)
                     : QStringLiteral("%1, line %2").arg(target).arg(call.line)});
            item->setData(0, kScriptRole, target);
            if (target.isEmpty()) {
                item->setForeground(0, warning);
                item->setToolTip(0, call.problem);
            }
        }
        if (script->calls.isEmpty())
            new QTreeWidgetItem(calls, {QStringLiteral("no script")});
        for (const QString& caller : script->callers) {
            auto* item = new QTreeWidgetItem(callers, {caller});
            item->setData(0, kScriptRole, caller);
        }
        if (script->callers.isEmpty())
            new QTreeWidgetItem(callers, {QStringLiteral("no script")});
    }
    calls_->expandAll();
}

// Hides the scripts whose path does not hold the words, in any case. The path below the Scripts
// folder is searched, so the name of a folder finds all scripts in it.
void ScriptsPanel::filter(const QString& words) {
    const QString wanted = words.trimmed();
    // Folders show while they hold a script that does.
    std::function<bool(QTreeWidgetItem*)> show = [&](QTreeWidgetItem* item) {
        bool shown = false;
        if (item->childCount() == 0 && !item->data(kName, kScriptRole).isNull()) {
            shown = wanted.isEmpty() ||
                    item->data(kName, kScriptRole).toString().contains(wanted, Qt::CaseInsensitive);
        } else {
            for (int i = 0; i < item->childCount(); ++i)
                shown = show(item->child(i)) || shown;
            // Opens the folders that lead to a match. Clearing the words does not close them
            // again.
            if (shown && !wanted.isEmpty())
                item->setExpanded(true);
        }
        item->setHidden(!shown);
        return shown;
    };
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        show(tree_->topLevelItem(i));
}

// Runs one examination at a time. A request during a run is only noted, so any number of them
// leads to one more run, which takes set_ as it is by then.
void ScriptsPanel::examineInBackground() {
    if (examiner_) {
        examineAgain_ = true;
        return;
    }
    const int generation = generation_;
    // The thread works on its own copy of the set, made here in the panel's thread, and never
    // touches set_. The lambda is mutable because examine() fills in that copy.
    examiner_ = QThread::create([this, set = set_, generation]() mutable {
        set.examine();
        // Queued, so takeExamined() runs in the panel's thread, where widgets may be touched.
        QMetaObject::invokeMethod(
            this, [this, set, generation] { takeExamined(set, generation); }, Qt::QueuedConnection);
    });
    // Arrives in the panel's thread too, after the result, which was posted first.
    connect(examiner_, &QThread::finished, this, [this] {
        examiner_->deleteLater();
        // Cleared before the next run is asked for: examineInBackground() would otherwise take the
        // ended thread for a running one and only set the flag again.
        examiner_ = nullptr;
        if (examineAgain_) {
            examineAgain_ = false;
            examineInBackground();
        }
    });
    examiner_->start(QThread::LowPriority);
}

void ScriptsPanel::takeExamined(const scriptset::Set& examined, int generation) {
    // A set read before the last change of the disk is out of date: the next one follows.
    if (generation != generation_)
        return;
    // The same generation means the same list of scripts, so the rows in the tree still fit and
    // only their figures change.
    set_ = examined;
    // Filled from nothing, so that scripts deleted since do not pile up. The next refresh() shows
    // these figures until its own examination is done.
    known_.clear();
    for (const scriptset::Script& script : set_.scripts())
        known_.insert(ScriptIndex::key(script.path), script);
    fillFigures();
    showCalls();
    emit scriptsExamined();
}

// Brings the watcher in line with the set by its differences alone: paths no longer wanted are
// removed, new ones added, and the others stay watched without a gap.
void ScriptsPanel::watchFolders() {
    QStringList wanted = set_.index().folders().mid(0, kWatchedFolders);
    const QString top = set_.index().folder();
    qsizetype files = 0;
    for (const scriptset::Script& script : set_.scripts()) {
        // Scripts past the limit are still listed, but a change inside one of them shows only at
        // the next refresh.
        if (++files > kWatchedFiles)
            break;
        wanted << top + u'/' + QString(script.path).replace(u'\\', u'/');
    }
    // Asked of the watcher rather than remembered, since it drops a file that is deleted or
    // replaced; such a path counts as new below and is watched again.
    const QStringList watched = watcher_->files() + watcher_->directories();
    const QSet<QString> keep(wanted.begin(), wanted.end());
    QStringList gone;
    for (const QString& path : watched) {
        if (!keep.contains(path))
            gone << path;
    }
    // Qt logs a warning for an empty list, here and in addPaths().
    if (!gone.isEmpty())
        watcher_->removePaths(gone);
    const QSet<QString> have(watched.begin(), watched.end());
    QStringList added;
    for (const QString& path : std::as_const(wanted)) {
        if (!have.contains(path))
            added << path;
    }
    if (!added.isEmpty())
        watcher_->addPaths(added);
}

// The width at which both figure columns show whole beside a run line of nameChars average
// characters. With an indentation of 20 and characters 7 wide, 20 characters need 2 * 20 + 20 * 7
// = 180 for the name.
int ScriptsPanel::leastWidth(int nameChars) const {
    const QHeaderView* header = tree_->header();
    const int figures = header->sectionSizeHint(kBytes) + header->sectionSizeHint(kProblems);
    // A run line in a folder stands indented by a step, beside its branch.
    const int name = 2 * tree_->indentation() + nameChars * tree_->fontMetrics().averageCharWidth();
    // Counted whether or not the scroll bar shows, so that a growing list does not squeeze the
    // columns.
    const int bar = tree_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree_);
    const QMargins margins = layout()->contentsMargins();
    return figures + name + bar + 2 * tree_->frameWidth() + margins.left() + margins.right();
}

// Empty on a folder row as well as without a selection. No row gives both a script and a folder,
// and toExport() and the context menu rely on that.
QString ScriptsPanel::selectedScript() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    return item ? item->data(kName, kScriptRole).toString() : QString();
}

QString ScriptsPanel::selectedFolder() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    return item ? item->data(kName, kFolderRole).toString() : QString();
}

// Changing the current row also brings showCalls() up to date through the tree's signal. A path
// without a row leaves the selection alone.
void ScriptsPanel::selectScript(const QString& path) {
    if (QTreeWidgetItem* item = itemOf(path)) {
        tree_->setCurrentItem(item);
        tree_->scrollToItem(item);
    }
}

QTreeWidgetItem* ScriptsPanel::itemOf(const QString& path) const {
    return items_.value(ScriptIndex::key(path));
}

void ScriptsPanel::openItem(QTreeWidgetItem* item) {
    // Empty for a folder row, which asks for nothing to be opened.
    const QString path = item ? item->data(kName, kScriptRole).toString() : QString();
    if (!path.isEmpty())
        emit openAsked(set_.index().fileOf(path));
}

QStringList ScriptsPanel::toExport() const {
    if (const QString folder = selectedFolder(); !folder.isEmpty())
        return scriptpack::filesOf(settings_.scriptsFolder(), folder);
    const QString script = selectedScript();
    if (script.isEmpty())
        return {};
    // Needs only the index, so an export does not have to wait for the examination.
    return scriptset::withCalls(set_.index(), script);
}

void ScriptsPanel::contextMenuEvent(QContextMenuEvent* event) {
    // Only the tree has a menu of the panel's own; a click on the filter, the calls or the summary
    // goes the usual way.
    if (!tree_->isAncestorOf(childAt(event->pos())) && childAt(event->pos()) != tree_)
        return QWidget::contextMenuEvent(event);
    QMenu menu(this);
    const QString script = selectedScript();
    if (!script.isEmpty()) {
        menu.addAction(QStringLiteral("Open"), this, [this] { openItem(tree_->currentItem()); });
        // The same action that F2 triggers, so the menu shows its shortcut and both take one path.
        for (QAction* action : actions())
            menu.addAction(action);
        menu.addAction(QStringLiteral("Export with the Scripts It Calls..."), this,
                       [this] { emit exportAsked(toExport()); });
    } else if (!selectedFolder().isEmpty()) {
        menu.addAction(QStringLiteral("Export Folder..."), this,
                       [this] { emit exportAsked(toExport()); });
    } else {
        return;
    }
    // The entries read the selection when they are chosen, not when the menu was built, as a
    // refresh can replace the rows while the menu is open.
    menu.exec(event->globalPos());
}

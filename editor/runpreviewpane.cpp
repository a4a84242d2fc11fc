/*
 * Shows what a script does when it runs, row by row, and keeps that in step with the script box,
 * the run line, the three names and the Scripts folder. A change of the script goes through
 * follow(), which hands the preview its lines from the changed one on; a change of anything else
 * ends in takeContext(), which hands it a new context. Both then refresh the labels and the
 * problem count in showSummary(). The model and the painter keep no rows of their own but look
 * them up in the one preview by index, so the model's update() has to follow each change of the
 * rows.
 */
#include "editor/runpreviewpane.h"

#include "editor/fileflow.h"
#include "editor/scriptbox.h"
#include "editor/scriptstatus.h"
#include "script/gameview.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using runpreview::Kind;
using runpreview::Row;

// The game's chat window is dark, and the colours of <font> tags are chosen for it: the chat
// text is drawn on the same dark ground, in the chat's own light grey where no tag colours it.
const QColor kChatGround(0x16, 0x1A, 0x20);
// Used where a run of chat text has no colour of its own, whatever the desktop's palette, as the
// ground behind it is fixed too.
const QColor kChatText(0xE4, 0xE4, 0xE4);

// The margin in pixels on each side of a row; paint() and sizeHint() both count it twice per
// direction.
constexpr int kPadding = 3;

// Draws a row in two parts: its time and what it does on the first line; below them the text
// it puts in chat, on the chat's dark ground, line by line; then its problems in the warning
// colour and its notes.
class RowPainter : public QStyledItemDelegate {
public:
    RowPainter(const runpreview::Preview& preview, QObject* parent)
        : QStyledItemDelegate(parent)
        , preview_(preview) {}

    // Draws from top to bottom with y as the first free pixel row. Every part that takes room here
    // has its counterpart in sizeHint(); a change to one without the other makes rows overlap or
    // leaves gaps.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        item.text.clear();
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        // The style draws only the item's panel, with its selection; the words are all drawn by
        // hand below.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
        // The preview changes before the model tells the view, so the view may still ask for a row
        // that has just gone.
        if (index.row() >= qsizetype(preview_.rows().size()))
            return;
        const Row& row = preview_.rows()[std::size_t(index.row())];

        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QFontMetrics metrics(option.font);
        const int line = metrics.lineSpacing();
        const QRect area = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
        const int timeWidth = timeColumn(metrics);
        // What the row does, its chat text and its remarks all start here, two blanks to the right
        // of the time column.
        const int left = area.left() + timeWidth + metrics.horizontalAdvance(u' ') * 2;
        const QLocale locale = preview_.context().locale;

        painter->save();
        painter->setFont(option.font);
        painter->setPen(text);
        painter->drawText(QRect(area.left(), area.top(), timeWidth, line),
                          Qt::AlignRight | Qt::AlignVCenter,
                          runpreview::secondsText(row.at, locale));
        // Rows of these kinds step back in the placeholder colour, but only while unselected: on
        // the highlight they keep the highlight's own text colour so that they stay readable.
        const bool quiet = row.view.kind == Kind::Comment || row.view.kind == Kind::Skipped ||
                           row.view.kind == Kind::Wait;
        if (quiet && !selected)
            painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(QRect(left, area.top(), area.right() - left, line),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(row.view.does, Qt::ElideRight, area.right() - left));
        int y = area.top() + line;

        const QStringList chatLines = row.view.text().split(u'\n');
        // Splitting an empty text still gives one empty piece, so the text itself is tested;
        // otherwise a row without chat text would get a dark bar.
        if (!row.view.text().isEmpty()) {
            // Two lines of chat at a line height of 16 give a ground 2 * 16 + 2 = 34 pixels high.
            const QRect ground(left, y, area.right() - left, line * int(chatLines.size()) + 2);
            painter->fillRect(ground, kChatGround);
            // Chat text is neither wrapped nor shortened: what is too long is cut off at the edge
            // of the ground.
            painter->setClipRect(ground.adjusted(2, 0, -2, 0));
            // drawText() at a point takes the baseline, not the top, hence the ascent.
            QPointF at(ground.left() + 3, y + 1 + metrics.ascent());
            // The place to draw carries over from one run to the next, so that differently
            // coloured runs join up on a line. Runs "a\nb" and "c" give "a" on the first line and
            // "bc" on the second.
            for (const runpreview::Run& run : row.view.runs) {
                const QStringList pieces = run.text.split(u'\n');
                for (qsizetype i = 0; i < pieces.size(); ++i) {
                    if (i > 0)
                        at = QPointF(ground.left() + 3, at.y() + line);
                    QFont font = option.font;
                    font.setUnderline(run.link);
                    painter->setFont(font);
                    painter->setPen(run.colour ? QColor::fromRgb(*run.colour) : kChatText);
                    painter->drawText(at, pieces[i]);
                    // Measured in the font the piece was drawn with, so that the next run starts
                    // where this one ends.
                    at.rx() += QFontMetrics(font).horizontalAdvance(pieces[i]);
                }
            }
            painter->setClipping(false);
            painter->setFont(option.font);
            // QRect's bottom() is the last row inside it: a ground from 20 with height 34 has its
            // bottom at 53, and the remarks start at 54.
            y = ground.bottom() + 1;
        }

        // Problems and notes wrap, so that every word of them shows.
        const QColor warning = ScriptStatus::warningColour(palette);
        const QColor quietText = selected ? text : palette.color(QPalette::PlaceholderText);
        for (const auto& [said, colour] : remarks(row, warning, quietText)) {
            // The room has no real lower limit, so a remark wraps over as many lines as it needs;
            // its measured height then moves y to the next one.
            const QRect room(left, y, area.right() - left, QWIDGETSIZE_MAX);
            painter->setPen(colour);
            painter->drawText(room, kRemarkFlags, said);
            y += metrics.boundingRect(room, kRemarkFlags, said).height();
        }
        painter->restore();
    }

    // Adds up the heights of what paint() draws. With a line height of 16, two lines of chat and
    // no remarks, that is 16 + (2 * 16 + 2) + 2 * 3 = 56. The width is given as 0, as a row asks
    // for none of its own.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics metrics(option.font);
        const int line = metrics.lineSpacing();
        if (index.row() >= qsizetype(preview_.rows().size()))
            return {0, line + 2 * kPadding};
        const Row& row = preview_.rows()[std::size_t(index.row())];
        const QString text = row.view.text();
        int height = line + (text.isEmpty() ? 0 : int(text.count(u'\n') + 1) * line + 2);
        // The room the view gives the remarks: its width less the time's column.
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // The width comes from the viewport, as the option's rectangle need not hold the row's
        // final one while sizes are asked for; 400 stands in when there is no view.
        const int width = (view ? view->viewport()->width() : 400) - 2 * kPadding -
                          timeColumn(metrics) - metrics.horizontalAdvance(u' ') * 2;
        // Colours do not affect the size, so empty ones do. In a very narrow view the width could
        // fall to zero or below; it is kept to at least one line height.
        for (const auto& [said, colour] : remarks(row, {}, {}))
            height += metrics
                          .boundingRect(QRect(0, 0, std::max(width, line), QWIDGETSIZE_MAX),
                                        kRemarkFlags, said)
                          .height();
        return {0, height + 2 * kPadding};
    }

private:
    // Drawing and measuring share these flags, so that a remark wraps the same way in both.
    static constexpr int kRemarkFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    // Wide enough for the script's longest time.
    int timeColumn(const QFontMetrics& metrics) const {
        // A total of 7,000 is measured as 10,999 and one of 25,000 as 25,999. The floor keeps the
        // column at one width for all totals up to 10,000, so the rows do not shift while a short
        // script is edited.
        return metrics.horizontalAdvance(runpreview::secondsText(
            std::max<qint64>(preview_.total(), 10'000) + 999, preview_.context().locale));
    }

    // What a row says below its chat text: its problems, each marked, then its notes.
    static QList<std::pair<QString, QColor>> remarks(const Row& row, const QColor& problem,
                                                     const QColor& note) {
        // The order in this list is the order on screen. paint() and sizeHint() both take their
        // remarks from here, so neither can count one that the other leaves out.
        QList<std::pair<QString, QColor>> all;
        for (const QString& said : row.problems())
            all.append({QStringLiteral("\u26A0 ") + said, problem});
        for (const QString& said : row.view.notes)
            all.append({said, note});
        return all;
    }

    // Held by reference: the painter sees each change of the pane's preview without being told.
    const runpreview::Preview& preview_;
};

// The rest of a run line after its first word, blanks included: the words the player typed.
QString wordsAfterCommand(const QString& runLine) {
    // "/wave.txt Bob 3" gives " Bob 3", with its leading blank, so that it can be put straight
    // after another command. A line of one word gives a null string, and blanks at the end are
    // dropped.
    const QString trimmed = runLine.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    return blank < 0 ? QString() : trimmed.sliced(blank);
}

// The parent owns the box. The name is the object name; the spoken name is what a screen reader
// says, as the caption beside the box is only a code such as %t.
QLineEdit* nameBox(QWidget* parent, const char* name, const QString& spokenName,
                   const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1StringView(name));
    box->setAccessibleName(spokenName);
    box->setToolTip(tip);
    box->setPlaceholderText(QStringLiteral("name"));
    return box;
}

} // namespace

RunPreviewRows::RunPreviewRows(const runpreview::Preview& preview, QObject* parent)
    : QAbstractListModel(parent)
    , preview_(preview) {}

int RunPreviewRows::rowCount(const QModelIndex& parent) const {
    // Gives the count the view has been told of, not the preview's, which may already differ: a
    // model's count may change only between its begin and end calls. A flat list has no rows below
    // a row.
    return parent.isValid() ? 0 : shown_;
}

QVariant RunPreviewRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= qsizetype(preview_.rows().size()))
        return {};
    const Row& row = preview_.rows()[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return runpreview::spokenText(row, preview_.context().locale);
    case Qt::ToolTipRole: {
        QStringList lines;
        if (!row.view.detail.isEmpty())
            lines << row.view.detail;
        // Line by line in the tool tip: the detail if there is one, then the problems, then the
        // notes.
        lines << row.problems() << row.view.notes;
        return lines.join(u'\n');
    }
    case kRowRole:
        // The row's index in the preview, not its content.
        return index.row();
    default:
        return {};
    }
}

// Call this after each change of the preview's rows, before the next change, as the preview's
// changed range is read only here. Rows come and go at the end: from 5 to 8 inserts rows 5 to 7,
// and from 8 to 5 removes them again.
void RunPreviewRows::update() {
    const int now = int(preview_.rows().size());
    if (now > shown_) {
        beginInsertRows({}, shown_, now - 1);
        shown_ = now;
        endInsertRows();
    } else if (now < shown_) {
        beginRemoveRows({}, now, shown_ - 1);
        shown_ = now;
        endRemoveRows();
    }
    // The changed range may reach past the rows that are left. With rows 2 to 9 changed and 6 rows
    // now, the signal covers 2 to 5; with no rows, last is -1.
    const qsizetype last = std::min<qsizetype>(preview_.lastChanged(), now - 1);
    if (preview_.firstChanged() <= last)
        emit dataChanged(index(int(preview_.firstChanged())), index(int(last)));
}

// The script box, file flow and settings are not owned and must outlive their use here. The
// preview is declared before the model in the class, so it exists by the time the model takes its
// reference.
RunPreviewPane::RunPreviewPane(ScriptBox* box, const FileFlow& file, const SettingsStore& settings,
                               std::function<qsizetype()> scriptBytes, QWidget* parent)
    : QWidget(parent)
    , box_(box)
    , file_(file)
    , settings_(settings)
    , scriptBytes_(std::move(scriptBytes))
    , model_(new RunPreviewRows(preview_, this))
    , runLine_(new QLineEdit(this))
    , target_(nameBox(this, "txtTarget", QStringLiteral("Target's name, for %t"),
                      QStringLiteral("The name %t stands for: whoever you have selected.")))
    , me_(nameBox(this, "txtMe", QStringLiteral("Your name, for %m"),
                  QStringLiteral("The name %m stands for: your own character's.")))
    , fighting_(nameBox(this, "txtFighting", QStringLiteral("Fighting target's name, for %f"),
                        QStringLiteral("The name %f stands for: whoever you are fighting.")))
    , rows_(new QListView(this))
    , total_(new QLabel(this))
    , scriptProblems_(new QLabel(this))
    , watcher_(new QFileSystemWatcher(this)) {
    setObjectName(QStringLiteral("RunPreviewPane"));
    runLine_->setObjectName(QStringLiteral("txtRunLine"));
    runLine_->setAccessibleName(QStringLiteral("Run line"));
    runLine_->setToolTip(QStringLiteral("What you type in game to run the script, with the words "
                                        "that %1, %2 and the others stand for."));
    runLine_->setPlaceholderText(QStringLiteral("/name.txt and the words that follow it"));
    rows_->setObjectName(QStringLiteral("listRunPreview"));
    rows_->setAccessibleName(QStringLiteral("Lines as the game runs them"));
    rows_->setModel(model_);
    rows_->setItemDelegate(new RowPainter(preview_, rows_));
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows are laid out again at a new width, where their remarks wrap anew.
    rows_->setResizeMode(QListView::Adjust);
    // Lets eventFilter() see Enter before the list does.
    rows_->installEventFilter(this);
    total_->setObjectName(QStringLiteral("lblRunTotal"));
    scriptProblems_->setObjectName(QStringLiteral("lblRunProblems"));
    scriptProblems_->setWordWrap(true);
    scriptProblems_->hide();

    auto* names = new QHBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    for (const auto& [caption, boxOf] :
         {std::pair{"%t", target_}, std::pair{"%m", me_}, std::pair{"%f", fighting_}}) {
        auto* label = new QLabel(QLatin1StringView(caption), this);
        label->setBuddy(boxOf);
        names->addWidget(label);
        names->addWidget(boxOf, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(runLine_);
    layout->addLayout(names);
    layout->addWidget(rows_, 1);
    layout->addWidget(scriptProblems_);
    layout->addWidget(total_);

    for (QLineEdit* edit : {runLine_, target_, me_, fighting_})
        connect(edit, &QLineEdit::textChanged, this, &RunPreviewPane::takeContext);
    connect(rows_, &QListView::clicked, this, &RunPreviewPane::chooseRow);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
            &RunPreviewPane::lookAtScriptsFolder);
    connect(&settings_, &SettingsStore::changed, this, &RunPreviewPane::lookAtScriptsFolder);
    connect(&file_, &FileFlow::currentFileChanged, this, &RunPreviewPane::prefillRunLine);
    // A signal that reports nothing removed and nothing added leaves the lines as they were, so
    // they are not read again.
    connect(box_->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                if (removed != 0 || added != 0)
                    follow(position);
            });

    // lookAtScriptsFolder() ends in takeContext(), so the preview has its run line, names and
    // scripts before followAll() hands it the first lines.
    prefillRunLine();
    lookAtScriptsFolder();
    followAll();
}

void RunPreviewPane::follow(int position) {
    // The lines before the change's own line stand as they were; from it on, the lines are read
    // again as far as the game reads a script.
    const QTextDocument* document = box_->document();
    // The document's character count includes the break that ends its last line, so the last place
    // in it is the count less one; a position past that, as after a removal at the end, is pulled
    // back.
    const QTextBlock first =
        document->findBlock(std::clamp(position, 0, document->characterCount() - 1));
    const qsizetype from = first.blockNumber();
    if (from <= preview_.lineCount()) {
        qsizetype bytes = 0;
        // The lines that stay use up their share of the limit first. Each counts two bytes more
        // than its text for the line end: lines of 10 and 20 bytes make 34.
        for (qsizetype i = 0; i < from; ++i)
            bytes += gameview::textBytes(preview_.lineText(i)) + 2;
        QStringList lines;
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            QString text = block.text();
            bytes += gameview::textBytes(text) + 2;
            // The line that would cross the limit is left out whole, and so is everything after
            // it.
            if (bytes > gameview::kMaxScriptBytes)
                break;
            lines << std::move(text);
        }
        // All lines to the end are replaced, not just the edited one, as a longer or shorter line
        // moves the place where the limit falls.
        preview_.replaceLines(from, preview_.lineCount() - from, lines);
        model_->update();
    }
    // Done even when no line was replaced: the size and line count are those of the whole script,
    // including what lies past the limit.
    preview_.setScriptSize(scriptBytes_(), document->blockCount());
    showSummary();
}

void RunPreviewPane::followAll() {
    // With the preview empty, follow(0) finds no earlier lines to keep and reads the script from
    // its first line.
    preview_.replaceLines(0, preview_.lineCount(), {});
    follow(0);
}

void RunPreviewPane::takeContext() {
    runpreview::Context context;
    context.runLine = runLine_->text();
    // The order matters: target for %t, own character for %m, fighting target for %f.
    context.names = {target_->text(), me_->text(), fighting_->text()};
    // With no Scripts folder the check stays unset, rather than being one that finds no script at
    // all. Otherwise it holds its own copy of the names, so clearing scripts_ later does not
    // change a context already handed over. Names are compared in lower case, as they were stored.
    if (!scriptsFolder_.isEmpty())
        context.scriptExists = [scripts = scripts_](QStringView name) {
            return scripts.contains(name.toString().toLower());
        };
    context.locale = locale();
    preview_.setContext(std::move(context));
    model_->update();
    showSummary();
}

void RunPreviewPane::lookAtScriptsFolder() {
    const QString folder = settings_.scriptsFolder();
    // The watch moves only when the folder itself changes, but the names are read afresh on each
    // call, as files may have come or gone in the same folder.
    if (folder != scriptsFolder_) {
        // QFileSystemWatcher warns about an empty list or an empty path, so both calls are
        // guarded.
        if (!watcher_->directories().isEmpty())
            watcher_->removePaths(watcher_->directories());
        scriptsFolder_ = folder;
        if (!folder.isEmpty())
            watcher_->addPath(folder);
    }
    scripts_.clear();
    if (!folder.isEmpty()) {
        // Hidden files are listed too; without that flag a script that is hidden would count as
        // missing.
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            scripts_.insert(name.toLower());
    }
    takeContext();
}

void RunPreviewPane::prefillRunLine() {
    // The script's own run command in place of the first word; the words after it stay. An
    // untitled script has no command: the run line stays as the player left it.
    if (file_.untitled())
        return;
    // For a file "dance.txt", the run line "/wave.txt Bob" becomes "/dance.txt Bob". If the text
    // differs, its textChanged signal runs takeContext(), so the preview needs no call here.
    runLine_->setText(u'/' + QFileInfo(file_.currentFile()).fileName() +
                      wordsAfterCommand(runLine_->text()));
}

void RunPreviewPane::showSummary() {
    const QLocale here = locale();
    QString total = QStringLiteral("Total: ") + runpreview::secondsText(preview_.total(), here);
    if (preview_.loops())
        total += QStringLiteral(", then it runs again");
    // The labels are set only when their text differs, as this runs on every keystroke in the
    // script.
    if (total_->text() != total)
        total_->setText(total);
    QStringList said = preview_.scriptProblems();
    if (const QString leftOut = preview_.leftOut(); !leftOut.isEmpty())
        said << leftOut;
    const QString text = said.join(u'\n');
    if (scriptProblems_->text() != text) {
        scriptProblems_->setText(text);
        // Starts from the pane's palette, not the label's, so that an earlier warning colour does
        // not linger. The note on what is left out does not bring the warning colour by itself; a
        // problem of the script does.
        QPalette colours = palette();
        if (!preview_.scriptProblems().isEmpty())
            colours.setColor(QPalette::WindowText, ScriptStatus::warningColour(colours));
        scriptProblems_->setPalette(colours);
        scriptProblems_->setVisible(!text.isEmpty());
    }
    // problems_ starts at -1, which no count equals, so the first summary signals even zero
    // problems. That happens inside the constructor, before anyone outside can connect: a listener
    // has to read the first count from preview().
    if (problems_ != preview_.problemCount()) {
        problems_ = preview_.problemCount();
        emit problemsChanged(problems_);
    }
}

// Passes on the line the row stands for, not the row's index. The index is invalid when Enter is
// pressed with no current row, and nothing happens then.
void RunPreviewPane::chooseRow(const QModelIndex& index) {
    if (index.isValid() && index.row() < qsizetype(preview_.rows().size()))
        box_->selectLine(int(preview_.rows()[std::size_t(index.row())].line));
}

void RunPreviewPane::focusRows() {
    const auto& rows = preview_.rows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [](const Row& row) { return !row.problems().isEmpty(); });
    // Without any problem the first row is taken. In an empty list row 0 fails the test below, and
    // the list just gets the focus.
    const int row = found == rows.end() ? 0 : int(found - rows.begin());
    if (row < model_->rowCount()) {
        rows_->setCurrentIndex(model_->index(row));
        rows_->scrollTo(model_->index(row));
    }
    rows_->setFocus();
}

bool RunPreviewPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rows_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseRow(rows_->currentIndex());
            // The key is used up here, so the list does not handle Enter as well; all other keys
            // reach it as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RunPreviewPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Files may have come or gone while the pane was hidden and the folder unwatched by others.
    lookAtScriptsFolder();
}

#include "editor/runpreviewpane.h"

#include "core/game/chatmarkup.h"
#include "core/script/gameview.h"
#include "core/store/settingsstore.h"
#include "editor/fileflow.h"
#include "editor/scriptbox.h"
#include "editor/scriptstatus.h"
#include "kit/contrast.h"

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
#include <QResizeEvent>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using runpreview::Kind;
using runpreview::Row;

// The game's chat window is dark, and the colours of <font> tags are chosen for it: the chat
// text is drawn on the same dark ground, in the chat's own light grey where no tag colours it.
const QColor kChatGround(0x16, 0x1A, 0x20);
const QColor kChatText(0xE4, 0xE4, 0xE4);

constexpr int kPadding = 3;

// The labels of a row's links and their targets, each link once, in the order of the line.
QList<std::pair<QString, QString>> linksOf(const QList<runpreview::Run>& runs) {
    QList<std::pair<QString, QString>> links;
    QString previous;
    for (const runpreview::Run& run : runs) {
        if (!run.link) {
            previous.clear();
            continue;
        }
        if (!links.isEmpty() && run.target == previous)
            links.last().first += run.text;
        else
            links.append({run.text, run.target});
        previous = run.target;
    }
    return links;
}

// Draws a row in parts: its time and what it does on the first line; below them the text it
// puts in chat, on the chat's dark ground, wrapped to the row's width, links underlined; while
// the row is the list's current one, what each of its links shows (a pop-up's text as chat draws
// it, or the commands it runs); then its problems in the warning colour and its notes. Every part
// wraps: nothing of the line is cut.
class RowPainter : public QStyledItemDelegate {
public:
    RowPainter(const runpreview::Preview& preview, const QAbstractItemModel* rows, QListView* view)
        : QStyledItemDelegate(view)
        , preview_(preview)
        , view_(view) {
        // A view lays out every row again after most changes: the heights of the rows that did
        // not change are kept.
        const auto forget = [this](int first) {
            std::fill(heights_.begin() + std::min<qsizetype>(first, qsizetype(heights_.size())),
                      heights_.end(), -1);
        };
        connect(rows, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last) {
                    const auto end =
                        std::min<qsizetype>(last.row() + 1, qsizetype(heights_.size()));
                    for (qsizetype i = first.row(); i < end; ++i)
                        heights_[std::size_t(i)] = -1;
                });
        connect(rows, &QAbstractItemModel::rowsInserted, this,
                [forget](const QModelIndex&, int first, int) { forget(first); });
        connect(rows, &QAbstractItemModel::rowsRemoved, this,
                [forget](const QModelIndex&, int first, int) { forget(first); });
        connect(rows, &QAbstractItemModel::modelReset, this, [forget] { forget(0); });
    }

    // The current row shows what its links show, and is measured again, as is the row it
    // leaves.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) {
        if (previous.isValid())
            emit sizeHintChanged(previous);
        if (current.isValid())
            emit sizeHintChanged(current);
    }

    // A view narrowed by its scroll bar wraps its rows anew: every row is measured again.
    void widthChanged() {
        std::fill(heights_.begin(), heights_.end(), -1);
        if (view_->model() && view_->model()->rowCount() > 0)
            emit sizeHintChanged(view_->model()->index(0, 0));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The row's background as the style draws it, selected or not; the rest is drawn here,
        // so the item's own texts are not asked for.
        QStyleOptionViewItem item = option;
        item.index = index;
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
        if (index.row() >= qsizetype(preview_.rows().size()))
            return;
        painter->save();
        layOut(painter, preview_.rows()[std::size_t(index.row())], option,
               index == view_->currentIndex());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int line = option.fontMetrics.lineSpacing();
        if (index.row() >= qsizetype(preview_.rows().size()))
            return {0, line + 2 * kPadding};
        const int width = textWidth(option);
        if (width != wrappedWidth_ || line != wrappedLine_) {
            std::fill(heights_.begin(), heights_.end(), -1);
            wrappedWidth_ = width;
            wrappedLine_ = line;
        }
        const Row& row = preview_.rows()[std::size_t(index.row())];
        // The current row is measured each time: only it shows its links' contents.
        if (index == view_->currentIndex())
            return {0, layOut(nullptr, row, option, true)};
        heights_.resize(preview_.rows().size(), -1);
        int& height = heights_[std::size_t(index.row())];
        if (height < 0)
            height = layOut(nullptr, row, option, false);
        return {0, height};
    }

private:
    // The width the texts wrap to: the view's less the time's column.
    int textWidth(const QStyleOptionViewItem& option) const {
        const int line = option.fontMetrics.lineSpacing();
        const int width = view_->viewport()->width() - 2 * kPadding -
                          timeColumn(option.fontMetrics) - blanksWidth_;
        return std::max(line, width);
    }

    // Lays the row out, drawing it where a painter is given; returns its height.
    int layOut(QPainter* painter, const Row& row, const QStyleOptionViewItem& option,
               bool opened) const {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QColor quietText = selected ? text : palette.color(QPalette::PlaceholderText);
        const QFontMetrics& metrics = option.fontMetrics;
        const int line = metrics.lineSpacing();
        const int top = option.rect.top() + kPadding;
        const int timeWidth = timeColumn(metrics);
        const int left = option.rect.left() + kPadding + timeWidth + blanksWidth_;
        const int width = textWidth(option);

        // The time, and what the line does.
        const bool quiet = row.view.kind == Kind::Comment || row.view.kind == Kind::Skipped ||
                           row.view.kind == Kind::Wait;
        const QStaticText& does = wrapped(row.view.does, option.font, width);
        if (painter) {
            painter->setPen(text);
            const QStaticText& time =
                wrapped(runpreview::secondsText(row.at, preview_.context().locale), option.font);
            painter->drawStaticText(
                QPointF(option.rect.left() + kPadding + timeWidth - time.size().width(), top),
                time);
            painter->setPen(quiet && !selected ? quietText : text);
            painter->drawStaticText(QPointF(left, top), does);
        }
        int y = top + std::max(line, heightOf(does));

        // What it says in chat.
        if (!row.view.text().isEmpty())
            y = chatGround(painter, row.view.runs, option.font, QPoint(left, y), width);

        // What its links show, while it is the current row.
        if (opened) {
            for (const auto& [label, target] : linksOf(row.view.runs)) {
                const runpreview::LinkView shows = runpreview::linkView(target);
                QString heading = QStringLiteral("\u201C%1\u201D ").arg(label);
                if (!shows.popup.isEmpty())
                    heading += QStringLiteral("opens a pop-up window:");
                else if (!shows.commands.isEmpty())
                    heading += shows.commands.size() == 1 ? QStringLiteral("runs:")
                                                          : QStringLiteral("runs, one by one:");
                else
                    heading += shows.said;
                y = remark(painter, heading, quietText, option.font, QPoint(left, y), width);
                if (!shows.popup.isEmpty())
                    y = chatGround(painter, shows.popup, option.font, QPoint(left, y), width);
                for (const QString& command : shows.commands)
                    y = remark(painter, command, text, option.font, QPoint(left + line, y),
                               width - line);
            }
        }

        // Problems and notes.
        const QColor warning = ScriptStatus::warningColour(palette);
        for (const QString& said : row.problems())
            y = remark(painter, QStringLiteral("\u26A0 ") + said, warning, option.font,
                       QPoint(left, y), width);
        for (const QString& said : row.view.notes)
            y = remark(painter, said, quietText, option.font, QPoint(left, y), width);
        return y + kPadding - option.rect.top();
    }

    // A remark wrapped to the width, drawn where a painter is given; returns the y below it.
    int remark(QPainter* painter, const QString& said, const QColor& colour, const QFont& font,
               QPoint at, int width) const {
        const QStaticText& laid = wrapped(said, font, width);
        if (painter) {
            painter->setPen(colour);
            painter->drawStaticText(at, laid);
        }
        return at.y() + heightOf(laid);
    }

    // Chat text on the chat's dark ground, wrapped to the width, drawn where a painter is given;
    // returns the y below the ground.
    int chatGround(QPainter* painter, const QList<runpreview::Run>& runs, const QFont& font,
                   QPoint at, int width) const {
        const QTextLayout& layout = chatLayout(runs, font, width - 6);
        const int height = int(std::ceil(layout.boundingRect().height())) + 2;
        if (painter) {
            painter->fillRect(QRect(at, QSize(width, height)), kChatGround);
            layout.draw(painter, QPointF(at.x() + 3, at.y() + 1));
        }
        return at.y() + height;
    }

    // Wide enough for the script's longest time, with room for two blanks after it; measured
    // again only when the total or the font changes, as every row's layout asks for it.
    int timeColumn(const QFontMetrics& metrics) const {
        const qint64 longest = std::max<qint64>(preview_.total(), 10'000) + 999;
        if (longest != timeFor_ || metrics.lineSpacing() != timeLine_) {
            timeFor_ = longest;
            timeLine_ = metrics.lineSpacing();
            timeWidth_ = metrics.horizontalAdvance(
                runpreview::secondsText(longest, preview_.context().locale));
            blanksWidth_ = metrics.horizontalAdvance(QStringLiteral("  "));
        }
        return timeWidth_;
    }

    static int heightOf(const QStaticText& text) { return int(std::ceil(text.size().height())); }

    // A text laid out, wrapped to a width where one is given; kept for the next paint, as a
    // keystroke repaints every row in view. The cache starts again when it holds many texts.
    const QStaticText& wrapped(const QString& text, const QFont& font, int width = -1) const {
        const QString key =
            text + u'\x03' + QString::number(width) + u'/' + QString::number(font.pointSizeF());
        if (laidOut_.size() > 2000)
            laidOut_.clear();
        auto found = laidOut_.find(key);
        if (found == laidOut_.end()) {
            QStaticText prepared(text);
            prepared.setTextFormat(Qt::PlainText);
            if (width >= 0)
                prepared.setTextWidth(width);
            prepared.prepare(QTransform(), font);
            found = laidOut_.insert(key, prepared);
        }
        return *found;
    }

    // Chat text laid out with its colours and underlined links, wrapped to a width; kept as the
    // texts are.
    const QTextLayout& chatLayout(const QList<runpreview::Run>& runs, const QFont& font,
                                  int width) const {
        QString key = QString::number(width) + u'/' + QString::number(font.pointSizeF());
        for (const runpreview::Run& run : runs)
            key += u'\x01' + QString::number(run.colour.value_or(1)) + (run.link ? u'L' : u'T') +
                   run.text;
        if (chatLaidOut_.size() > 500)
            chatLaidOut_.clear();
        auto found = chatLaidOut_.find(key);
        if (found != chatLaidOut_.end())
            return **found;
        QString text;
        QList<QTextLayout::FormatRange> formats;
        for (const runpreview::Run& run : runs) {
            QTextCharFormat format;
            format.setForeground(run.colour ? QColor::fromRgb(*run.colour) : kChatText);
            format.setFontUnderline(run.link);
            formats.append({int(text.size()), int(run.text.size()), format});
            text += run.text;
        }
        text.replace(u'\n', QChar::LineSeparator);
        auto layout = std::make_shared<QTextLayout>(text, font);
        layout->setFormats(formats);
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(wrapping);
        layout->beginLayout();
        qreal y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        return **chatLaidOut_.insert(key, layout);
    }

    const runpreview::Preview& preview_;
    QListView* view_;
    mutable qint64 timeFor_ = -1;
    mutable int timeLine_ = 0;
    mutable int timeWidth_ = 0;
    mutable int blanksWidth_ = 0;
    mutable QHash<QString, QStaticText> laidOut_;
    mutable QHash<QString, std::shared_ptr<QTextLayout>> chatLaidOut_;
    // Each row's height, -1 where it is to be measured again.
    mutable std::vector<int> heights_;
    mutable int wrappedWidth_ = 0;
    mutable int wrappedLine_ = 0;
};

// What a row's tooltip says of its line, in the line's own words: what it does and the text it
// puts in chat, or what the command or emote does; what each link does; its problems and notes.
QString tipOf(const Row& row) {
    // Enough of a long chat line to know it by; the row shows it whole.
    constexpr qsizetype kShownChat = 280;
    QStringList lines;
    QString does = row.view.does;
    if (!does.isEmpty())
        does[0] = does[0].toUpper();
    QString said = row.view.text();
    if (!said.trimmed().isEmpty()) {
        if (said.size() > kShownChat)
            said = said.first(kShownChat) + u'\u2026';
        lines << does + QStringLiteral(": ") + said;
    } else {
        lines << (row.view.detail.isEmpty() ? does : row.view.detail);
    }
    for (const auto& [label, target] : linksOf(row.view.runs))
        lines << QStringLiteral("\u201C%1\u201D: ").arg(label) + chatmarkup::targetText(target);
    lines << row.problems() << row.view.notes;
    return lines.join(u'\n');
}

// The rest of a run line after its first word, blanks included: the words the player typed.
QString wordsAfterCommand(const QString& runLine) {
    const QString trimmed = runLine.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    return blank < 0 ? QString() : trimmed.sliced(blank);
}

QLineEdit* nameBox(QWidget* parent, const char* name, const QString& accessibleName,
                   const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1StringView(name));
    box->setAccessibleName(accessibleName);
    box->setToolTip(tip);
    box->setPlaceholderText(QStringLiteral("name"));
    return box;
}

} // namespace

RunPreviewRows::RunPreviewRows(const runpreview::Preview& preview, QObject* parent)
    : QAbstractListModel(parent)
    , preview_(preview) {}

int RunPreviewRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

QVariant RunPreviewRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= qsizetype(preview_.rows().size()))
        return {};
    const Row& row = preview_.rows()[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        // The row's time, what it does with its words, and what each link does.
        QString spoken = runpreview::sentenceOf(row, preview_.context().locale);
        for (const auto& [label, target] : linksOf(row.view.runs))
            spoken += QStringLiteral(". Link %1: ").arg(label) +
                      chatmarkup::targetText(target).replace(u'\n', u' ');
        return spoken;
    }
    case Qt::ToolTipRole:
        return tipOf(row);
    case kRowRole:
        return index.row();
    default:
        return {};
    }
}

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
    const qsizetype last = std::min<qsizetype>(preview_.lastChanged(), now - 1);
    if (preview_.firstChanged() <= last)
        emit dataChanged(index(int(preview_.firstChanged())), index(int(last)));
}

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
    runLine_->setPlaceholderText(QStringLiteral("/name.txt and its words"));
    rows_->setObjectName(QStringLiteral("listRunPreview"));
    rows_->setAccessibleName(QStringLiteral("Lines as the game runs them"));
    rows_->setModel(model_);
    auto* painter = new RowPainter(preview_, model_, rows_);
    rows_->setItemDelegate(painter);
    connect(rows_->selectionModel(), &QItemSelectionModel::currentChanged, painter,
            &RowPainter::currentChanged);
    // A scroll bar that comes or goes narrows or widens the rows: they wrap anew at once.
    rows_->viewport()->installEventFilter(this);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows are laid out again at a new width, where their remarks wrap anew.
    rows_->setResizeMode(QListView::Adjust);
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
    // Another script: its run command alone, or nothing for a new one; the words typed for the
    // last one do not follow it.
    connect(&file_, &FileFlow::scriptStartedAfresh, this,
            [this] { runLine_->setText(file_.untitled() ? QString() : runCommand()); });
    connect(box_->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                if (removed != 0 || added != 0)
                    follow(position);
            });

    makeHintsReadable();
    prefillRunLine();
    lookAtScriptsFolder();
    followAll();
}

void RunPreviewPane::follow(int position) {
    // The lines before the change's own line stand as they were; from it on, the lines are read
    // again as far as the game reads a script.
    const QTextDocument* document = box_->document();
    const QTextBlock first =
        document->findBlock(std::clamp(position, 0, document->characterCount() - 1));
    const qsizetype from = first.blockNumber();
    if (from <= preview_.lineCount()) {
        qsizetype bytes = 0;
        for (qsizetype i = 0; i < from; ++i)
            bytes += gameview::textBytes(preview_.lineText(i)) + 2;
        QStringList lines;
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            QString text = block.text();
            bytes += gameview::textBytes(text) + 2;
            if (bytes > gameview::kMaxScriptBytes)
                break;
            lines << std::move(text);
        }
        preview_.replaceLines(from, preview_.lineCount() - from, lines);
        model_->update();
    }
    preview_.setScriptSize(scriptBytes_(), document->blockCount());
    showSummary();
}

void RunPreviewPane::followAll() {
    preview_.replaceLines(0, preview_.lineCount(), {});
    follow(0);
}

void RunPreviewPane::takeContext() {
    runpreview::Context context;
    context.runLine = runLine_->text();
    context.names = {target_->text(), me_->text(), fighting_->text()};
    if (!scriptsFolder_.isEmpty())
        context.scriptExists = [scripts = scripts_](QStringView path) {
            return scripts.contains(path);
        };
    // The folder below the Scripts folder that holds the script, for the calls it makes by a
    // bare name.
    if (!file_.untitled()) {
        const std::optional<QString> name = gameview::runName(file_.currentFile(), scriptsFolder_);
        if (name && name->contains(u'\\'))
            context.folder = name->first(name->lastIndexOf(u'\\'));
    }
    context.locale = locale();
    preview_.setContext(std::move(context));
    model_->update();
    showSummary();
}

void RunPreviewPane::lookAtScriptsFolder() {
    const QString folder = settings_.scriptsFolder();
    if (folder != scriptsFolder_) {
        if (!watcher_->directories().isEmpty())
            watcher_->removePaths(watcher_->directories());
        scriptsFolder_ = folder;
        if (!folder.isEmpty())
            watcher_->addPath(folder);
    }
    scripts_ = ScriptIndex::of(folder);
    // Files that come and go in the folders below it count too.
    constexpr qsizetype kWatchedFolders = 256;
    const QStringList below = scripts_.folders().mid(1, kWatchedFolders);
    const QStringList watched = watcher_->directories();
    for (const QString& path : below) {
        if (!watched.contains(path))
            watcher_->addPath(path);
    }
    takeContext();
}

void RunPreviewPane::prefillRunLine() {
    // The script's own run command in place of the first word; the words after it stay. An
    // untitled script has no command: the run line stays as the player left it.
    if (file_.untitled())
        return;
    runLine_->setText(runCommand() + wordsAfterCommand(runLine_->text()));
}

QString RunPreviewPane::runCommand() const {
    // A script below the Scripts folder runs by its path there.
    return u'/' + gameview::runName(file_.currentFile(), settings_.scriptsFolder())
                      .value_or(QFileInfo(file_.currentFile()).fileName());
}

void RunPreviewPane::showSummary() {
    if (shownTotal_ != std::pair(preview_.total(), preview_.loops())) {
        shownTotal_ = {preview_.total(), preview_.loops()};
        QString total =
            QStringLiteral("Total: ") + runpreview::secondsText(preview_.total(), locale());
        if (preview_.loops())
            total += QStringLiteral(", then it runs again");
        total_->setText(total);
    }
    QStringList said = preview_.scriptProblems();
    if (const QString leftOut = preview_.leftOut(); !leftOut.isEmpty())
        said << leftOut;
    const QString text = said.join(u'\n');
    if (scriptProblems_->text() != text) {
        scriptProblems_->setText(text);
        QPalette colours = palette();
        if (!preview_.scriptProblems().isEmpty())
            colours.setColor(QPalette::WindowText, ScriptStatus::warningColour(colours));
        scriptProblems_->setPalette(colours);
        scriptProblems_->setVisible(!text.isEmpty());
    }
    if (problems_ != preview_.problemCount()) {
        problems_ = preview_.problemCount();
        emit problemsChanged(problems_);
    }
}

void RunPreviewPane::chooseRow(const QModelIndex& index) {
    if (index.isValid() && index.row() < qsizetype(preview_.rows().size()))
        box_->selectLine(int(preview_.rows()[std::size_t(index.row())].line));
}

runpreview::Names RunPreviewPane::names() const {
    return {target_->text(), me_->text(), fighting_->text()};
}

void RunPreviewPane::setNames(const runpreview::Names& names) {
    target_->setText(names.target);
    me_->setText(names.me);
    fighting_->setText(names.fighting);
}

void RunPreviewPane::focusRows() {
    const auto& rows = preview_.rows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [](const Row& row) { return !row.problems().isEmpty(); });
    const int row = found == rows.end() ? 0 : int(found - rows.begin());
    if (row < model_->rowCount()) {
        rows_->setCurrentIndex(model_->index(row));
        rows_->scrollTo(model_->index(row));
    }
    rows_->setFocus();
}

bool RunPreviewPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rows_->viewport() && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width())
            static_cast<RowPainter*>(rows_->itemDelegate())->widthChanged();
    }
    if (watched == rows_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseRow(rows_->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int RunPreviewPane::leastWidth(int leastChars) {
    // Each name box wide enough for its hint, so that a narrow pane keeps it whole: a line edit
    // asks for 17 letters x and its margins.
    for (QLineEdit* box : {target_, me_, fighting_}) {
        const QFontMetrics metrics = box->fontMetrics();
        box->setMinimumWidth(metrics.horizontalAdvance(box->placeholderText()) +
                             box->sizeHint().width() - 17 * metrics.horizontalAdvance(u'x'));
    }
    layout()->invalidate();
    return std::max(fontMetrics().averageCharWidth() * leastChars, layout()->minimumSize().width());
}

namespace {

// A hint's colour: the text's, moved towards the background as far as it reads at 7:1, so that
// thin, smoothed letters still read at 4.5:1 where they are drawn lighter.
QColor hintColour(const QColor& text, const QColor& background) {
    QColor hint = text;
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor nearer =
            QColor::fromRgbF(float(text.redF() * (1 - t) + background.redF() * t),
                             float(text.greenF() * (1 - t) + background.greenF() * t),
                             float(text.blueF() * (1 - t) + background.blueF() * t));
        if (contrast::ratio(nearer, background) < 7)
            break;
        hint = nearer;
    }
    return hint;
}

} // namespace

void RunPreviewPane::makeHintsReadable() {
    const QPalette desktop = QApplication::palette(this);
    QPalette hints = palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor readable =
            hintColour(desktop.color(group, QPalette::Text), desktop.color(group, QPalette::Base));
        if (hints.color(group, QPalette::PlaceholderText) != readable) {
            hints.setColor(group, QPalette::PlaceholderText, readable);
            changed = true;
        }
    }
    if (changed)
        setPalette(hints);
}

void RunPreviewPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        makeHintsReadable();
}

void RunPreviewPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Files may have come or gone while the pane was hidden and the folder unwatched by others.
    lookAtScriptsFolder();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/runpreviewpane.h"

#include "chatlog/logcomparison.h"
#include "core/game/chatmarkup.h"
#include "core/script/gameview.h"
#include "core/script/scriptanalysis.h"
#include "core/store/settingsstore.h"
#include "editor/fileflow.h"
#include "editor/runpreviewdelegate.h"
#include "editor/runpreviewrows.h"
#include "editor/scriptbox.h"
#include "editor/scriptstatus.h"
#include "kit/contrast.h"

#include <QApplication>
#include <QCheckBox>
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

using runpreview::Row;

// The rest of a run line after its first word, spaces included: the words the player typed.
QString wordsAfterCommand(const QString& runLine) {
    // "/wave.txt Bob 3" gives " Bob 3", with its leading blank, so that it can be put straight
    // after another command. A line of one word gives a null string, and blanks at the end are
    // dropped.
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

RunPreviewPane::RunPreviewPane(ScriptBox* box, const FileFlow& file, const SettingsStore& settings,
                               ScriptAnalysis& analysis, QWidget* parent)
    : QWidget(parent)
    , box_(box)
    , file_(file)
    , settings_(settings)
    , analysis_(analysis)
    , model_(new RunPreviewRows(analysis.preview(), this))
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
    , comparison_(new LogComparison(analysis.preview(), gameinstalls::Environment::current(), this))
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
    rows_->setItemDelegate(RunPreviewDelegate::make(analysis.preview(), model_, rows_));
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
    auto* totalRow = new QHBoxLayout;
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalRow->addWidget(total_, 1);
    totalRow->addWidget(comparison_->toggle());
    // The check box takes no more height than the total: the pane's least height stays as it was.
    comparison_->toggle()->setMaximumHeight(total_->sizeHint().height());
    layout->addLayout(totalRow);
    layout->addWidget(comparison_);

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
    connect(&analysis_, &ScriptAnalysis::previewChanged, this, [this](bool rows) {
        if (rows)
            model_->update();
        showSummary();
        comparison_->previewChanged();
    });
    connect(comparison_, &LogComparison::compared, this, [this] {
        QHash<qsizetype, RunPreviewRows::Arrival> arrivals;
        for (const chatlog::RowArrival& arrival : comparison_->comparison().rows)
            arrivals.insert(arrival.row, {comparison_->arrivalText(arrival.row),
                                          comparison_->arrivalFault(arrival.row)});
        model_->setArrivals(std::move(arrivals));
    });

    makeHintsReadable();
    prefillRunLine();
    lookAtScriptsFolder();
    model_->update();
    showSummary();
}

const runpreview::Preview& RunPreviewPane::preview() const {
    return analysis_.preview();
}

void RunPreviewPane::takeContext() {
    runpreview::Context context;
    context.runLine = runLine_->text();
    context.names = {target_->text(), me_->text(), fighting_->text()};
    if (!scriptsFolder_.isEmpty()) {
        context.scriptExists = [scripts = scripts_](QStringView path) {
            return scripts.contains(path);
        };
        // The scripts its calls start, read as the chain reaches them.
        context.scriptBytes = [scripts = scripts_](QStringView path) {
            return scripts.bytesOf(path);
        };
        context.scriptsFolder = QDir::toNativeSeparators(scriptsFolder_);
    }
    // The folder below the Scripts folder that holds the script, for the calls it makes by a
    // bare name.
    if (!file_.untitled()) {
        const std::optional<QString> name = gameview::runName(file_.currentFile(), scriptsFolder_);
        if (name && name->contains(u'\\'))
            context.folder = name->first(name->lastIndexOf(u'\\'));
    }
    context.locale = locale();
    analysis_.setContext(std::move(context));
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
    QString total =
        QStringLiteral("Total: ") + runpreview::secondsText(preview().total(), locale());
    if (preview().loops() && preview().loopsTo().isEmpty())
        total += QStringLiteral(", then it runs again");
    else if (preview().loops())
        total +=
            QStringLiteral(", then %1 runs again, %2 a turn")
                .arg(preview().loopsTo(), runpreview::secondsText(preview().loopTurn(), locale()));
    if (total_->text() != total)
        total_->setText(total);
    QStringList said = preview().scriptProblems();
    if (const QString leftOut = preview().leftOut(); !leftOut.isEmpty())
        said << leftOut;
    const QString text = said.join(u'\n');
    if (scriptProblems_->text() != text) {
        scriptProblems_->setText(text);
        QPalette colours = palette();
        if (!preview().scriptProblems().isEmpty())
            colours.setColor(QPalette::WindowText, ScriptStatus::warningColour(colours));
        scriptProblems_->setPalette(colours);
        scriptProblems_->setVisible(!text.isEmpty());
    }
}

void RunPreviewPane::chooseRow(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= qsizetype(preview().rows().size()))
        return;
    // A line of a script the chain started selects the line of the script that led to it.
    auto row = preview().rows().begin() + index.row();
    while (row != preview().rows().begin() && row->depth > 0)
        --row;
    box_->selectLine(int(row->line));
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
    const auto& rows = preview().rows();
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
            static_cast<RunPreviewDelegate*>(rows_->itemDelegate())->widthChanged();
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
    // The Scripts folder is read again when the pane shows: a watch on folders misses a change
    // now and then, and the player looks at the rows now.
    lookAtScriptsFolder();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/scriptstatus.h"

#include "core/store/settingsstore.h"

#include "core/script/scriptanalysis.h"
#include "editor/fileflow.h"
#include "editor/scriptbox.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// A label that gives up width by ending its text in an ellipsis, so that a long file name or
// warning never widens the window.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(QWidget* parent, const char* name)
        : QLabel(parent) {
        setObjectName(QLatin1StringView(name));
    }

    QSize minimumSizeHint() const override {
        QSize size = QLabel::minimumSizeHint();
        size.setWidth(std::min(size.width(), fontMetrics().horizontalAdvance(u'…') * 4));
        return size;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        style()->drawItemText(&painter, area,
                              int(QStyle::visualAlignment(layoutDirection(), alignment())),
                              palette(), isEnabled(), shown, foregroundRole());
    }
};

// The property that says whether a label shows in the warning colour.
constexpr char kWarned[] = "warned";

void setTextOf(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

} // namespace

ScriptStatus::ScriptStatus(QStatusBar* bar, ScriptBox* box, const FileFlow& file,
                           const SettingsStore& settings, const ScriptAnalysis& analysis)
    : QWidget(bar)
    , box_(box)
    , file_(file)
    , settings_(settings)
    , analysis_(analysis)
    , run_(new ElidedLabel(this, kRunName))
    , size_(new QLabel(this))
    , blanksLeft_(new QToolButton(this))
    , preview_(new QToolButton(this))
    , warnings_(new QLabel(this)) {
    setObjectName(QStringLiteral("ScriptStatus"));
    warnings_->setObjectName(QLatin1StringView(kWarningsName));
    // Read in full at any width: a warning wraps over lines of its own under the figures.
    warnings_->setWordWrap(true);
    warnings_->hide();
    size_->setObjectName(QLatin1StringView(kSizeName));
    blanksLeft_->setObjectName(QLatin1StringView(kBlanksName));
    blanksLeft_->setAutoRaise(true);
    // F3 is the keyboard's way to the blanks; the button is for the mouse.
    blanksLeft_->setFocusPolicy(Qt::NoFocus);
    blanksLeft_->setCursor(Qt::PointingHandCursor);
    blanksLeft_->setToolTip(QStringLiteral("Select the next blank (F3)"));
    connect(blanksLeft_, &QToolButton::clicked, this, &ScriptStatus::nextBlankAsked);
    preview_->setObjectName(QLatin1StringView(kPreviewName));
    preview_->setAutoRaise(true);
    // F5 is the keyboard's way to the preview.
    preview_->setFocusPolicy(Qt::NoFocus);
    preview_->setCursor(Qt::PointingHandCursor);
    preview_->setToolTip(QStringLiteral("Show the run preview (F5)"));
    connect(preview_, &QToolButton::clicked, this, &ScriptStatus::previewAsked);
    showProblems();
    connect(&settings, &SettingsStore::changed, this, &ScriptStatus::showFile);

    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(fontMetrics().horizontalAdvance(QStringLiteral("MM")));
    row->addWidget(run_);
    row->addWidget(size_);
    row->addWidget(blanksLeft_);
    row->addWidget(preview_);
    row->addStretch(1);
    lines->addLayout(row);
    lines->addWidget(warnings_);
    bar->addWidget(this, 1);
    // As high with the blanks button as without it, so that the bar keeps its height while the
    // button comes and goes, and the script box above it stays still.
    setMinimumHeight(blanksLeft_->sizeHint().height());

    // What the last save said stands until the script changes.
    connect(box_->document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) {
                if ((removed != 0 || added != 0) && !savedNote_.isEmpty()) {
                    savedNote_.clear();
                    showWarnings();
                }
            });
    connect(&analysis_, &ScriptAnalysis::figuresChanged, this, &ScriptStatus::showFigures);
    connect(&analysis_, &ScriptAnalysis::previewChanged, this, &ScriptStatus::showProblems);
    connect(&file_, &FileFlow::currentFileChanged, this, [this] {
        savedNote_.clear();
        showFile();
    });
    connect(&file_, &FileFlow::saved, this, [this] {
        savedNote_ = gameview::savedWithBlanksText(analysis_.figures().blanks());
        showWarnings();
    });

    showFile();
    showFigures();
    colourLabel(warnings_, true);
}

QSize ScriptStatus::sizeHint() const {
    return {0, QWidget::sizeHint().height()};
}

bool ScriptStatus::hasHeightForWidth() const {
    // The warnings' lines are fitted to the bar's width here, not weighed by the bar at widths
    // it tries out.
    return false;
}

QSize ScriptStatus::minimumSizeHint() const {
    return {0, QWidget::minimumSizeHint().height()};
}

qsizetype ScriptStatus::bytes() const {
    return analysis_.figures().bytes();
}

qsizetype ScriptStatus::blanks() const {
    return analysis_.figures().blanks();
}

qsizetype ScriptStatus::unshowable() const {
    return analysis_.figures().unshowable();
}

void ScriptStatus::showFile() {
    const bool untitled = file_.untitled();
    setTextOf(run_, gameview::runText(file_.currentFile(), untitled, settings_.scriptsFolder()));
    const std::optional<QString> runName =
        gameview::runName(file_.currentFile(), settings_.scriptsFolder());
    nameWarning_ =
        untitled
            ? QString()
            : gameview::nameWarning(runName.value_or(QFileInfo(file_.currentFile()).fileName()));
    warnOn(run_, nameWarning_);
    showWarnings();
}

void ScriptStatus::showFigures() {
    setTextOf(size_, gameview::sizeText(analysis_.figures().bytes(), locale()));
    sizeWarning_ = gameview::sizeWarning(analysis_.figures().bytes(), locale());
    warnOn(size_, sizeWarning_);
    unshowableWarning_ = gameview::unshowableWarning(analysis_.figures().unshowable(),
                                                     analysis_.figures().replaced());
    const QString blanks = gameview::blanksText(analysis_.figures().blanks());
    if (blanksLeft_->text() != blanks)
        blanksLeft_->setText(blanks);
    blanksLeft_->setVisible(!blanks.isEmpty());
    showWarnings();
}

QColor ScriptStatus::warningColour(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() >= 128 ? QColor(0xB0, 0x00, 0x20)
                                                              : QColor(0xFF, 0x8A, 0x80);
}

void ScriptStatus::showProblems() {
    const qsizetype problems = analysis_.preview().problemCount();
    if (problems == problems_)
        return;
    problems_ = problems;
    const QString text = problems == 0   ? QStringLiteral("Run Preview")
                         : problems == 1 ? QStringLiteral("1 problem")
                                         : QStringLiteral("%1 problems").arg(problems);
    if (preview_->text() != text)
        preview_->setText(text);
    if (preview_->property(kWarned).toBool() != (problems > 0)) {
        QPalette colours = palette();
        if (problems > 0)
            colours.setColor(QPalette::ButtonText, warningColour(colours));
        preview_->setPalette(colours);
        preview_->setProperty(kWarned, problems > 0);
    }
}

void ScriptStatus::showWarnings() {
    QStringList said;
    for (const QString* warning :
         {&nameWarning_, &sizeWarning_, &unshowableWarning_, &savedNote_}) {
        if (!warning->isEmpty())
            said << *warning;
    }
    setTextOf(warnings_, said.join(QStringLiteral("  ")));
    if (warnings_->toolTip() != said.join(u'\n'))
        warnings_->setToolTip(said.join(u'\n'));
    warnings_->setVisible(!said.isEmpty());
    fitWarningLines();
}

void ScriptStatus::fitWarningLines() {
    // The status bar is laid out by height alone: the label asks for the lines its text takes
    // at the width it has. Before the window shows, the bar has no width of its own yet: the
    // text is weighed on one line.
    const int at = isVisible() ? width() : QWIDGETSIZE_MAX;
    const int lines = warnings_->isVisibleTo(this) ? warnings_->heightForWidth(at) : 0;
    if (warnings_->minimumHeight() != lines)
        warnings_->setMinimumHeight(lines);
}

void ScriptStatus::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitWarningLines();
}

void ScriptStatus::warnOn(QLabel* label, const QString& reason) {
    if (label->toolTip() != reason)
        label->setToolTip(reason);
    // The label's palette is set only when the warning comes or goes.
    if (label->property(kWarned).toBool() != !reason.isEmpty())
        colourLabel(label, !reason.isEmpty());
}

void ScriptStatus::colourLabel(QLabel* label, bool warning) {
    QPalette colours = palette();
    if (warning)
        colours.setColor(QPalette::WindowText, warningColour(colours));
    label->setPalette(colours);
    label->setProperty(kWarned, warning);
}

void ScriptStatus::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new theme: the warning colour is worked out again from its background.
    if (event->type() == QEvent::PaletteChange) {
        for (QLabel* label : {run_, size_, warnings_})
            colourLabel(label, label->property(kWarned).toBool());
        QPalette colours = palette();
        if (preview_->property(kWarned).toBool())
            colours.setColor(QPalette::ButtonText, warningColour(colours));
        preview_->setPalette(colours);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/gameview.h"

#include <QWidget>

class FileFlow;
class QLabel;
class QStatusBar;
class QToolButton;
class ScriptAnalysis;
class ScriptBox;
class SettingsStore;

// The status bar's view of the script as the game will see it, from left to right: the command
// that runs it, its size against the largest script the game loads, the blanks left to fill,
// which a click steps through as F3 does, and the run preview's problems, which a click shows in
// the preview; under them the warnings, in the warning colour, wrapped over as many lines as they
// take. A warning blocks nothing: it says why, and the figure it concerns takes its colour and
// the reason as its tooltip.
//
// The figures are the script analysis's, which follows every change of the script from the
// lines that changed, so a keystroke costs the same in a long script as in a short one.
class ScriptStatus : public QWidget {
    Q_OBJECT
public:
    static constexpr char kRunName[] = "lblRunInGame";
    static constexpr char kSizeName[] = "lblScriptSize";
    static constexpr char kBlanksName[] = "cmdBlanksLeft";
    static constexpr char kWarningsName[] = "lblWarnings";
    static constexpr char kPreviewName[] = "cmdRunPreview";

    // Red that reads on a palette's window background, light or dark.
    static QColor warningColour(const QPalette& palette);

    // The file's line follows the settings' folder the game reads scripts from.
    ScriptStatus(QStatusBar* bar, ScriptBox* box, const FileFlow& file,
                 const SettingsStore& settings, const ScriptAnalysis& analysis);

    qsizetype bytes() const;
    qsizetype blanks() const;
    qsizetype unshowable() const;

    // Shows the file's line again, as after a change of the folder the game reads scripts from.
    void showFile();

    // Narrow enough never to widen the window: the labels give up width before the window grows.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;

signals:
    // The count of blanks was clicked: the window selects the next blank, as F3 does.
    void nextBlankAsked();
    // The problems' button was clicked: the window shows the run preview at its first problem.
    void previewAsked();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFigures();
    // The run preview's count of problems: "3 problems", in the warning colour; with none, the
    // button that shows the preview.
    void showProblems();
    void showWarnings();
    // Gives the warnings the height of the lines they take at the bar's width.
    void fitWarningLines();
    // The label takes the warning colour and the reason as its tooltip, or loses both.
    void warnOn(QLabel* label, const QString& reason);
    void colourLabel(QLabel* label, bool warning);

    ScriptBox* box_;
    const FileFlow& file_;
    const SettingsStore& settings_;
    const ScriptAnalysis& analysis_;
    qsizetype problems_ = -1;

    QLabel* run_;
    QLabel* size_;
    QToolButton* blanksLeft_;
    QToolButton* preview_;
    QLabel* warnings_;

    QString nameWarning_;
    QString sizeWarning_;
    QString unshowableWarning_;
    // What the last save said; it stands until the script changes.
    QString savedNote_;
};

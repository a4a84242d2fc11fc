// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/gameview.h"
#include "core/script/runpreview.h"
#include "core/script/scriptfile.h"

#include <QObject>
#include <QString>

#include <functional>

// One analysis of the script as it changes, which every view of it reads: the figures of each
// line (its bytes, blanks and characters the game cannot show) and the run preview of the lines
// the game loads. Each changed line is looked at once; a view reads what it needs and hears what
// changed, and no view asks another.
class ScriptAnalysis : public QObject {
    Q_OBJECT
public:
    // Reads the script's lines from the line numbered first (from 0) on, one after another, each
    // without its line end, and gives each to take until take returns false or the script ends.
    using LineReader =
        std::function<void(qsizetype first, const std::function<bool(const QString&)>& take)>;

    explicit ScriptAnalysis(LineReader lines, QObject* parent = nullptr);

    // The script's lines first .. first + removed - 1 gave way to added lines, which now stand
    // from first on.
    void replaceLines(qsizetype first, qsizetype removed, qsizetype added);
    // Every line looked at anew: a script of lineCount lines in place of the one before.
    void readAll(qsizetype lineCount);
    // How saving ends the lines: those of the file opened, or CR LF for a new script.
    void setLineEnds(const scriptfile::LineEnds& ends);
    // A new run line, new names or another Scripts folder for the preview.
    void setContext(runpreview::Context context);

    const gameview::ScriptTally& figures() const { return figures_; }
    const runpreview::Preview& preview() const { return preview_; }

signals:
    // The figures changed: the bytes, the blanks, the characters the game cannot show.
    void figuresChanged();
    // The preview changed: its rows from preview().firstChanged() to lastChanged() when rows
    // is true, its problems and what it leaves out, and its total.
    void previewChanged(bool rows);

private:
    // The preview's lines again from line first on, as far as the game loads the script.
    void previewFrom(qsizetype first);

    LineReader lines_;
    gameview::ScriptTally figures_;
    runpreview::Preview preview_;
    qsizetype endBytes_ = 2;
};

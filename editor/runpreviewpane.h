// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/runpreview.h"
#include "core/script/scriptindex.h"

#include <QWidget>

class FileFlow;
class LogComparison;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QListView;
class RunPreviewRows;
class ScriptAnalysis;
class ScriptBox;
class SettingsStore;

// The Run Preview pane: a run line prefilled with the script's run command, where the player
// types the words that follow it, three small boxes for the names %t, %m and %f stand for, and
// one row per line of the script as the game runs it, following every change of the script.
// A click on a row, or Enter, selects its line in the script box. Compared with the chat log, each
// row that speaks in public says whether its line came, and on time.
//
// The preview is the script analysis's, which follows the script whether the pane shows or not;
// the pane gives it the run line, the names and the Scripts folder.
class RunPreviewPane : public QWidget {
    Q_OBJECT
public:
    RunPreviewPane(ScriptBox* box, const FileFlow& file, const SettingsStore& settings,
                   ScriptAnalysis& analysis, QWidget* parent = nullptr);

    const runpreview::Preview& preview() const;
    // "Compare with the log", below the rows.
    LogComparison* logComparison() const { return comparison_; }

    // Selects the first row with a problem, or the first row, and gives the list the focus.
    void focusRows();

    // The least width at which every control of the pane shows whole and the rows keep some
    // characters, measured with the fonts the controls have now.
    int leastWidth(int leastChars);

    // Reads the Scripts folder again, for the scripts the calls find and start.
    void readScriptsAgain() { lookAtScriptsFolder(); }

    // The names typed for %t, %m and %f.
    runpreview::Names names() const;
    void setNames(const runpreview::Names& names);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void takeContext();
    void lookAtScriptsFolder();
    void prefillRunLine();
    // "/" and what runs the current file in the game: its path below the Scripts folder, or its
    // name.
    QString runCommand() const;
    void showSummary();
    void chooseRow(const QModelIndex& index);
    // The hints of the empty boxes and the quiet rows read on the desktop's colours, light or
    // dark: a theme may give them a grey that hardly stands out.
    void makeHintsReadable();

    ScriptBox* box_;
    const FileFlow& file_;
    const SettingsStore& settings_;
    ScriptAnalysis& analysis_;
    RunPreviewRows* model_;

    QLineEdit* runLine_;
    QLineEdit* target_;
    QLineEdit* me_;
    QLineEdit* fighting_;
    QListView* rows_;
    QLabel* total_;
    QLabel* scriptProblems_;
    LogComparison* comparison_;

    // The scripts of the Scripts folder and the folders below it, watched for files that come
    // and go.
    QString scriptsFolder_;
    ScriptIndex scripts_;
    QFileSystemWatcher* watcher_;
};

#pragma once

#include "core/script/runpreview.h"
#include "core/script/scriptindex.h"

#include <QAbstractListModel>
#include <QWidget>

#include <functional>
#include <utility>

class FileFlow;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QListView;
class ScriptBox;
class SettingsStore;

// The rows of a run preview for a list view: one item per line of the script as it runs.
// Qt::DisplayRole and Qt::AccessibleTextRole give the row as one sentence, Qt::ToolTipRole the
// line's command or emote in a sentence, its problems and notes; kRowRole the row itself.
class RunPreviewRows : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kRowRole = Qt::UserRole;

    RunPreviewRows(const runpreview::Preview& preview, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Takes in the preview's last update: rows added or removed at the end, and the rows that
    // changed, so that a view redraws those alone.
    void update();

private:
    const runpreview::Preview& preview_;
    int shown_ = 0;
};

// The Run Preview pane: a run line prefilled with the script's run command, where the player
// types the words that follow it, three small boxes for the names %t, %m and %f stand for, and
// one row per line of the script as the game runs it, following every change of the script.
// A click on a row, or Enter, selects its line in the script box.
//
// The preview is kept up to date from the lines that change whether the pane shows or not, so
// that the status bar can count its problems; the game's limit of 4,096 bytes bounds its work.
class RunPreviewPane : public QWidget {
    Q_OBJECT
public:
    // scriptBytes gives the saved size of the whole script as the status bar counts it.
    RunPreviewPane(ScriptBox* box, const FileFlow& file, const SettingsStore& settings,
                   std::function<qsizetype()> scriptBytes, QWidget* parent = nullptr);

    const runpreview::Preview& preview() const { return preview_; }
    QListView* rowList() const { return rows_; }

    // Selects the first row with a problem, or the first row, and gives the list the focus.
    void focusRows();

    // The least width at which every control of the pane shows whole and the rows keep some
    // characters, measured with the fonts the controls have now.
    int leastWidth(int leastChars);

    // The names typed for %t, %m and %f.
    runpreview::Names names() const;
    void setNames(const runpreview::Names& names);

signals:
    // The number of problems has changed.
    void problemsChanged(qsizetype problems);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void follow(int position);
    void followAll();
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
    std::function<qsizetype()> scriptBytes_;
    runpreview::Preview preview_;
    RunPreviewRows* model_;

    QLineEdit* runLine_;
    QLineEdit* target_;
    QLineEdit* me_;
    QLineEdit* fighting_;
    QListView* rows_;
    QLabel* total_;
    QLabel* scriptProblems_;

    // The scripts of the Scripts folder and the folders below it, watched for files that come
    // and go.
    QString scriptsFolder_;
    ScriptIndex scripts_;
    QFileSystemWatcher* watcher_;
    qsizetype problems_ = -1;
    // The total and loop the summary shows.
    std::pair<qint64, bool> shownTotal_{-1, false};
};

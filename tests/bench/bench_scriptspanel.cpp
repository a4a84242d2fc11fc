// SPDX-License-Identifier: GPL-3.0-or-later
// What the Scripts panel costs over a large Scripts folder: 2,000 scripts in 50 folders, each a
// song of verses that start one another, with a few faults among them. It prints, as medians of
// the runs:
//   shown      View > Scripts chosen until the panel's tree has painted, the folder read
//   checked    the same until the problems of every script are filled in by the thread
//   typing     keys typed into the script box every 16 ms all the while: how many were taken
//              and the longest wait of one, against 16 ms; and the longest once the tree has
//              painted, while the thread checks
//   new file   a script written into a folder until the panel lists it
//   changed    a script rewritten in place, with other bytes, until the panel shows its size
//   deleted    a script removed until the panel drops it
// and beside them, as a yardstick, Qt's own file tree (QFileSystemModel in a QTreeView) over the
// same folder: shown until every folder's files are read and painted, and the same three changes
// until the model has them. It lists names and sizes only, reading no script.
// Run by hand (tools/bench-scripts.sh runs it on Xvfb from a Release build):
//   bench_scriptspanel [RUNS]
// It is a benchmark: nothing here fails on a slow machine.
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "scripts/scriptspanel.h"
#include "support/files.h"
#include "support/scripteddialogs.h"
#include "support/tempsettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kFolders = 50;
constexpr int kVerses = 40;

// The Scripts folder of a player with many songs: in each folder the verses start one another
// by path and the last starts the first again; one verse in ten has a fault.
void makeScripts(const QString& scripts) {
    for (int folder = 0; folder < kFolders; ++folder) {
        const QString name = QStringLiteral("song%1").arg(folder, 2, 10, QLatin1Char('0'));
        QDir().mkpath(scripts + u'/' + name);
        for (int verse = 1; verse <= kVerses; ++verse) {
            QByteArray text;
            for (int line = 0; line < 6; ++line)
                text += QStringLiteral("/s Verse %1 of %2, line %3: la la la\r\n/delay 1000\r\n")
                            .arg(verse)
                            .arg(name)
                            .arg(line)
                            .toLatin1();
            if (verse % 10 == 3)
                text += "thumbs\r\n";
            const int next = verse == kVerses ? 1 : verse + 1;
            text += QStringLiteral("/%1\\verse%2.txt\r\n").arg(name).arg(next).toLatin1();
            writeFile(QStringLiteral("%1/%2/verse%3.txt").arg(scripts, name).arg(verse), text);
        }
    }
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// How long a change is waited for.
constexpr double kGivenUp = 10'000;

// Runs the event loop until done() holds, or ten seconds pass; the milliseconds it took.
double waitFor(const std::function<bool()>& done, const QElapsedTimer& since) {
    QElapsedTimer limit;
    limit.start();
    while (!done() && double(limit.elapsed()) < kGivenUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(since.nsecsElapsed()) / 1e6;
}

// Notes the first paint of a widget after it is armed.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Qt's own file tree over the Scripts folder, each folder read as it is expanded.
struct QtFileTree {
    QList<double> shown, added, changed, deleted;

    void measure(const QString& scripts, int runs) {
        for (int run = 0; run < runs; ++run) {
            QFileSystemModel model;
            QTreeView view;
            view.resize(300, 600);
            PaintWatch paints;
            view.viewport()->installEventFilter(&paints);
            int loaded = 0;
            QObject::connect(&model, &QFileSystemModel::directoryLoaded, &view,
                             [&](const QString& path) {
                                 ++loaded;
                                 if (QDir(path) != QDir(scripts))
                                     return;
                                 view.expandAll();
                                 for (int row = 0; row < model.rowCount(view.rootIndex()); ++row)
                                     model.fetchMore(model.index(row, 0, view.rootIndex()));
                             });
            QElapsedTimer since;
            since.start();
            view.setModel(&model);
            view.setRootIndex(model.setRootPath(scripts));
            view.show();
            shown << waitFor([&] { return loaded > kFolders && paints.painted; }, since);
            if (run == 0)
                changes(model, scripts, runs);
        }
    }

    void changes(QFileSystemModel& model, const QString& scripts, int runs) {
        const auto index = [&](const QString& relative) {
            return model.index(scripts + u'/' + relative);
        };
        // Whether the model lists a file among the rows it has for its folder: asking for the
        // file's own index would make the model look at the disk there and then.
        const auto listed = [&](const QString& folder, const QString& name) {
            const QModelIndex parent = index(folder);
            for (int row = 0; row < model.rowCount(parent); ++row) {
                if (model.fileName(model.index(row, 0, parent)) == name)
                    return true;
            }
            return false;
        };
        for (int run = 0; run < runs; ++run) {
            const QString name = QStringLiteral("peer%1.txt").arg(run);
            QElapsedTimer since;
            since.start();
            writeFile(scripts + QStringLiteral("/song25/") + name, "/say new\r\n");
            added << waitFor([&] { return listed(QStringLiteral("song25"), name); }, since);
            QTest::qWait(300);

            const QString verse = QStringLiteral("song11/verse%1.txt").arg(run + 1);
            const qint64 before = model.size(index(verse));
            since.start();
            {
                QFile file(scripts + u'/' + verse);
                file.open(QIODevice::ReadWrite | QIODevice::Append);
                file.write("/say one more line\r\n");
            }
            changed << waitFor([&] { return model.size(index(verse)) != before; }, since);
            QTest::qWait(300);

            since.start();
            QFile::remove(scripts + QStringLiteral("/song25/") + name);
            deleted << waitFor([&] { return !listed(QStringLiteral("song25"), name); }, since);
            QTest::qWait(300);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTemporaryDir game;
    const QString scripts = game.filePath(QStringLiteral("Scripts"));
    writeFile(game.filePath(QStringLiteral("Anarchy.exe")), "game");
    makeScripts(scripts);
    TempSettings settings;
    settings.save(game.path() + u'/');
    ScriptedDialogs dialogs;
    MainWindow window(dialogs, settings.path());
    window.showCentred();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(200);
    ScriptsPanel* panel = window.scriptsPanel();
    auto* tree = panel->findChild<QTreeWidget*>(QStringLiteral("treeScripts"));
    PaintWatch paints;
    tree->viewport()->installEventFilter(&paints);
    bool examined = false;
    QObject::connect(panel, &ScriptsPanel::scriptsExamined, [&examined] { examined = true; });

    QList<double> shown, checked, longestWait, longestWhileChecking;
    qsizetype typed = 0;
    for (int run = 0; run < runs; ++run) {
        window.scriptBox()->setFocus();
        paints.painted = false;
        examined = false;
        // A key every 16 ms, as fast typing comes; the longest a key waits to be taken.
        QElapsedTimer sinceKey;
        double waited = 0;
        double waitedChecking = 0;
        QTimer keys;
        keys.setInterval(16);
        // The waits of keys typed after the tree painted, the one before them painted too.
        bool paintedBefore = false;
        QObject::connect(&keys, &QTimer::timeout, [&] {
            const double wait = double(sinceKey.nsecsElapsed()) / 1e6;
            waited = std::max(waited, wait);
            if (paintedBefore && !examined)
                waitedChecking = std::max(waitedChecking, wait);
            paintedBefore = paints.painted;
            QTest::keyClick(window.scriptBox(), Qt::Key_A);
            ++typed;
            sinceKey.start();
        });
        QElapsedTimer since;
        since.start();
        sinceKey.start();
        keys.start();
        window.showScriptsPanel(true);
        shown << waitFor([&] { return paints.painted; }, since);
        checked << waitFor([&] { return examined; }, since);
        keys.stop();
        longestWait << waited;
        longestWhileChecking << waitedChecking;
        window.showScriptsPanel(false);
        window.scriptBox()->removeAll();
        QTest::qWait(100);
    }

    // Changes on the disk, with the panel shown and its scripts checked.
    window.showScriptsPanel(true);
    examined = false;
    waitFor([&] { return examined; }, QElapsedTimer());
    QList<double> added, changed, deleted;
    const auto listed = [panel](const QString& path) { return panel->set().find(path) != nullptr; };
    for (int run = 0; run < runs; ++run) {
        const QString path = QStringLiteral("song25\\new%1.txt").arg(run);
        QElapsedTimer since;
        since.start();
        writeFile(scripts + QStringLiteral("/song25/new%1.txt").arg(run), "/say new\r\n");
        added << waitFor([&] { return listed(path); }, since);
        QTest::qWait(300);

        const QString verse = QStringLiteral("song10\\verse%1.txt").arg(run + 1);
        const qint64 before = panel->set().find(verse)->bytes;
        since.start();
        {
            // In place, as an editor that does not write a new file does.
            QFile file(scripts + QStringLiteral("/song10/verse%1.txt").arg(run + 1));
            file.open(QIODevice::ReadWrite | QIODevice::Append);
            file.write("/say one more line\r\n");
        }
        changed << waitFor([&] { return panel->set().find(verse)->bytes != before; }, since);
        QTest::qWait(300);

        since.start();
        QFile::remove(scripts + QStringLiteral("/song25/new%1.txt").arg(run));
        deleted << waitFor([&] { return !listed(path); }, since);
        QTest::qWait(300);
    }

    window.hide();
    QtFileTree peer;
    peer.measure(scripts, runs);

    QTextStream out(stdout);
    out << "Scripts panel over " << panel->set().scripts().size() << " scripts in " << kFolders
        << " folders, medians of " << runs << " runs\n";
    const auto row = [&out](const char* what, const QList<double>& ours, const QList<double>& qts) {
        out << QStringLiteral("  %1 %2 ms, ")
                   .arg(QLatin1StringView(what), -10)
                   .arg(median(ours), 0, 'f', 1);
        if (median(qts) >= kGivenUp)
            out << QStringLiteral("Qt's file tree not within %1 s\n").arg(kGivenUp / 1000);
        else
            out << QStringLiteral("Qt's file tree %1 ms, a ratio of %2\n")
                       .arg(median(qts), 0, 'f', 1)
                       .arg(median(ours) / median(qts), 0, 'f', 2);
    };
    row("shown", shown, peer.shown);
    out << QStringLiteral("  checked    %1 ms\n").arg(median(checked), 0, 'f', 1);
    out << QStringLiteral("  typing     %1 keys taken, the longest wait %2 ms, %3 ms while the "
                          "thread checks (medians of the runs' longest), against 16 ms\n")
               .arg(typed)
               .arg(median(longestWait), 0, 'f', 1)
               .arg(median(longestWhileChecking), 0, 'f', 1);
    row("new file", added, peer.added);
    row("changed", changed, peer.changed);
    row("deleted", deleted, peer.deleted);
    return 0;
}

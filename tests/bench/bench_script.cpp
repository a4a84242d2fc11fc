// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what one append and one typed character cost in the script box on scripts of 1 KB,
// 100 KB, 1 MB and 10 MB: the append alone, and each action with the repaint that follows it;
// Enter at the top of the script, which moves every line below it, with the Run Preview hidden
// and shown; and what writing the recovery copy costs once the changes pause. Then, for a script
// of 4,096 bytes in 200 lines, the largest the game runs: the preview built afresh, alone and in
// the shown pane, and a keystroke with the pane hidden and shown. The times are the processor
// time of the program's thread.
// Run by hand: build/tests/bench_script, or build/tests/bench_script preview for the second part
// alone.
#include "core/script/gameview.h"
#include "core/script/runpreview.h"
#include "core/store/recoverycopy.h"
#include "core/store/settingsfile.h"
#include "editor/mainwindow.h"
#include "editor/runpreviewpane.h"
#include "editor/scriptbox.h"
#include "kit/qtdialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QString scriptOfSize(qsizetype bytes) {
    const QString line = QStringLiteral("/say \"msg\"\r\n");
    QString script;
    script.reserve(bytes + line.size());
    while (script.size() < bytes)
        script += line;
    return script;
}

// A script of the game's largest size, 4,096 bytes saved, in 200 lines of the kinds a player
// writes: chat with colours and the run line's words, tells, delays, emotes, pet commands. No two
// lines are the same, so that none is looked at only once for several.
QStringList gameSizedLines() {
    const QStringList kinds = {
        QStringLiteral("/say <font color=#FF0000>Buffs</font> %2 "),
        QStringLiteral("/delay 1"),
        QStringLiteral("/tell %t ok "),
        QStringLiteral("/bow"),
        QStringLiteral("/pet attack "),
        QStringLiteral("[ENTER] "),
        QStringLiteral("/s hi %1 "),
        QStringLiteral("/g Trade wts %m "),
    };
    QStringList lines;
    for (int i = 0; i < 200; ++i) {
        QString line = kinds[i % kinds.size()];
        // Every line its own: a number where the line takes one, else a trailing word.
        if (line == u"/bow")
            line = i % 2 ? QStringLiteral("/wave") : QStringLiteral("/bow");
        lines << line + QString::number(i);
    }
    // The last line takes up what the others leave of the 4,096 bytes.
    qsizetype bytes = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        bytes += gameview::textBytes(lines[i]) + 2;
    lines.last() = QStringLiteral("/say ") + QString(gameview::kMaxScriptBytes - bytes - 7, u'x');
    return lines;
}

// The processor time the program's thread has used, in nanoseconds: other work on the machine
// does not count, only what the box itself does.
qint64 threadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

template <typename Action> double medianMicroseconds(Action action) {
    constexpr int kBatches = 7;
    constexpr int kPerBatch = 50;
    std::vector<double> means;
    for (int b = 0; b < kBatches; ++b) {
        const qint64 start = threadNanoseconds();
        for (int i = 0; i < kPerBatch; ++i)
            action();
        means.push_back(double(threadNanoseconds() - start) / 1000.0 / kPerBatch);
    }
    std::sort(means.begin(), means.end());
    return means[kBatches / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Saved settings of its own keep the start-up question away and the player's file untouched.
    QTemporaryDir settingsDir;
    const QString settingsPath = settingsDir.filePath(QStringLiteral("Orlenza.ini"));
    SettingsRecord saved;
    saved.configRun = -1;
    writeSettings(settingsPath, saved);

    const bool previewOnly = QCoreApplication::arguments().contains(QStringLiteral("preview"));
    if (!previewOnly)
        std::printf("%-8s %22s %22s %22s %22s %22s %22s\n", "script", "append alone (us)",
                    "append+repaint (us)", "keystroke+repaint (us)", "Enter at top+repaint (us)",
                    "same, preview shown (us)", "copy after pause (us)");
    using Size = std::pair<const char*, int>;
    const std::vector<Size> sizes = {
        {"1 KB", 1024}, {"100 KB", 100 * 1024}, {"1 MB", 1024 * 1024}, {"10 MB", 10 * 1024 * 1024}};
    for (const auto& [label, bytes] : previewOnly ? std::vector<Size>() : sizes) {
        QtDialogs dialogs;
        MainWindow window(dialogs, settingsPath);
        window.show();
        ScriptBox* box = window.scriptBox();
        box->setScript(scriptOfSize(bytes));
        QApplication::processEvents();

        // Each figure is the median of several batches, each batch the mean cost of one action
        // including the repaint that follows it.
        const double appendOnlyUs =
            medianMicroseconds([&] { window.appendToScript(QStringLiteral("/afk \r\n")); });
        QApplication::processEvents();
        const double appendUs = medianMicroseconds([&] {
            window.appendToScript(QStringLiteral("/afk \r\n"));
            QApplication::processEvents();
        });

        box->setFocus();
        box->moveCursor(QTextCursor::End);
        const double keyUs = medianMicroseconds([&] {
            QTest::keyClick(box, Qt::Key_A);
            QApplication::processEvents();
        });

        box->moveCursor(QTextCursor::Start);
        const double enterUs = medianMicroseconds([&] {
            QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
        });
        window.showRunPreview(true);
        QApplication::processEvents();
        box->moveCursor(QTextCursor::Start);
        const double enterShownUs = medianMicroseconds([&] {
            QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
        });
        window.showRunPreview(false);

        // What the window does once the changes pause: read the script and write its copy.
        QTemporaryDir stateDir;
        recoverycopy::OwnCopy copy(stateDir.path(), QCoreApplication::applicationPid(), 1);
        const double copyUs = medianMicroseconds([&] {
            copy.write({box->script(), QString(), QDateTime::currentDateTimeUtc()});
        });

        std::printf("%-8s %22.1f %22.1f %22.1f %22.1f %22.1f %22.1f\n", label, appendOnlyUs,
                    appendUs, keyUs, enterUs, enterShownUs, copyUs);
    }

    // The game's largest script.
    const QStringList lines = gameSizedLines();
    const QString script = lines.join(QStringLiteral("\r\n"));
    runpreview::Context context;
    context.runLine = QStringLiteral("/buffs.txt Bob Omni-Ent");
    context.names = {QStringLiteral("Rex"), QStringLiteral("Ann"), QStringLiteral("Grunt")};
    const double builtUs = medianMicroseconds([&] {
        runpreview::Preview preview;
        preview.setContext(context);
        preview.replaceLines(0, 0, lines);
        preview.setScriptSize(gameview::savedBytes(script), lines.size());
    });

    QtDialogs dialogs;
    MainWindow window(dialogs, settingsPath);
    window.show();
    ScriptBox* box = window.scriptBox();
    box->setScript(script);
    QApplication::processEvents();
    // A keystroke on the first line, every line after it read again up to the game's limit; half
    // of a typed letter and the Backspace that takes it away, so that the script stays as it is.
    const auto keystroke = [&] {
        box->setFocus();
        QTextCursor first(box->document());
        first.movePosition(QTextCursor::EndOfBlock);
        box->setTextCursor(first);
        return medianMicroseconds([&] {
                   QTest::keyClick(box, Qt::Key_A);
                   QApplication::processEvents();
                   QTest::keyClick(box, Qt::Key_Backspace);
                   QApplication::processEvents();
               }) /
               2;
    };
    const double keyHiddenUs = keystroke();
    window.showRunPreview(true);
    QApplication::processEvents();
    const double keyShownUs = keystroke();
    // Each new run line looks at every line again and redraws the rows in view.
    auto* runLine = window.findChild<QLineEdit*>(QStringLiteral("txtRunLine"));
    runLine->setFocus();
    runLine->end(false);
    const double rebuiltUs = medianMicroseconds([&] {
                                 QTest::keyClick(runLine, Qt::Key_X);
                                 QApplication::processEvents();
                                 QTest::keyClick(runLine, Qt::Key_Backspace);
                                 QApplication::processEvents();
                             }) /
                             2;
    std::printf("\nA script of %lld bytes in %lld lines, %lld problems:\n",
                qlonglong(gameview::savedBytes(window.script())),
                qlonglong(box->document()->blockCount()),
                qlonglong(window.runPreview()->preview().problemCount()));
    std::printf("  %-44s %10.1f us\n", "preview built afresh, alone", builtUs);
    std::printf("  %-44s %10.1f us\n", "preview built afresh in the pane, repainted", rebuiltUs);
    std::printf("  %-44s %10.1f us\n", "keystroke+repaint, preview hidden", keyHiddenUs);
    std::printf("  %-44s %10.1f us\n", "keystroke+repaint, preview shown", keyShownUs);
    std::printf("  %-44s %10.1f us\n", "what the shown preview adds", keyShownUs - keyHiddenUs);
    return 0;
}

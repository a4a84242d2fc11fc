// Prints what one append and one typed character cost in the script box on scripts of 1 KB,
// 100 KB, 1 MB and 10 MB. Run by hand: build/tests/bench_script
#include "editor/frmscript1.h"
#include "editor/qtdialogs.h"
#include "editor/scriptbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace {

// Stops at the first whole line that reaches the size, so the text can run over by part of a line:
// 1,024 asked for gives 86 lines of 12 characters, 1,032 in all.
QString scriptOfSize(qsizetype bytes) {
    const QString line = QStringLiteral("/say \"msg\"\r\n");
    QString script;
    script.reserve(bytes + line.size());
    while (script.size() < bytes)
        script += line;
    return script;
}

} // namespace

int main(int argc, char* argv[]) {
    // Must come before QApplication is built, which picks the platform then; a platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("%-8s %16s %16s\n", "script", "append (us)", "keystroke (us)");
    for (const auto& [label, bytes] :
         {std::pair{"1 KB", 1024}, std::pair{"100 KB", 100 * 1024}, std::pair{"1 MB", 1024 * 1024},
          std::pair{"10 MB", 10 * 1024 * 1024}}) {
        QtDialogs dialogs;
        frmScript1 window(dialogs);
        window.show();
        ScriptBox* box = window.scriptBox();
        box->setScript(scriptOfSize(bytes));
        // Works off the pending show and layout events here, so that the first append is not
        // charged for them.
        QApplication::processEvents();

        constexpr int kAppends = 200;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kAppends; ++i) {
            window.appendToScript(QStringLiteral("/afk \r\n"));
            // Inside the timed loop, so each append pays for its own repaint instead of Qt merging
            // many into one.
            QApplication::processEvents();
        }
        // Mean wall-clock time: 10,000,000 ns over 200 appends gives 50 us.
        const double appendUs = timer.nsecsElapsed() / 1000.0 / kAppends;

        constexpr int kKeys = 200;
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        timer.restart();
        for (int i = 0; i < kKeys; ++i) {
            QTest::keyClick(box, Qt::Key_A);
            QApplication::processEvents();
        }
        const double keyUs = timer.nsecsElapsed() / 1000.0 / kKeys;

        std::printf("%-8s %16.1f %16.1f\n", label, appendUs, keyUs);
    }
    return 0;
}

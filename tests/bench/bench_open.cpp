// SPDX-License-Identifier: GPL-3.0-or-later
// Opens and saves a script through the File menu, as the player does, and prints what it cost.
// tools/bench-open.sh runs it and sets its figures beside those of another editor.
//
//   bench_open make BYTES FILE   writes a script of about BYTES bytes of the palette's command
//                                lines, colour codes and chat variables
//   bench_open open FILE         prints "open MS launch MS": the Open command from the choice of
//                                the file until the program is idle with the script on screen,
//                                and the time from the start of the process to that same moment
// The window shows its status bar and the Run Preview, which follow the script as it opens.
//   bench_open save FILE OUT     opens FILE, then prints "save MS encode MS": Save As to OUT,
//                                from the choice of the file until the file is written and
//                                synced to the disk, and the part of it that makes the bytes
#include "core/game/colourcodes.h"
#include "core/game/emotes.h"
#include "core/palette/palette.h"
#include "core/script/scriptfile.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "support/scripteddialogs.h"
#include "support/tempsettings.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Every command line, inline token and pet command that the palette's buttons append, and the
// commands of the emote list.
QStringList paletteTexts() {
    QStringList texts;
    for (const palette::Group& group : palette::groups()) {
        for (const palette::Control& control : group.controls) {
            const QString text = QString::fromLatin1(control.text);
            switch (control.action) {
            case palette::Action::CommandLine:
            case palette::Action::BoxCommand:
                texts.append(text + QStringLiteral("\r\n"));
                break;
            case palette::Action::InlineToken:
                texts.append(text);
                break;
            case palette::Action::PetCommand:
                texts.append(QStringLiteral("/pet ") + text + QStringLiteral("\r\n"));
                break;
            default:
                break;
            }
        }
    }
    for (const emotes::Emote& emote : emotes::all())
        texts.append(QString::fromLatin1(emote.command) + QStringLiteral("\r\n"));
    return texts;
}

// The palette's texts in turn, a colour code before every third of them.
QString scriptOfSize(qsizetype bytes) {
    const QStringList texts = paletteTexts();
    const auto colours = colourcodes::colours();
    QString script;
    script.reserve(bytes + 256);
    for (qsizetype i = 0; script.size() < bytes; ++i) {
        if (i % 3 == 0)
            script += colourcodes::insertedText(colours[(i / 3) % colours.size()],
                                                colourcodes::ColourTarget::Script);
        script += texts[i % texts.size()];
    }
    return script;
}

// Milliseconds on a clock that counts from the boot, as the process's start time does.
double bootMs() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double processStartMs() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis; the start time is the 22nd field.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(19).toDouble() * 1e3 / double(sysconf(_SC_CLK_TCK));
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop until the program is idle with the box painted since the counter was
// reset: nothing taking a millisecond or more for 300 ms. Returns the clock's reading at the end
// of the last round of events that did take that long.
qint64 untilIdle(const QElapsedTimer& clock, const PaintCounter& counter) {
    qint64 lastWork = clock.nsecsElapsed();
    qint64 quietSince = lastWork;
    for (;;) {
        const qint64 before = clock.nsecsElapsed();
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents);
        const qint64 after = clock.nsecsElapsed();
        if (after - before >= 1'000'000 || counter.paints == 0) {
            lastWork = after;
            quietSince = after;
        } else if (after - quietSince >= 300'000'000) {
            return lastWork;
        }
        QThread::usleep(200);
    }
}

int fail(const char* what) {
    std::fprintf(stderr, "bench_open: %s\n", what);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list.append(QString::fromLocal8Bit(argv[i]));
        return list;
    }();
    const QString mode = args.value(0);

    if (mode == u"make" && args.size() == 3) {
        const QByteArray bytes = scriptfile::encode(scriptOfSize(args[1].toLongLong())).bytes;
        QFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return fail("cannot write the script");
        return 0;
    }
    const bool open = mode == u"open" && args.size() == 2;
    const bool save = mode == u"save" && args.size() == 3;
    if (!open && !save) {
        std::fprintf(stderr, "usage: bench_open make BYTES FILE | open FILE | save FILE OUT\n");
        return 2;
    }

    QApplication app(argc, argv);
    TempSettings settings;
    settings.save(QDir::tempPath() + u'/');
    ScriptedDialogs dialogs;
    MainWindow window(dialogs, settings.path());
    PaintCounter counter;
    window.scriptBox()->viewport()->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    window.showRunPreview(true);
    window.showCentred();
    if (!QTest::qWaitForWindowExposed(&window))
        return fail("the window was not shown");
    untilIdle(clock, counter);

    const auto menu = [&](const char* name) {
        window.findChild<QAction*>(QLatin1StringView(name))->trigger();
    };
    dialogs.files.enqueue(QFileInfo(args[1]).absoluteFilePath());
    counter.paints = 0;
    const qint64 openStart = clock.nsecsElapsed();
    menu("mnuOpen");
    const qint64 openEnd = untilIdle(clock, counter);
    const double idleAtMs = bootMs() - static_cast<double>(clock.nsecsElapsed() - openEnd) / 1e6;
    if (window.untitled() || !dialogs.messages().isEmpty())
        return fail("the script was not opened");

    if (open) {
        std::printf("open %.1f launch %.1f\n", static_cast<double>(openEnd - openStart) / 1e6,
                    idleAtMs - processStartMs());
        return 0;
    }
    dialogs.files.enqueue(QFileInfo(args[2]).absoluteFilePath());
    QElapsedTimer saveClock;
    saveClock.start();
    menu("mnuSaveAs");
    const double saveMs = static_cast<double>(saveClock.nsecsElapsed()) / 1e6;
    if (window.currentFile() != QFileInfo(args[2]).absoluteFilePath())
        return fail("the script was not saved");
    // The part of it before the disk: the script's text and its bytes, as Save makes them.
    QElapsedTimer encodeClock;
    encodeClock.start();
    const qsizetype bytes = scriptfile::encode(window.script()).bytes.size();
    const double encodeMs = static_cast<double>(encodeClock.nsecsElapsed()) / 1e6;
    if (bytes != QFileInfo(args[2]).size())
        return fail("the saved file has another size");
    std::printf("save %.1f encode %.1f\n", saveMs, encodeMs);
    return 0;
}

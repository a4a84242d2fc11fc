// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the chat log viewer shows the first screen of a large log, in a window.
// tools/bench-chatlog.sh runs it on a display of its own and sets the figure beside a log viewer's.
//
//   bench_chatlogview FILE   opens the viewer on FILE and prints, one to a line:
//                            "first-screen MS ROWS": the wall clock (milliseconds since the epoch)
//                            when the view was first painted with lines, and how many it had
//                            "indexed MS LINES": the wall clock when every line was indexed
//                            then ends. The time from the program's start is the caller's to take.
#include "chatlog/chatlogwindow.h"
#include "chatlog/logview.h"
#include "core/chatlog/logindex.h"
#include "kit/qtdialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Says when the view is first painted with lines.
class FirstScreen : public QObject {
public:
    explicit FirstScreen(LogView* view)
        : view_(view) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !said_ && view_->rowCount() > 0) {
            said_ = true;
            const qsizetype rows = view_->rowsInView();
            // Once this paint has been drawn.
            QTimer::singleShot(0, this, [rows] {
                std::printf("first-screen %lld %lld\n",
                            static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                            static_cast<long long>(rows));
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    LogView* view_;
    bool said_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_chatlogview FILE\n");
        return 2;
    }
    // A home of its own, so that no install of the machine is looked through.
    QTemporaryDir home;
    gameinstalls::Environment environment;
    environment.home = home.path();
    QtDialogs dialogs;
    ChatLogWindow window(dialogs, environment);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    FirstScreen first(window.view());
    window.view()->viewport()->installEventFilter(&first);
    window.resize(1140, 884);
    window.openLog(QString::fromLocal8Bit(argv[1]));
    window.show();
    QObject::connect(&window.index(), &chatlog::LogIndex::indexed, &app, [&window, &app] {
        std::printf("indexed %lld %lld\n",
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                    static_cast<long long>(window.index().lineCount()));
        std::fflush(stdout);
        QTimer::singleShot(200, &app, &QApplication::quit);
    });
    return QApplication::exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appearance.h"
#include "app/startup.h"
#include "app/windowicon.h"
#include "core/store/settingsfile.h"
#include "editor/mainwindow.h"
#include "kit/qtdialogs.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <cstdio>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
bool leadsSomewhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A program for the Windows desktop has no console of its own: its output goes to a file or
// pipe it was given, else to the console of the program that started it, when there is one.
bool reachConsole() {
    if (leadsSomewhere(STD_OUTPUT_HANDLE) && leadsSomewhere(STD_ERROR_HANDLE))
        return true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    if (!leadsSomewhere(STD_OUTPUT_HANDLE))
        std::freopen("CONOUT$", "w", stdout);
    if (!leadsSomewhere(STD_ERROR_HANDLE))
        std::freopen("CONOUT$", "w", stderr);
    return true;
}
#endif

// Says what the command line asked for (--help, --version) or what is wrong with it, and gives
// the exit status. Started from the Windows desktop, with no console to write to, it says it in a
// message box.
int finish(const startup::Start& start, int& argc, char** argv) {
    const int status = start.exitStatus.value_or(0);
#ifdef Q_OS_WIN
    if (!reachConsole()) {
        std::unique_ptr<QApplication> app;
        if (!QApplication::instance())
            app = std::make_unique<QApplication>(argc, argv);
        QtDialogs().message(nullptr, (start.output + start.errors).trimmed(),
                            QStringLiteral("Orlenza"), Dialogs::Buttons::Ok,
                            status == 0 ? Dialogs::Icon::Information : Dialogs::Icon::Exclamation);
        return status;
    }
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
    std::fputs(qPrintable(start.output), stdout);
    std::fputs(qPrintable(start.errors), stderr);
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    {
        // Answered before the window system is opened, so that they work without a display;
        // without one, a wrong command line is answered here too. The one application object
        // is made only when the window may open.
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        if (const auto answer = startup::answerAtOnce(
                arguments, startup::displayExpected(arguments), defaultSettingsPath()))
            return finish(*answer, argc, argv);
    }
    const bool keepStyle = styleChosen(argc, argv);
    chooseTextDrawing(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlenza"));
    // Title bars and window switchers draw the icon at 64 pixels or less; larger views of it
    // come from the icon theme, by the desktop file's name. Read as PNG by name: a file read by
    // its contents loads every image format plugin first.
    setWindowIconWhenShown([] {
        QIcon icon;
        for (int size : {16, 32, 48, 64}) {
            QImageReader png(QStringLiteral(":/icons/orlenza-%1.png").arg(size), "png");
            png.setAutoDetectImageFormat(false);
            icon.addPixmap(QPixmap::fromImage(png.read()));
        }
        return icon;
    });
    QApplication::setDesktopFileName(QStringLiteral("org.orlenza.Orlenza"));
    applyAppearance(app, keepStyle);

    QtDialogs dialogs;
    const startup::Start start =
        startup::start(QApplication::arguments(), dialogs, defaultSettingsPath());
    if (!start.window)
        return finish(start, argc, argv);
    return QApplication::exec();
}

#include "app/appearance.h"
#include "app/startup.h"
#include "app/windowicon.h"
#include "common/qtdialogs.h"
#include "editor/mainwindow.h"
#include "settings/settingsfile.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <cstdio>

namespace {

int finish(const startup::Start& start) {
    std::fputs(qPrintable(start.output), stdout);
    std::fputs(qPrintable(start.errors), stderr);
    return start.exitStatus.value_or(0);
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
        if (const auto answer =
                startup::answerAtOnce(arguments, startup::displayExpected(arguments)))
            return finish(*answer);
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
        return finish(start);
    return QApplication::exec();
}

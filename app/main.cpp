#include "app/startup.h"
#include "editor/appearance.h"
#include "editor/frmscript1.h"
#include "editor/qtdialogs.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlenza"));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/orlenza-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QApplication::setDesktopFileName(QStringLiteral("org.orlenza.Orlenza"));
    applyAppearance(app);

    QtDialogs dialogs;
    const startup::Start start =
        startup::start(QApplication::arguments(), dialogs, defaultSettingsPath());
    std::fputs(qPrintable(start.output), stdout);
    std::fputs(qPrintable(start.errors), stderr);
    if (start.exitStatus)
        return *start.exitStatus;
    return QApplication::exec();
}

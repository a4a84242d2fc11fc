#include "editor/appearance.h"
#include "editor/frmscript1.h"
#include "editor/qtdialogs.h"
#include "settings/settingsfile.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlenza"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orlenza.png")));
    QApplication::setDesktopFileName(QStringLiteral("orlenza"));
    applyAppearance(app);

    QtDialogs dialogs;
    frmScript1 window(dialogs, defaultSettingsPath());
    window.showCentred();
    return QApplication::exec();
}

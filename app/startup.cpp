#include "app/startup.h"

#include "editor/frmscript1.h"
#include "editor/version.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace startup {

Start start(const QStringList& arguments, Dialogs& dialogs, const QString& settingsPath) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds Anarchy Online chat scripts by clicking."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Shows the version and ends."));
    parser.addOptions({help, versionOption});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The script to open."),
                                 QStringLiteral("[file]"));

    const QString program =
        arguments.isEmpty() ? QStringLiteral("orlenza") : QFileInfo(arguments.first()).fileName();
    const auto wrong = [&program](const QString& why) {
        Start s;
        s.exitStatus = 1;
        s.errors = program + QStringLiteral(": ") + why + QStringLiteral("\nTry '") + program +
                   QStringLiteral(" --help' for more information.\n");
        return s;
    };

    if (!parser.parse(arguments))
        return wrong(parser.errorText());
    if (parser.isSet(help)) {
        Start s;
        s.exitStatus = 0;
        s.output = parser.helpText();
        return s;
    }
    if (parser.isSet(versionOption)) {
        Start s;
        s.exitStatus = 0;
        s.output =
            QStringLiteral("Orlenza ") + QLatin1StringView(version::kNumber) + QLatin1Char('\n');
        return s;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return wrong(QStringLiteral("Only one file can be opened at a time."));

    Start s;
    s.window = std::make_unique<frmScript1>(dialogs, settingsPath);
    s.window->showCentred();
    if (!files.isEmpty())
        s.window->openScript(QFileInfo(files.first()).absoluteFilePath());
    return s;
}

} // namespace startup

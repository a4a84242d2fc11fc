#include "app/startup.h"

#include "editor/mainwindow.h"
#include "editor/version.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace startup {

namespace {

// The program's options. A word after one dash is one option, as Qt's own options are
// (-reverse, -style): "-reverse" is not -r -e -v ...
struct Options {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Shows this help and ends.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the version and ends.")};

    Options() {
        parser.setApplicationDescription(
            QStringLiteral("Builds Anarchy Online chat scripts by clicking."));
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version});
        parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The script to open."),
                                     QStringLiteral("[file]"));
    }
};

QString programName(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("orlenza")
                               : QFileInfo(arguments.first()).fileName();
}

Start ending(int status, const QString& output, const QString& errors = {}) {
    Start s;
    s.exitStatus = status;
    s.output = output;
    s.errors = errors;
    return s;
}

} // namespace

std::optional<Start> answerAtOnce(const QStringList& arguments) {
    Options options;
    // Parsed for these two alone: other words may still be Qt's own options.
    options.parser.parse(arguments);
    if (options.parser.isSet(options.help)) {
        QString help = options.parser.helpText();
        // The first line names the program as it was called, without the folder.
        help.replace(0, help.indexOf(QLatin1String(" [options]")),
                     QStringLiteral("Usage: ") + programName(arguments));
        return ending(0, help);
    }
    if (options.parser.isSet(options.version))
        return ending(0, QStringLiteral("Orlenza ") + QLatin1StringView(version::kNumber) +
                             QLatin1Char('\n'));
    return std::nullopt;
}

Start start(const QStringList& arguments, Dialogs& dialogs, const QString& settingsPath) {
    if (std::optional<Start> answer = answerAtOnce(arguments))
        return std::move(*answer);

    Options options;
    const QString program = programName(arguments);
    const auto wrong = [&program](const QString& why) {
        return ending(1, {},
                      program + QStringLiteral(": ") + why + QStringLiteral("\nTry '") + program +
                          QStringLiteral(" --help' for more information.\n"));
    };
    if (!options.parser.parse(arguments))
        return wrong(options.parser.errorText());
    const QStringList files = options.parser.positionalArguments();
    if (files.size() > 1)
        return wrong(QStringLiteral("Only one file can be opened at a time."));

    Start s;
    s.window = std::make_unique<MainWindow>(dialogs, settingsPath);
    s.window->showCentred();
    if (!files.isEmpty())
        s.window->openScript(QFileInfo(files.first()).absoluteFilePath());
    return s;
}

} // namespace startup

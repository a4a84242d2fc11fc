// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "core/game/failure.h"
#include "core/script/scriptcheck.h"
#include "core/store/gameinstalls.h"
#include "core/store/gamescripts.h"
#include "core/store/settingsfile.h"
#include "editor/mainwindow.h"
#include "editor/version.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>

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
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("Checks the script files and folders named, without "
                                            "opening a window, and prints each problem as "
                                            "path:line:column: message. Ends with 0 when there "
                                            "is none, 1 when there are, 2 when a path cannot be "
                                            "read.")};
    QCommandLineOption scripts{QStringLiteral("scripts"),
                               QStringLiteral("The Scripts folder in which --check finds the "
                                              "scripts that a script runs."),
                               QStringLiteral("folder")};

    // The same four options are declared afresh by whoever builds an Options, so two of them never
    // share a parse result. The positional argument is declared for the help text alone: the
    // parser takes any number of files, and wrongCommandLine() counts them.
    Options() {
        parser.setApplicationDescription(
            QStringLiteral("Builds Anarchy Online chat scripts by clicking."));
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, check, scripts});
        parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The script to open."),
                                     QStringLiteral("[file]"));
    }
};

// The folder is dropped, so "/usr/bin/orlenza" gives "orlenza". An empty list has no first element
// to read and gets the fixed name.
QString programName(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("orlenza")
                               : QFileInfo(arguments.first()).fileName();
}

// Leaves window null, which main() takes as the sign to print the two texts and end with
// exitStatus.
Start ending(int status, const QString& output, const QString& errors = {}) {
    Start s;
    s.exitStatus = status;
    s.output = output;
    s.errors = errors;
    return s;
}

// The command line's fault, said as the program ends on it; nothing when it has none. Qt's own
// options are taken out of arguments before, by the application object; where there is none yet,
// qtOptions lets the ones of Qt's window system through.
std::optional<Start> wrongCommandLine(const QStringList& arguments, bool qtOptions) {
    // A parser of its own, so that the Qt options added below stay out of the caller's.
    Options options;
    if (qtOptions) {
        // These options take a value, and the parser must know it: in "-platform xcb a.txt" the
        // word xcb then belongs to the option and a.txt is the one file. Undeclared, the option
        // would be refused as unknown.
        for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                                 "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                 "display", "geometry", "style", "stylesheet", "name", "title"}) {
            QCommandLineOption qt(QString::fromLatin1(name), QString(), QStringLiteral("value"));
            qt.setFlags(QCommandLineOption::HiddenFromHelp);
            options.parser.addOption(qt);
        }
        // These stand alone. Declared with a value, "-reverse a.txt" would swallow the file's
        // name.
        for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
            QCommandLineOption qt{QString::fromLatin1(name)};
            qt.setFlags(QCommandLineOption::HiddenFromHelp);
            options.parser.addOption(qt);
        }
    }
    const QString program = programName(arguments);
    // Each fault ends with status 1 and text for standard error only, such as "orlenza: Only one
    // file can be opened at a time." and then the line that points to --help.
    const auto wrong = [&program](const QString& why) {
        return ending(1, {},
                      program + QStringLiteral(": ") + why + QStringLiteral("\nTry '") + program +
                          QStringLiteral(" --help' for more information.\n"));
    };
    // Unknown options and missing values are caught first, because the tests below rely on a
    // command line that could be parsed.
    if (!options.parser.parse(arguments))
        return wrong(options.parser.errorText());
    if (options.parser.isSet(options.check) && options.parser.positionalArguments().isEmpty())
        return wrong(QStringLiteral("--check needs the script files or folders to check."));
    if (!options.parser.isSet(options.check) && options.parser.isSet(options.scripts))
        return wrong(QStringLiteral("--scripts goes with --check."));
    // With --check any number of paths may follow, so the limit of one holds only for opening the
    // window.
    if (!options.parser.isSet(options.check) && options.parser.positionalArguments().size() > 1)
        return wrong(QStringLiteral("Only one file can be opened at a time."));
    return std::nullopt;
}

} // namespace

// The environment is looked at first, then the arguments; one hit is enough. It tells only that a
// display was named, not that it can be reached.
bool displayExpected(const QStringList& arguments) {
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    Q_UNUSED(arguments);
    return true;
#else
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    // Skips the program's name. The minimum keeps the call in range for an empty list, where
    // sliced(1) would reach past the end.
    for (const QString& argument : arguments.sliced(std::min<qsizetype>(1, arguments.size()))) {
        // Words after "--" are file names, even one that reads "-platform".
        if (argument == u"--")
            break;
        // The "=" is part of the prefix, so "-platform=xcb" counts and "-platformtheme=gtk3" does
        // not.
        if (argument == u"-platform" || argument == u"--platform" ||
            argument.startsWith(u"-platform=") || argument.startsWith(u"--platform="))
            return true;
    }
    return false;
#endif
}

// The Scripts folder of the game the settings name, when there is a settings file.
QString scriptsFolderOfTheSettings(const QString& settingsPath) {
    if (settingsPath.isEmpty() || !QFileInfo(settingsPath).isFile())
        return {};
    SettingsRecord record;
    try {
        readSettings(settingsPath, record);
    } catch (const Failure&) {
        // Settings that cannot be read do not stop a check: it goes on with an empty folder, as
        // when there is no settings file.
        return {};
    }
    return gamescripts::scriptsFolder(record.wholeExePath(), gameinstalls::Environment::current());
}

// Help wins over version, and version over --check, when several are given. An empty result tells
// main() to go on and make the application object.
std::optional<Start> answerAtOnce(const QStringList& arguments, bool withDisplay,
                                  const QString& settingsPath) {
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
    if (options.parser.isSet(options.check)) {
        // No application object need exist yet to take Qt's options out, so they are let through
        // here. The test comes before checkPaths(), which is thus not run without a path.
        if (std::optional<Start> wrong = wrongCommandLine(arguments, true))
            return wrong;
        const scriptcheck::Outcome outcome = scriptcheck::checkPaths(
            options.parser.positionalArguments(), options.parser.value(options.scripts),
            scriptsFolderOfTheSettings(settingsPath));
        return ending(outcome.status, outcome.output, outcome.errors);
    }
    // Without a display the window cannot open: a wrong command line is said here, or never.
    if (!withDisplay)
        return wrongCommandLine(arguments, true);
    return std::nullopt;
}

// answerAtOnce() is asked with a display, so it leaves a wrong command line to the next step,
// which no longer accepts Qt's own options.
Start start(const QStringList& arguments, Dialogs& dialogs, const QString& settingsPath) {
    if (std::optional<Start> answer = answerAtOnce(arguments, true, settingsPath))
        return std::move(*answer);

    // A Start holds a unique_ptr and cannot be copied, so it is moved out of the optional.
    if (std::optional<Start> wrong = wrongCommandLine(arguments, false))
        return std::move(*wrong);
    // Parsed again because wrongCommandLine() keeps its parser to itself. By now --check is not
    // set and there is at most one file.
    Options options;
    options.parser.parse(arguments);
    const QStringList files = options.parser.positionalArguments();

    Start s;
    s.window = std::make_unique<MainWindow>(dialogs, settingsPath);
    s.window->showCentred();
    // A relative name is resolved against the current folder here: "a.txt" started in /home/p
    // opens /home/p/a.txt.
    if (!files.isEmpty())
        s.window->openScript(QFileInfo(files.first()).absoluteFilePath());
    // exitStatus stays unset; the window that is set makes main() enter the event loop.
    return s;
}

} // namespace startup

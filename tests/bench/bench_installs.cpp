// SPDX-License-Identifier: GPL-3.0-or-later
// Run by hand: what the search for game installs costs over a home folder like a player's.
//   bench_installs make DIR   makes such a home folder in DIR (Steam with two libraries and 30
//                             games, ~/.steam/steam a link to it, ~/.wine, six Lutris prefixes,
//                             three bottles; the game in the second Steam library)
//   bench_installs find DIR   searches DIR once and prints the time taken and what was found
// Drop the system's file cache between the two (as root: sync; echo 3 > /proc/sys/vm/drop_caches)
// to measure a cold start.
#include "core/store/gameinstalls.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

void makeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void makeHome(const QString& home) {
    const QString steam = home + QStringLiteral("/.local/share/Steam");
    for (int i = 0; i < 30; ++i)
        makeFile(steam + QStringLiteral("/steamapps/common/Game %1/game.exe").arg(i), "x");
    QByteArray vdf = "\"libraryfolders\"\n{\n";
    const QStringList libraries{steam, home + QStringLiteral("/Games/SteamLibrary")};
    for (int i = 0; i < libraries.size(); ++i) {
        vdf += "\t\"" + QByteArray::number(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" +
               libraries[i].toUtf8() + "\"\n\t\t\"apps\"\n\t\t{\n";
        for (int app = 0; app < 200; ++app)
            vdf += "\t\t\t\"" + QByteArray::number(100000 + app * 37) + "\"\t\t\"12345678\"\n";
        vdf += "\t\t}\n\t}\n";
    }
    vdf += "}\n";
    makeFile(steam + QStringLiteral("/steamapps/libraryfolders.vdf"), vdf);
    QDir().mkpath(home + QStringLiteral("/.steam"));
    QFile::link(steam, home + QStringLiteral("/.steam/steam"));
    makeFile(home +
                 QStringLiteral("/Games/SteamLibrary/steamapps/common/Anarchy Online/Anarchy.exe"),
             "x");
    makeFile(home + QStringLiteral("/.wine/drive_c/Program Files/Common Files/x.dll"), "x");
    for (int i = 0; i < 6; ++i)
        makeFile(home + QStringLiteral("/Games/game-%1/drive_c/Program Files/Game/game.exe").arg(i),
                 "x");
    for (int i = 0; i < 3; ++i)
        makeFile(home +
                     QStringLiteral("/.local/share/bottles/bottles/Bottle %1/drive_c/x.exe").arg(i),
                 "x");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != u"make" && args[1] != u"find")) {
        std::fputs("usage: bench_installs make|find DIR\n", stderr);
        return 2;
    }
    if (args[1] == u"make") {
        makeHome(args[2]);
        return 0;
    }
    gameinstalls::Environment environment = gameinstalls::Environment::current();
    environment.home = args[2];
    environment.variables.remove(QStringLiteral("WINEPREFIX"));
    QElapsedTimer timer;
    timer.start();
    const QStringList found = gameinstalls::find(environment);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    QTextStream out(stdout);
    out << "search took " << QString::number(ms, 'f', 2) << " ms; found " << found.size() << '\n';
    for (const QString& folder : found)
        out << "  " << folder << '\n';
    return 0;
}

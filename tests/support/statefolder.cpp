// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program keeps its program state (the recovery copies) in a temporary folder of its
// own, however it is run: $XDG_STATE_HOME points there from the moment the application object
// exists, so that no test reads or writes the player's folder or finds another test's copies.
// A child process that a test starts shares its parent's folder, which the parent removes.
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

constexpr char kStateHome[] = "XDG_STATE_HOME";
constexpr char kTestStateHome[] = "ORLENZA_TEST_STATE_HOME";

QTemporaryDir* folder = nullptr;

void removeFolder() {
    delete folder;
    folder = nullptr;
}

void useTemporaryStateFolder() {
    const QByteArray inherited = qgetenv(kTestStateHome);
    if (!inherited.isEmpty() && qgetenv(kStateHome) == inherited)
        return;
    folder = new QTemporaryDir;
    if (!folder->isValid())
        qFatal("cannot make a temporary state folder");
    const QByteArray path = QFile::encodeName(folder->path());
    qputenv(kStateHome, path);
    qputenv(kTestStateHome, path);
    qAddPostRoutine(removeFolder);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useTemporaryStateFolder)

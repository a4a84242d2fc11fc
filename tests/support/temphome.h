// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A home folder of its own for the running test, so that no game installed for the user running
// the tests is found: HOME points into a temporary folder and WINEPREFIX is unset, until the
// object goes.
class TempHome {
public:
    TempHome()
        : oldHome_(qgetenv("HOME"))
        , oldPrefix_(qgetenv("WINEPREFIX"))
        , hadPrefix_(qEnvironmentVariableIsSet("WINEPREFIX")) {
        if (!dir_.isValid())
            qFatal("cannot make a temporary home folder");
        qputenv("HOME", QFile::encodeName(dir_.path()));
        qunsetenv("WINEPREFIX");
    }
    ~TempHome() {
        qputenv("HOME", oldHome_);
        if (hadPrefix_)
            qputenv("WINEPREFIX", oldPrefix_);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }

    // Makes a game install in a folder under home: the folder with Anarchy.exe and Scripts in it.
    // Returns the folder's canonical path.
    QString install(const QString& relative) const {
        const QString folder = dir_.filePath(relative);
        if (!QDir().mkpath(folder + QStringLiteral("/Scripts")))
            qFatal("cannot make %s", qPrintable(folder));
        QFile exe(folder + QStringLiteral("/Anarchy.exe"));
        if (!exe.open(QIODevice::WriteOnly))
            qFatal("cannot make %s", qPrintable(exe.fileName()));
        return QDir(folder).canonicalPath();
    }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    QByteArray oldPrefix_;
    bool hadPrefix_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// Where a game install may be: the folders that Steam, Wine, Lutris and Bottles, or the Windows
// installer, put it in. The search reads only those places, never walks the disk, and passes
// over whatever it cannot read without a word: it is a help, not a check.
namespace gameinstalls {

enum class Platform { Unix, Windows };

// What the search looks at besides the disk, given by the caller so that a test can search a
// home folder of its own.
struct Environment {
    QString home;
    QProcessEnvironment variables;
    Platform platform = Platform::Unix;

    // The running program's home folder, environment and platform.
    static Environment current();
};

// The folders that hold Anarchy.exe (its name in any case), in the order of the places searched,
// each once, as canonical paths without a trailing separator.
QStringList find(const Environment& environment);

// A libraryfolders.vdf file's library folders, in the file's order; nothing when the text is not
// a whole, well-formed file. Both the current form ("path" inside each numbered block) and the
// older one (the numbered keys holding the path) are read.
std::optional<QStringList> libraryFolders(QByteArrayView vdf);

// A libraryfolders.vdf larger than this is no Steam file; it is not read.
inline constexpr qint64 kMaxLibraryFileBytes = qint64{1024} * 1024;

} // namespace gameinstalls

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The scripts last opened or saved, most recent first, kept in a small file of their own beside
// the settings file: one path a line, in UTF-8. Every change reads the file afresh and writes it
// whole, so that two running programs add to each other's list instead of undoing it. A list
// that cannot be read counts as empty, and one that cannot be written stays as it was: it is a
// convenience, not worth a message.
namespace recentlist {

inline constexpr qsizetype kMaxEntries = 8;

// The list's file in the folder of the settings file.
QString pathBeside(const QString& settingsPath);

// The list: the file's paths in order, each once, at most kMaxEntries.
QStringList read(const QString& listPath);

// The list with scriptPath first and not again further down, cut to kMaxEntries.
QStringList withFirst(QStringList list, const QString& scriptPath);

// Puts a script first in the list's file, or takes it out, or empties the list.
void add(const QString& listPath, const QString& scriptPath);
void remove(const QString& listPath, const QString& scriptPath);
void clear(const QString& listPath);

} // namespace recentlist

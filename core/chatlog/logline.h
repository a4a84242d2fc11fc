// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// One line of a chat window's log as the game writes it:
//   ["<group key>","<group name>","<sender>",<unix seconds>]<text>
// The group key is "#", sixteen hex digits and "#" for the client's own groups (Vicinity, Tell
// Messages, System, the combat groups) and the group's name for every other group. The sender is
// empty on system and combat lines. The names are read quote by quote, not split at commas, as
// organisation names hold "[", "]" and commas. The text keeps its markup and colour codes. The
// bytes are Windows-1252; any byte reads as one character, a NUL too.
namespace chatlog {

// The client's own groups, by the number of their key.
inline constexpr quint64 kSystemGroup = 0x40000001;
inline constexpr quint64 kVicinityGroup = 0x40000002;
inline constexpr quint64 kTellGroup = 0x40000003;

// What kind of group a line was said in.
enum class GroupKind {
    Named,    // a group known by its name: a team, an organisation, a chat group
    Vicinity, // said nearby
    Tell,     // tells
    System,   // the game's own messages
    Combat,   // damage, heals, loot: the client's groups 0x42...
    Client,   // another group of the client's own
};

// Where the parts of a line stand in its bytes, as the index and the filter read them without
// making a string of a line they pass over. Offsets count from the line's first byte.
struct LineParts {
    qsizetype keyStart = 0, keyLength = 0;
    qsizetype nameStart = 0, nameLength = 0;
    qsizetype senderStart = 0, senderLength = 0;
    qint64 time = 0;         // unix seconds
    qsizetype textStart = 0; // the text runs from here to the end of the line
};

// The parts of a line's bytes, without its line end; nothing when the line does not have the
// log's form.
std::optional<LineParts> partsOf(QByteArrayView line);

// The number of a client group's key, "#0000000040000002#"; nothing for a group's name.
std::optional<quint64> clientGroupOf(QByteArrayView key);
GroupKind kindOf(QByteArrayView key);

// A line read.
struct LogLine {
    bool matched = false; // false: the line does not have the log's form; text holds it whole
    QString groupKey;
    QString groupName;
    QString sender;
    qint64 time = 0; // unix seconds
    QString text;    // as written, markup and colour codes kept
    GroupKind kind = GroupKind::Named;
};

// Reads a line's bytes, with or without its line end (LF or CR LF).
LogLine readLine(QByteArrayView line);

// The bytes of a line without its line end.
QByteArrayView withoutLineEnd(QByteArrayView line);

} // namespace chatlog

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Script files as the game reads them: the script's text, one Windows-1252 byte per character,
// its lines ended by CR LF, LF or a lone CR, each of which the game reads as a line end. These
// functions hold the format and the file access of the File menu; the ones that touch files throw
// a Failure that names the file and the reason.
//
// The script in memory ends its lines with CR LF. A file is saved with the line ends it was
// opened with, so that opening and saving a file changes none of its bytes; a new script is saved
// with CR LF after every line, the last one too.
namespace scriptfile {

// A larger file is not a chat script, and reading it would stall the program.
inline constexpr qint64 kMaxBytes = qint64{16} * 1024 * 1024;

// How a file's lines end: the line end most of them end with, which new lines take too; whether
// the last line ends with one; and, for a file whose line ends differ, each line's own together
// with the lines as they were read, so that the lines that stay as they were keep theirs.
class LineEnds {
public:
    // CR LF after every line, the last one too: a new script.
    LineEnds() = default;
    // The line ends of a file's bytes.
    static LineEnds of(QByteArrayView bytes);

    // The line end of new lines: "\r\n", "\n" or "\r".
    QByteArrayView lineEnd() const { return style_; }
    // Whether saving writes a line end after the last line.
    bool afterLast() const { return afterLast_; }
    // Whether the file's lines end in more than one way.
    bool mixed() const { return !mixedLines_.isEmpty(); }
    // The line end after each line of a script about to be saved, its last line's empty when it
    // takes none. Lines the file had, at its start or its end, keep the end they had there.
    std::vector<QByteArray> endsOf(const QStringList& lines) const;

    friend bool operator==(const LineEnds&, const LineEnds&) = default;

private:
    QByteArray style_ = QByteArrayLiteral("\r\n");
    bool afterLast_ = true;
    // Only for a file of more than one kind of line end.
    QStringList mixedLines_;
    std::vector<QByteArray> mixedEnds_;
};

// The bytes of a saved script and how many of its characters the code page could not hold; those
// are written as '?', one for each character (a surrogate pair counts as one).
struct Encoded {
    QByteArray bytes;
    qsizetype replaced = 0;
};
Encoded encode(QStringView script, const LineEnds& ends = {});

// The script that a file's bytes hold, with CR LF line ends: a lone CR or a lone LF is a line
// end too. The line end after the last line is left out; LineEnds::of() keeps it.
QString decode(QByteArrayView bytes);

// Why bytes cannot be a chat script, or an empty string when they can.
QString refusal(QByteArrayView bytes);

// Whether bytes are UTF-8 text with characters beyond ASCII, as a file written by most of
// today's editors is: read byte for byte, as the game reads it, each such character shows as two
// or three others.
bool holdsUtf8(QByteArrayView bytes);
// The script that UTF-8 bytes hold, with CR LF line ends, a byte order mark and one final line
// end left out; characters the code page has no byte for stay as they are, until a save writes
// them as '?'.
QString decodeUtf8(QByteArrayView bytes);

// The bytes of a file that can be a chat script. A folder, named pipe, device or socket is
// refused before anything opens it, since opening a named pipe or a device can wait for ever.
QByteArray readBytes(const QString& path);
// The script held in a file, read byte for byte.
QString read(const QString& path);

// Writes the script with the line ends given. The target is replaced only once the new file is
// complete, and keeps its permissions; a read-only target is refused and left as it is. Returns
// how many characters were written as '?'.
qsizetype write(const QString& path, QStringView script, const LineEnds& ends = {});

} // namespace scriptfile

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Script files as the game reads them: the script's text, one Windows-1252 byte per character,
// followed by CR LF. These functions hold the format and the file access of the File menu; the
// ones that touch files throw a Failure that names the file and the reason.
namespace scriptfile {

// A larger file is not a chat script, and reading it would stall the program.
inline constexpr qint64 kMaxBytes = qint64{16} * 1024 * 1024;

// The bytes of a saved script and how many of its characters the code page could not hold; those
// are written as '?', one for each character (a surrogate pair counts as one).
struct Encoded {
    QByteArray bytes;
    qsizetype replaced = 0;
};
Encoded encode(QStringView script);

// The script that a file's bytes hold, with CR LF line ends: a lone CR or a lone LF is a line
// end too. One final line end is left out, since saving adds it again, so that opening and
// saving a file keeps its bytes.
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

// Writes the script. The target is replaced only once the new file is complete, and keeps its
// permissions; a read-only target is refused and left as it is. Returns how many characters
// were written as '?'.
qsizetype write(const QString& path, QStringView script);

} // namespace scriptfile

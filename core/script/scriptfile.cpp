// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/scriptfile.h"

#include "core/game/codepage.h"
#include "core/game/failure.h"
#include "core/game/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace scriptfile {

namespace {

Failure notOpened(const QString& path, const QString& reason) {
    return Failure(QStringLiteral("The script %1 could not be opened: %2")
                       .arg(QDir::toNativeSeparators(path), reason));
}

Failure notSaved(const QString& path, const QString& reason) {
    return Failure(QStringLiteral("The script %1 could not be saved: %2")
                       .arg(QDir::toNativeSeparators(path), reason));
}

// A file the player marked read-only stays as it is, even for a user who could replace it.
bool readOnly(const QFileInfo& target) {
    return target.exists() &&
           (!target.isWritable() || !target.permissions().testFlag(QFileDevice::WriteOwner));
}

// Why a path cannot be read as a file, from what it names, without opening it: a named pipe or a
// device could keep a reader waiting for ever. Empty for a regular file, or for nothing at all,
// which the open reports itself.
QString notAFile(const QString& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    switch (fs::status(fs::path(QFile::encodeName(path).toStdString()), error).type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
    case fs::file_type::none:
        return {};
    case fs::file_type::directory:
        return QStringLiteral("it is a folder");
    case fs::file_type::fifo:
        return QStringLiteral("it is a named pipe");
    case fs::file_type::socket:
        return QStringLiteral("it is a socket");
    case fs::file_type::block:
    case fs::file_type::character:
        return QStringLiteral("it is a device");
    default:
        return QStringLiteral("it is not a regular file");
    }
}

// Why an open file cannot be read as a script: the same kinds, from what the system opened. On
// Windows the status of a device or a pipe (\\.\NUL, \\.\COM1, \\.\pipe\...) reads as missing;
// opening them does not wait, reading does (a pipe waits for its writer), so the handle's type is
// checked before the first read. Elsewhere whatever opened past notAFile is a regular file, unless
// it was swapped in between; a device or a pipe reads as sequential then.
QString notADiskFile(const QFile& file) {
#ifdef Q_OS_WIN
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return {};
    case FILE_TYPE_PIPE:
        return QStringLiteral("it is a named pipe");
    case FILE_TYPE_CHAR:
        return QStringLiteral("it is a device");
    default:
        return QStringLiteral("it is not a regular file");
    }
#else
    if (file.isSequential())
        return QStringLiteral("it is not a regular file");
    return {};
#endif
}

} // namespace

LineEnds LineEnds::of(QByteArrayView bytes) {
    // How many lines end with CR LF, LF and a lone CR.
    qsizetype crlf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;
    const char* in = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (in[i] == '\n') {
            ++lf;
        } else if (in[i] == '\r') {
            if (i + 1 < bytes.size() && in[i + 1] == '\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        }
    }
    LineEnds ends;
    ends.afterLast_ = bytes.endsWith('\r') || bytes.endsWith('\n');
    if (lf > crlf && lf >= cr)
        ends.style_ = QByteArrayLiteral("\n");
    else if (cr > crlf && cr > lf)
        ends.style_ = QByteArrayLiteral("\r");
    if (int(crlf > 0) + int(lf > 0) + int(cr > 0) < 2)
        return ends;

    // Lines of several kinds of end: each line's own, beside its text.
    ends.mixedLines_ = decode(bytes).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (in[i] == '\r' && i + 1 < bytes.size() && in[i + 1] == '\n') {
            ends.mixedEnds_.emplace_back("\r\n");
            ++i;
        } else if (in[i] == '\r' || in[i] == '\n') {
            ends.mixedEnds_.emplace_back(1, in[i]);
        }
    }
    if (!ends.afterLast_)
        ends.mixedEnds_.emplace_back();
    return ends;
}

std::vector<QByteArray> LineEnds::endsOf(const QStringList& lines) const {
    const qsizetype n = lines.size();
    std::vector<QByteArray> ends(std::size_t(n), style_);
    if (n == 0)
        return ends;
    const QByteArray none;
    bool lastKept = false;
    if (!mixedLines_.isEmpty()) {
        // The lines the file had at its start and at its end, up to where they differ, keep their
        // own ends; the lines between take the file's usual one.
        const qsizetype m = mixedLines_.size();
        qsizetype same = 0;
        while (same < std::min(n, m) && lines[same] == mixedLines_[same])
            ++same;
        for (qsizetype i = 0; i < same; ++i)
            ends[std::size_t(i)] = mixedEnds_[std::size_t(i)];
        qsizetype sameAtEnd = 0;
        while (sameAtEnd < std::min(n, m) - same &&
               lines[n - 1 - sameAtEnd] == mixedLines_[m - 1 - sameAtEnd])
            ++sameAtEnd;
        for (qsizetype j = 0; j < sameAtEnd; ++j)
            ends[std::size_t(n - 1 - j)] = mixedEnds_[std::size_t(m - 1 - j)];
        lastKept = sameAtEnd > 0 || (same == n && n == m);
        // A line that was the last and is no longer needs an end now.
        for (qsizetype i = 0; i + 1 < n; ++i) {
            if (ends[std::size_t(i)].isEmpty())
                ends[std::size_t(i)] = style_;
        }
    }
    if (!lastKept)
        ends.back() = afterLast_ ? style_ : none;
    return ends;
}

namespace {

// Writes one character of a script as its byte, or '?' for one the code page has no byte for,
// and says how many units it took.
qsizetype encodeCharacter(const char16_t* units, qsizetype at, qsizetype size, char*& out,
                          qsizetype& replaced) {
    const char16_t unit = units[at];
    if (unit < 0x80) {
        *out++ = static_cast<char>(unit);
        return 1;
    }
    if (const auto byte = codepage::byteOf(unit)) {
        *out++ = *byte;
        return 1;
    }
    *out++ = '?';
    ++replaced;
    return QChar::isHighSurrogate(unit) && at + 1 < size && QChar::isLowSurrogate(units[at + 1])
               ? 2
               : 1;
}

} // namespace

Encoded encode(QStringView script, const LineEnds& ends) {
    Encoded encoded;
    const char16_t* units = script.utf16();
    const qsizetype size = script.size();
    if (!ends.mixed()) {
        // One line end for every line: written straight into one buffer, one byte at most for each
        // UTF-16 unit, and a line end no longer than the CR LF it stands for.
        const QByteArrayView lineEnd = ends.lineEnd();
        encoded.bytes.resize(size + 2);
        char* out = encoded.bytes.data();
        for (qsizetype i = 0; i < size;) {
            if (units[i] == u'\r' && i + 1 < size && units[i + 1] == u'\n') {
                out = std::copy(lineEnd.begin(), lineEnd.end(), out);
                i += 2;
            } else {
                i += encodeCharacter(units, i, size, out, encoded.replaced);
            }
        }
        if (ends.afterLast())
            out = std::copy(lineEnd.begin(), lineEnd.end(), out);
        encoded.bytes.truncate(out - encoded.bytes.constData());
        return encoded;
    }
    // Lines of several kinds of end: each line's end as the file had it.
    const QStringList lines = script.toString().split(QStringLiteral("\r\n"));
    const std::vector<QByteArray> lineEnds = ends.endsOf(lines);
    encoded.bytes.reserve(size + 2);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QString& line = lines[l];
        QByteArray bytes(line.size(), Qt::Uninitialized);
        char* out = bytes.data();
        const auto* lineUnits = reinterpret_cast<const char16_t*>(line.utf16());
        for (qsizetype i = 0; i < line.size();)
            i += encodeCharacter(lineUnits, i, line.size(), out, encoded.replaced);
        bytes.truncate(out - bytes.constData());
        encoded.bytes += bytes;
        encoded.bytes += lineEnds[std::size_t(l)];
    }
    return encoded;
}

QString decode(QByteArrayView bytes) {
    // The final line end, which saving adds again.
    qsizetype size = bytes.size();
    if (bytes.endsWith("\r\n"))
        size -= 2;
    else if (bytes.endsWith('\r') || bytes.endsWith('\n'))
        size -= 1;

    // One character for each byte, two for a CR or an LF alone: the text is written in one pass
    // into one string, which grows at most once, on the first lone line end that needs the room.
    QString script(size, Qt::Uninitialized);
    qsizetype used = 0;
    char16_t* out = reinterpret_cast<char16_t*>(script.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = in[i];
        if (b != '\r' && b != '\n') {
            out[used++] = codepage::kCharacters[b];
            continue;
        }
        if (b == '\r' && i + 1 < size && in[i + 1] == '\n') {
            ++i;
        } else if (script.size() - used < size - i + 1) {
            script.resize(used + 2 * (size - i));
            out = reinterpret_cast<char16_t*>(script.data());
        }
        out[used++] = u'\r';
        out[used++] = u'\n';
    }
    script.truncate(used);
    return script;
}

QString refusal(QByteArrayView bytes) {
    if (bytes.size() > kMaxBytes)
        return QStringLiteral("it is larger than 16 MiB");
    if (bytes.contains('\0'))
        return QStringLiteral("it holds a zero byte, as the files of other programs do");
    return {};
}

bool holdsUtf8(QByteArrayView bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8(bytes);
    return !utf8.hasError();
}

QString decodeUtf8(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QString text = QString::fromUtf8(bytes);
    // Line ends as decode() makes them: CR LF, a lone CR or a lone LF is one, and the last is
    // left out.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QByteArray readBytes(const QString& path) {
    if (const QString why = notAFile(path); !why.isEmpty())
        throw notOpened(path, why);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw notOpened(path, file.errorString());
    if (const QString why = notADiskFile(file); !why.isEmpty())
        throw notOpened(path, why);
    // Read one byte past the limit, so that a device without a size cannot stall the program.
    QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw notOpened(path, file.errorString());
    if (const QString why = refusal(bytes); !why.isEmpty())
        throw Failure(QStringLiteral("The file %1 is not a chat script: %2.")
                          .arg(QDir::toNativeSeparators(path), why));
    return bytes;
}

QString read(const QString& path) {
    return decode(readBytes(path));
}

qsizetype write(const QString& path, QStringView script, const LineEnds& ends) {
    const Encoded encoded = encode(script, ends);
    const QFileInfo target(path);
    if (target.isDir())
        throw notSaved(path, QStringLiteral("it is a folder"));
    if (readOnly(target))
        throw notSaved(path, QStringLiteral("the file is read-only"));
    if (const QString why = wholefile::replace(path, encoded.bytes); !why.isEmpty())
        throw notSaved(path, why);
    return encoded.replaced;
}

} // namespace scriptfile

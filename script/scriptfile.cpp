#include "script/scriptfile.h"

#include "common/codepage.h"
#include "common/failure.h"
#include "common/insertion.h"
#include "common/wholefile.h"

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

using insertion::kLineEnd;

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

Encoded encode(QStringView script) {
    // One byte at most for each UTF-16 unit, so the bytes are written straight into one buffer.
    Encoded encoded;
    encoded.bytes.resize(script.size() + kLineEnd.size());
    char* out = encoded.bytes.data();
    const char16_t* units = script.utf16();
    for (qsizetype i = 0; i < script.size(); ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (const auto byte = codepage::byteOf(unit)) {
            *out++ = *byte;
        } else {
            if (QChar::isHighSurrogate(unit) && i + 1 < script.size() &&
                QChar::isLowSurrogate(units[i + 1]))
                ++i;
            *out++ = '?';
            ++encoded.replaced;
        }
    }
    out = std::copy(kLineEnd.begin(), kLineEnd.end(), out);
    encoded.bytes.truncate(out - encoded.bytes.constData());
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
    const QByteArray bytes = file.read(kMaxBytes + 1);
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

qsizetype write(const QString& path, QStringView script) {
    const Encoded encoded = encode(script);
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

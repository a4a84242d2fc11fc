/*
 * Carries a script between its text in the editor and its bytes in a file. read() checks what the
 * path names, reads a bounded number of bytes, puts them to refusal() and hands them to decode().
 * write() runs encode() first, then checks the target and passes the bytes to
 * wholefile::replace(). encode() adds one line end and decode() takes one off, so saving and
 * opening again does not lengthen the script. Both read() and write() report trouble by throwing a
 * Failure that names the path.
 */
#include "editor/scriptfile.h"

#include "editor/codepage.h"
#include "editor/failure.h"
#include "editor/insertion.h"
#include "editor/wholefile.h"
#include "settings/gamefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace scriptfile {

namespace {

using insertion::strEnter;

Failure notOpened(const QString& path, const QString& reason) {
    // Both values go in through one arg() call, so a path that itself holds "%2" is not filled in
    // with the reason.
    return Failure(QStringLiteral("The script %1 could not be opened: %2").arg(path, reason));
}

Failure notSaved(const QString& path, const QString& reason) {
    return Failure(QStringLiteral("The script %1 could not be saved: %2").arg(path, reason));
}

// A file the player marked read-only stays as it is, even for a user who could replace it.
bool readOnly(const QFileInfo& target) {
    // A target that does not exist yet is not read-only, so a new file can be saved.
    return target.exists() &&
           (!target.isWritable() || !target.permissions().testFlag(QFileDevice::WriteOwner));
}

// Why a path cannot be read as a file, from what it names, without opening it: a named pipe or a
// device could keep a reader waiting for ever. Empty for a regular file, or for nothing at all,
// which the open reports itself.
QString notAFile(const QString& path) {
    namespace fs = std::filesystem;
    // With the error code, status() reports a failed lookup as a file type instead of throwing. It
    // follows links, so a link to a folder counts as a folder.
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

} // namespace

Encoded encode(QStringView script) {
    Encoded encoded;
    encoded.bytes.reserve(script.size() + strEnter.size());
    for (qsizetype i = 0; i < script.size(); ++i) {
        const char16_t unit = script[i].unicode();
        if (const auto byte = codepage::byteOf(unit)) {
            encoded.bytes += *byte;
            continue;
        }
        if (QChar::isHighSurrogate(unit) && i + 1 < script.size() &&
            QChar::isLowSurrogate(script[i + 1].unicode()))
            ++i;
        encoded.bytes += '?';
        ++encoded.replaced;
    }
    encoded.bytes += strEnter;
    return encoded;
}

// CR LF, a lone CR and a lone LF each become one strEnter, so "a\r\n\nb\r" gives a, an empty line
// and b.
QString decode(QByteArrayView bytes) {
    const QString text = codepage::toUnicode(bytes);
    QString script;
    script.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            script += strEnter;
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            script += c;
        }
    }
    // Only one line end goes: a file that ends in two keeps an empty last line.
    if (script.endsWith(strEnter))
        script.chop(strEnter.size());
    return script;
}

QString refusal(QByteArrayView bytes) {
    if (bytes.size() > kMaxBytes)
        return QStringLiteral("it is larger than 16 MiB");
    if (bytes.contains('\0'))
        return QStringLiteral("it holds a zero byte, as the files of other programs do");
    return {};
}

QString dialogFolder(const QString& exePath, const QString& home) {
    const auto paths = gamefolder::fromExecutable(exePath, QDir::separator());
    if (!paths)
        return home;
    if (QFileInfo(paths->scriptPath).isDir())
        return paths->scriptPath;
    if (QFileInfo(paths->gamePath).isDir())
        return paths->gamePath;
    return home;
}

QString read(const QString& path) {
    if (const QString why = notAFile(path); !why.isEmpty())
        throw notOpened(path, why);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw notOpened(path, file.errorString());
    // Read one byte past the limit, so that a device without a size cannot stall the program.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    // Checked before the bytes are used, so that a read broken off halfway does not pass for a
    // whole script.
    if (file.error() != QFileDevice::NoError)
        throw notOpened(path, file.errorString());
    if (const QString why = refusal(bytes); !why.isEmpty())
        throw Failure(QStringLiteral("The file %1 is not a chat script: %2.").arg(path, why));
    return decode(bytes);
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
    // Characters without a byte do not stop the save; the caller learns how many became '?'.
    return encoded.replaced;
}

} // namespace scriptfile

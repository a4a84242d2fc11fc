/*
 * Turns the settings record into bytes and back, both ways in the same field order: 100 + 2 + 50 +
 * 60 + 60 = 272.
 */
#include "settings/settingsrecord.h"

#include "editor/codepage.h"

#include <QtEndian>

namespace {

template <qsizetype Width> void put(QByteArray& bytes, const FixedText<Width>& field) {
    bytes += codepage::fromUnicode(field.text());
}

// Reads the field at the front of bytes and moves past it.
template <qsizetype Width> void take(QByteArrayView& bytes, FixedText<Width>& field) {
    field = codepage::toUnicode(bytes.first(Width));
    bytes = bytes.sliced(Width);
}

} // namespace

QByteArray SettingsRecord::toBytes() const {
    QByteArray bytes;
    bytes.reserve(kSize);
    put(bytes, header);
    char run[2];
    // Fixes the byte order whatever the machine's own: the saved mark -1 becomes FF FF, and 1
    // would become 01 00.
    qToLittleEndian(configRun, run);
    bytes.append(run, 2);
    put(bytes, gamePath);
    put(bytes, scriptPath);
    put(bytes, exePath);
    Q_ASSERT(bytes.size() == kSize);
    return bytes;
}

std::optional<SettingsRecord> SettingsRecord::fromBytes(QByteArrayView bytes) {
    // This one check covers each take below, since first and sliced require that many bytes to be
    // left.
    if (bytes.size() < kSize)
        return std::nullopt;
    SettingsRecord record;
    take(bytes, record.header);
    record.configRun = qFromLittleEndian<qint16>(bytes.data());
    bytes = bytes.sliced(2);
    take(bytes, record.gamePath);
    take(bytes, record.scriptPath);
    take(bytes, record.exePath);
    return record;
}

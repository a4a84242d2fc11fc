// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/settingsrecord.h"

#include "core/game/codepage.h"

#include <QStringDecoder>
#include <QtEndian>

#include <array>

namespace {

template <qsizetype Width> void put(QByteArray& bytes, const FixedText<Width>& field) {
    bytes += codepage::fromUnicode(field.text());
}

// Reads the field at the front of bytes and moves past it.
template <qsizetype Width> void take(QByteArrayView& bytes, FixedText<Width>& field) {
    field = codepage::toUnicode(bytes.first(Width));
    bytes = bytes.sliced(Width);
}

// The whole paths in the padding of the slot, from byte 272 on:
//
//   offset  size  content
//   272     8     marker: 0x89 followed by "Orlenza"
//   280     1     version: 1
//   281     2     N, the size of the entries that follow (little-endian)
//   283     N     three entries: the game folder, the Scripts folder, Anarchy.exe; each is
//                   2 bytes  S, how many leading bytes of its UTF-8 it shares with the game
//                            folder's UTF-8 (0 for the game folder itself)
//                   2 bytes  M, the size of the rest
//                   M bytes  the rest of its UTF-8
//   283+N   4     CRC-32 (the polynomial of zip and PNG) of bytes 272 to 282+N (little-endian)
//   287+N   -     zero bytes up to byte 900
//
// Older writers left any bytes in the padding; the marker, the sizes, the check value and the
// match with the three fields tell a copy written here from whatever else the padding holds.
constexpr char kMarker[] = "\x89Orlenza";
constexpr qsizetype kMarkerSize = sizeof(kMarker) - 1;
constexpr char kVersion = 1;
constexpr qsizetype kHeadSize = kMarkerSize + 1 + 2;
constexpr qsizetype kEntryHeadSize = 2 + 2;
constexpr qsizetype kCheckSize = 4;

constexpr std::array<quint32, 256> kCrcTable = [] {
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 crc = n;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        table[n] = crc;
    }
    return table;
}();

quint32 crc32(QByteArrayView bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes)
        crc = (crc >> 8) ^ kCrcTable[(crc ^ static_cast<quint8>(c)) & 0xFFu];
    return ~crc;
}

struct Entry {
    qsizetype shared;
    QByteArray rest;
};

// The Scripts folder and Anarchy.exe lie inside the game folder, so they store only what follows
// the part they share with it: a game folder three times as long fits.
std::array<Entry, 3> entriesOf(const SettingsRecord::WholePaths& paths) {
    const QByteArray game = paths.gamePath.toUtf8();
    std::array<Entry, 3> entries{Entry{0, game}};
    qsizetype i = 1;
    for (const QString* path : {&paths.scriptPath, &paths.exePath}) {
        const QByteArray bytes = path->toUtf8();
        qsizetype shared = 0;
        while (shared < game.size() && shared < bytes.size() && game[shared] == bytes[shared])
            ++shared;
        entries[i++] = Entry{shared, bytes.sliced(shared)};
    }
    return entries;
}

qsizetype sizeOf(const std::array<Entry, 3>& entries) {
    qsizetype size = kHeadSize + kCheckSize;
    for (const Entry& entry : entries)
        size += kEntryHeadSize + entry.rest.size();
    return size;
}

void putNumber(QByteArray& bytes, quint16 value) {
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

// Only for entries that fit into the padding, so every size fits into its 16 bits.
QByteArray encode(const std::array<Entry, 3>& entries) {
    QByteArray bytes(kMarker, kMarkerSize);
    bytes += kVersion;
    putNumber(bytes, static_cast<quint16>(sizeOf(entries) - kHeadSize - kCheckSize));
    for (const Entry& entry : entries) {
        putNumber(bytes, static_cast<quint16>(entry.shared));
        putNumber(bytes, static_cast<quint16>(entry.rest.size()));
        bytes += entry.rest;
    }
    char check[kCheckSize];
    qToLittleEndian(crc32(bytes), check);
    bytes.append(check, kCheckSize);
    return bytes;
}

// UTF-8 that decodes without error and encodes back to the same bytes.
std::optional<QString> fromUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

// The whole paths that the padding holds, or nothing for any padding not written by encode.
std::optional<SettingsRecord::WholePaths> decode(QByteArrayView padding) {
    if (padding.size() < kHeadSize + kCheckSize ||
        padding.first(kMarkerSize) != QByteArrayView(kMarker, kMarkerSize) ||
        padding[kMarkerSize] != kVersion)
        return std::nullopt;
    const qsizetype size = qFromLittleEndian<quint16>(padding.data() + kMarkerSize + 1);
    if (kHeadSize + size + kCheckSize > padding.size())
        return std::nullopt;
    if (qFromLittleEndian<quint32>(padding.data() + kHeadSize + size) !=
        crc32(padding.first(kHeadSize + size)))
        return std::nullopt;

    QByteArrayView body = padding.sliced(kHeadSize, size);
    QByteArray game;
    std::array<QString, 3> paths;
    for (qsizetype i = 0; i < 3; ++i) {
        if (body.size() < kEntryHeadSize)
            return std::nullopt;
        const qsizetype shared = qFromLittleEndian<quint16>(body.data());
        const qsizetype rest = qFromLittleEndian<quint16>(body.data() + 2);
        body = body.sliced(kEntryHeadSize);
        if (shared > game.size() || rest > body.size())
            return std::nullopt;
        QByteArray bytes = game.first(shared);
        bytes.append(body.first(rest));
        body = body.sliced(rest);
        const auto path = fromUtf8(bytes);
        if (!path)
            return std::nullopt;
        paths[i] = *path;
        if (i == 0)
            game = bytes;
    }
    if (!body.isEmpty())
        return std::nullopt;
    return SettingsRecord::WholePaths{paths[0], paths[1], paths[2]};
}

} // namespace

QByteArray SettingsRecord::toBytes() const {
    QByteArray bytes;
    bytes.reserve(kSize);
    put(bytes, header);
    char run[2];
    qToLittleEndian(configRun, run);
    bytes.append(run, 2);
    put(bytes, gamePath);
    put(bytes, scriptPath);
    put(bytes, exePath);
    Q_ASSERT(bytes.size() == kSize);
    return bytes;
}

qsizetype SettingsRecord::wholePathsSize() const {
    return whole ? sizeOf(entriesOf(*whole)) : 0;
}

std::optional<QByteArray> SettingsRecord::toSlot() const {
    QByteArray slot = toBytes();
    if (whole) {
        const auto entries = entriesOf(*whole);
        if (sizeOf(entries) > kWholePathsRoom)
            return std::nullopt;
        slot += encode(entries);
    }
    slot.resize(kSlotSize, '\0');
    return slot;
}

std::optional<SettingsRecord> SettingsRecord::fromBytes(QByteArrayView bytes) {
    if (bytes.size() < kSize)
        return std::nullopt;
    const QByteArrayView fields = bytes.first(kSize);
    const QByteArrayView padding = bytes.first(qMin(bytes.size(), kSlotSize)).sliced(kSize);

    SettingsRecord record;
    QByteArrayView rest = fields;
    take(rest, record.header);
    record.configRun = qFromLittleEndian<qint16>(rest.data());
    rest = rest.sliced(2);
    take(rest, record.gamePath);
    take(rest, record.scriptPath);
    take(rest, record.exePath);

    // The whole paths count only when the fields hold just what storing them gives, so that a
    // record rewritten by a writer that kept the padding never takes stale paths.
    if (const auto paths = decode(padding)) {
        SettingsRecord stored = record;
        stored.gamePath = paths->gamePath;
        stored.scriptPath = paths->scriptPath;
        stored.exePath = paths->exePath;
        if (stored.toBytes() == fields)
            record.whole = paths;
    }
    return record;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/codepage.h"

#include <array>

namespace codepage {

namespace {

// Bytes 0x80 to 0x9F; every other byte is the Latin-1 character of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// The whole byte-to-character table, filled once so that a conversion is a single index. Byte 0x80
// takes kHighControls[0], which is 0x20AC, while 0xA0 stays 0xA0.
const std::array<char16_t, 256> kCharacters = [] {
    std::array<char16_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        table[b] = b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b);
    return table;
}();

// Units 0x80 to 0x9F are not passed straight through: 0x81 is found in the table at its own place,
// but 0x80 is not in it and gives nothing.
std::optional<char> byteOf(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        // The index gives the byte back: 0x2013 stands at index 22, so its byte is 0x80 + 22 =
        // 0x96.
        if (kHighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

QString toUnicode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    // Where char is signed, bytes from 0x80 up are negative, so the index needs the cast.
    for (char b : bytes)
        *out++ = QChar(kCharacters[static_cast<unsigned char>(b)]);
    return text;
}

QByteArray fromUnicode(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (QChar c : text)
        *out++ = byteOf(c.unicode()).value_or('?');
    return bytes;
}

} // namespace codepage

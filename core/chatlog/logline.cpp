// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chatlog/logline.h"

#include "core/game/codepage.h"

#include <cstring>

namespace chatlog {

namespace {

// Splits one raw log line into key, name, sender, time and text, and decodes the pieces only once
// the whole line has proved to have the right form. partsOf walks the bytes from left to right,
// each field starting where the one before it ended, and gives offsets only. readLine strips the
// line end, calls partsOf, turns the slices into strings and has kindOf class the raw key through
// clientGroupOf. A line that partsOf rejects still comes back, unmatched, with its whole text.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The first quote at or after from that the bytes after it make the end of a field: "," for a
// group's key and name, a comma and a digit for the sender, whose field the time follows. -1
// when none does.
qsizetype fieldEnd(QByteArrayView line, qsizetype from, bool beforeTime) {
    const char* bytes = line.data();
    const qsizetype size = line.size();
    while (from < size) {
        const void* quote = std::memchr(bytes + from, '"', std::size_t(size - from));
        if (!quote)
            return -1;
        const qsizetype at = static_cast<const char*>(quote) - bytes;
        // The size test keeps the look two bytes past the quote inside the line. In a"b","c the
        // quote after a is passed over, as b follows it; the one after b has a comma and a quote
        // behind it and ends the field.
        if (at + 2 < size && bytes[at + 1] == ',' &&
            (beforeTime ? isDigit(bytes[at + 2]) : bytes[at + 2] == '"'))
            return at;
        from = at + 1;
    }
    return -1;
}

// A time longer than this is no unix time the game writes.
constexpr qsizetype kMaxTimeDigits = 18;

} // namespace

std::optional<LineParts> partsOf(QByteArrayView line) {
    if (line.size() < 2 || line[0] != '[' || line[1] != '"')
        return std::nullopt;
    LineParts parts;
    parts.keyStart = 2;
    const qsizetype keyEnd = fieldEnd(line, parts.keyStart, false);
    if (keyEnd < 0)
        return std::nullopt;
    parts.keyLength = keyEnd - parts.keyStart;
    // Steps over the closing quote, the comma and the next opening quote: the key in ["Team","Org"
    // starts at 2 and ends at 6, so the name starts at 9.
    parts.nameStart = keyEnd + 3;
    const qsizetype nameEnd = fieldEnd(line, parts.nameStart, false);
    if (nameEnd < 0)
        return std::nullopt;
    parts.nameLength = nameEnd - parts.nameStart;
    parts.senderStart = nameEnd + 3;
    const qsizetype senderEnd = fieldEnd(line, parts.senderStart, true);
    if (senderEnd < 0)
        return std::nullopt;
    parts.senderLength = senderEnd - parts.senderStart;
    // Only the quote and the comma are stepped over, as the time is unquoted. fieldEnd has already
    // seen a digit here, so the time has at least one.
    qsizetype at = senderEnd + 2;
    const qsizetype timeStart = at;
    while (at < line.size() && isDigit(line[at])) {
        // Eighteen digits fit a qint64, so the sum below cannot overflow; a nineteenth rejects the
        // line.
        if (at - timeStart == kMaxTimeDigits)
            return std::nullopt;
        parts.time = parts.time * 10 + (line[at] - '0');
        ++at;
    }
    if (at == line.size() || line[at] != ']')
        return std::nullopt;
    parts.textStart = at + 1;
    return parts;
}

std::optional<quint64> clientGroupOf(QByteArrayView key) {
    constexpr qsizetype kDigits = 16;
    // The size is tested first, so that front and back are never asked of an empty key.
    if (key.size() != kDigits + 2 || key.front() != '#' || key.back() != '#')
        return std::nullopt;
    quint64 number = 0;
    for (qsizetype i = 1; i <= kDigits; ++i) {
        const int digit = hexValue(key[i]);
        if (digit < 0)
            return std::nullopt;
        // Sixteen digits of four bits fill the 64 bits exactly, so none is shifted out.
        number = number << 4 | quint64(digit);
    }
    return number;
}

GroupKind kindOf(QByteArrayView key) {
    const std::optional<quint64> number = clientGroupOf(key);
    if (!number)
        return GroupKind::Named;
    switch (*number) {
    case kSystemGroup:
        return GroupKind::System;
    case kVicinityGroup:
        return GroupKind::Vicinity;
    case kTellGroup:
        return GroupKind::Tell;
    default:
        break;
    }
    constexpr quint64 kCombatFamily = 0x42;
    // Dropping the low 24 bits leaves the family: 0x4200000A gives 0x42 and is Combat, 0x4300000A
    // gives 0x43 and is Client.
    return (*number >> 24) == kCombatFamily ? GroupKind::Combat : GroupKind::Client;
}

QByteArrayView withoutLineEnd(QByteArrayView line) {
    if (line.endsWith('\n'))
        line.chop(1);
    // The LF has to go first, as only then is the CR of a CR LF pair the last byte.
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

LogLine readLine(QByteArrayView bytes) {
    const QByteArrayView line = withoutLineEnd(bytes);
    LogLine read;
    const std::optional<LineParts> parts = partsOf(line);
    if (!parts) {
        read.text = codepage::toUnicode(line);
        return read;
    }
    const QByteArrayView key = line.sliced(parts->keyStart, parts->keyLength);
    read.matched = true;
    read.groupKey = codepage::toUnicode(key);
    read.groupName = codepage::toUnicode(line.sliced(parts->nameStart, parts->nameLength));
    read.sender = codepage::toUnicode(line.sliced(parts->senderStart, parts->senderLength));
    read.time = parts->time;
    read.text = codepage::toUnicode(line.sliced(parts->textStart));
    read.kind = kindOf(key);
    return read;
}

} // namespace chatlog

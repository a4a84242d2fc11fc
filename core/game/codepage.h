// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The game's files are 8-bit text in Windows-1252. Every byte maps to exactly one character and
// back, so a file read and written again keeps every byte; the five bytes that Windows-1252 leaves
// unassigned map to the C1 control characters of the same value.
namespace codepage {

QString toUnicode(QByteArrayView bytes);
// The character of every byte, as a table for loops over many bytes.
extern const std::array<char16_t, 256> kCharacters;
// The byte of one UTF-16 unit, or nothing when the code page has no byte for it.
std::optional<char> byteOf(char16_t unit);
// One byte per UTF-16 unit, so fixed-width fields keep their width; a unit with no byte of its
// own is written as '?'.
QByteArray fromUnicode(QStringView text);

} // namespace codepage

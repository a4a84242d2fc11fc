#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The game's files are 8-bit text in Windows-1252. Every byte maps to exactly one character and
// back, so a file read and written again keeps every byte; the five bytes that Windows-1252 leaves
// unassigned map to the C1 control characters of the same value.
namespace codepage {

QString toUnicode(QByteArrayView bytes);
// A character with no byte of its own is written as '?'.
QByteArray fromUnicode(QStringView text);

} // namespace codepage

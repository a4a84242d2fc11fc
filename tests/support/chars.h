// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegularExpression>
#include <QString>

#include <initializer_list>

// A text of control characters, such as a colour code, written by their values.
inline QString chars(std::initializer_list<char16_t> codes) {
    QString s;
    for (char16_t c : codes)
        s += QChar(c);
    return s;
}

// A text written with its control characters as their values in brackets: "a[16][23]b" is "a",
// the Red code and "b". Brackets around anything but digits stay as they are.
inline QString withCodes(const QString& written) {
    static const QRegularExpression code(QStringLiteral("\\[(\\d+)\\]"));
    QString text;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : code.globalMatch(written)) {
        text += written.sliced(from, m.capturedStart() - from);
        text += QChar(char16_t(m.captured(1).toUShort()));
        from = m.capturedEnd();
    }
    return text + written.sliced(from);
}

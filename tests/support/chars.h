#pragma once

#include <QString>

#include <initializer_list>

// A text of control characters, such as a colour code, written by their values.
inline QString chars(std::initializer_list<char16_t> codes) {
    QString s;
    for (char16_t c : codes)
        s += QChar(c);
    return s;
}

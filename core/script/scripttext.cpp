// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/scripttext.h"

#include <QChar>

namespace scripttext {

// Prepares text for use as a script: paragraph and line separators become CR LF here, and
// typographic characters become plain ones in plainQuotesAndDashes, which asks plainForm about
// each character. Neither conversion calls the other.
QString fromDocumentText(QString raw) {
    const auto isSeparator = [](char16_t c) {
        return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    };
    const auto* in = reinterpret_cast<const char16_t*>(raw.constData());
    qsizetype separators = 0;
    for (qsizetype i = 0; i < raw.size(); ++i)
        separators += isSeparator(in[i]) ? 1 : 0;
    if (separators == 0)
        return raw;

    // Written in one pass into a string of the final length.
    QString script(raw.size() + separators, Qt::Uninitialized);
    // The string is not initialised, so the loop must fill it exactly, with the same separator
    // test as the count. Five units with one separator make six.
    char16_t* out = reinterpret_cast<char16_t*>(script.data());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (isSeparator(in[i])) {
            *out++ = u'\r';
            *out++ = u'\n';
        } else {
            *out++ = in[i];
        }
    }
    return script;
}

// The views point at literals, so they stay valid after the return.
QStringView plainForm(QChar c) {
    switch (c.unicode()) {
    case 0x2018: // ‘
    case 0x2019: // ’
    case 0x201A: // ‚
    case 0x201B: // ‛
        return u"'";
    case 0x201C: // “
    case 0x201D: // ”
    case 0x201E: // „
        return u"\"";
    case 0x2013: // –
        return u"-";
    case 0x2014: // —
        return u"--";
    case 0x2026: // …
        return u"...";
    case 0x00A0: // no-break space
        return u" ";
    default:
        return {};
    }
}

QString plainQuotesAndDashes(QStringView text) {
    QString plain;
    // Only a first size: a dash or an ellipsis can make the text longer, as … becomes three
    // characters.
    plain.reserve(text.size());
    for (const QChar c : text) {
        const QStringView form = plainForm(c);
        if (form.isEmpty())
            plain += c;
        else
            plain += form;
    }
    return plain;
}

} // namespace scripttext

/*
 * Counts the separators first, because each grows from one UTF-16 unit to two, then fills a string
 * of exactly that length.
 */
#include "script/scripttext.h"

#include <QChar>

namespace scripttext {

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
    // The string starts uninitialized, so the loop must fill all of it: "a", U+2029, "b" has 3
    // units and 1 separator, and 4 units are written.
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

} // namespace scripttext

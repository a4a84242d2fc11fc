/*
 * Turns the text of a Qt text document into script text by writing each paragraph or line
 * separator as CR LF and leaving the other characters as they are.
 */
#include "editor/scripttext.h"

#include <QChar>

namespace scripttext {

QString fromDocumentText(QString raw) {
    const auto isSeparator = [](QChar c) {
        return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    };
    qsizetype separators = 0;
    for (QChar c : std::as_const(raw))
        separators += isSeparator(c) ? 1 : 0;
    if (separators == 0)
        return raw;

    QString script;
    // Each separator is one character that becomes two, so "a", a separator and "b" need 3 + 1 =
    // 4.
    script.reserve(raw.size() + separators);
    for (QChar c : std::as_const(raw)) {
        if (isSeparator(c))
            script += u"\r\n";
        else
            script += c;
    }
    return script;
}

} // namespace scripttext

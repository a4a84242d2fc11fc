/*
 * Matches rows against typed words and makes captions and texts fit to show in a list. The filter
 * hands back indexes, so the caller's rows stay as they are.
 */
#include "script/commandfilter.h"

#include <algorithm>

namespace commandfilter {

namespace {

bool holds(const Row& row, QStringView word) {
    return row.caption.contains(word, Qt::CaseInsensitive) ||
           row.frame.contains(word, Qt::CaseInsensitive) ||
           row.text.contains(word, Qt::CaseInsensitive);
}

// Unicode's control pictures stand for characters 0 to 31 at U+2400 onward.
constexpr char16_t kControlPictures = 0x2400;

} // namespace

QList<qsizetype> filter(std::span<const Row> rows, QStringView typed) {
    const QStringView whole = typed.trimmed();
    const QList<QStringView> words = whole.split(u' ', Qt::SkipEmptyParts);
    QList<qsizetype> first;
    QList<qsizetype> rest;
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
        const Row& row = rows[std::size_t(i)];
        // With no words this test holds for each row, so blank input keeps the whole list.
        if (!std::all_of(words.begin(), words.end(),
                         [&row](QStringView word) { return holds(row, word); }))
            continue;
        // The typed text counts as a whole here: for "pet at", "Pet Attack" goes first, while
        // "Attack Pet" holds both words but goes with the rest.
        if (!whole.isEmpty() && row.caption.startsWith(whole, Qt::CaseInsensitive))
            first << i;
        else
            rest << i;
    }
    return first + rest;
}

QString plainCaption(QStringView caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&')
            plain += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == u'&')
            plain += caption[++i];
    }
    return plain;
}

QString oneLine(QStringView text) {
    QString line = text.toString();
    if (line.endsWith(u"\r\n"))
        line.chop(2);
    // Pairs go before the loop, which would turn each half into a symbol of its own.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" \u23CE "));
    for (QChar& c : line) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(kControlPictures + c.unicode()));
    }
    return line;
}

} // namespace commandfilter

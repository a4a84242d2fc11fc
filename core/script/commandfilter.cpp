// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/commandfilter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace commandfilter {

namespace {

bool holds(const Row& row, QStringView word) {
    return row.caption.contains(word, Qt::CaseInsensitive) ||
           row.frame.contains(word, Qt::CaseInsensitive) ||
           row.text.contains(word, Qt::CaseInsensitive);
}

// Unicode's control pictures stand for characters 0 to 31 at U+2400 onward.
constexpr char16_t kControlPictures = 0x2400;

// The words a row is known by: its caption's, and the command words of its text, the words of its
// first line up to the first blank to fill ("/org name <name>": org and name).
QList<QStringView> wordsOf(const Row& row) {
    QList<QStringView> words = QStringView(row.caption).split(u' ', Qt::SkipEmptyParts);
    QStringView text = row.text;
    if (const qsizetype end = text.indexOf(u'\r'); end >= 0)
        text = text.first(end);
    for (QStringView word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (word.startsWith(u'/'))
            word = word.sliced(1);
        if (word.startsWith(u'<') || word.startsWith(u'"') || word.startsWith(u'%'))
            break;
        words << word;
    }
    return words;
}

// How many of the typed words are a whole word the row is known by, not a part of another word.
qsizetype wholeWords(const Row& row, const QList<QStringView>& typed) {
    const QList<QStringView> known = wordsOf(row);
    return std::count_if(typed.begin(), typed.end(), [&known](QStringView word) {
        return std::any_of(known.begin(), known.end(), [word](QStringView own) {
            return own.compare(word, Qt::CaseInsensitive) == 0;
        });
    });
}

} // namespace

QList<qsizetype> filter(std::span<const Row> rows, QStringView typed) {
    const QStringView whole = typed.trimmed();
    const QList<QStringView> words = whole.split(u' ', Qt::SkipEmptyParts);
    // Each row found with its rank: a caption that starts with the typed text first, then rows
    // known by more of the typed words as whole words; rows of one rank keep their order.
    struct Found {
        qsizetype row;
        bool captionStarts;
        qsizetype wholeWords;
    };
    std::vector<Found> found;
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
        const Row& row = rows[std::size_t(i)];
        if (!std::all_of(words.begin(), words.end(),
                         [&row](QStringView word) { return holds(row, word); }))
            continue;
        found.push_back({i, !whole.isEmpty() && row.caption.startsWith(whole, Qt::CaseInsensitive),
                         wholeWords(row, words)});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::pair(a.captionStarts, a.wholeWords) > std::pair(b.captionStarts, b.wholeWords);
    });
    QList<qsizetype> order;
    for (const Found& f : found)
        order << f.row;
    return order;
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
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" \u23CE "));
    for (QChar& c : line) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(kControlPictures + c.unicode()));
    }
    return line;
}

} // namespace commandfilter

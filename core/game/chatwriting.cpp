// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/chatwriting.h"

#include "core/game/chatmarkup.h"
#include "core/game/gamecommands.h"
#include "core/game/scriptmarks.h"

#include <algorithm>

namespace chatwriting {

namespace {

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The place after the spaces at `at`; nothing when no space stands there.
std::optional<qsizetype> afterBlanks(QStringView line, qsizetype at) {
    if (at >= line.size() || !isSpaceOrTab(line[at]))
        return std::nullopt;
    while (at < line.size() && isSpaceOrTab(line[at]))
        ++at;
    return at;
}

// The end of the word at `at`: a word in double quotation marks runs to the closing one, a
// placeholder in angle brackets to its ">", any other word to the next blank.
qsizetype wordEnd(QStringView line, qsizetype at) {
    const auto closedBy = [&](QChar close) -> qsizetype {
        const qsizetype found = line.indexOf(close, at + 1);
        return found < 0 ? line.size() : found + 1;
    };
    if (line[at] == u'"')
        return closedBy(u'"');
    if (line[at] == u'<')
        return closedBy(u'>');
    while (at < line.size() && !isSpaceOrTab(line[at]))
        ++at;
    return at;
}

// The pop-up's text with its line breaks as <br>, one for CR LF.
QString withBreaks(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) {
            out += text[i];
            continue;
        }
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        out += QStringLiteral("<br>");
    }
    return out;
}

// A tag of the pop-up's text with its values in single quotation marks, so that it sits inside
// the double ones around the whole target.
QString singleQuoted(QStringView tag) {
    QString out;
    QChar open; // the mark that opened the value read now, or none
    for (const QChar c : tag) {
        if (open.isNull()) {
            if (c == u'"' || c == u'\'') {
                open = c;
                out += u'\'';
            } else {
                out += c;
            }
        } else if (c == open) {
            open = QChar();
            out += u'\'';
        } else if (c == u'\'') {
            out += QStringLiteral("&#39;");
        } else if (c == u'"') {
            out += QStringLiteral("&quot;");
        } else {
            out += c;
        }
    }
    return out;
}

QString popupTarget(QStringView text) {
    const QString broken = withBreaks(text);
    QString out;
    out.reserve(broken.size());
    for (qsizetype i = 0; i < broken.size();) {
        if (const qsizetype tag = chatmarkup::tagLengthAt(broken, i)) {
            out += singleQuoted(QStringView(broken).sliced(i, tag));
            i += tag;
            continue;
        }
        if (broken[i] == u'"')
            out += QStringLiteral("&quot;");
        else
            out += broken[i];
        ++i;
    }
    return out;
}

QString commandTarget(QStringView text) {
    QStringList commands;
    for (QStringView line : text.tokenize(u'\n')) {
        QString command = line.trimmed().toString();
        command.remove(u'\r');
        command.remove(QChar::ParagraphSeparator);
        if (command.isEmpty())
            continue;
        if (!command.startsWith(u'/'))
            command.prepend(u'/');
        commands << command.replace(u'"', QStringLiteral("&quot;"));
    }
    // The game splits a link's commands at a backslash, an n and a space, as its own pages write
    // them.
    return commands.join(QStringLiteral("\\n "));
}

QString escapedLabel(QStringView label) {
    QString out;
    out.reserve(label.size());
    for (const QChar c : label) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else if (isLineBreak(c))
            out += u' ';
        else
            out += c;
    }
    return out;
}

} // namespace

QString fontOpen(QRgb colour) {
    const QString code = QString::number(colour & 0xFFFFFF, 16).rightJustified(6, u'0').toUpper();
    return QStringLiteral("<font color=#") + code + u'>';
}

std::optional<qsizetype> chatTextStart(QStringView line) {
    if (line.isEmpty())
        return 0;
    if (line.startsWith(u'#'))
        return std::nullopt;
    if (!line.startsWith(u'/'))
        return 0;
    qsizetype end = 1;
    while (end < line.size() && !isSpaceOrTab(line[end]))
        ++end;
    const QStringView word = line.sliced(1, end - 1);
    // A "/" alone says the rest of the line aloud.
    if (word.isEmpty())
        return afterBlanks(line, end);
    const gamecommands::Command* command = gamecommands::find(word);
    if (!command)
        return std::nullopt;
    using K = gamecommands::Kind;
    switch (command->kind) {
    case K::Say:
    case K::Shout:
    case K::Whisper:
    case K::Act:
    case K::Reply:
    case K::OrgChat:
    case K::TeamChat:
        return afterBlanks(line, end);
    case K::Tell:
    case K::GroupChat: {
        const std::optional<qsizetype> name = afterBlanks(line, end);
        if (!name)
            return std::nullopt;
        return afterBlanks(line, wordEnd(line, *name));
    }
    default:
        return std::nullopt;
    }
}

std::optional<Range> colourRange(QStringView line, qsizetype from, qsizetype to) {
    const std::optional<qsizetype> chat = chatTextStart(line);
    if (!chat)
        return std::nullopt;
    from = std::clamp<qsizetype>(from, 0, line.size());
    to = std::clamp<qsizetype>(to, from, line.size());
    const bool caret = from == to;
    Range range{std::max(from, *chat), caret ? std::max(from, *chat) : to};
    if (!caret && range.end <= range.start)
        return std::nullopt;

    const auto inside = [](qsizetype at, qsizetype start, qsizetype end) {
        return at > start && at < end;
    };
    for (const chatmarkup::Tag& tag : chatmarkup::read(line).tags) {
        // The caret inside a tag goes past it; a selection takes it whole.
        if (caret && inside(range.start, tag.start, tag.end()))
            return Range{tag.end(), tag.end()};
        if (inside(range.start, tag.start, tag.end()))
            range.start = tag.start;
        if (inside(range.end, tag.start, tag.end()))
            range.end = tag.end();
    }
    for (const scriptmarks::Placeholder& p : scriptmarks::placeholders(line)) {
        if (inside(range.start, p.start, p.start + p.length))
            range.start = p.start;
        if (inside(range.end, p.start, p.start + p.length))
            range.end = p.start + p.length;
    }
    return range;
}

QString linkTag(const Link& link) {
    const bool popup = link.kind == Link::Kind::Popup;
    return QStringLiteral("<a href=\"%1%2\">%3</a>")
        .arg(popup ? QStringLiteral("text://") : QStringLiteral("chatcmd://"),
             popup ? popupTarget(link.text) : commandTarget(link.text), escapedLabel(link.label));
}

qsizetype tagBytes(const Link& link) {
    // One byte a character in the saved script, one for a pair of surrogates.
    const QString tag = linkTag(link);
    return tag.size() -
           std::count_if(tag.cbegin(), tag.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

QString sizeNote(const Link& link, const QLocale& locale) {
    if (link.kind != Link::Kind::Popup)
        return {};
    const qsizetype bytes = tagBytes(link);
    if (bytes <= kPopupBytes)
        return {};
    return QStringLiteral("The link takes %1 bytes: a pop-up over about 1 KB (%2 bytes) reaches "
                          "only private channels and org chat.")
        .arg(locale.toString(bytes), locale.toString(kPopupBytes));
}

} // namespace chatwriting

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QRgb>
#include <QString>
#include <QStringView>

#include <optional>

// Chat markup as Orlenza writes it into a script: a colour pair around words of a chat line, and a
// link to a pop-up window or to commands, quoted as the game reads it.
namespace chatwriting {

// "<font color=#FF0000>": the code in capitals, no quotation marks, as players' scripts write it.
QString fontOpen(QRgb colour);
inline constexpr QStringView kFontClose = u"</font>";

// Where the words a line puts in chat begin: at 0 on a line said aloud (one that does not start
// with "/") or an empty one; after the command word and its spaces on a chat command (/say, /s,
// /w, /me, /r, /o, /t), after the name too on /tell and /g. Nothing on a line that puts no words
// in chat: another command, an emote, a comment, a chat command with no space after its word.
// Markup before a command's "/" would make the game say the line aloud.
std::optional<qsizetype> chatTextStart(QStringView line);

// Positions on one line, from start up to end.
struct Range {
    qsizetype start = 0;
    qsizetype end = 0;

    friend bool operator==(const Range&, const Range&) = default;
};

// What a colour pair wraps on a line for a selection from `from` to `to` on it (equal for the
// caret alone): the selection within the line's chat text, widened to take whole any
// placeholder or tag it cuts, so that a blank stays a blank to fill, now in colour. The caret
// before a chat command's words moves to where they start. Nothing when no chat text is selected.
std::optional<Range> colourRange(QStringView line, qsizetype from, qsizetype to);

// A link as the player asks for it: a label and what clicking it does.
struct Link {
    enum class Kind { Popup, Command };
    Kind kind = Kind::Popup;
    QString label;
    // A pop-up: the window's text, markup and line breaks included. Commands: one a line.
    QString text;

    friend bool operator==(const Link&, const Link&) = default;
};

// The whole tag, <a href="...">label</a>, quoted as the game reads it: double quotation marks
// around the target and single ones inside it.
//   - The label is only ever text: "<", ">" and "&" in it are written &lt; &gt; &amp;.
//   - A pop-up's line breaks become <br>. A double quotation mark inside one of its tags becomes
//     a single one, which the game reads the same; one in its words becomes &quot;, which the
//     game shows as the mark itself (as the chat bots write it). A single mark inside a value
//     that moves from double to single marks becomes &#39;.
//   - Commands: each line one command, with a "/" before it where it has none, joined by "\n "
//     (a backslash, an n and a space), where the game splits them;
//     a double quotation mark becomes &quot;, which the game gives the command back as the mark,
//     so that /g "Big Group" keeps its quoted name. %m, %t and the like stay for the script to
//     fill when the line runs.
QString linkTag(const Link& link);

// Pop-ups of more bytes than this reach only private channels and org chat.
inline constexpr qsizetype kPopupBytes = 1024;
// The bytes the written tag takes in the saved script.
qsizetype tagBytes(const Link& link);
// What to tell the player of a pop-up too large for public chat; empty when it is not.
QString sizeNote(const Link& link, const QLocale& locale);

} // namespace chatwriting

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringView>

#include <optional>

// The markup the game reads in chat text, as players write it into scripts: <font color=#RRGGBB>
// colours the words up to its </font>, <a href="...">label</a> makes the label a link (text://
// opens a pop-up window, chatcmd:// runs commands, itemref:// shows an item), and <br>, <center>,
// <div>, <img>, <u> and <i> are read too. Any other text in angle brackets is plain text.
//
// Each line of a script is one chat message, so a pair opens and closes on its own line: a tag
// left open at the end of a line colours nothing on the next, and a closing tag with no opening
// one before it on its line closes nothing. Both are problems.
namespace chatmarkup {

enum class TagKind { FontOpen, FontClose, LinkOpen, LinkClose, Other };

// One tag of a line, the angle brackets included.
struct Tag {
    qsizetype start = 0;
    qsizetype length = 0;
    TagKind kind = TagKind::Other;
    QString name;         // in lower case: "font", "a", "br"
    bool closing = false; // </font>, </a>, </center>
    // A <font>: the colour of its color=#RRGGBB, nothing when it names none the game reads; a
    // </font>: the colour of the <font> it closes.
    std::optional<QRgb> colour;
    // A <a>: its href as written; a </a>: the href of the <a> it closes.
    QString target;
    // An opening tag closed on its line, or a closing tag that closes one.
    bool paired = false;

    qsizetype end() const { return start + length; }
};

// A stretch of text between tags, drawn one way.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    // The colour of the innermost <font> around it that names one; nothing: the channel's own.
    std::optional<QRgb> colour;
    bool link = false; // the label of a link

    friend bool operator==(const Span&, const Span&) = default;
};

// What is wrong with a tag, and where the tag stands.
struct Problem {
    qsizetype start = 0;
    qsizetype length = 0;
    QString text;
};

struct Markup {
    QList<Tag> tags;         // from left to right
    QList<Span> spans;       // the text between the tags, every stretch of it, left to right
    QList<Problem> problems; // in the order of their tags
};

// Reads one line, without its line end.
Markup read(QStringView line);

// The length of the tag that starts at line[at], or 0 when no tag the game reads starts there.
// A tag ends at the first ">" outside its quoted values.
qsizetype tagLengthAt(QStringView line, qsizetype at);

// What hovering a tag says: the colour it gives or ends, the target of the link it opens or
// ends, or why it does nothing.
QString tipOf(const Tag& tag);

// A colour named by the swatch that shows it, with its code, "Red (#FF0000)", or the code alone
// for a colour no swatch shows.
QString colourText(QRgb colour);

// What a link's target does: "Runs /tell %m join", "Opens a pop-up window: ...".
QString targetText(QStringView target);

// The commands of a chatcmd:// link's target, after the scheme: split where the game splits
// them, at "\n" and the space after it, and at a "\n" alone too, each trimmed.
QStringList linkCommands(QStringView commands);

// Text as chat shows it: &lt; &gt; &amp; &quot; and &#39; as the characters they stand for.
QString shownText(QStringView text);

} // namespace chatmarkup

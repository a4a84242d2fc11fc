// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/chatmarkup.h"

#include "core/game/colourcodes.h"

#include <algorithm>
#include <vector>

namespace chatmarkup {

namespace {

// The tags the game reads. Placeholders such as <name> or <emote> never take these names.
constexpr QLatin1StringView kNames[] = {
    QLatin1StringView("font"),   QLatin1StringView("a"),   QLatin1StringView("br"),
    QLatin1StringView("center"), QLatin1StringView("div"), QLatin1StringView("img"),
    QLatin1StringView("u"),      QLatin1StringView("i"),
};

// A problem names its tag as written, cut where a long link target would fill the line.
constexpr qsizetype kShownTag = 40;
// The most of a pop-up's text that a tip shows.
constexpr qsizetype kShownPopup = 300;

// ASCII letters only, so a tag name stops at a digit or an accented letter, and scan() then
// refuses the tag because neither may follow a name.
bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

// Compares the whole name, ignoring case: FONT passes, fon does not. An empty name matches
// nothing, which is how scan() refuses a bare pair of brackets.
bool isKnown(QStringView name) {
    return std::any_of(std::begin(kNames), std::end(kNames), [name](QLatin1StringView known) {
        return name.compare(known, Qt::CaseInsensitive) == 0;
    });
}

// A tag as the game reads it: its name, whether it closes, the values of color and href, as
// parts of the line read, so that only finding where a tag ends costs no copies.
struct Scan {
    // Counted from the "<" through the ">", so adding it to the tag's start gives the first
    // character after the tag.
    qsizetype length = 0; // 0: no tag starts here
    bool closing = false;
    QStringView name;
    std::optional<QStringView> colour;
    std::optional<QStringView> href;
    // The tag still counts when this is set; Reader::addTag() reports the open quotation mark as a
    // problem of its own.
    bool quoteLeftOpen = false;
};

// A repeated attribute overwrites the earlier value, so the last one counts. Attributes other than
// these two are dropped.
void keep(Scan& scan, QStringView attribute, QStringView value) {
    if (attribute.compare(QLatin1StringView("color"), Qt::CaseInsensitive) == 0)
        scan.colour = value;
    else if (attribute.compare(QLatin1StringView("href"), Qt::CaseInsensitive) == 0)
        scan.href = value;
}

// Reads the tag at line[at]. Values may be quoted with " or ', and a quoted value may hold ">"
// and "<", as a pop-up's text does; a quote that is never closed leaves the tag to end at the
// first ">" after it.
Scan scan(QStringView line, qsizetype at) {
    Scan found;
    const qsizetype size = line.size();
    // Takes for granted that line[at] is "<". Both callers make sure of it: Reader::read() finds
    // the place with indexOf(), and tagLengthAt() tests the character first.
    qsizetype i = at + 1;
    if (i < size && line[i] == u'/') {
        found.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < size && isLetter(line[i]))
        ++i;
    const QStringView name = line.sliced(nameStart, i - nameStart);
    // The test for the end of the line has to come first, since the later ones read line[i]. The
    // last part wants a proper end after the name, so br2 in brackets stays plain text although it
    // begins with a known name.
    if (i == size || !isKnown(name) ||
        (line[i] != u'>' && line[i] != u'/' && !isSpaceOrTab(line[i])))
        return {};
    found.name = name;
    while (i < size) {
        const QChar c = line[i];
        if (c == u'>') {
            // For a br tag at position 5 the ">" stands at 8, which gives 8 + 1 - 5 = 4.
            found.length = i + 1 - at;
            return found;
        }
        // A bracket outside a quoted value: the "<" began no tag, as in "<a <name>".
        if (c == u'<')
            return {};
        // Skipping "/" lets a self-closed br be read as an opening tag, since closing is set only
        // by a slash right after the "<". A stray "=" with no attribute before it is passed over
        // as well.
        if (isSpaceOrTab(c) || c == u'/' || c == u'=') {
            ++i;
            continue;
        }
        // The character here is none of those that stop the loop below, so at least one is
        // consumed and the outer loop moves forward.
        const qsizetype attributeStart = i;
        while (i < size && !isSpaceOrTab(line[i]) && line[i] != u'=' && line[i] != u'>' &&
               line[i] != u'/' && line[i] != u'<')
            ++i;
        const QStringView attribute = line.sliced(attributeStart, i - attributeStart);
        // Looks past blanks with a second index, so that color = #FF0000 is read with spaces
        // around its equals sign. Without an "=", i stays where the word ended and the outer loop
        // goes on from there, dropping the attribute.
        qsizetype j = i;
        while (j < size && isSpaceOrTab(line[j]))
            ++j;
        if (j == size || line[j] != u'=')
            continue;
        i = j + 1;
        while (i < size && isSpaceOrTab(line[i]))
            ++i;
        if (i == size)
            return {};
        if (line[i] == u'"' || line[i] == u'\'') {
            // Only the same kind of mark closes the value, so single marks may stand inside double
            // ones. The search runs to the end of the line, not just to the next ">".
            const qsizetype close = line.indexOf(line[i], i + 1);
            if (close < 0) {
                const qsizetype end = line.indexOf(u'>', i + 1);
                if (end < 0)
                    return {};
                // With at 0, the mark at 8 and the first ">" after it at 10, the value is the one
                // character at 9 and the tag's length is 11.
                keep(found, attribute, line.sliced(i + 1, end - i - 1));
                found.quoteLeftOpen = true;
                found.length = end + 1 - at;
                return found;
            }
            keep(found, attribute, line.sliced(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const qsizetype valueStart = i;
            while (i < size && !isSpaceOrTab(line[i]) && line[i] != u'>' && line[i] != u'<')
                ++i;
            keep(found, attribute, line.sliced(valueStart, i - valueStart));
        }
    }
    // The line ended before any ">", so the "<" is plain text.
    return {};
}

// The size check admits exactly "#" and six more characters, which keeps the number within
// 0xFFFFFF and each part within 0 to 255. #FF8000 gives 255, 128 and 0; a colour word or a short
// form such as #F00 gives nothing.
std::optional<QRgb> colourOf(std::optional<QStringView> value) {
    if (!value || value->size() != 7 || !value->startsWith(u'#'))
        return std::nullopt;
    bool ok = false;
    const uint rgb = value->sliced(1).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return qRgb(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// Ignores case because scan() keeps the name as written. Tags of kind Other are not paired, so one
// left open is no problem.
TagKind kindOf(const Scan& s) {
    if (s.name.compare(QLatin1StringView("font"), Qt::CaseInsensitive) == 0)
        return s.closing ? TagKind::FontClose : TagKind::FontOpen;
    if (s.name.compare(QLatin1StringView("a"), Qt::CaseInsensitive) == 0)
        return s.closing ? TagKind::LinkClose : TagKind::LinkOpen;
    return TagKind::Other;
}

// A longer tag keeps its first 38 characters and gains an ellipsis and a ">", which makes 40 in
// all and still looks like a tag.
QString shownTag(QStringView line, const Tag& tag) {
    const QStringView text = line.sliced(tag.start, tag.length);
    if (text.size() <= kShownTag)
        return text.toString();
    return text.first(kShownTag - 2).toString() + QStringLiteral("…>");
}

// Reads the tags of a line and pairs them, each kind on its own: <font> with </font>, the
// innermost open one first, and <a> with </a>.
class Reader {
public:
    // Holds a view, not a copy, so the line's text must outlive the reader.
    explicit Reader(QStringView line)
        : line_(line) {}

    // Good for one call per Reader, since the result is moved out at the end. It jumps from "<" to
    // "<", and fonts_ and link_ hold what is open at the current place.
    Markup read() {
        qsizetype textStart = 0;
        for (qsizetype i = line_.indexOf(u'<'); i >= 0 && i < line_.size();
             i = line_.indexOf(u'<', i)) {
            const Scan s = scan(line_, i);
            if (s.length == 0) {
                // textStart stays put, so a bracket that begins no tag becomes part of the
                // surrounding span: a placeholder does not split the text.
                ++i;
                continue;
            }
            // The text before a tag must be added before the tag is handled, because addText()
            // takes the colour and link in force at that moment. The other way round, words before
            // a closing font tag would lose their colour.
            addText(textStart, i);
            addTag(s, i);
            i += s.length;
            textStart = i;
        }
        // Covers the words after the last tag, or the whole line when it has no tags.
        addText(textStart, line_.size());
        for (qsizetype font : fonts_)
            problem(font, QStringLiteral("%1 is left open: close it with </font> on the same "
                                         "line."));
        if (link_)
            problem(*link_, QStringLiteral("%1 is left open: close it with </a> on the same "
                                           "line."));
        // Tags left open are known only once the line is read, so their problems are appended late
        // and must be moved into place. The stable sort keeps the order of two problems on one
        // tag, such as an open quotation mark and a missing closing tag.
        std::stable_sort(markup_.problems.begin(), markup_.problems.end(),
                         [](const Problem& a, const Problem& b) { return a.start < b.start; });
        return std::move(markup_);
    }

private:
    // Tags that touch leave no text between them, and no empty span is made for it.
    void addText(qsizetype from, qsizetype to) {
        if (to > from)
            markup_.spans.append({from, to - from, colour(), link_.has_value()});
    }

    // Goes from the innermost open font outwards and skips those without a colour, so words in a
    // colourless font inside a red one stay red.
    std::optional<QRgb> colour() const {
        for (auto it = fonts_.crbegin(); it != fonts_.crend(); ++it) {
            if (const std::optional<QRgb>& c = markup_.tags[*it].colour)
                return c;
        }
        return std::nullopt;
    }

    void addTag(const Scan& s, qsizetype at) {
        // Filled by position: the order must match the fields of Tag.
        Tag tag{at,        s.length,     kindOf(s), s.name.toString().toLower(),
                s.closing, std::nullopt, {},        false};
        // Open tags are remembered by index, not by pointer, because appending to the list may
        // move its elements.
        const qsizetype index = markup_.tags.size();
        markup_.tags.append(tag);
        // The reference holds to the end of the method, since nothing below appends to the list of
        // tags.
        Tag& added = markup_.tags.last();
        switch (added.kind) {
        case TagKind::FontOpen:
            added.colour = colourOf(s.colour);
            // Pushed even when it names no colour, so that its own closing tag pairs with it and
            // not with an outer font.
            fonts_.push_back(index);
            break;
        case TagKind::FontClose:
            if (fonts_.empty()) {
                problem(index, QStringLiteral("%1 closes nothing: no <font> is open before it on "
                                              "this line."));
                break;
            }
            // Copied before the pop, while the last entry still names the matching opening tag.
            added.colour = markup_.tags[fonts_.back()].colour;
            added.paired = true;
            markup_.tags[fonts_.back()].paired = true;
            fonts_.pop_back();
            break;
        case TagKind::LinkOpen:
            added.target = s.href.value_or(QStringView()).toString();
            // The first link stays the open one, so the next closing tag pairs with it and the
            // inner opening tag stays unpaired.
            if (link_)
                problem(index, QStringLiteral("%1 opens a link inside a link: close the first "
                                              "with </a> before it."));
            else
                link_ = index;
            break;
        case TagKind::LinkClose:
            if (!link_) {
                problem(index, QStringLiteral("%1 closes nothing: no <a> is open before it on "
                                              "this line."));
                break;
            }
            added.target = markup_.tags[*link_].target;
            added.paired = true;
            markup_.tags[*link_].paired = true;
            link_.reset();
            break;
        case TagKind::Other:
            break;
        }
        if (s.quoteLeftOpen)
            problem(index, QStringLiteral("%1 leaves a quotation mark open: close it before the "
                                          "tag's >."));
    }

    // Takes the tag's index and a text with %1 where the tag is to be shown. A single arg() call
    // does not look again at what it inserts, so a %1 inside the tag itself survives.
    void problem(qsizetype tag, const QString& text) {
        const Tag& t = markup_.tags[tag];
        markup_.problems.append({t.start, t.length, text.arg(shownTag(line_, t))});
    }

    QStringView line_;
    Markup markup_;
    std::vector<qsizetype> fonts_; // the open <font> tags, innermost last
    std::optional<qsizetype> link_;
};

// Compares exactly, which works because addTag() stores names in lower case. A name added to
// kNames needs a row here too, or its tip is empty.
QString otherTip(const Tag& tag) {
    struct Tip {
        QLatin1StringView name;
        const char* opening;
        const char* closing;
    };
    static constexpr Tip kTips[] = {
        {QLatin1StringView("br"), "A line break", "A line break"},
        {QLatin1StringView("center"), "Centres the text up to </center>", "Ends the centred text"},
        {QLatin1StringView("div"), "A block of text, aligned by its align=", "Ends the block"},
        {QLatin1StringView("img"), "A picture from the game's own files", "Ends the picture"},
        {QLatin1StringView("u"), "Underlines the text up to </u>", "Ends the underlined text"},
        {QLatin1StringView("i"), "Sets the text in italics up to </i>", "Ends the italics"},
    };
    for (const Tip& tip : kTips) {
        if (tag.name == tip.name)
            return QString::fromLatin1(tag.closing ? tip.closing : tip.opening);
    }
    return {};
}

} // namespace

// A new Reader for each call, so nothing open on one line carries over to the next.
Markup read(QStringView line) {
    return Reader(line).read();
}

// The checks let a caller try any position, as popupTarget() does while walking through a pop-up's
// text.
qsizetype tagLengthAt(QStringView line, qsizetype at) {
    if (at < 0 || at >= line.size() || line[at] != u'<')
        return 0;
    return scan(line, at).length;
}

QString colourText(QRgb colour) {
    // The mask removes the alpha byte that qRgb() sets to 255. Zeros fill the code to six digits:
    // pure blue, 255, becomes #0000ff and is put in capitals on return.
    const QString code = QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    for (const colourcodes::Colour& swatch : colourcodes::colours()) {
        if (swatch.rgb == (colour & 0xFFFFFF))
            return QStringLiteral("%1 (%2)").arg(colourcodes::colourName(swatch), code.toUpper());
    }
    return code.toUpper();
}

QString targetText(QStringView target) {
    const auto after = [target](QLatin1StringView scheme) -> std::optional<QStringView> {
        if (!target.startsWith(scheme, Qt::CaseInsensitive))
            return std::nullopt;
        return target.sliced(scheme.size());
    };
    if (const std::optional<QStringView> popup = after(QLatin1StringView("text://"))) {
        // The window's words as it shows them, its line breaks included.
        const Markup markup = read(*popup);
        QString words;
        // Moves on across all spans, so each tag is looked at once. Two br tags between a and b
        // give two line breaks; one after the last span adds nothing.
        qsizetype tag = 0;
        for (const Span& span : markup.spans) {
            for (; tag < markup.tags.size() && markup.tags[tag].start < span.start; ++tag) {
                if (markup.tags[tag].name == u"br")
                    words += u'\n';
            }
            // Entities are replaced only after the tags have been read, so an escaped bracket is
            // shown as a character and cannot start a tag.
            words += shownText(popup->sliced(span.start, span.length));
        }
        // Counts the characters as shown, after entities are replaced.
        if (words.size() > kShownPopup)
            words = words.first(kShownPopup) + u'…';
        return QStringLiteral("Opens a pop-up window:\n") + words;
    }
    if (const std::optional<QStringView> commands = after(QLatin1StringView("chatcmd://")))
        return QStringLiteral("Runs ") + linkCommands(*commands).join(QStringLiteral(", then "));
    if (const std::optional<QStringView> item = after(QLatin1StringView("itemref://")))
        return QStringLiteral("Shows an item: ") + shownText(*item);
    if (target.isEmpty())
        return QStringLiteral("A link with no target");
    return QStringLiteral("Links to ") + shownText(target);
}

QString tipOf(const Tag& tag) {
    switch (tag.kind) {
    case TagKind::FontOpen:
        if (!tag.colour)
            return QStringLiteral("Names no colour the game reads: the words keep the colour "
                                  "around them");
        return QStringLiteral("Colour: ") + colourText(*tag.colour);
    case TagKind::FontClose:
        // Must come before the test of the colour: an unpaired closing tag has no colour either
        // and would be described as ending a colourless font.
        if (!tag.paired)
            return QStringLiteral("Closes nothing");
        return tag.colour ? QStringLiteral("Ends ") + colourText(*tag.colour)
                          : QStringLiteral("Ends a <font> that names no colour");
    case TagKind::LinkOpen:
        return targetText(tag.target);
    case TagKind::LinkClose:
        if (!tag.paired)
            return QStringLiteral("Closes nothing");
        return QStringLiteral("Ends the link. ") + targetText(tag.target);
    case TagKind::Other:
        return otherTip(tag);
    }
    return {};
}

// Replaces entities first, then splits at the two characters backslash and n, not at a real line
// break. Trimming removes the space after the separator, and empty pieces, as after a trailing
// separator, are dropped.
QStringList linkCommands(QStringView commands) {
    QStringList each;
    for (const QString& part : shownText(commands).split(QStringLiteral("\\n"))) {
        if (const QString command = part.trimmed(); !command.isEmpty())
            each << command;
    }
    return each;
}

QString shownText(QStringView text) {
    if (!text.contains(u'&'))
        return text.toString();
    static const std::pair<QLatin1StringView, QChar> kEntities[] = {
        {QLatin1StringView("&lt;"), u'<'},   {QLatin1StringView("&gt;"), u'>'},
        {QLatin1StringView("&amp;"), u'&'},  {QLatin1StringView("&quot;"), u'"'},
        {QLatin1StringView("&#39;"), u'\''},
    };
    QString shown;
    shown.reserve(text.size());
    // A single pass that does not read its own output again, so "&amp;lt;" becomes "&lt;" and not
    // a bracket.
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == u'&') {
            for (const auto& [entity, c] : kEntities) {
                if (text.sliced(i).startsWith(entity, Qt::CaseInsensitive)) {
                    shown += c;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        // An "&" that starts none of the listed entities is copied as it stands.
        if (!replaced)
            shown += text[i++];
    }
    return shown;
}

} // namespace chatmarkup

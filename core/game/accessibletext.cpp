// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/accessibletext.h"

#include "core/game/colourcodes.h"
#include "core/game/scriptmarks.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The names of the swatches' codes, the unknown code's last, made once: a long script may hold
// many codes.
const QList<QString>& names() {
    // Keeps the order of colourcodes::colours(), as nameFor finds a name by its colour's place
    // there.
    static const QList<QString> made = [] {
        QList<QString> list;
        for (const colourcodes::Colour& colour : colourcodes::colours())
            list << u'[' + scriptmarks::colourName(&colour) + u']';
        list << u'[' + scriptmarks::colourName(nullptr) + u']';
        return list;
    }();
    return made;
}

qsizetype commonStart(QStringView a, QStringView b) {
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype same = 0;
    while (same < most && a[same] == b[same])
        ++same;
    return same;
}

// How many characters two texts share at their ends, beyond the first skip characters.
qsizetype commonEnd(QStringView a, QStringView b, qsizetype skip) {
    // Taking skip off keeps the shared end from overlapping the shared start. For "aa" and "aaa"
    // the start shares 2, which leaves 0 for the end, so exactly one inserted character remains.
    const qsizetype most = std::min(a.size(), b.size()) - skip;
    qsizetype same = 0;
    while (same < most && a[a.size() - 1 - same] == b[b.size() - 1 - same])
        ++same;
    return same;
}

// The place comes from pointer arithmetic, so the colour must be an element of the list colours()
// gives, not a copy of one. Null takes the last name, the unknown code's.
const QString& nameFor(const colourcodes::Colour* colour) {
    return colour ? names().at(colour - colourcodes::colours().data()) : names().constLast();
}

} // namespace

AccessibleText AccessibleText::ofLines(const QString& text) {
    AccessibleText made;
    made.text_ = text;
    // Has to be set before findCodes runs, which then ends each scan at a '\n' instead of at the
    // end of the text.
    made.lines_ = true;
    made.findCodes();
    return made;
}

AccessibleText AccessibleText::ofLine(const QString& text) {
    AccessibleText made;
    made.text_ = text;
    made.findCodes();
    return made;
}

// Fills codes_ in the order of the text, each code with its place in both texts, and then size_.
// The binary searches in the other methods rest on that order, and text_ must not change
// afterwards without a new search.
void AccessibleText::findCodes() {
    // Codes start only at characters 16 and 17: the lines without one are passed at the speed
    // of a search for one character, and each line with one is scanned from its first on.
    const QStringView text(text_);
    qsizetype next16 = text.indexOf(QChar(16));
    qsizetype next17 = text.indexOf(QChar(17));
    for (qsizetype from = 0; from < text.size();) {
        // A place found stays good until the scan has passed it, and -1 stays -1, so a character
        // that is far off or absent is not searched for again on each line.
        if (next16 >= 0 && next16 < from)
            next16 = text.indexOf(QChar(16), from);
        if (next17 >= 0 && next17 < from)
            next17 = text.indexOf(QChar(17), from);
        if (next16 < 0 && next17 < 0)
            break;
        const qsizetype at = next16 < 0 ? next17 : next17 < 0 ? next16 : std::min(next16, next17);
        qsizetype end = lines_ ? text.indexOf(u'\n', at) : text.size();
        if (end < 0)
            end = text.size();
        for (const scriptmarks::ColourMark& mark :
             scriptmarks::colourMarks(text.sliced(at, end - at))) {
            // A code's shift is how far the spoken text runs ahead behind it, with the codes
            // before it counted in. A two-character code at 3 read as "[Red]" ends at 5 in the
            // text and at 8 in the spoken text, a shift of 3; a code at 10 then starts at 13.
            const qsizetype shift = codes_.isEmpty() ? 0 : codes_.constLast().shift();
            const qsizetype start = at + mark.start;
            codes_.append(
                {start, mark.length, start + shift, nameFor(mark.colour).size(), mark.colour});
        }
        from = end + 1;
    }
    // Only plain characters follow the last code, so its shift is the difference between the two
    // whole lengths.
    size_ = text_.size() + (codes_.isEmpty() ? 0 : codes_.constLast().shift());
}

QString AccessibleText::spoken(qsizetype from, qsizetype to) const {
    // The end is clamped to be no less than the start, so a range given backwards reads as empty.
    from = std::clamp<qsizetype>(from, 0, size_);
    to = std::clamp<qsizetype>(to, from, size_);
    QString out;
    out.reserve(to - from);
    // The first name that ends after from, and the plain text before each name.
    auto code = std::upper_bound(codes_.cbegin(), codes_.cend(), from,
                                 [](qsizetype at, const Code& c) { return at < c.spokenEnd(); });
    for (qsizetype at = from; at < to;) {
        const qsizetype nameStart = code == codes_.cend() ? size_ : code->spokenStart;
        if (at < nameStart) {
            // Plain text before a name is moved by the shift of the code before that name, and by
            // nothing ahead of the first code.
            const qsizetype shift = code == codes_.cbegin() ? 0 : (code - 1)->shift();
            const qsizetype end = std::min(to, nameStart);
            out += QStringView(text_).sliced(at - shift, end - at);
            at = end;
            continue;
        }
        // The range may start or stop within a name, so only the part asked for is taken: offsets
        // 1 to 3 of "[Red]" give "Re".
        const qsizetype take = std::min(to, code->spokenEnd()) - at;
        out += QStringView(nameFor(code->colour)).sliced(at - code->spokenStart, take);
        at += take;
        ++code;
    }
    return out;
}

const AccessibleText::Code* AccessibleText::codeInside(qsizetype position) const {
    // Finds the last code that starts before the position. One that starts right at it is left
    // out, so both edges of a code count as outside: a code from 3 to 5 holds position 4 alone.
    auto after = std::lower_bound(codes_.cbegin(), codes_.cend(), position,
                                  [](const Code& c, qsizetype at) { return c.textStart < at; });
    if (after == codes_.cbegin())
        return nullptr;
    const Code& code = *(after - 1);
    return position < code.textEnd() ? &code : nullptr;
}

bool AccessibleText::isBoundary(qsizetype position) const {
    return codeInside(position) == nullptr;
}

// Takes the last code that starts before the position and adds its shift, or picks an edge of its
// name when the position is inside. With a code at 3 to 5 read as "[Red]", position 5 gives 8,
// while 4 gives 3 for Start and 8 for End.
qsizetype AccessibleText::toSpoken(qsizetype position, Side side) const {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    auto after = std::lower_bound(codes_.cbegin(), codes_.cend(), position,
                                  [](const Code& c, qsizetype at) { return c.textStart < at; });
    if (after == codes_.cbegin())
        return position;
    const Code& code = *(after - 1);
    if (position >= code.textEnd())
        return position + code.shift();
    return side == Side::Start ? code.spokenStart : code.spokenEnd();
}

// The mirror of toSpoken, searching by spokenStart and taking the shift off. With the same code,
// offset 8 gives 5, and 4 to 7 give 3 for Start and 5 for End.
qsizetype AccessibleText::toText(qsizetype offset, Side side) const {
    offset = std::clamp<qsizetype>(offset, 0, size_);
    auto after = std::lower_bound(codes_.cbegin(), codes_.cend(), offset,
                                  [](const Code& c, qsizetype at) { return c.spokenStart < at; });
    if (after == codes_.cbegin())
        return offset;
    const Code& code = *(after - 1);
    if (offset >= code.spokenEnd())
        return offset - code.shift();
    return side == Side::Start ? code.textStart : code.textEnd();
}

AccessibleText::Range AccessibleText::textRange(qsizetype from, qsizetype to) const {
    if (from > to)
        std::swap(from, to);
    // The two sides pull apart, so even an empty range inside a name covers its whole code.
    return {toText(from, Side::Start), toText(to, Side::End)};
}

AccessibleText::Range AccessibleText::lineAround(qsizetype position) const {
    if (!lines_)
        return {0, text_.size()};
    // At position 0 the search would start from -1, which Qt takes as the last character, and find
    // a line break behind the position. When no '\n' comes before, lastIndexOf gives -1 and the
    // sum 0.
    const qsizetype start = position == 0 ? 0 : text_.lastIndexOf(u'\n', position - 1) + 1;
    const qsizetype end = text_.indexOf(u'\n', position);
    return {start, end < 0 ? text_.size() : end};
}

// Runs Qt's finder over the spoken form of the line, takes out the stops that fall inside a name
// and, except for sentences, puts in the edges of the names. The result is sorted, holds no stop
// twice and includes 0 and the line's length, which unitAt needs to find a stop on both sides of
// an offset.
QList<qsizetype> AccessibleText::boundaries(Range textLine, Unit unit) const {
    const qsizetype lineStart = toSpoken(textLine.start);
    const QString line = spoken(lineStart, toSpoken(textLine.end));
    QList<Range> lineNames;
    for (auto code = std::lower_bound(codes_.cbegin(), codes_.cend(), textLine.start,
                                      [](const Code&c, qsizetype at) { return c.textStart < at; });
         code != codes_.cend() && code->textStart < textLine.end; ++code)
        lineNames.append({code->spokenStart - lineStart, code->spokenEnd() - lineStart});

    QList<qsizetype> found{0, line.size()};
    if (!line.isEmpty()) {
        const QTextBoundaryFinder::BoundaryType type =
            unit == Unit::Character ? QTextBoundaryFinder::Grapheme
            : unit == Unit::Word    ? QTextBoundaryFinder::Word
                                    : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(type, line);
        // Words are what lies between the starts and ends of items, spaces and marks included.
        const auto reasons = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        // The finder gives -1 once it has run out, which ends the loop; the line's two ends are in
        // the list already.
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < line.size();
             at = finder.toNextBoundary()) {
            if (unit != Unit::Word || (finder.boundaryReasons() & reasons))
                found << at;
        }
    }
    // The edges of a name stay, as only stops strictly inside it go: the word stops of "[Red]hi"
    // shrink from 0, 1, 4, 5, 7 to 0, 5, 7.
    found.removeIf([&lineNames](qsizetype at) {
        return std::any_of(lineNames.cbegin(), lineNames.cend(),
                           [at](const Range& name) { return name.start < at && at < name.end; });
    });
    // A name does not cut a sentence in two, so its edges are added for characters and words only.
    if (unit != Unit::Sentence) {
        for (const Range& name : std::as_const(lineNames))
            found << name.start << name.end;
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

AccessibleText::Range AccessibleText::unitAt(qsizetype offset, Unit unit) const {
    offset = std::clamp<qsizetype>(offset, 0, size_);
    // No character starts at the end, so this case is settled before the code below looks for a
    // stop behind the offset.
    if (offset == size_) {
        if (unit != Unit::Line)
            return {size_, size_};
        return {toSpoken(lineAround(text_.size()).start), size_};
    }
    const Range line = lineAround(toText(offset));
    const qsizetype lineStart = toSpoken(line.start);
    const qsizetype lineEnd = toSpoken(line.end);
    // The added one takes in the '\n', which the last line does not have.
    if (unit == Unit::Line)
        return {lineStart, line.end < text_.size() ? lineEnd + 1 : lineEnd};
    // The line's '\n' is a character and a word by itself.
    if (offset >= lineEnd)
        return {lineEnd, lineEnd + 1};
    const QList<qsizetype> found = boundaries(line, unit);
    // The offset lies before the line's end here, so a greater stop exists, and the 0 in the list
    // ensures one at or before it.
    const auto next = std::upper_bound(found.cbegin(), found.cend(), offset - lineStart);
    return {lineStart + *(next - 1), lineStart + *next};
}

AccessibleText::Range AccessibleText::unitBefore(qsizetype offset, Unit unit) const {
    const qsizetype end = unitAt(offset, unit).start;
    if (end == 0)
        return {0, 0};
    // The character at end - 1 belongs to the unit sought, so the unit around it gives the start.
    return {unitAt(end - 1, unit).start, end};
}

AccessibleText::Range AccessibleText::unitAfter(qsizetype offset, Unit unit) const {
    const qsizetype start = unitAt(offset, unit).end;
    if (start >= size_)
        return {size_, size_};
    return {start, unitAt(start, unit).end};
}

std::optional<AccessibleText::Change> AccessibleText::change(const AccessibleText& before,
                                                             const AccessibleText& after) {
    const qsizetype same = commonStart(before.text_, after.text_);
    const qsizetype sameEnd = commonEnd(before.text_, after.text_, same);
    return change(before, after, same, before.text_.size() - same - sameEnd,
                  after.text_.size() - same - sameEnd);
}

std::optional<AccessibleText::Change> AccessibleText::change(const AccessibleText& before,
                                                             const AccessibleText& after,
                                                             qsizetype from, qsizetype removed,
                                                             qsizetype added) {
    const qsizetype oldSize = before.text_.size();
    const qsizetype newSize = after.text_.size();
    // What lies outside the changed part must be equally long in both texts. The overload called
    // here works out counts that pass this test, so the two cannot call each other without end.
    if (from < 0 || removed < 0 || added < 0 || from + removed > oldSize ||
        from + added > newSize || oldSize - removed != newSize - added)
        return change(before, after);

    // Only what differs: a document counts a whole line as changed when part of it is.
    const QStringView was = QStringView(before.text_).sliced(from, removed);
    const QStringView now = QStringView(after.text_).sliced(from, added);
    const qsizetype same = commonStart(was, now);
    const qsizetype sameEnd = commonEnd(was, now, same);
    from += same;
    removed -= same + sameEnd;
    added -= same + sameEnd;
    if (removed == 0 && added == 0)
        return std::nullopt;

    // The change starts where both texts stand between codes: the texts before it are the same,
    // and only a code that starts right before it can pair differently with what follows. It
    // ends where both stand between codes again at the same place of the rest, which is the
    // same in both: from there on the codes pair alike.
    const qsizetype start = before.isBoundary(from) && after.isBoundary(from) ? from : from - 1;
    qsizetype endAfter = from + added;
    // Both places move together, the same distance from their texts' ends. The ends themselves are
    // boundaries, so the loop stops there at the latest.
    while (!after.isBoundary(endAfter) || !before.isBoundary(endAfter - added + removed))
        ++endAfter;
    const qsizetype endBefore = endAfter - added + removed;

    // Whole codes and characters that the two keep at either end are no change.
    qsizetype kept = start;
    // Goes by whole units, and both must end at the same place and hold the same characters. That
    // keeps kept a boundary in both texts, so no name is cut.
    while (kept < endBefore && kept < endAfter) {
        const qsizetype next = before.unitEnd(kept);
        if (next != after.unitEnd(kept) || QStringView(before.text_).sliced(kept, next - kept) !=
                                               QStringView(after.text_).sliced(kept, next - kept))
            break;
        kept = next;
    }
    qsizetype keptBefore = endBefore;
    qsizetype keptAfter = endAfter;
    // Stopping at kept keeps the two trimmed ends from overlapping, as skip does in commonEnd.
    while (keptBefore > kept && keptAfter > kept) {
        const qsizetype length = keptBefore - before.unitStart(keptBefore);
        if (length != keptAfter - after.unitStart(keptAfter) ||
            QStringView(before.text_).sliced(keptBefore - length, length) !=
                QStringView(after.text_).sliced(keptAfter - length, length))
            break;
        keptBefore -= length;
        keptAfter -= length;
    }

    // Up to kept the texts and their codes are alike, so the offset found in before holds for
    // after too.
    const qsizetype offset = before.toSpoken(kept);
    Change found{offset, before.spoken(offset, before.toSpoken(keptBefore)),
                 after.spoken(offset, after.toSpoken(keptAfter))};
    // Different codes can share a name, as two that no swatch inserts do; the text has then
    // changed but the spoken text has not.
    if (found.removed == found.inserted)
        return std::nullopt;
    return found;
}

// A unit of the text is a code or one other character; codes are one or two characters long.
qsizetype AccessibleText::unitEnd(qsizetype start) const {
    // The next position is inside a code only when a two-character code starts at start. A code of
    // one character has no inside and ends at start + 1, as a plain character does.
    const Code* code = codeInside(start + 1);
    return code ? code->textEnd() : start + 1;
}

qsizetype AccessibleText::unitStart(qsizetype end) const {
    const Code* code = codeInside(end - 1);
    return code ? code->textStart : end - 1;
}

AccessibleText::Edit AccessibleText::editTo(const QString& spoken) const {
    const QString now = this->spoken();
    const qsizetype same = commonStart(now, spoken);
    const qsizetype sameEnd = commonEnd(now, spoken, same);
    if (same == now.size() && same == spoken.size())
        return {};
    // A difference within a name widens to its code. When a two-character code read as "[Red]" is
    // to read "[Rod]", the texts share 2 characters at each end, offsets 2 to 3 become positions 0
    // to 2, and the edit puts in all of "[Rod]".
    const Range range = textRange(same, now.size() - sameEnd);
    const qsizetype from = toSpoken(range.start);
    const qsizetype to = toSpoken(range.end);
    // The widened range is measured again in spoken offsets. What follows it, now.size() - to
    // characters, is the same in the new text, so taking that and from off its size leaves the
    // length to insert.
    return {range.start, range.end, spoken.mid(from, spoken.size() - (now.size() - to) - from)};
}

qsizetype AccessibleText::caretStop(QStringView line, qsizetype position, bool forward) {
    // Neither end of the line can be inside a code, and the slice below needs a character on both
    // sides of the position.
    if (position <= 0 || position >= line.size())
        return position;
    // Only the characters before the position back to the start of a run of 16s decide whether
    // a pair of them holds it: a run's first 16 starts a code, as nothing before it pairs with it.
    qsizetype from = position - 1;
    while (from > 0 && line[from - 1] == u'\x10')
        --from;
    // The slice includes the character at the position itself, as the second half of a code around
    // the position stands there.
    for (const scriptmarks::ColourMark& mark :
         scriptmarks::colourMarks(line.sliced(from, position + 1 - from))) {
        if (from + mark.start < position && position < from + mark.start + mark.length)
            return forward ? from + mark.start + mark.length : from + mark.start;
    }
    return position;
}

qsizetype AccessibleText::wordStop(QStringView line, qsizetype from, qsizetype to) {
    QList<qsizetype> stops;
    for (const scriptmarks::ColourMark& mark : scriptmarks::colourMarks(line)) {
        const qsizetype end = mark.start + mark.length;
        stops << mark.start;
        // Before a blank or at the line's end the end of a code is no stop, so the move runs on to
        // the next stop or to the given target.
        if (end < line.size() && !line[end].isSpace())
            stops << end;
    }
    // Only a stop strictly between the two positions cuts the move short, and the nearest to from
    // wins, which is why the way back reads the list in reverse. For "ab", a two-character code
    // and "cd" the stops are 2 and 4: going from 0 to 6 halts at 2, and from 6 to 0 at 4.
    if (to > from) {
        for (qsizetype stop : std::as_const(stops)) {
            if (from < stop && stop < to)
                return stop;
        }
    } else {
        for (auto stop = stops.crbegin(); stop != stops.crend(); ++stop) {
            if (to < *stop && *stop < from)
                return *stop;
        }
    }
    return to;
}

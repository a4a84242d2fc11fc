// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markuptips.h"

#include "core/game/chatmarkup.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

namespace markuptips {

// Finds the markup tag under the mouse by reading the whole hovered line and testing the position
// against the rectangle between the carets at each tag's two ends. The first tag hit supplies the
// tip.
bool showTip(const QHelpEvent& event, QPlainTextEdit* box) {
    const QTextBlock block = box->cursorForPosition(event.pos()).block();
    const QString line = block.text();
    if (!line.contains(u'<'))
        return false;
    const chatmarkup::Markup markup = chatmarkup::read(line);
    const auto caretRect = [&](qsizetype at) {
        QTextCursor cursor(block);
        // Tag offsets count from the start of the line, cursor positions from the start of the
        // document.
        cursor.setPosition(block.position() + int(at));
        return box->cursorRect(cursor);
    };
    for (const chatmarkup::Tag& tag : markup.tags) {
        const QRect start = caretRect(tag.start);
        const QRect end = caretRect(tag.end());
        // QRect includes its bottom right corner, so carets at x 10 and 50 cover 10 to 49.
        const QRect area(start.topLeft(), QPoint(end.x() - 1, start.bottom()));
        if (!area.contains(event.pos()))
            continue;
        QString tip = chatmarkup::tipOf(tag);
        for (const chatmarkup::Problem& problem : markup.problems) {
            if (problem.start == tag.start)
                tip += u'\n' + problem.text;
        }
        // Plain text, so that the tags a tip names show as written.
        QToolTip::showText(event.globalPos(), Qt::convertFromPlainText(tip), box->viewport(), area);
        return true;
    }
    return false;
}

} // namespace markuptips

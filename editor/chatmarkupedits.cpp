// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/chatmarkupedits.h"

#include "core/game/chatwriting.h"
#include "core/game/colourcodes.h"
#include "editor/undobarrier.h"
#include "kit/dialogs.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

const QString kColourTitle = QStringLiteral("Colour for Chat");
const QString kLinkTitle = QStringLiteral("Insert Link");

// The swatch of a colour as its menu item shows it, with a border that stands out on a light or a
// dark menu.
QIcon swatchIcon(QRgb rgb) {
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromRgb(rgb));
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // drawRect() with a one-pixel pen paints one pixel past the rectangle's right and bottom, so
    // the rectangle is made one smaller to keep the whole border inside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// Ends the edit as one undo step of its own.
void endEdit(QTextCursor& cursor) {
    // The item goes in while the edit block is still open, so it belongs to the same undo step as
    // the text; added after endEditBlock() it would stand outside that step.
    cursor.document()->appendUndoItem(new UndoBarrier);
    cursor.endEditBlock();
}

} // namespace

// The window owns this object as its parent. The dialogs and the box are only borrowed and must
// last as long as it is in use.
ChatMarkupEdits::ChatMarkupEdits(Dialogs& dialogs, QWidget* window, QPlainTextEdit* box)
    : QObject(window)
    , dialogs_(dialogs)
    , window_(window)
    , box_(box) {}

void ChatMarkupEdits::fillColourMenu(QMenu* menu) {
    for (const colourcodes::Colour& colour : colourcodes::colours()) {
        const QString name = colourcodes::colourName(colour);
        QAction* item = menu->addAction(swatchIcon(colour.rgb), name);
        item->setObjectName(QStringLiteral("mnuChatColour") + name);
        // The colour is copied into the lambda, because the loop's reference is gone when the item
        // is triggered.
        connect(item, &QAction::triggered, this, [this, rgb = colour.rgb] { colourForChat(rgb); });
    }
    menu->addSeparator()->setObjectName(QStringLiteral("mnuChatColourSeparator"));
    QAction* other = menu->addAction(QStringLiteral("Other..."));
    other->setObjectName(QStringLiteral("mnuChatColourOther"));
    connect(other, &QAction::triggered, this, &ChatMarkupEdits::colourForChatOther);
}

// A dismissed dialog returns no colour, and then neither the text nor lastColour_ changes.
void ChatMarkupEdits::colourForChatOther() {
    const std::optional<QColor> chosen = dialogs_.colour(window_, lastColour_, kColourTitle);
    if (chosen)
        colourForChat(chosen->rgb());
}

// Works in two passes: the ranges of all the lines are gathered from the untouched text, and only
// then are the tags inserted. The colour is remembered first, so "Other..." starts from it even
// when no line could take it.
void ChatMarkupEdits::colourForChat(QRgb colour) {
    lastColour_ = QColor::fromRgb(colour);
    QTextDocument* document = box_->document();
    const QTextCursor selection = box_->textCursor();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    const QTextBlock first = document->findBlock(from);
    QTextBlock last = document->findBlock(to);
    // A selection that ends at the start of a line takes nothing of that line.
    if (last != first && to == last.position())
        last = last.previous();

    // What to wrap on each line, in document positions; a line of which nothing is selected has
    // nothing wrapped, unless the caret alone stands on it.
    std::vector<chatwriting::Range> wraps;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const int start = block.position();
        const int lineFrom = std::max(from, start) - start;
        // A block's length counts its line separator, hence the 1 taken off. A selection from 5 to
        // 25 over a block at 10 with length 8 gives lineFrom 0 and lineTo 7, the line's seven
        // characters.
        const int lineTo = std::min(to, start + block.length() - 1) - start;
        if (lineFrom < lineTo || from == to) {
            if (const auto range = chatwriting::colourRange(block.text(), lineFrom, lineTo))
                wraps.push_back({start + range->start, start + range->end});
        }
        if (block == last)
            break;
    }
    if (wraps.empty()) {
        tell(kColourTitle,
             QStringLiteral("Colour for Chat colours the words a line says in chat: select "
                            "them, or put the caret where they are to go. A command's own word "
                            "and lines such as /delay or an emote take no colour: before a "
                            "command the game says the line aloud."));
        return;
    }

    const QString open = chatwriting::fontOpen(colour);
    const QString close = chatwriting::kFontClose.toString();
    QTextCursor edit(document);
    edit.beginEditBlock();
    // Goes from the last range to the first, and puts the closing tag in before the opening one,
    // so that each insertion moves only text behind the positions still to be used.
    for (auto wrap = wraps.crbegin(); wrap != wraps.crend(); ++wrap) {
        edit.setPosition(int(wrap->end));
        edit.insertText(close);
        edit.setPosition(int(wrap->start));
        edit.insertText(open);
    }
    endEdit(edit);

    // The words stay selected between their tags, from the first line's to the last line's, so
    // that typing over a coloured blank fills it in colour; an empty pair takes the caret.
    const int added = int(open.size() + close.size());
    const int inner = int(wraps.front().start + open.size());
    // The last range's end moves by a whole pair for each range before it and by its own opening
    // tag. With tags of 20 and 7 characters and ranges 0 to 5 and 10 to 14, the selection runs
    // from 20 to 14 + 27 + 20 = 61.
    const int innerEnd = int(wraps.back().end) + added * int(wraps.size() - 1) + int(open.size());
    QTextCursor shown(document);
    shown.setPosition(inner);
    shown.setPosition(innerEnd, QTextCursor::KeepAnchor);
    box_->setTextCursor(shown);
    box_->setFocus();
}

void ChatMarkupEdits::insertLink() {
    const QTextCursor selection = box_->textCursor();
    const QTextBlock block = box_->document()->findBlock(selection.selectionStart());
    // Stricter than colourForChat(): a selection that ends at the very start of the next line
    // already counts as two lines here.
    if (box_->document()->findBlock(selection.selectionEnd()) != block) {
        tell(kLinkTitle,
             QStringLiteral("A link goes on one line: select the words of its label on one line, "
                            "or put the caret where the link is to go."));
        return;
    }
    const int start = block.position();
    const std::optional<chatwriting::Range> range = chatwriting::colourRange(
        block.text(), selection.selectionStart() - start, selection.selectionEnd() - start);
    if (!range) {
        tell(kLinkTitle,
             QStringLiteral("A link goes among the words a line says in chat: put the caret "
                            "there, or on an empty line. Before a command the game would say "
                            "the line aloud, and lines such as /delay or an emote say nothing."));
        return;
    }
    chatwriting::Link asked;
    // The label offered is the text of the range colourRange() gave, not of the raw selection,
    // because that range is what the tag replaces below.
    asked.label = block.text().sliced(range->start, range->end - range->start);
    const std::optional<chatwriting::Link> link = dialogs_.link(window_, asked);
    if (!link)
        return;

    QTextCursor edit(box_->document());
    edit.beginEditBlock();
    // These positions were measured before the dialog opened, so they hold only while the text
    // stays unchanged.
    edit.setPosition(start + int(range->start));
    edit.setPosition(start + int(range->end), QTextCursor::KeepAnchor);
    // Inserting over a selection removes it in the same edit; with an empty range the tag is
    // simply inserted. The cursor ends up behind the tag, and the box takes over that position.
    edit.insertText(chatwriting::linkTag(*link));
    endEdit(edit);
    box_->setTextCursor(edit);
    box_->setFocus();
}

void ChatMarkupEdits::tell(const QString& title, const QString& text) {
    dialogs_.message(window_, text, title, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

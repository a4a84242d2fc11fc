// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/scriptbox.h"

#include "core/game/insertion.h"
#include "core/game/scriptmarks.h"
#include "core/script/scripttext.h"
#include "editor/markuptips.h"
#include "editor/undobarrier.h"
#include "kit/accessiblebox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

enum class History { None, Undo, Redo };

// Undo and redo by their usual keys on every desktop: Ctrl+Y redoes even where the platform's
// own key bindings do not make it so.
History historyKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->matches(QKeySequence::Undo) ||
        (event->key() == Qt::Key_Z && modifiers == Qt::ControlModifier))
        return History::Undo;
    if (event->matches(QKeySequence::Redo) ||
        (event->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier))
        return History::Redo;
    return History::None;
}

} // namespace

ScriptBox::ScriptBox(QWidget* parent)
    : QPlainTextEdit(parent)
    , highlighter_(document()) {
    // A changed line in view is marked at once; lines scrolled into view before they are drawn.
    connect(document(), &QTextDocument::contentsChange, this, &ScriptBox::markLinesInView);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ScriptBox::markLinesInView);
    // Script lines are never wrapped; both scroll bars always show, so that the box's room for
    // text stays the same whatever the script holds.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    highlighter_.setPalette(palette());
    accessiblebox::readCodesByName(this);
}

QString ScriptBox::script() const {
    return scripttext::fromDocumentText(document()->toRawText());
}

void ScriptBox::appendAtEnd(const QString& text) {
    if (!insertion::isCommandLines(text) && fillSelectedBlank(text))
        return;

    // One edit block per append, so that one undo takes back the whole append, line ends and
    // all, and never two appends at once. Typing right after an append would still merge into
    // its last insertion; the block ends with an undo item that does nothing and merges with
    // nothing. The cursor's insertText turns CR LF, a lone CR or a lone LF into a paragraph break.
    // Where the caret and its selection stood, as positions: a cursor kept would grow over text
    // added at its end.
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    const bool caretAtEnd = anchor == position && position == document()->characterCount() - 1;
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    if (lineEndDue(text))
        end.insertText(insertion::kLineEnd);
    const int start = end.position();
    end.insertText(text);
    document()->appendUndoItem(new UndoBarrier);
    end.endEditBlock();

    // A caret that stood at the end stands after what was added, so that typing goes on after
    // it; anywhere else it stays where it was, its selection too. The end of the script comes
    // into view, so that the player sees what the click added.
    if (caretAtEnd) {
        QTextCursor caret(document());
        caret.movePosition(QTextCursor::End);
        setTextCursor(caret);
        lastAppend_ = Append{start, caret.position(), document()->revision()};
    } else {
        QTextCursor caret(document());
        caret.setPosition(anchor);
        caret.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(caret);
        lastAppend_.reset();
    }
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ScriptBox::removeAll() {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.removeSelectedText();
}

void ScriptBox::showAsSaved() {
    QTextCursor edit(document());
    bool changed = false;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (scriptmarks::unshowableCount(block.text()).savedAsQuestionMark == 0)
            continue;
        if (!changed)
            edit.beginEditBlock();
        changed = true;
        // From the line's end back, so that the places still to replace keep their positions.
        const QList<scriptmarks::Unshowable> marks = scriptmarks::unshowable(block.text());
        for (auto mark = marks.crbegin(); mark != marks.crend(); ++mark) {
            if (!mark->savedAsQuestionMark)
                continue; // saved as its own byte
            edit.setPosition(block.position() + int(mark->start));
            edit.setPosition(block.position() + int(mark->start + mark->length),
                             QTextCursor::KeepAnchor);
            edit.insertText(QStringLiteral("?"));
        }
    }
    if (!changed)
        return;
    document()->appendUndoItem(new UndoBarrier);
    edit.endEditBlock();
}

void ScriptBox::makeQuotesPlain() {
    const QTextCursor selection = textCursor();
    const int from = selection.hasSelection() ? selection.selectionStart() : 0;
    const int to =
        selection.hasSelection() ? selection.selectionEnd() : document()->characterCount() - 1;
    QTextCursor edit(document());
    bool changed = false;
    // From the last line back, and each line from its end back, so that the places still to
    // replace keep their positions.
    for (QTextBlock block = document()->findBlock(to);
         block.isValid() && block.position() + block.length() > from; block = block.previous()) {
        const QString text = block.text();
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const int at = block.position() + int(i);
            const QStringView plain = scripttext::plainForm(text[i]);
            if (at < from || at >= to || plain.isEmpty())
                continue;
            if (!changed)
                edit.beginEditBlock();
            changed = true;
            edit.setPosition(at);
            edit.setPosition(at + 1, QTextCursor::KeepAnchor);
            edit.insertText(plain.toString());
        }
    }
    if (changed)
        edit.endEditBlock();
}

void ScriptBox::setScript(const QString& text) {
    // The document is filled once, with undo and redo history dropped as after setPlainText(),
    // without the pass over every line that setPlainText() adds to give the text the caret's
    // character format, which is the document's own here.
    document()->setPlainText(text);
    document()->setModified(false);
    setTextCursor(QTextCursor(document()));
    loadedEnd_ = document()->lastBlock().revision();
}

bool ScriptBox::lineEndDue(const QString& added) const {
    const QTextBlock last = document()->lastBlock();
    if (last.revision() == loadedEnd_ && last.length() > 1)
        return true;
    return insertion::isCommandLines(added) && !insertion::commandMayContinue(last.text());
}

bool ScriptBox::fillSelectedBlank(const QString& token) {
    QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return false;
    const QTextBlock block = document()->findBlock(selection.selectionStart());
    const scriptmarks::Placeholder selected{selection.selectionStart() - block.position(),
                                            selection.selectionEnd() - selection.selectionStart()};
    if (!scriptmarks::placeholders(block.text()).contains(selected))
        return false;
    // One edit, closed as an append is, so that one undo brings the placeholder back.
    selection.beginEditBlock();
    selection.insertText(insertion::tokenForBlank(token));
    document()->appendUndoItem(new UndoBarrier);
    selection.endEditBlock();
    setTextCursor(selection);
    ensureCursorVisible();
    return true;
}

void ScriptBox::markLinesInView() {
    // Each line is one line high, as lines are never wrapped; two more for the partly shown.
    const int lineHeight = std::max(1, fontMetrics().lineSpacing());
    highlighter_.mark(firstVisibleBlock(), viewport()->height() / lineHeight + 2);
}

void ScriptBox::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly()) {
        switch (historyKey(event)) {
        case History::Undo:
            undo();
            event->accept();
            return;
        case History::Redo:
            redo();
            event->accept();
            return;
        case History::None:
            break;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

QPointF ScriptBox::originOf(const QTextBlock& block) const {
    return blockBoundingGeometry(block).translated(contentOffset()).topLeft() +
           block.layout()->position();
}

QList<colourblock::Block> ScriptBox::colourBlocks(const QTextBlock& block) const {
    const QList<scriptmarks::ColourMark> marks = scriptmarks::colourMarks(block.text());
    if (marks.isEmpty())
        return {};
    return colourblock::place(*block.layout(), originOf(block), marks);
}

void ScriptBox::paintEvent(QPaintEvent* event) {
    // Whatever came into view without a scroll or a change of the text is marked before it is
    // drawn; its layout's new formats ask for one more paint of its line.
    const QPointF offset = contentOffset();
    int lines = 0;
    for (QTextBlock block = firstVisibleBlock();
         block.isValid() &&
         blockBoundingGeometry(block).translated(offset).top() <= viewport()->height();
         block = block.next())
        ++lines;
    highlighter_.mark(firstVisibleBlock(), lines);
    QPlainTextEdit::paintEvent(event);

    // The blocks of the lines in view only, over the text drawn with its codes' glyphs hidden.
    QPainter painter(viewport());
    const QRect area = event->rect();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingGeometry(block).translated(offset);
        if (bounds.top() > area.bottom())
            break;
        if (block.isVisible() && bounds.bottom() >= area.top())
            colourblock::paint(painter, colourBlocks(block), palette());
    }
}

void ScriptBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        highlighter_.setPalette(palette());
        markLinesInView();
    }
}

void ScriptBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    markLinesInView();
}

bool ScriptBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (colourblock::showTip(*help, viewport(),
                                 colourBlocks(cursorForPosition(help->pos()).block())))
            return true;
        if (markuptips::showTip(*help, this))
            return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

void ScriptBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;

    // The character under the pointer, not the caret place nearest to it.
    const QTextBlock block = cursorForPosition(event->position().toPoint()).block();
    const QPointF at = event->position() - originOf(block);
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (at.y() < line.y() || at.y() >= line.y() + line.height())
            continue;
        const int index = line.xToCursor(at.x(), QTextLine::CursorOnCharacter);
        for (const scriptmarks::Placeholder& p : scriptmarks::placeholders(block.text())) {
            if (index >= p.start && index < p.start + p.length) {
                select(block, p.start, p.length);
                return;
            }
        }
        return;
    }
}

void ScriptBox::select(const QTextBlock& block, qsizetype start, qsizetype length) {
    QTextCursor whole(block);
    whole.setPosition(block.position() + int(start));
    whole.setPosition(block.position() + int(start + length), QTextCursor::KeepAnchor);
    setTextCursor(whole);
    ensureCursorVisible();
}

bool ScriptBox::selectBlank(Direction direction) {
    // Line by line from the caret's line, so that a long script is scanned only as far as the
    // next placeholder. The caret's line is looked at twice: first on the caret's side, last, after
    // the wrap, on the other side.
    const bool next = direction == Direction::Next;
    const QTextCursor caret = textCursor();
    int from = next ? caret.selectionEnd() : caret.selectionStart();
    // Right after an append that left the caret after it, the next blank is the added text's
    // first, not the script's.
    if (next && lastAppend_ && !caret.hasSelection() && caret.position() == lastAppend_->end &&
        document()->revision() == lastAppend_->revision)
        from = lastAppend_->start;
    const QTextBlock home = document()->findBlock(from);
    QTextBlock block = home;
    for (int seen = 0; seen <= document()->blockCount(); ++seen) {
        const QList<scriptmarks::Placeholder> found = scriptmarks::placeholders(block.text());
        const auto take = [&](const scriptmarks::Placeholder& p) {
            if (block != home)
                return true;
            const bool after = block.position() + p.start >= from;
            return seen == 0 ? after == next : after != next;
        };
        if (next) {
            for (const scriptmarks::Placeholder& p : found) {
                if (take(p)) {
                    select(block, p.start, p.length);
                    return true;
                }
            }
            block = block.next().isValid() ? block.next() : document()->firstBlock();
        } else {
            for (auto p = found.crbegin(); p != found.crend(); ++p) {
                if (take(*p)) {
                    select(block, p->start, p->length);
                    return true;
                }
            }
            block = block.previous().isValid() ? block.previous() : document()->lastBlock();
        }
    }
    return false;
}

void ScriptBox::selectLine(int line) {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (block.isValid())
        select(block, 0, block.length() - 1);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/accessiblebox.h"

#include "core/game/accessibletext.h"
#include "kit/lineeditline.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace {

// The mark of a box whose screen reader's interface is the one below.
constexpr char kReadsCodesByName[] = "readsColourCodesByName";

// Set while a box tells of its own change, which the update handler lets through as it is.
bool tellingOwnChange = false;
// Set while a box moves its caret by word, whose caret is told once it stops.
bool movingByWord = false;

// The box's interface: what screen readers ask is answered in the spoken text, through
// AccessibleText; what is left to each kind of box is reading and changing its text, caret and
// selection in the text's own positions, and where its characters stand.
class AccessibleBox : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit AccessibleBox(QWidget* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value)
            return spoken().spoken();
        return QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& value) override {
        if (type != QAccessible::Value) {
            QAccessibleWidget::setText(type, value);
            return;
        }
        const AccessibleText::Edit edit = spoken().editTo(value);
        if (edit.start != edit.end || !edit.text.isEmpty())
            replace(int(edit.start), int(edit.end), edit.text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        if (readOnly())
            state.readOnly = true;
        else
            state.editable = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        const int from = std::min(anchor(), caret());
        const int to = std::max(anchor(), caret());
        if (index != 0 || from == to)
            return;
        *start = int(spoken().toSpoken(from, AccessibleText::Side::Start));
        *end = int(spoken().toSpoken(to, AccessibleText::Side::End));
    }

    int selectionCount() const override { return anchor() != caret() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }

    void removeSelection(int index) override {
        if (index == 0)
            select(caret(), caret());
    }

    // A selection takes whole every name it touches.
    void setSelection(int index, int start, int end) override {
        if (index != 0)
            return;
        const AccessibleText& text = spoken();
        const auto [from, to] = text.textRange(start, end);
        if (start <= end)
            select(int(from), int(to));
        else
            select(int(to), int(from));
    }

    int cursorPosition() const override { return int(spoken().toSpoken(caret())); }

    // A caret put inside a name stands before its code, where the name is read from.
    void setCursorPosition(int position) override {
        const int at = int(spoken().toText(position));
        select(at, at);
    }

    QString text(int start, int end) const override {
        return spoken().spoken(start, end < 0 ? spoken().size() : end);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        return unitText(offset, type, start, end, &AccessibleText::unitBefore);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        return unitText(offset, type, start, end, &AccessibleText::unitAfter);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return unitText(offset, type, start, end, &AccessibleText::unitAt);
    }

    int characterCount() const override { return int(spoken().size()); }

    // A name's place is that of its code's block.
    QRect characterRect(int offset) const override {
        const AccessibleText& text = spoken();
        if (offset < 0 || offset >= text.size())
            return {};
        const AccessibleText::Range unit = text.unitAt(offset, AccessibleText::Unit::Character);
        return textRect(int(text.toText(unit.start)),
                        int(text.toText(unit.end, AccessibleText::Side::End)));
    }

    int offsetAtPoint(const QPoint& point) const override {
        const int at = textPositionAt(point);
        return at < 0 ? -1 : int(spoken().toSpoken(at));
    }

    void scrollToSubstring(int start, int end) override {
        const auto [from, to] = spoken().textRange(start, end);
        show(int(from), int(to));
    }

    // The boxes' text has one look throughout.
    QString attributes(int offset, int* start, int* end) const override {
        const int count = characterCount();
        if (offset < -2 || offset > count) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = count;
        return {};
    }

    // Deleting part of a name deletes its code.
    void deleteText(int start, int end) override {
        const auto [from, to] = spoken().textRange(start, end);
        replace(int(from), int(to), {});
    }

    void insertText(int offset, const QString& text) override {
        const int at = int(spoken().toText(offset, AccessibleText::Side::End));
        replace(at, at, text);
    }

    void replaceText(int start, int end, const QString& text) override {
        const auto [from, to] = spoken().textRange(start, end);
        replace(int(from), int(to), text);
    }

    // Whether the caret stands inside a code, on its way to the code's start or end.
    bool caretInsideCode() const { return !spoken().isBoundary(caret()); }

    // Whether the caret stands elsewhere than where it was last told to stand: a line edit
    // tells a move again after the move that took its caret past a code.
    bool caretMovedSinceTold() {
        const int at = cursorPosition();
        if (at == toldCaret_)
            return false;
        toldCaret_ = at;
        return true;
    }

protected:
    // The box's text, with '\n' between lines.
    virtual QString boxText() const = 0;
    virtual AccessibleText read(const QString& text) const = 0;
    virtual bool readOnly() const = 0;
    virtual int caret() const = 0;
    virtual int anchor() const = 0;
    virtual void select(int anchor, int caret) = 0;
    virtual void replace(int start, int end, const QString& text) = 0;
    // Where the characters from start to end stand on the screen.
    virtual QRect textRect(int start, int end) const = 0;
    // The position of the character under a point of the screen, or -1.
    virtual int textPositionAt(const QPoint& point) const = 0;
    virtual void show(int start, int end) = 0;

    // The spoken text, read again after a change that came while no reader listened.
    const AccessibleText& spoken() const {
        if (stale_) {
            spoken_ = read(boxText());
            stale_ = false;
        }
        return spoken_;
    }
    // What the box read as before a change, when that is known.
    const AccessibleText* before() const { return stale_ ? nullptr : &spoken_; }
    void remember(AccessibleText text) {
        spoken_ = std::move(text);
        stale_ = false;
    }
    void forget() { stale_ = true; }

    // Tells the readers of a change of the text, in the spoken text's offsets.
    void tell(const std::optional<AccessibleText::Change>& change) {
        if (!change)
            return;
        const QScopedValueRollback<bool> own(tellingOwnChange, true);
        toldCaret_ = -1;
        const int offset = int(change->offset);
        if (change->removed.isEmpty()) {
            QAccessibleTextInsertEvent event(this, offset, change->inserted);
            QAccessible::updateAccessibility(&event);
        } else if (change->inserted.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, offset, change->removed);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(this, offset, change->removed, change->inserted);
            QAccessible::updateAccessibility(&event);
        }
    }

    // The connections to the box's signals, which end with the interface.
    QObject watcher_;

private:
    using Finder = AccessibleText::Range (AccessibleText::*)(qsizetype, AccessibleText::Unit) const;

    QString unitText(int offset, QAccessible::TextBoundaryType type, int* start, int* end,
                     Finder unit) const {
        const AccessibleText& text = spoken();
        if (offset == -2)
            offset = cursorPosition();
        else if (offset == -1)
            offset = int(text.size());
        if (offset < 0 || offset > text.size()) {
            *start = *end = -1;
            return {};
        }
        AccessibleText::Range range{0, text.size()};
        switch (type) {
        case QAccessible::CharBoundary:
            range = (text.*unit)(offset, AccessibleText::Unit::Character);
            break;
        case QAccessible::WordBoundary:
            range = (text.*unit)(offset, AccessibleText::Unit::Word);
            break;
        case QAccessible::SentenceBoundary:
            range = (text.*unit)(offset, AccessibleText::Unit::Sentence);
            break;
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
            range = (text.*unit)(offset, AccessibleText::Unit::Line);
            break;
        case QAccessible::NoBoundary:
            break;
        }
        *start = int(range.start);
        *end = int(range.end);
        return text.spoken(range.start, range.end);
    }

    mutable AccessibleText spoken_;
    mutable bool stale_ = true;
    int toldCaret_ = -1;
};

// The script box: a document of lines.
class DocumentBox : public AccessibleBox {
public:
    explicit DocumentBox(QPlainTextEdit* box)
        : AccessibleBox(box) {
        QObject::connect(
            box->document(), &QTextDocument::contentsChange, &watcher_,
            [this](int from, int removed, int added) { changed(from, removed, added); });
    }

    QAccessible::State state() const override {
        QAccessible::State state = AccessibleBox::state();
        state.multiLine = true;
        return state;
    }

protected:
    QString boxText() const override {
        QString text = document()->toRawText();
        for (QChar& c : text) {
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
                c = u'\n';
        }
        return text;
    }
    AccessibleText read(const QString& text) const override {
        return AccessibleText::ofLines(text);
    }
    bool readOnly() const override { return box()->isReadOnly(); }
    int caret() const override { return box()->textCursor().position(); }
    int anchor() const override { return box()->textCursor().anchor(); }

    void select(int anchor, int caret) override {
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }

    void replace(int start, int end, const QString& text) override {
        if (readOnly())
            return;
        QTextCursor cursor(document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

    QRect textRect(int start, int end) const override {
        const QRect from = caretRect(start);
        // A line's end, and what stands after it, is a space wide.
        int width = box()->fontMetrics().horizontalAdvance(u' ');
        if (end > start) {
            const QRect to = caretRect(end);
            if (to.top() == from.top() && to.left() > from.left())
                width = to.left() - from.left();
        }
        return QRect(box()->viewport()->mapToGlobal(from.topLeft()), QSize(width, from.height()));
    }

    int textPositionAt(const QPoint& point) const override {
        const QPoint at = box()->viewport()->mapFromGlobal(point);
        if (!box()->viewport()->rect().contains(at))
            return -1;
        const QTextCursor nearest = box()->cursorForPosition(at);
        const QTextBlock block = nearest.block();
        const QTextLine line =
            block.layout()->lineForTextPosition(nearest.position() - block.position());
        if (!line.isValid())
            return -1;
        const QRect lineStart = caretRect(block.position() + line.textStart());
        if (at.y() < lineStart.top() || at.y() > lineStart.bottom())
            return -1;
        const qreal x = at.x() - (lineStart.left() - line.cursorToX(line.textStart()));
        if (x < line.x() || x >= line.x() + line.naturalTextWidth())
            return -1;
        return block.position() + line.xToCursor(x, QTextLine::CursorOnCharacter);
    }

    // Scrolls the least that brings the range's start line and its ends into view; the box's
    // vertical scroll bar counts lines.
    void show(int start, int end) override {
        QScrollBar* lines = box()->verticalScrollBar();
        const int line = document()->findBlock(start).blockNumber();
        const int shown = std::max(1, box()->viewport()->height() /
                                          std::max(1, box()->fontMetrics().lineSpacing()));
        if (line < lines->value() || line >= lines->value() + shown)
            lines->setValue(line);
        const QRect range = caretRect(start) | caretRect(end);
        QScrollBar* across = box()->horizontalScrollBar();
        if (range.left() < 0)
            across->setValue(across->value() + range.left());
        else if (range.right() >= box()->viewport()->width())
            across->setValue(across->value() + range.right() - box()->viewport()->width() + 1);
    }

private:
    QPlainTextEdit* box() const { return static_cast<QPlainTextEdit*>(widget()); }
    QTextDocument* document() const { return box()->document(); }

    QRect caretRect(int position) const {
        QTextCursor cursor(document());
        cursor.setPosition(position);
        return box()->cursorRect(cursor);
    }

    void changed(int from, int removed, int added) {
        if (!QAccessible::isActive()) {
            forget();
            return;
        }
        AccessibleText after = read(boxText());
        std::optional<AccessibleText::Change> change;
        if (const AccessibleText* known = before()) {
            change = AccessibleText::change(*known, after, from, removed, added);
        } else if (from >= 0 && added >= 0 && removed >= 0 && from + added <= after.text().size()) {
            // The text before the change is not known: the removed characters are told as
            // spaces, as the document itself tells them.
            const QString was = QString(after.text()).replace(from, added, QString(removed, u' '));
            change =
                AccessibleText::change(AccessibleText::ofLines(was), after, from, removed, added);
        }
        remember(std::move(after));
        tell(change);
    }
};

// The New Pet Name box: one line, short enough to keep what it read as at every change.
class LineBox final : public AccessibleBox {
public:
    explicit LineBox(QLineEdit* box)
        : AccessibleBox(box) {
        // This class's own, as no class derives from it.
        remember(LineBox::read(LineBox::boxText()));
        QObject::connect(box, &QLineEdit::textChanged, &watcher_, [this] {
            const AccessibleText was = spoken();
            remember(LineBox::read(LineBox::boxText()));
            if (QAccessible::isActive())
                tell(AccessibleText::change(was, spoken()));
        });
    }

    using AccessibleBox::text;
    QString text(QAccessible::Text type) const override {
        QString found = AccessibleBox::text(type);
        if (found.isEmpty() && type == QAccessible::Description)
            found = box()->placeholderText();
        return found;
    }

    QAccessible::State state() const override {
        QAccessible::State state = AccessibleBox::state();
        if (box()->echoMode() != QLineEdit::Normal)
            state.passwordEdit = true;
        return state;
    }

protected:
    // A password's characters are never told, only what stands for them; the line edit shows
    // control characters as spaces, so its own text is read otherwise.
    QString boxText() const override {
        return box()->echoMode() == QLineEdit::Normal ? box()->text() : box()->displayText();
    }
    AccessibleText read(const QString& text) const override { return AccessibleText::ofLine(text); }
    bool readOnly() const override { return box()->isReadOnly(); }
    int caret() const override { return box()->cursorPosition(); }

    int anchor() const override {
        if (!box()->hasSelectedText())
            return caret();
        return box()->selectionStart() == caret() ? box()->selectionEnd() : box()->selectionStart();
    }

    void select(int anchor, int caret) override {
        if (anchor == caret)
            box()->setCursorPosition(caret);
        else
            box()->setSelection(anchor, caret - anchor);
    }

    void replace(int start, int end, const QString& text) override {
        if (readOnly())
            return;
        box()->setSelection(start, end - start);
        box()->insert(text);
    }

    QRect textRect(int start, int end) const override {
        const LineEditLine line(*box());
        const QRect shown = line.rect(start, end);
        return QRect(box()->mapToGlobal(shown.topLeft()), shown.size());
    }

    int textPositionAt(const QPoint& point) const override {
        const QPoint at = box()->mapFromGlobal(point);
        if (!box()->rect().contains(at))
            return -1;
        return int(LineEditLine(*box()).characterAt(at));
    }

    // A line edit scrolls only to its caret.
    void show(int start, int end) override {
        box()->setCursorPosition(end);
        box()->setCursorPosition(start);
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* spokenBoxFor(const QString&, QObject* object) {
    if (!object || !object->isWidgetType() || !object->property(kReadsCodesByName).toBool())
        return nullptr;
    if (auto* document = qobject_cast<QPlainTextEdit*>(object))
        return new DocumentBox(document);
    if (auto* line = qobject_cast<QLineEdit*>(object))
        return new LineBox(line);
    return nullptr;
}

QAccessible::UpdateHandler previousHandler = nullptr;

void passOn(QAccessibleEvent* event) {
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // To the platform, as if no handler were installed. An item view has done its bookkeeping of
    // a model change before any handler is called, and neither the desktop bus's bridge nor the
    // Windows one reads that event: sent round again it would be done twice.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

// The box's interface when the event is one of the box's own of its text.
AccessibleBox* spokenBoxOf(QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        break;
    default:
        return nullptr;
    }
    const QObject* object = event->object();
    if (tellingOwnChange || !object || !object->property(kReadsCodesByName).toBool())
        return nullptr;
    return dynamic_cast<AccessibleBox*>(event->accessibleInterface());
}

// What the boxes' widgets tell of their text is in its own positions: the changes are told again
// by the box in the spoken text's offsets, the caret and the selection are told as the box's
// interface gives them. A caret inside a code moves on to its end or start at once, and a move
// by word may stop short of where the widget put the caret: only where the caret stops is told,
// once.
void tellInSpokenOffsets(QAccessibleEvent* event) {
    AccessibleBox* box = spokenBoxOf(event);
    if (!box) {
        passOn(event);
        return;
    }
    if (movingByWord)
        return;
    if (event->type() == QAccessible::TextCaretMoved && !box->caretInsideCode() &&
        box->caretMovedSinceTold()) {
        QAccessibleTextCursorEvent moved(box, box->cursorPosition());
        passOn(&moved);
    } else if (event->type() == QAccessible::TextSelectionChanged && !box->caretInsideCode()) {
        box->caretMovedSinceTold();
        int start = 0;
        int end = 0;
        box->selection(0, &start, &end);
        QAccessibleTextSelectionEvent selected(box, start, end);
        selected.setCursorPosition(box->cursorPosition());
        passOn(&selected);
    }
}

bool isWordMove(const QKeyEvent* key) {
    return key->matches(QKeySequence::MoveToNextWord) ||
           key->matches(QKeySequence::MoveToPreviousWord) ||
           key->matches(QKeySequence::SelectNextWord) ||
           key->matches(QKeySequence::SelectPreviousWord);
}

// Moves by word stop at the edges of codes, as AccessibleText::wordStop says; the caret is told
// where it stops.
class WordStops : public QObject {
public:
    using QObject::QObject;

protected:
    // The box's filter is its first, so the others have seen the key: the box takes it here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !isWordMove(static_cast<QKeyEvent*>(event)))
            return false;
        bool moved = false;
        {
            const QScopedValueRollback<bool> moving(movingByWord, true);
            if (auto* document = qobject_cast<QPlainTextEdit*>(watched))
                moved = moveByWord(document, event);
            else if (auto* line = qobject_cast<QLineEdit*>(watched))
                moved = moveByWord(line, event);
        }
        // Told as the box's widget tells it, and so in spoken offsets.
        if (moved && QAccessible::isActive()) {
            QAccessibleTextCursorEvent caret(watched, 0);
            QAccessibleTextSelectionEvent selected(watched, 0, 0);
            const bool selects = static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier;
            QAccessible::updateAccessibility(selects ? &selected : &caret);
        }
        return true;
    }

private:
    // Each returns whether the caret moved.
    static bool moveByWord(QPlainTextEdit* box, QEvent* event) {
        const QTextCursor before = box->textCursor();
        static_cast<QObject*>(box)->event(event);
        QTextCursor cursor = box->textCursor();
        const QTextBlock block = cursor.block();
        const int stop =
            block != before.block()
                ? cursor.position() - block.position()
                : int(AccessibleText::wordStop(block.text(), before.position() - block.position(),
                                               cursor.position() - block.position()));
        if (stop != cursor.position() - block.position()) {
            cursor.setPosition(block.position() + stop, cursor.hasSelection()
                                                            ? QTextCursor::KeepAnchor
                                                            : QTextCursor::MoveAnchor);
            box->setTextCursor(cursor);
        }
        return box->textCursor() != before;
    }

    static bool moveByWord(QLineEdit* box, QEvent* event) {
        const int before = box->cursorPosition();
        static_cast<QObject*>(box)->event(event);
        const int after = box->cursorPosition();
        const int stop = int(AccessibleText::wordStop(box->text(), before, after));
        if (stop != after && !box->hasSelectedText()) {
            box->setCursorPosition(stop);
        } else if (stop != after) {
            const int anchor =
                box->selectionStart() == after ? box->selectionEnd() : box->selectionStart();
            box->setSelection(anchor, stop - anchor);
        }
        return box->cursorPosition() != before;
    }
};

void install(QWidget* box) {
    static const bool installed = [] {
        QAccessible::installFactory(spokenBoxFor);
        previousHandler = QAccessible::installUpdateHandler(tellInSpokenOffsets);
        return true;
    }();
    Q_UNUSED(installed);
    box->setProperty(kReadsCodesByName, true);
    box->installEventFilter(new WordStops(box));
    // An interface made while the box was built is the plain one: it goes, and the box's own is
    // made now, so that it follows the box's text from the start.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(box);
        made && !dynamic_cast<AccessibleBox*>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        QAccessible::queryAccessibleInterface(box);
    }
}

} // namespace

namespace accessiblebox {

void readCodesByName(QPlainTextEdit* box) {
    install(box);
    auto last = std::make_shared<int>(box->textCursor().position());
    QObject::connect(box, &QPlainTextEdit::cursorPositionChanged, box, [box, last] {
        QTextCursor cursor = box->textCursor();
        const QTextBlock block = cursor.block();
        const int inLine = cursor.position() - block.position();
        const int stop =
            int(AccessibleText::caretStop(block.text(), inLine, cursor.position() > *last));
        if (stop == inLine) {
            *last = cursor.position();
            return;
        }
        cursor.setPosition(block.position() + stop, cursor.hasSelection()
                                                        ? QTextCursor::KeepAnchor
                                                        : QTextCursor::MoveAnchor);
        box->setTextCursor(cursor);
    });
}

void readCodesByName(QLineEdit* box) {
    install(box);
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int from, int to) {
        const int stop = int(AccessibleText::caretStop(box->text(), to, to > from));
        if (stop == to)
            return;
        if (!box->hasSelectedText()) {
            box->setCursorPosition(stop);
            return;
        }
        const int anchor =
            box->selectionStart() == to ? box->selectionEnd() : box->selectionStart();
        box->setSelection(anchor, stop - anchor);
    });
}

} // namespace accessiblebox

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/scripthighlighter.h"
#include "kit/colourblock.h"

#include <QPlainTextEdit>

#include <optional>

// The script box: the document is the script. script() reads it with CR LF line ends and every
// other character as it stands; appendAtEnd() adds a click's text at the end, costing time in
// proportion to what it adds, with the script's end in view: a caret that stood at the end stands
// after the added text, so that typing goes on after it, and one anywhere else stays where it
// was. Right after such an append, the next blank (F3) is the added text's first. A command line
// starts a line of its own unless the last line is empty or ends in a space; an inline token
// continues the last line, or, while a placeholder is selected, fills it instead.
//
// setScript() puts in a script read from a file, unchanged as far as the document's modified flag
// goes. The file ended its last line, so an append starts on a new line of its own while that last
// line stands as setScript() left it: an edit of it, Enter after it or an append ends that, and
// undoing back to it brings it again.
//
// On screen each colour code shows as a block of its colour and each placeholder as a blank to
// fill, line by line as the lines come into view; a double-click on a placeholder selects all of
// it. Ctrl+Z undoes one append or one run of typing at a time; Ctrl+Shift+Z and Ctrl+Y redo. In a
// window whose menu has these keys, the menu takes them. Screen readers read each colour code by
// its colour's name, and the caret steps over a code as over its block (common/spokenbox.h).
class ScriptBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ScriptBox(QWidget* parent = nullptr);

    QString script() const;
    void appendAtEnd(const QString& text);
    void setScript(const QString& text);
    // Empties the script as one edit, so that the player can take it back.
    void removeAll();
    // Puts "?" in place of every character that saving writes as "?", as one edit that undo
    // takes back, so that the box holds what the saved file holds.
    void showAsSaved();
    // Writes the typographic quotation marks, dashes and ellipses, and the no-break spaces, of
    // the selection, or of the whole script when nothing is selected, in their plain forms, as
    // one edit that undo takes back.
    void makeQuotesPlain();

    // Selects the next placeholder after the caret, or the one before it, whole, as a double-click
    // on it does, and shows it; past the last one the search goes on from the top, and before the
    // first from the bottom. Without placeholders nothing changes. Returns whether one was
    // selected.
    enum class Direction { Next, Previous };
    bool selectBlank(Direction direction);
    // Selects the whole line of this number, from 0, without its line end, and shows it.
    void selectLine(int line);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Marks the lines in view, or a few more, as the box shows them.
    void markLinesInView();
    // Where a text block's layout is drawn in the viewport.
    QPointF originOf(const QTextBlock& block) const;
    QList<colourblock::Block> colourBlocks(const QTextBlock& block) const;
    void select(const QTextBlock& block, qsizetype start, qsizetype length);
    // Whether the added text must start with a line end: the last line is still the one that
    // setScript() put in and holds text, or a command line would join a line that stands alone.
    bool lineEndDue(const QString& added) const;
    // Replaces the selection with the token when the selection is one whole placeholder, as one
    // edit. Returns whether it did.
    bool fillSelectedBlank(const QString& token);

    // The revision of the last line as setScript() left it. Every edit of a line gives it a new
    // revision, and undo gives back the old one.
    std::optional<int> loadedEnd_;
    // Where the last append that moved the caret put its text, and the document's revision just
    // after it.
    struct Append {
        int start;
        int end;
        int revision;
    };
    std::optional<Append> lastAppend_;

    ScriptHighlighter highlighter_;
};

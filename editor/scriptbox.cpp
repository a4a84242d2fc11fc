#include "editor/scriptbox.h"

#include "editor/scripttext.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

ScriptBox::ScriptBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    // Script lines are never wrapped; both scroll bars show when needed.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

QString ScriptBox::script() const {
    return scripttext::fromDocumentText(document()->toRawText());
}

void ScriptBox::appendAtEnd(const QString& text) {
    // The cursor's insertText turns CR LF, a lone CR or a lone LF into a paragraph break.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);

    QTextCursor start(document());
    setTextCursor(start);
}

void ScriptBox::setScript(const QString& text) {
    setPlainText(text);
    setTextCursor(QTextCursor(document()));
}

/*
 * Builds a separate top-level window around one plain text box that fills it, with lines left
 * unwrapped.
 */
#include "editor/chatlogwindow.h"

#include "kit/controls.h"

#include <QPlainTextEdit>

ChatLogWindow::ChatLogWindow(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmChatLog"));
    setWindowTitle(QStringLiteral("Chat Log Viewer"));
    // Closing the window destroys it, so it must be made with new, and pointers to it end there.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips::toPixels(6210), twips::toPixels(4065));

    auto* log = new QPlainTextEdit(this);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    controls::place(log, "txtChatLog", {120, 360, 6015, 3615});
}

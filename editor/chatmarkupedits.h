// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QRgb>

class Dialogs;
class QMenu;
class QPlainTextEdit;
class QWidget;

// The Edit menu's chat markup, done where the player works in the script box: Colour for Chat
// wraps the selected words of each chat line in a <font color=#RRGGBB> pair, or puts an empty pair
// at the caret with the caret between; Insert Link asks for a link and puts its tag in place of
// the selection, or at the caret. Each is one edit, which one undo takes back. Where the selection
// holds no words for chat, nothing changes and the player is told why.
class ChatMarkupEdits : public QObject {
    Q_OBJECT
public:
    // Messages and dialogs open over window.
    ChatMarkupEdits(Dialogs& dialogs, QWidget* window, QPlainTextEdit* box);

    void colourForChat(QRgb colour);
    // Asks for a colour in the colour dialog first.
    void colourForChatOther();
    void insertLink();

    // Fills the Colour for Chat menu: the 24 swatches' colours, each with its swatch, then
    // "Other...".
    void fillColourMenu(QMenu* menu);

private:
    void tell(const QString& title, const QString& text);

    Dialogs& dialogs_;
    QWidget* window_;
    QPlainTextEdit* box_;
    // Where "Other..." starts: the colour chosen last.
    QColor lastColour_ = Qt::red;
};

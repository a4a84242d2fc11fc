// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QRgb>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>

class QPalette;

// How the script box shows the chat markup of a line, as chat shows it: the words inside a
// <font color=...> pair in that colour (moved as little as makes it read on the box's
// background), a link's label underlined, the tags themselves dimmed. Only the display changes.
class MarkupFormats {
public:
    // Takes the background and the text colour of the box.
    void setPalette(const QPalette& palette);

    // The formats of one line; none for a line without markup.
    QList<QTextLayout::FormatRange> of(const QString& line) const;

private:
    QTextCharFormat textFormat(std::optional<QRgb> colour, bool link) const;

    QColor background_;
    QTextCharFormat tag_;
    // The readable colour of each chat colour met, for the palette in use.
    mutable QHash<QRgb, QColor> readable_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <span>

// Finding a command of the window by typing part of its caption, its frame's caption or the text
// it adds.
namespace commandfilter {

struct Row {
    QString caption; // the control's caption as shown, without access-key marks
    QString frame;   // the caption of the frame that holds it; empty for a loose control
    QString text;    // what a click on it would add now
    QString does;    // what that does in the game, in one sentence
};

// The rows that hold every word of typed, ignoring case, each in the caption, the frame or the
// text: first those whose caption starts with the typed text, then those known by more of the
// typed words as whole words of their caption or command ("org name" finds Name, "/org name
// <name>", before Create, "/org create <name>"), each rank in the order of rows. Returns their
// indexes into rows; empty typed text keeps every row in order.
QList<qsizetype> filter(std::span<const Row> rows, QStringView typed);

// A caption as a button shows it: "&" marks an access key and is dropped, "&&" is one "&".
QString plainCaption(QStringView caption);

// A text on one line for a list: line ends between lines as " ⏎ ", the last one dropped, and
// every other control character as its visible symbol.
QString oneLine(QStringView text);

} // namespace commandfilter

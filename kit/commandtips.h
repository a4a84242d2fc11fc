// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QWidget;

// What a command control tells the player before the click: the exact text a click adds, then
// one sentence on what that does in the game.
namespace commandtips {

// Control characters (a colour code's) as their visible symbols, U+2400 onward; line ends and
// every other character as they stand.
QString visibleControls(QStringView text);

// The tooltip: the text a click adds, line by line as the script box will hold it, then the
// sentence. Rich text, so that placeholders in angle brackets show as typed.
QString tipText(QStringView added, QStringView does);

// Gives the control its sentence as the description screen readers give, and a tooltip that
// shows, each time it opens, what a click would add at that moment.
void explain(QWidget* control, const QString& does, std::function<QString()> added);

} // namespace commandtips

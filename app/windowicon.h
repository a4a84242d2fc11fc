// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

#include <functional>

// Gives the application its window icon once the first window has put its first pixels on the
// screen. Reading the icon's images costs more than anything else before the window shows, and
// only the title bar and the task bar show it: they take it a moment later.
void setWindowIconWhenShown(std::function<QIcon()> makeIcon);

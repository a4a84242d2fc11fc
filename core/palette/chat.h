// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace palette {

// The group chat line without its line end: the group as typed, between double quotation marks
// when it holds a blank, as the game reads a group's name; or a placeholder group when the box is
// empty. A box holding only spaces counts as a group.
QString groupChatCommand(QStringView group);

} // namespace palette

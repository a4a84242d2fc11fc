#pragma once

#include <QString>
#include <QStringView>

namespace palette {

// The group chat line without its line end: the group exactly as typed, or a placeholder group
// when the box is empty. A box holding only spaces counts as a group.
QString groupChatCommand(QStringView group);

} // namespace palette

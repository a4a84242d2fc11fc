// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMimeData;

namespace filedrop {

// The file a drag carries when it is exactly one local file (not a folder), which the main window
// opens on a drop; an empty string for anything else: several files, text, a web address.
QString localFile(const QMimeData* data);

} // namespace filedrop

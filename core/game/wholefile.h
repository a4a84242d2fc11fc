// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace wholefile {

// Replaces the file at path with bytes, or leaves it as it was: the new content goes to a
// temporary file beside it, which takes the file's place only once every byte is written. Returns
// an empty string, or the system's reason why the file could not be replaced.
QString replace(const QString& path, QByteArrayView bytes);

} // namespace wholefile

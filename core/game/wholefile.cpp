// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/wholefile.h"

#include <QSaveFile>

namespace wholefile {

QString replace(const QString& path, QByteArrayView bytes) {
    // Unbuffered: a buffered write whose flush fails part-way is not seen by commit(), which
    // would then put a cut file in the old one's place. A write cut short, as on a full disk,
    // gives no reason; the next write of the rest fails with the system's reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return file.errorString();
        bytes = bytes.sliced(written);
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace wholefile

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/filedrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace filedrop {

// Reduces a drag to one local path, giving an empty string at the first test that fails.
QString localFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    // A path that does not exist is no folder, so it is returned.
    return QFileInfo(path).isDir() ? QString() : path;
}

} // namespace filedrop

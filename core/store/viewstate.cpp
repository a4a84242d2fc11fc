// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/viewstate.h"

#include "core/game/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace viewstate {

namespace {

// View choices are kept as key=value lines in a small text file in the folder of the settings
// file. Reading starts from a default ViewState and changes only the fields whose keys it finds,
// so a missing or oversized file gives the defaults. Writing builds the whole text anew from the
// state it is given, so a caller that changes one field must read the others first, as
// setPreviewShown does.
constexpr QLatin1StringView kFileName{"Orlenza-view.txt"};
// Far more than the few lines written here: a larger file is not one of them.
constexpr qint64 kMostBytes = qint64{64} * 1024;

// Exactly four whole numbers are needed: x, y, width and height. "-10, 20,800,600" passes, since
// the parts are trimmed and a position may be negative; "10,20,0,600" gives nothing, since a width
// or height must be above zero.
std::optional<QRect> rectOf(QStringView text) {
    const QList<QStringView> parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

// Zero stands for no stored size: "abc" and "-5" both give it, and write leaves out the line for
// such a size.
int sizeOf(QStringView text) {
    bool ok = false;
    const int size = text.toInt(&ok);
    return ok && size > 0 ? size : 0;
}

// A name on one line: line breaks would start another line of the file.
QString oneLine(QString name) {
    name.replace(u'\n', u' ');
    name.replace(u'\r', u' ');
    return name;
}

} // namespace

// Settings at /home/player/.config/Orlenza.ini give /home/player/.config/Orlenza-view.txt.
QString pathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).dir().filePath(kFileName);
}

ViewState read(const QString& path) {
    ViewState state;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return state;
    // One byte beyond the limit is asked for, so 65536 bytes pass while a larger file shows itself
    // without being read whole.
    const QByteArray bytes = file.read(kMostBytes + 1);
    if (bytes.size() > kMostBytes)
        return state;
    const QString text = QString::fromUtf8(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        // The first equals sign divides the line, so a name may hold others: "target=a=b" gives
        // "a=b".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView key = line.first(equals);
        const QStringView value = line.sliced(equals + 1);
        // Any value but "shown" hides the preview. When a key is repeated the last line counts, so
        // a malformed window line also clears an earlier good one.
        if (key == u"run-preview")
            state.previewShown = value == u"shown";
        else if (key == u"window")
            state.window = rectOf(value);
        else if (key == u"run-preview-place")
            state.previewBelow = value == u"below";
        else if (key == u"run-preview-width")
            state.previewWidth = sizeOf(value);
        else if (key == u"run-preview-height")
            state.previewHeight = sizeOf(value);
        else if (key == u"target")
            state.target = value.toString();
        else if (key == u"me")
            state.me = value.toString();
        else if (key == u"fighting")
            state.fighting = value.toString();
    }
    return state;
}

void write(const QString& path, const ViewState& state) {
    QString text =
        QStringLiteral("run-preview=%1\n").arg(state.previewShown ? u"shown" : u"hidden");
    if (state.window) {
        const QRect& r = *state.window;
        text += QStringLiteral("window=%1,%2,%3,%4\n")
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height());
    }
    text += QStringLiteral("run-preview-place=%1\n").arg(state.previewBelow ? u"below" : u"beside");
    if (state.previewWidth > 0)
        text += QStringLiteral("run-preview-width=%1\n").arg(state.previewWidth);
    if (state.previewHeight > 0)
        text += QStringLiteral("run-preview-height=%1\n").arg(state.previewHeight);
    text += QStringLiteral("target=") + oneLine(state.target) + u'\n';
    text += QStringLiteral("me=") + oneLine(state.me) + u'\n';
    text += QStringLiteral("fighting=") + oneLine(state.fighting) + u'\n';
    wholefile::replace(path, text.toUtf8());
}

bool previewShown(const QString& path) {
    return read(path).previewShown;
}

void setPreviewShown(const QString& path, bool shown) {
    // Only keys that read knows survive this round trip; other lines are gone from the rewritten
    // file.
    ViewState state = read(path);
    state.previewShown = shown;
    write(path, state);
}

} // namespace viewstate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/commandtips.h"

#include "core/game/insertion.h"

#include <QEvent>
#include <QWidget>

namespace commandtips {

namespace {

// Unicode's control pictures stand for characters 0 to 31 at U+2400 onward.
constexpr char16_t kControlPictures = 0x2400;

// Refreshes its control's tooltip from what a click would add now, just before it shows.
class LiveTip : public QObject {
public:
    LiveTip(QWidget* control, QString does, std::function<QString()> added)
        : QObject(control)
        , does_(std::move(does))
        , added_(std::move(added)) {
        control->installEventFilter(this);
    }

    QString tip() const { return tipText(added_(), does_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip)
            static_cast<QWidget*>(watched)->setToolTip(tip());
        return false;
    }

private:
    QString does_;
    std::function<QString()> added_;
};

} // namespace

QString visibleControls(QStringView text) {
    QString shown = text.toString();
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 && c != u'\r' && c != u'\n')
            c = QChar(char16_t(kControlPictures + c.unicode()));
    }
    return shown;
}

QString tipText(QStringView added, QStringView does) {
    QString lines = visibleControls(added);
    if (lines.endsWith(insertion::kLineEnd))
        lines.chop(insertion::kLineEnd.size());
    // Blanks kept as they stand, the trailing ones too, which tell a command that waits for its
    // argument ("/ignore ") from one that is whole.
    lines = lines.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return QStringLiteral("<qt><p><code>") + lines + QStringLiteral("</code></p><p>") +
           does.toString().toHtmlEscaped() + QStringLiteral("</p></qt>");
}

void explain(QWidget* control, const QString& does, std::function<QString()> added) {
    control->setAccessibleDescription(does);
    const auto* tip = new LiveTip(control, does, std::move(added));
    control->setToolTip(tip->tip());
}

} // namespace commandtips

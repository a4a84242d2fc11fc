// SPDX-License-Identifier: GPL-3.0-or-later
#include "pets/swatch.h"

#include <QKeyEvent>
#include <QPainter>

Swatch::Swatch(QWidget* parent, QColor colour, const QString& name)
    : QAbstractButton(parent)
    , colour_(colour) {
    setAccessibleName(name);
    // In the Tab order among the other controls of the frame, while the frame shows. A click
    // leaves the focus where it was, so that typing goes on in the New Pet Name box.
    setFocusPolicy(Qt::TabFocus);
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    if (!hasFocus())
        return;
    // The focus shows as a frame in the colour that stands out most against the swatch's own.
    const QColor frame = colour_.lightnessF() > 0.5 ? Qt::black : Qt::white;
    painter.setPen(QPen(frame, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void Swatch::keyPressEvent(QKeyEvent* event) {
    // Space clicks as on every button; Enter too, as a swatch is never a dialog's default.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

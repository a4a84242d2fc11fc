#include "pets/swatch.h"

#include <QMouseEvent>

Swatch::Swatch(QWidget* parent, QColor colour)
    : QLabel(parent) {
    QPalette filled = palette();
    filled.setColor(QPalette::Window, colour);
    setPalette(filled);
    setAutoFillBackground(true);
}

void Swatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void Swatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    else
        QLabel::mouseReleaseEvent(event);
}

#pragma once

#include <QLabel>

// A colour swatch: a label filled with its colour that is clicked like a button. A press and
// release of the left button over it, or click(), emits clicked().
class Swatch : public QLabel {
    Q_OBJECT
public:
    Swatch(QWidget* parent, QColor colour);

    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

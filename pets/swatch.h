// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>

// A colour swatch: a square of its colour that works as a button. A click, Space, Enter or
// click() emits clicked(); assistive technology sees a button named after the colour.
class Swatch : public QAbstractButton {
    Q_OBJECT
public:
    // name is the colour's name, which screen readers say.
    Swatch(QWidget* parent, QColor colour, const QString& name);

    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor colour_;
};

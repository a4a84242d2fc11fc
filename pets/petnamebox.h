// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/colourblock.h"

#include <QLineEdit>

// The New Pet Name box: a line edit that shows each colour code of the name as a block of its
// colour, where the plain line edit would show nothing, and that screen readers read with each
// code as its colour's name (common/spokenbox.h).
class PetNameBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PetNameBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QList<colourblock::Block> colourBlocks() const;
};

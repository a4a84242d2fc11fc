// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QtMath>

// Whether the window's controls show their captions whole, measured with their fonts and styles,
// for the window tests of scaled layouts and screens.

inline QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// Where a control shows something: a label its caption's line, any other control all of it.
inline QRect shownPart(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return {label->pos(),
                QSize(qCeil(QFontMetricsF(label->font()).horizontalAdvance(label->text())),
                      label->fontMetrics().height())};
    return w->geometry();
}

// Why a shown control's caption does not fit it, measured with its font and its style; empty when
// it fits.
inline QString captionProblem(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const QRect inside = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        const QSize text = fm.size(Qt::TextShowMnemonic, b->text());
        if (text.width() > inside.width() || text.height() > inside.height())
            return QStringLiteral("caption %1x%2 in %3x%4")
                .arg(text.width())
                .arg(text.height())
                .arg(inside.width())
                .arg(inside.height());
    } else if (const auto* c = qobject_cast<const QAbstractButton*>(w); c && !c->text().isEmpty()) {
        // Option buttons and check boxes; a colour swatch has no caption.
        QStyleOptionButton o;
        o.initFrom(c);
        o.text = c->text();
        const bool option = qobject_cast<const QRadioButton*>(c);
        const QRect beside = c->style()->subElementRect(
            option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, c);
        // "Port To Pet Name" wraps over its lines.
        const QRect needed =
            c->objectName() == QLatin1StringView("ckPetColor")
                ? fm.boundingRect(beside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                                  c->text())
                : QRect(beside.topLeft(), fm.size(Qt::TextShowMnemonic, c->text()));
        if (needed.width() > beside.width() || needed.height() > c->height())
            return QStringLiteral("caption %1x%2 beside the mark in %3x%4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(beside.width())
                .arg(c->height());
    } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const QRect caption = shownPart(l);
        // Clear of the controls beside it: the overlap check below.
        if (caption.width() > l->width())
            return QStringLiteral("caption %1 wide in %2").arg(caption.width()).arg(l->width());
    } else if (const auto* f = qobject_cast<const QGroupBox*>(w)) {
        QStyleOptionGroupBox o;
        o.initFrom(f);
        o.text = f->title();
        o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        o.textAlignment = f->alignment();
        const QRect title =
            f->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, f);
        if (!f->rect().contains(title))
            return QStringLiteral("title outside the frame");
        for (const QWidget* child : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(f) && child->y() <= title.bottom() &&
                child->geometry().intersects(title))
                return QStringLiteral("title under ") + nameOf(child);
        }
    } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
        const QRect inside = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
        if (fm.height() > inside.height())
            return QStringLiteral("text %1 high in %2").arg(fm.height()).arg(inside.height());
    } else if (const auto* list = qobject_cast<const QListWidget*>(w)) {
        if (list->horizontalScrollBar()->maximum() > 0)
            return QStringLiteral("entries wider than the list");
    }
    return {};
}

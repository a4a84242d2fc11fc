// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr char kNaturalFontProperty[] = "naturalFont";
// Whether the natural font was the control's own, set on it, rather than inherited.
constexpr char kOwnFontProperty[] = "ownFont";

// The twips rectangle of every placed control. The layout reads them on each pass over the
// window; kept as dynamic properties, looking their name up among the meta-object's properties
// cost more than placing the controls.
QHash<const QObject*, TwipsRect>& placedRects() {
    // Never destroyed, so that a control outliving the program's statics can still leave it.
    static auto* const rects = new QHash<const QObject*, TwipsRect>;
    return *rects;
}

} // namespace

namespace controls {

QWidget* place(QWidget* control, const char* name, const TwipsRect& rect) {
    control->setObjectName(QLatin1StringView(name));
    setTwipsRect(control, rect);
    control->setGeometry(twips::toPixels(rect));
    return control;
}

void setTwipsRect(QWidget* control, const TwipsRect& rect) {
    QHash<const QObject*, TwipsRect>& rects = placedRects();
    if (!rects.contains(control)) {
        QObject::connect(control, &QObject::destroyed,
                         [](QObject* gone) { placedRects().remove(gone); });
    }
    rects.insert(control, rect);
}

std::optional<TwipsRect> twipsRectOf(const QWidget* control) {
    const QHash<const QObject*, TwipsRect>& rects = placedRects();
    const auto found = rects.constFind(control);
    if (found == rects.cend())
        return std::nullopt;
    return *found;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const TwipsRect& rect) {
    auto* b = new QPushButton(caption, parent);
    place(b, name, rect);
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const TwipsRect& rect) {
    auto* f = new QGroupBox(caption, parent);
    place(f, name, rect);
    // Frames keep the system's colours even on a window with a background of its own.
    QPalette system = QApplication::palette();
    system.setColor(QPalette::Window, system.color(QPalette::Window));
    f->setPalette(system);
    f->setAutoFillBackground(true);
    return f;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const TwipsRect& rect) {
    auto* l = new QLabel(caption, parent);
    place(l, name, rect);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLineEdit* textBox(QWidget* parent, const char* name, const TwipsRect& rect, const QString& text) {
    auto* t = new QLineEdit(text, parent);
    place(t, name, rect);
    return t;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption,
                     const TwipsRect& rect) {
    auto* o = new QRadioButton(caption, parent);
    place(o, name, rect);
    return o;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption,
                    const TwipsRect& rect) {
    auto* c = new QCheckBox(caption, parent);
    place(c, name, rect);
    return c;
}

void nameByLabel(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    QString name;
    const QString caption = label->text();
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&" marks the access key and is not said; "&&" stands for one "&".
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        name += caption[i];
    }
    control->setAccessibleName(name.trimmed());
}

QWidget* clientArea(QMainWindow* window) {
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    window->setCentralWidget(client);
    return client;
}

void fixSize(QWidget* clientArea, int widthTwips, int heightTwips) {
    clientArea->setFixedSize(twips::toPixels(widthTwips), twips::toPixels(heightTwips));
    if (QLayout* around = clientArea->window()->layout())
        around->setSizeConstraint(QLayout::SetFixedSize);
}

void centreOnScreen(QWidget* window) {
    if (window->layout() && window->layout()->sizeConstraint() == QLayout::SetFixedSize)
        window->adjustSize();
    if (const QScreen* s = window->screen())
        window->move(s->availableGeometry().center() - window->rect().center());
}

QFont narrowedToFit(QFont font, const std::function<bool(const QFont&)>& fits) {
    while (!fits(font) && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

void narrowToFit(QWidget* control, const std::function<bool(const QFont&)>& fits) {
    // The font the control had before any narrowing, so that a control given more room by a
    // larger scale gets back as much of it as fits.
    QVariant natural = control->property(kNaturalFontProperty);
    if (!natural.isValid()) {
        natural = control->font();
        control->setProperty(kNaturalFontProperty, natural);
        control->setProperty(kOwnFontProperty, control->testAttribute(Qt::WA_SetFont));
    }
    const QFont font = natural.value<QFont>();
    control->setFont(fits(font) ? font : narrowedToFit(font, fits));
}

void keepCaptionsClear(QWidget* area) {
    for (QLabel* label : area->findChildren<QLabel*>()) {
        // A hidden label is measured once it shows: its font may be one no shown control uses,
        // and loading a font costs more than placing a whole frame.
        if (label->text().isEmpty() || !label->parentWidget() || !label->isVisibleTo(area))
            continue;
        // The middle of the caption's line, the top line of the label.
        const int middle = label->y() + label->fontMetrics().height() / 2;
        int room = label->width();
        for (const QWidget* other :
             label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = other->geometry();
            if (other != label && r.top() <= middle && r.bottom() >= middle &&
                r.left() > label->x() && r.left() <= label->geometry().right())
                room = std::min(room, r.left() - label->x() - 1);
        }
        narrowToFit(label, [&](const QFont& font) {
            return QFontMetricsF(font).horizontalAdvance(label->text()) <= room;
        });
    }
}

void forgetNarrowing(QWidget* area) {
    for (QWidget* control : area->findChildren<QWidget*>()) {
        const QVariant natural = control->property(kNaturalFontProperty);
        if (!natural.isValid())
            continue;
        // An empty font sets nothing: the control inherits its font again.
        control->setFont(control->property(kOwnFontProperty).toBool() ? natural.value<QFont>()
                                                                      : QFont());
        control->setProperty(kNaturalFontProperty, QVariant());
        control->setProperty(kOwnFontProperty, QVariant());
    }
}

} // namespace controls

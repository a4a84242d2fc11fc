/*
 * Builds the widgets of fixed-layout forms whose positions and sizes are given in twips, and
 * adjusts them afterwards. The factory functions create a widget under the parent passed in, which
 * owns it, and hand it to one shared step that names it and converts its rectangle to pixels. The
 * remaining helpers work on widgets that already exist: they give accessible names, fix and centre
 * a window, and shrink captions that would run under a neighbour.
 */
#include "common/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace controls {

QWidget* place(QWidget* control, const char* name, const TwipsRect& rect) {
    control->setObjectName(QLatin1StringView(name));
    control->setGeometry(twips::toPixels(rect));
    return control;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const TwipsRect& rect, std::function<void()> onClick) {
    auto* b = new QPushButton(caption, parent);
    place(b, name, rect);
    // An empty onClick makes no connection. With the button as context object, the connection ends
    // when the button is destroyed.
    if (onClick)
        QObject::connect(b, &QPushButton::clicked, b, std::move(onClick));
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const TwipsRect& rect) {
    auto* f = new QGroupBox(caption, parent);
    place(f, name, rect);
    // Frames keep the system's colours even on a window with a background of its own.
    QPalette system = QApplication::palette();
    // Setting the role to its own colour still marks it as set explicitly, so the frame doesn't
    // inherit the parent's Window colour.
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

// The caption is read once, so a later change of the label's text doesn't reach the accessible
// name.
void nameByLabel(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    QString name;
    const QString caption = label->text();
    // "&Name" gives "Name", "A && B" gives "A & B", and a lone "&" at the end is dropped.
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
    // The window follows its content's size and can't be resized by the user, so fixing the client
    // area's size sizes the window too.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return client;
}

void fixSize(QWidget* clientArea, int widthTwips, int heightTwips) {
    clientArea->setFixedSize(twips::toPixels(widthTwips), twips::toPixels(heightTwips));
}

void centreOnScreen(QWidget* window) {
    // The size must be settled first, as the centre is computed from it.
    window->adjustSize();
    if (const QScreen* s = window->screen())
        window->move(s->availableGeometry().center() - window->rect().center());
}

// Steps down by a quarter point and stops at 6 points or just below, so the result may still not
// fit.
QFont narrowedToFit(QFont font, const std::function<bool(const QFont&)>& fits) {
    while (!fits(font) && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

// Call this once the controls are placed, since it compares their current geometry.
void keepCaptionsClear(QWidget* area) {
    for (QLabel* label : area->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->parentWidget())
            continue;
        // The middle of the caption's line, the top line of the label.
        const int middle = label->y() + label->fontMetrics().height() / 2;
        int room = label->width();
        for (const QWidget* other :
             label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = other->geometry();
            // With the label at x 10 and a neighbour starting at 60, room is 49, leaving one pixel
            // free between them.
            if (other != label && r.top() <= middle && r.bottom() >= middle &&
                r.left() > label->x() && r.left() <= label->geometry().right())
                room = std::min(room, r.left() - label->x() - 1);
        }
        const auto fits = [&](const QFont& font) {
            return QFontMetricsF(font).horizontalAdvance(label->text()) <= room;
        };
        if (!fits(label->font()))
            label->setFont(narrowedToFit(label->font(), fits));
    }
}

} // namespace controls

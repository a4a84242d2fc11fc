// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/twipslayout.h"

#include "kit/controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace captionfit {

namespace {

QSize textSize(const QWidget* control, const QString& text) {
    return control->fontMetrics().size(Qt::TextShowMnemonic, text);
}

QSize buttonNeeds(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QStyle* style = button->style();
    // The label is drawn inside the contents: the button less its frame and focus margins.
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return textSize(button, button->text()) + button->size() - contents.size();
}

QSize markedButtonNeeds(const QAbstractButton* button, QStyle::SubElement contentsElement) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(contentsElement, &option, button);
    const int mark = button->width() - contents.width();
    const QFontMetrics metrics = button->fontMetrics();
    if (button->height() < 2 * metrics.height())
        return textSize(button, button->text()) + QSize(mark, 0);
    // A caption drawn over several lines needs its widest word on a line, and its lines.
    int widest = 0;
    for (const QString& word : button->text().split(u' '))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    const QRect lines = metrics.boundingRect(
        contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, button->text());
    return {widest + mark, lines.height()};
}

QSize labelNeeds(const QLabel* label) {
    // Room up to the first control placed over the caption's line, a pixel clear of it.
    const int middle = label->y() + label->fontMetrics().height() / 2;
    int room = label->width();
    if (const QWidget* parent = label->parentWidget()) {
        for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = other->geometry();
            if (other != label && r.top() <= middle && r.bottom() >= middle &&
                r.left() > label->x() && r.left() <= label->geometry().right())
                room = std::min(room, r.left() - label->x() - 1);
        }
    }
    const QSize text = textSize(label, label->text());
    return {text.width() + label->width() - room, text.height()};
}

QSize frameNeeds(const QGroupBox* frame) {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = frame->alignment();
    option.lineWidth = 1;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
    // The title stands inside the frame and ends above the controls under it.
    int firstTop = frame->height();
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->x() <= title.right() && child->geometry().right() >= title.left())
            firstTop = std::min(firstTop, child->y());
    }
    return {title.right() + 1, title.bottom() + 1 + frame->height() - firstTop};
}

QSize boxNeeds(const QLineEdit* box) {
    // The text's height inside the box's frame.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return {0, box->fontMetrics().height() + box->height() - contents.height()};
}

QSize listNeeds(const QListWidget* list) {
    // The widest entry beside the vertical scroll bar, with no horizontal one.
    const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    return {list->sizeHintForColumn(0) + 2 * list->frameWidth() + bar, 0};
}

} // namespace

QSize needed(const QWidget* control) {
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return button->text().isEmpty() ? QSize() : buttonNeeds(button);
    if (const auto* option = qobject_cast<const QRadioButton*>(control))
        return markedButtonNeeds(option, QStyle::SE_RadioButtonContents);
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return markedButtonNeeds(check, QStyle::SE_CheckBoxContents);
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text().isEmpty() ? QSize() : labelNeeds(label);
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title().isEmpty() ? QSize() : frameNeeds(frame);
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return boxNeeds(box);
    if (const auto* list = qobject_cast<const QListWidget*>(control))
        return listNeeds(list);
    return {};
}

bool fits(const QWidget* control) {
    const QSize need = needed(control);
    return need.width() <= control->width() && need.height() <= control->height();
}

} // namespace captionfit

TwipsLayout::TwipsLayout(QWidget* area, QWidget* stretch, QSize baseTwips)
    : QObject(area)
    , area_(area)
    , stretch_(stretch)
    , baseTwips_(baseTwips) {
    area->installEventFilter(this);
    for (QWidget* frame : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        frame->installEventFilter(this);
}

void TwipsLayout::fitCaptions() {
    // Each control asks for a factor by what its caption needs against its size at factor 1; a
    // few steps more absorb the rounding of scaled sizes to whole pixels.
    // Fonts a style sheet gives are the controls' own once they are polished.
    area_->ensurePolished();
    // Labels narrowed for an earlier font start again from the one they have now.
    controls::forgetNarrowing(area_);
    setFactor(1);
    QList<QWidget*> all;
    for (QWidget* control : area_->findChildren<QWidget*>()) {
        // A hidden label narrows its font when it shows, so it never asks for a larger layout.
        const bool hiddenLabel = qobject_cast<QLabel*>(control) && !control->isVisibleTo(area_);
        if (controls::twipsRectOf(control) && !neverShown_.contains(control) && !hiddenLabel)
            all << control;
    }
    double wanted = 1;
    bool fitAtOne = true;
    for (const QWidget* control : all) {
        const QSize need = captionfit::needed(control);
        if (need.isEmpty())
            continue;
        const QSize at = control->size();
        if (at.width() > 0)
            wanted = std::max(wanted, double(need.width()) / at.width());
        if (at.height() > 0)
            wanted = std::max(wanted, double(need.height()) / at.height());
        fitAtOne = fitAtOne && need.width() <= at.width() && need.height() <= at.height();
    }
    // Measured as they stand at factor 1, labels narrowed where they must be: the usual case
    // ends here, without measuring every caption again.
    if (fitAtOne)
        return;
    for (int step = 0; step < 100; ++step) {
        // Labels narrow their font where they must; at the new size they start again from their
        // own.
        setFactor(wanted + step / 100.0);
        if (std::all_of(all.cbegin(), all.cend(),
                        [](const QWidget* control) { return captionfit::fits(control); }))
            return;
    }
}

void TwipsLayout::leaveOut(const QWidget* control) {
    neverShown_.insert(control);
}

void TwipsLayout::growWithStretch(const QWidget* control) {
    growing_.insert(control);
}

void TwipsLayout::setFactor(double factor) {
    factor_ = factor;
    apply();
    keepCaptionsClear();
}

void TwipsLayout::keepCaptionsClear() {
    controls::keepCaptionsClear(area_);
    // The frames hidden now have their labels fitted when they show.
    waitingFrames_.clear();
    for (QWidget* frame : area_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!frame->isVisibleTo(area_))
            waitingFrames_.insert(frame);
    }
}

void TwipsLayout::setBaseTwips(QSize baseTwips) {
    baseTwips_ = baseTwips;
    apply();
}

QSize TwipsLayout::baseSize() const {
    return {pixels(baseTwips_.width()), pixels(baseTwips_.height())};
}

void TwipsLayout::moveTo(QWidget* control, int leftTwips, int topTwips) {
    TwipsRect rect = controls::twipsRectOf(control).value_or(TwipsRect{});
    rect.left = leftTwips;
    rect.top = topTwips;
    controls::setTwipsRect(control, rect);
    placeControl(control, area_->size() - baseSize());
}

void TwipsLayout::apply() {
    const QSize extra = area_->size() - baseSize();
    for (QWidget* control : area_->findChildren<QWidget*>())
        placeControl(control, extra);
}

void TwipsLayout::placeControl(QWidget* control, QSize extra) const {
    const std::optional<TwipsRect> rect = controls::twipsRectOf(control);
    if (!rect)
        return;
    QRect at = twips::toPixels(*rect, factor_);
    if (growing_.contains(control))
        at.setHeight(at.height() + std::max(0, extra.height()));
    if (control->parentWidget() == area_) {
        const std::optional<TwipsRect> stretch = controls::twipsRectOf(stretch_);
        const int dx = std::max(0, extra.width());
        const int dy = std::max(0, extra.height());
        if (control == stretch_) {
            at.setSize(at.size() + QSize(dx, dy));
        } else if (stretch) {
            if (rect->left >= stretch->left + stretch->width)
                at.translate(dx, 0);
            if (rect->top >= stretch->top + stretch->height)
                at.translate(0, dy);
        }
    }
    control->setGeometry(at);
}

bool TwipsLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize)
        apply();
    if (event->type() == QEvent::Show && waitingFrames_.remove(watched))
        controls::keepCaptionsClear(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

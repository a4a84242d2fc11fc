// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/twips.h"

#include <QObject>
#include <QSet>
#include <QSize>

class QWidget;

// Places the controls of a window's client area from the twips rectangles they were made with,
// all multiplied by one scale factor, so that the layout keeps its proportions at any size.
//
// The factor is the smallest one of at least 1 at which every caption fits its control with the
// style's own margins, measured with the font and style each control has: the layout was drawn
// for a small font, and a larger one gets a larger layout instead of cut captions.
//
// The client area may be larger than the layout: the stretching control takes the extra width
// and height, the controls standing to its right follow the right edge and those below it the
// bottom edge; nothing else changes size.
class TwipsLayout : public QObject {
    Q_OBJECT
public:
    // area is the client area, stretch one of its direct children, baseTwips the size of the
    // client area the layout was drawn for.
    TwipsLayout(QWidget* area, QWidget* stretch, QSize baseTwips);

    double factor() const { return factor_; }
    // Takes the smallest factor at which every caption fits, and places every control by it;
    // called again once the fonts or the style changed, it measures with the new ones.
    void fitCaptions();
    // A control that is never shown, whose caption fitCaptions() leaves out.
    void leaveOut(const QWidget* control);
    // A control that grows with the stretching control's extra height, as a frame beside it with
    // the list it holds: the room the window gives shows more of it instead of an empty band.
    void growWithStretch(const QWidget* control);
    void setFactor(double factor);

    // A length in twips at the current factor, in pixels.
    int pixels(int twips) const { return twips::toPixels(twips, factor_); }
    // The client area's size the layout is drawn for, and its pixels at the current factor.
    void setBaseTwips(QSize baseTwips);
    QSize baseSize() const;

    // Moves a control to another place, in twips, as if it had been made there.
    void moveTo(QWidget* control, int leftTwips, int topTwips);
    // Places every control again, for the client area's size.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControl(QWidget* control, QSize extra) const;
    void keepCaptionsClear();

    QWidget* area_;
    QWidget* stretch_;
    QSize baseTwips_;
    double factor_ = 1;
    QSet<const QWidget*> neverShown_;
    QSet<const QWidget*> growing_;
    // Direct children of the client area that were hidden when the captions were last fitted.
    QSet<const QObject*> waitingFrames_;
};

// How much room a control needs for its caption, and whether it has it, in pixels: the caption
// measured with the control's font, plus the margins its style keeps around it.
namespace captionfit {

// What the control needs: a button, option button or check box its text and the style's margins
// and mark; a label its text, clear of the controls placed over its right end; a frame its title
// within its width and above its first control; a text box its text's height with its frame; a
// list its widest entry beside its scroll bar. An empty size for a control with no caption.
QSize needed(const QWidget* control);
bool fits(const QWidget* control);

} // namespace captionfit

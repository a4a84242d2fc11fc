// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/twips.h"

#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QRadioButton;
class QWidget;

// One factory for the controls of every window: each gets its control name as objectName and its
// place from its twips rectangle, relative to the window or frame that holds it.
namespace controls {

QWidget* place(QWidget* control, const char* name, const TwipsRect& rect);
// The twips rectangle a control was placed by, which a scaled layout places it from again.
void setTwipsRect(QWidget* control, const TwipsRect& rect);
std::optional<TwipsRect> twipsRectOf(const QWidget* control);

// A button; its clicked() signal is the caller's to connect. Captions mark an access key with
// "&"; "&&" shows one "&".
QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const TwipsRect& rect);
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const TwipsRect& rect);
QLabel* label(QWidget* parent, const char* name, const QString& caption, const TwipsRect& rect);
QLineEdit* textBox(QWidget* parent, const char* name, const TwipsRect& rect,
                   const QString& text = {});
QRadioButton* option(QWidget* parent, const char* name, const QString& caption,
                     const TwipsRect& rect);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption,
                    const TwipsRect& rect);

// Makes label the one that names control: its caption, without the access key's "&", is the
// control's name for screen readers, and an access key of the label moves the focus to it.
void nameByLabel(QLabel* label, QWidget* control);

// The client area of a main window, below its menu bar, with the control name "client".
QWidget* clientArea(QMainWindow* window);
// Gives a client area a fixed size; its window keeps it, and the player cannot resize it.
void fixSize(QWidget* clientArea, int widthTwips, int heightTwips);

// Places a window at the centre of its screen's free area, fitted first to a fixed size.
void centreOnScreen(QWidget* window);

// Narrows a font, a quarter point at a time down to 6 points, until fits holds for it: the layout
// was drawn for a narrower system font than most desktops have.
QFont narrowedToFit(QFont font, const std::function<bool(const QFont&)>& fits);
// Gives a control the font it had before it was first narrowed, narrowed until fits holds.
void narrowToFit(QWidget* control, const std::function<bool(const QFont&)>& fits);

// Narrows the font of each label under area, a quarter point at a time down to 6 points, until its
// caption ends a pixel before the control placed over the label's right end: the layout was drawn
// for a narrower font than most desktops have, and a box drawn over a caption's last letter hides
// it at every screen scale. Labels hidden under area are left as they are.
void keepCaptionsClear(QWidget* area);

// Gives every control under area that was narrowed the font it had before, its own or the one it
// inherits: once the desktop's font or style changes, the natural font is the new one.
void forgetNarrowing(QWidget* area);

} // namespace controls

#pragma once

#include "editor/twips.h"

#include <QString>

#include <functional>

class QCheckBox;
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

// A button whose click runs onClick. Captions mark an access key with "&"; "&&" shows one "&".
QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const TwipsRect& rect, std::function<void()> onClick = {});
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const TwipsRect& rect);
QLabel* label(QWidget* parent, const char* name, const QString& caption, const TwipsRect& rect);
QLineEdit* textBox(QWidget* parent, const char* name, const TwipsRect& rect,
                   const QString& text = {});
QRadioButton* option(QWidget* parent, const char* name, const QString& caption,
                     const TwipsRect& rect);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption,
                    const TwipsRect& rect);

// The client area of a main window, below its menu bar, with the control name "client". The
// window keeps the client area's size, which fixSize() sets; the player cannot resize it.
QWidget* clientArea(QMainWindow* window);
void fixSize(QWidget* clientArea, int widthTwips, int heightTwips);

// Fits a window to its contents and places it at the centre of its screen's free area.
void centreOnScreen(QWidget* window);

} // namespace controls

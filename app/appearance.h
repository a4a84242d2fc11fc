// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// The look every window is drawn for: a compact style and a small sans-serif font, the look the
// layout was drawn for. A style the player chose (Qt's -style option or QT_STYLE_OVERRIDE) is
// kept; the layout grows to fit its captions.
void applyAppearance(QApplication& app, bool keepStyle = false);

// Whether the command line or the environment chooses a style, which applyAppearance() keeps.
// Read before QApplication takes its own options out of the command line.
bool styleChosen(int argc, const char* const* argv);

// Chooses how text is drawn, before the application object is made. Under Wine, Windows' own
// text drawing leaves some letters of the system's fonts out (the capital I of Liberation Sans
// draws as nothing), so there Qt draws text with its own FreeType engine. A platform the player
// chose (Qt's -platform option or QT_QPA_PLATFORM) is kept. Elsewhere this does nothing.
void chooseTextDrawing(int argc, const char* const* argv);

#pragma once

class QApplication;

// The look every window is drawn for: a compact style and a small sans-serif font, the look the
// layout was drawn for. A style the player chose (Qt's -style option or QT_STYLE_OVERRIDE) is
// kept; the layout grows to fit its captions.
void applyAppearance(QApplication& app, bool keepStyle = false);

// Whether the command line or the environment chooses a style, which applyAppearance() keeps.
// Read before QApplication takes its own options out of the command line.
bool styleChosen(int argc, const char* const* argv);

#pragma once

class QApplication;

// The look every window is drawn for: a compact style and a small sans-serif font, so that every
// caption fits the control sizes of the layout.
void applyAppearance(QApplication& app);

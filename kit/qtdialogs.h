#pragma once

#include "kit/dialogs.h"

// The dialogs the player sees: QMessageBox, QFileDialog, QColorDialog and the Insert Link dialog.
class QtDialogs final : public Dialogs {
public:
    Answer message(QWidget* parent, const QString& text, const QString& title, Buttons buttons,
                   Icon icon) override;
    QString openFile(QWidget* parent, const OpenPlaces& places,
                     const FileFilters& filters) override;
    QString saveFile(QWidget* parent, const QString& start, const FileFilters& filters) override;
    QString folder(QWidget* parent, const QString& start, const QString& title) override;
    std::optional<QColor> colour(QWidget* parent, const QColor& start,
                                 const QString& title) override;
    std::optional<chatwriting::Link> link(QWidget* parent, const chatwriting::Link& start) override;
};

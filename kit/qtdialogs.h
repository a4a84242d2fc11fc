// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/dialogs.h"

// The dialogs the player sees: QMessageBox, QFileDialog, QColorDialog, QInputDialog, the Insert
// Link dialog, New from Template and the reviews of a rename and of an import.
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
    std::optional<QString> text(QWidget* parent, const QString& title, const QString& label,
                                const QString& start) override;
    std::optional<templates::Choice> scriptTemplate(QWidget* parent,
                                                    const ScriptIndex& scripts) override;
    Answer reviewRename(QWidget* parent, const scriptset::Rename& rename) override;
    std::optional<QList<scriptpack::Choice>> reviewImport(QWidget* parent,
                                                          const scriptpack::Plan& plan) override;
};

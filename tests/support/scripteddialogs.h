// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <optional>

// Answers the program's dialogs from queues and records every dialog shown, so that tests drive
// message boxes, file and folder dialogs, the colour dialog, the Insert Link dialog, the text
// question, New from Template and the reviews of a rename and an import without blocking. An
// unexpected question counts as a fault.
class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind {
        Message,
        OpenFile,
        SaveFile,
        Colour,
        Link,
        Folder,
        Text,
        Template,
        RenameReview,
        ImportReview
    };

    struct Shown {
        Kind kind = Kind::Message;
        QString text; // message text; the text question's label
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::Information;
        QString folder; // file and folder dialogs; the text question's start
        FileFilters filters;
        QStringList sidebar; // Open dialogs
        bool showHidden = false;
        QColor colour;          // the colour dialog's start
        chatwriting::Link link; // the Insert Link dialog's start
        scriptset::Rename rename;
        scriptpack::Plan plan;
    };

    QList<Shown> shown;
    // For Yes/No, Save/Discard/Cancel, Restore/Discard and the other questions' boxes, and the
    // rename's review; OK boxes need none.
    QQueue<Answer> answers;
    QQueue<QString> files;                          // for file dialogs; an empty string cancels
    QQueue<QString> folders;                        // for folder dialogs; an empty string cancels
    QQueue<std::optional<QColor>> colours;          // nothing cancels
    QQueue<std::optional<chatwriting::Link>> links; // nothing cancels
    QQueue<std::optional<QString>> texts;           // nothing cancels
    QQueue<std::optional<templates::Choice>> templates;
    QQueue<std::optional<QList<scriptpack::Choice>>> imports;
    int unanswered = 0; // questions asked with no answer queued

    Answer message(QWidget*, const QString& text, const QString& title, Buttons buttons,
                   Icon icon) override {
        Shown asked;
        asked.text = text;
        asked.title = title;
        asked.buttons = buttons;
        asked.icon = icon;
        shown.append(asked);
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        // A failure that offers Save As is acknowledged with OK unless an answer to it is queued.
        if (buttons == Buttons::OkSaveAs)
            return !answers.isEmpty() &&
                           (answers.head() == Answer::SaveAs || answers.head() == Answer::Ok)
                       ? answers.dequeue()
                       : Answer::Ok;
        if (answers.isEmpty()) {
            ++unanswered;
            // What Escape gives.
            if (buttons == Buttons::OkOpenGuide)
                return Answer::Ok;
            return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        }
        return answers.dequeue();
    }

    QString openFile(QWidget*, const OpenPlaces& places, const FileFilters& filters) override {
        return file(Kind::OpenFile, places, filters);
    }

    QString saveFile(QWidget*, const QString& start, const FileFilters& filters) override {
        return file(Kind::SaveFile, start, filters);
    }

    std::optional<QColor> colour(QWidget*, const QColor& start, const QString& title) override {
        Shown asked;
        asked.kind = Kind::Colour;
        asked.title = title;
        asked.colour = start;
        shown.append(asked);
        return answer(colours);
    }

    std::optional<chatwriting::Link> link(QWidget*, const chatwriting::Link& start) override {
        Shown asked;
        asked.kind = Kind::Link;
        asked.link = start;
        shown.append(asked);
        return answer(links);
    }

    QString folder(QWidget*, const QString& start, const QString& title) override {
        Shown asked;
        asked.kind = Kind::Folder;
        asked.title = title;
        asked.folder = start;
        shown.append(asked);
        if (folders.isEmpty()) {
            ++unanswered;
            return {};
        }
        return folders.dequeue();
    }

    std::optional<QString> text(QWidget*, const QString& title, const QString& label,
                                const QString& start) override {
        Shown asked;
        asked.kind = Kind::Text;
        asked.title = title;
        asked.text = label;
        asked.folder = start;
        shown.append(asked);
        return answer(texts);
    }

    std::optional<templates::Choice> scriptTemplate(QWidget*, const ScriptIndex&) override {
        Shown asked;
        asked.kind = Kind::Template;
        shown.append(asked);
        return answer(templates);
    }

    Answer reviewRename(QWidget*, const scriptset::Rename& rename) override {
        Shown asked;
        asked.kind = Kind::RenameReview;
        asked.rename = rename;
        shown.append(asked);
        if (answers.isEmpty()) {
            ++unanswered;
            return Answer::Cancel;
        }
        return answers.dequeue();
    }

    std::optional<QList<scriptpack::Choice>> reviewImport(QWidget*,
                                                          const scriptpack::Plan& plan) override {
        Shown asked;
        asked.kind = Kind::ImportReview;
        asked.plan = plan;
        shown.append(asked);
        return answer(imports);
    }

    QList<Shown> messages() const { return ofKind(Kind::Message); }

    QList<Shown> ofKind(Kind kind) const {
        QList<Shown> result;
        for (const Shown& s : shown)
            if (s.kind == kind)
                result.append(s);
        return result;
    }

private:
    template <typename T> std::optional<T> answer(QQueue<std::optional<T>>& queue) {
        if (queue.isEmpty()) {
            ++unanswered;
            return std::nullopt;
        }
        return queue.dequeue();
    }

    QString file(Kind kind, const OpenPlaces& places, const FileFilters& filters) {
        Shown asked;
        asked.kind = kind;
        asked.folder = places.folder;
        asked.filters = filters;
        asked.sidebar = places.sidebar;
        asked.showHidden = places.showHidden;
        shown.append(asked);
        if (files.isEmpty()) {
            ++unanswered;
            return {};
        }
        return files.dequeue();
    }
};

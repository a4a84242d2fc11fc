#pragma once

#include "kit/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <optional>

// Answers the program's dialogs from queues and records every dialog shown, so that tests drive
// message boxes, file dialogs, the colour dialog and the Insert Link dialog without blocking. An
// unexpected question counts as a fault.
class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Message, OpenFile, SaveFile, Folder, Colour, Link };

    struct Shown {
        Kind kind;
        QString text; // message text
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::Information;
        QString folder; // file dialogs
        FileFilters filters;
        QStringList sidebar; // Open dialogs
        bool showHidden = false;
        QColor colour;          // the colour dialog's start
        chatwriting::Link link; // the Insert Link dialog's start
    };

    QList<Shown> shown;
    QQueue<Answer> answers; // for Yes/No, Save/Discard/Cancel and Restore/Discard boxes; OK boxes
                            // need none
    QQueue<QString> files;  // for file and folder dialogs; an empty string cancels
    QQueue<std::optional<QColor>> colours;          // nothing cancels
    QQueue<std::optional<chatwriting::Link>> links; // nothing cancels
    int unanswered = 0;                             // questions asked with no answer queued

    Answer message(QWidget*, const QString& text, const QString& title, Buttons buttons,
                   Icon icon) override {
        shown.append({Kind::Message, text, title, buttons, icon, {}, {}, {}, false, {}, {}});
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

    QString folder(QWidget*, const QString& start, const QString& title) override {
        QString chosen = file(Kind::Folder, start, {});
        shown.last().title = title;
        return chosen;
    }

    std::optional<QColor> colour(QWidget*, const QColor& start, const QString& title) override {
        shown.append({Kind::Colour,
                      {},
                      title,
                      Buttons::Ok,
                      Icon::Information,
                      {},
                      {},
                      {},
                      false,
                      start,
                      {}});
        return answer(colours);
    }

    std::optional<chatwriting::Link> link(QWidget*, const chatwriting::Link& start) override {
        shown.append(
            {Kind::Link, {}, {}, Buttons::Ok, Icon::Information, {}, {}, {}, false, {}, start});
        return answer(links);
    }

    QList<Shown> messages() const {
        QList<Shown> result;
        for (const Shown& s : shown)
            if (s.kind == Kind::Message)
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
        shown.append({kind,
                      {},
                      {},
                      Buttons::Ok,
                      Icon::Information,
                      places.folder,
                      filters,
                      places.sidebar,
                      places.showHidden,
                      {},
                      {}});
        if (files.isEmpty()) {
            ++unanswered;
            return {};
        }
        return files.dequeue();
    }
};

#pragma once

#include "common/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

// Answers the program's dialogs from queues and records every dialog shown, so that tests drive
// message boxes and file dialogs without blocking. An unexpected question counts as a fault.
class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Message, OpenFile, SaveFile };

    struct Shown {
        Kind kind;
        QString text; // message text
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::Information;
        QString folder; // file dialogs
        FileFilter filter;
        QStringList sidebar; // Open dialogs
        bool showHidden = false;
    };

    QList<Shown> shown;
    QQueue<Answer> answers; // for Yes/No, Save/Discard/Cancel and Restore/Discard boxes; OK boxes
                            // need none
    QQueue<QString> files;  // for file dialogs; an empty string cancels
    int unanswered = 0;     // questions asked with no answer queued

    Answer message(QWidget*, const QString& text, const QString& title, Buttons buttons,
                   Icon icon) override {
        shown.append({Kind::Message, text, title, buttons, icon, {}, {}, {}, false});
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        if (answers.isEmpty()) {
            ++unanswered;
            return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        }
        return answers.dequeue();
    }

    QString openFile(QWidget*, const OpenPlaces& places, const FileFilter& filter) override {
        return file(Kind::OpenFile, places, filter);
    }

    QString saveFile(QWidget*, const QString& start, const FileFilter& filter) override {
        return file(Kind::SaveFile, start, filter);
    }

    QList<Shown> messages() const {
        QList<Shown> result;
        for (const Shown& s : shown)
            if (s.kind == Kind::Message)
                result.append(s);
        return result;
    }

private:
    QString file(Kind kind, const OpenPlaces& places, const FileFilter& filter) {
        shown.append({kind,
                      {},
                      {},
                      Buttons::Ok,
                      Icon::Information,
                      places.folder,
                      filter,
                      places.sidebar,
                      places.showHidden});
        if (files.isEmpty()) {
            ++unanswered;
            return {};
        }
        return files.dequeue();
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/recovery.h"

#include "editor/fileflow.h"
#include "editor/scriptbox.h"
#include "kit/dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLockFile>
#include <QTextDocument>

#include <algorithm>

namespace {

// The moment this copy's program started, in milliseconds: a later copy of the same process,
// such as a second window, gets a later one, so that each has a file of its own.
qint64 startOfCopy() {
    static qint64 last = 0;
    last = std::max(QDateTime::currentMSecsSinceEpoch(), last + 1);
    return last;
}

} // namespace

Recovery::Recovery(Dialogs& dialogs, QWidget* window, ScriptBox* box, FileFlow* fileFlow,
                   const QString& folder)
    : dialogs_(dialogs)
    , window_(window)
    , box_(box)
    , fileFlow_(fileFlow)
    , folder_(folder)
    , own_(folder, QCoreApplication::applicationPid(), startOfCopy()) {
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &Recovery::writeCopy);
    // A keystroke only starts the pause again; the text is read when the pause is over.
    QTextDocument* document = box_->document();
    connect(document, &QTextDocument::contentsChanged, this, &Recovery::changed);
    connect(document, &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (modified)
            changed();
        else
            dropCopy(); // saved, or started afresh
    });
}

Recovery::~Recovery() = default;

void Recovery::changed() {
    if (box_->document()->isModified())
        pause_.start();
}

bool Recovery::writeCopy() {
    pause_.stop();
    if (!box_->document()->isModified()) {
        dropCopy();
        return false;
    }
    return own_.write({box_->script(), fileFlow_->untitled() ? QString() : fileFlow_->currentFile(),
                       QDateTime::currentDateTimeUtc()});
}

void Recovery::dropCopy() {
    pause_.stop();
    own_.remove();
}

void Recovery::offerCopies() {
    for (recoverycopy::Found& found : recoverycopy::scan(folder_)) {
        std::unique_ptr<QLockFile> lock = recoverycopy::claim(found.path);
        if (!lock)
            continue; // its program still runs
        switch (dialogs_.message(window_, recoverycopy::question(found.copy),
                                 QStringLiteral("Orlenza"), Dialogs::Buttons::RestoreDiscard,
                                 Dialogs::Icon::Question)) {
        case Dialogs::Answer::Restore:
            fileFlow_->restore(found.copy.script, found.copy.file);
            // The old copy goes once this program's own copy keeps the script; should that
            // fail, it stays for the next start.
            if (writeCopy())
                recoverycopy::remove(found.path, std::move(lock));
            return;
        case Dialogs::Answer::Discard:
            recoverycopy::remove(found.path, std::move(lock));
            break;
        default:
            return; // neither: every copy waits for a later start
        }
    }
}

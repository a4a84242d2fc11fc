// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/fileflow.h"

#include "core/game/failure.h"
#include "core/script/scriptfile.h"
#include "core/store/settingsstore.h"
#include "editor/scriptbox.h"
#include "kit/dialogs.h"
#include "kit/errortrap.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>
#include <QWidget>

namespace {

constexpr QLatin1StringView kCaption{"Orlenza"};

// The Open and Save As dialogs start listing every file, as the game runs a script by any name,
// and offer the names scripts are usually given.
const Dialogs::FileFilters kScriptFilters{
    {QStringLiteral("All Files"), QStringLiteral("*")},
    {QStringLiteral("Scripts"), QStringLiteral("*.txt *.aa")},
};

} // namespace

FileFlow::FileFlow(Dialogs& dialogs, QWidget* window, ScriptBox* box, const SettingsStore& settings)
    : QObject(window)
    , dialogs_(dialogs)
    , window_(window)
    , box_(box)
    , settings_(settings) {
    // The caption's marker shows while the script has changes that are not saved; the document
    // counts an undo back to the saved text as unchanged.
    QTextDocument* document = box_->document();
    window_->setWindowModified(document->isModified());
    connect(document, &QTextDocument::modificationChanged, window_, &QWidget::setWindowModified);
    // An untitled script emptied again holds nothing to save or to recover.
    connect(document, &QTextDocument::contentsChanged, this, [this] {
        QTextDocument* changed = box_->document();
        if (untitled_ && changed->isModified() && changed->isEmpty())
            changed->setModified(false);
    });
}

QString FileFlow::caption() const {
    // "[*]" is where the window shows its marker of unsaved changes.
    if (untitled_)
        return kCaption + QStringLiteral("[*]");
    return kCaption + QStringLiteral(" - ") + QFileInfo(currentFile_).fileName() +
           QStringLiteral("[*]");
}

bool FileFlow::newScript() {
    if (!maybeSave())
        return false;
    return errortrap::runTrapped(dialogs_, window_, [this] {
        box_->removeAll();
        untitled_ = true;
        lineEnds_ = {};
        emit currentFileChanged();
        box_->document()->setModified(false);
        emit scriptStartedAfresh();
    });
}

bool FileFlow::maybeSave() {
    if (!box_->document()->isModified())
        return true;
    switch (dialogs_.message(window_,
                             QStringLiteral("The script has changes that are not saved. Save them "
                                            "first?"),
                             kCaption, Dialogs::Buttons::SaveDiscardCancel,
                             Dialogs::Icon::Question)) {
    case Dialogs::Answer::Save:
        return save();
    case Dialogs::Answer::Discard:
        return true;
    default:
        return false;
    }
}

void FileFlow::open() {
    if (!maybeSave())
        return;
    const QString path = dialogs_.openFile(window_, settings_.dialogFolder(), kScriptFilters);
    if (!path.isEmpty()) // Cancel reads nothing and changes nothing
        loadFile(path);
}

void FileFlow::openScript(const QString& path) {
    if (maybeSave())
        loadFile(path);
}

void FileFlow::loadFile(const QString& path) {
    bool cancelled = false;
    const bool opened = errortrap::runTrapped(dialogs_, window_, [&] {
        const QByteArray bytes = scriptfile::readBytes(path);
        bool asUtf8 = false;
        if (scriptfile::holdsUtf8(bytes)) {
            switch (askHowToRead(path)) {
            case Dialogs::Answer::Utf8:
                asUtf8 = true;
                break;
            case Dialogs::Answer::Bytes:
                break;
            default:
                cancelled = true;
                return;
            }
        }
        box_->setScript(asUtf8 ? scriptfile::decodeUtf8(bytes) : scriptfile::decode(bytes));
        lineEnds_ = scriptfile::LineEnds::of(bytes);
        setCurrentFile(path);
        // Saving writes other bytes than the file holds: the script counts as changed.
        if (asUtf8)
            box_->document()->setModified(true);
    });
    if (cancelled)
        return;
    if (opened) {
        emit scriptStartedAfresh();
        emit scriptFileUsed(path);
    } else
        emit scriptNotOpened(path);
}

Dialogs::Answer FileFlow::askHowToRead(const QString& path) {
    return dialogs_.message(
        window_,
        QStringLiteral("%1 is written in UTF-8, with characters beyond ASCII. The game reads "
                       "each byte as one character of its 8-bit character set, Windows-1252.\n\n"
                       "Read as UTF-8: the text shows as written, and Save writes it in "
                       "Windows-1252, with \"?\" for any character that has no place there.\n"
                       "Read as bytes: every byte stays as the game reads it, and Save keeps "
                       "them.")
            .arg(QFileInfo(path).fileName()),
        kCaption, Dialogs::Buttons::Utf8BytesCancel, Dialogs::Icon::Question);
}

void FileFlow::restore(const QString& script, const QString& path) {
    box_->setScript(script);
    // The file kept its line ends while the script was lost: the save keeps them.
    lineEnds_ = {};
    if (!path.isEmpty()) {
        try {
            lineEnds_ = scriptfile::LineEnds::of(scriptfile::readBytes(path));
        } catch (const Failure&) {
        }
    }
    if (path.isEmpty()) {
        untitled_ = true;
        emit currentFileChanged();
    } else {
        setCurrentFile(path);
    }
    box_->document()->setModified(true);
}

bool FileFlow::save() {
    if (untitled_)
        return saveAs();
    return writeOrOfferSaveAs(currentFile_);
}

bool FileFlow::saveAs() {
    QString path;
    const bool chosen = errortrap::runTrapped(dialogs_, window_, [&] {
        // A script with a file of its own starts at that file, its name ready to change.
        const QString start = untitled_ ? settings_.dialogFolder() : currentFile_;
        path = dialogs_.saveFile(window_, start, kScriptFilters);
    });
    // Cancel writes nothing and changes nothing.
    return chosen && !path.isEmpty() && writeOrOfferSaveAs(path);
}

bool FileFlow::writeOrOfferSaveAs(const QString& path) {
    // A file that cannot be written leaves the script as it is, changed, and offers another
    // place for it.
    try {
        saveFile(path);
        return true;
    } catch (const Failure& failure) {
        if (errortrap::reportError(dialogs_, window_, failure.description(),
                                   Dialogs::Buttons::OkSaveAs) == Dialogs::Answer::SaveAs)
            return saveAs();
        return false;
    }
}

void FileFlow::saveFile(const QString& path) {
    const QString script = box_->script();
    const qsizetype replaced = scriptfile::write(path, script, lineEnds_);
    // The lines of a file of mixed line ends keep theirs from the file as it is now.
    if (lineEnds_.mixed())
        lineEnds_ = scriptfile::LineEnds::of(scriptfile::encode(script, lineEnds_).bytes);
    setCurrentFile(path);
    // The box holds what the file holds; undo brings back the characters as typed.
    if (replaced > 0)
        box_->showAsSaved();
    box_->document()->setModified(false);
    emit scriptFileUsed(path);
    emit saved();
    if (replaced == 0)
        return;
    // The game reads 8-bit text; say what could not be kept rather than lose it without a word.
    const QString text =
        replaced == 1
            ? QStringLiteral("1 character of the script has no place in the game's 8-bit "
                             "character set and was saved as \"?\".")
            : QStringLiteral("%1 characters of the script have no place in the game's 8-bit "
                             "character set and were saved as \"?\".")
                  .arg(replaced);
    dialogs_.message(window_, text, kCaption, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
}

bool FileFlow::modified() const {
    return box_->document()->isModified();
}

bool FileFlow::isCurrent(const QString& path) const {
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    const auto clean = [](const QString& file) {
        return QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    };
    return !untitled_ && clean(currentFile_).compare(clean(path), kCase) == 0;
}

void FileFlow::followMove(const QString& path) {
    if (!untitled_)
        setCurrentFile(path);
}

void FileFlow::setCurrentFile(const QString& path) {
    currentFile_ = path;
    untitled_ = false;
    emit currentFileChanged();
}

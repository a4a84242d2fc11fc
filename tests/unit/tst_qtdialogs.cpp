// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs the player sees, driven from inside their own event loops: the question about
// unsaved changes and its keys, the question that offers a recovery copy, Help's offer of the
// user guide, the file dialogs' file types, the Save As dialog's question before it replaces a
// file, the colour dialog, the Insert Link dialog, the questions of export and import, New from
// Template, and the reviews of a rename and of an import.
#include "kit/importreview.h"
#include "kit/linkdialog.h"
#include "kit/qtdialogs.h"
#include "kit/renamereview.h"
#include "kit/templatedialog.h"
#include "support/files.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// Calls answer with the modal dialog of type T once it is the one on top. A dialog still open
// after ten seconds is closed, so that a fault fails the test instead of hanging it.
template <typename T> class WhenShown {
public:
    // The timers fire once an event loop runs, which for a blocking call is the dialog's own. So
    // the object must be made before the call that opens the dialog, and must live until that call
    // returns.
    explicit WhenShown(std::function<void(T*)> answer)
        : answer_(std::move(answer)) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            // The cast gives null while no dialog is open or one of another type is on top, and
            // the poll then tries again 10 milliseconds later.
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                // Polling stops before the answer runs. An answer may open a second dialog or
                // process events, and a timer still running could then call it again for the same
                // dialog.
                poll_.stop();
                // Set before the answer, so it tells that the dialog was found, even where a check
                // inside the answer fails and returns early.
                answered_ = true;
                answer_(dialog);
            }
        });
        poll_.start();
        rescue_.setSingleShot(true);
        QObject::connect(&rescue_, &QTimer::timeout, [] {
            // Closing goes from the top dialog down, since a dialog beneath can return to its
            // caller just after the one above it has ended.
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        // The ten seconds count from the making of this object, not from the moment the dialog
        // appears, so slow work before the call uses them up as well.
        rescue_.start(10'000);
    }
    // Tests ask this after the dialog's call has returned. A result alone does not prove that the
    // answer ran, as a dialog closed by the rescue timer may give the same result as Cancel.
    bool answered() const { return answered_; }

private:
    // The tests pass lambdas that capture their locals by reference, so those locals must outlive
    // this object's use.
    std::function<void(T*)> answer_;
    QTimer poll_;
    // As members, both timers end with the object, and their connections with them. A rescue left
    // over from one test therefore cannot close a dialog of the next.
    QTimer rescue_;
    bool answered_ = false;
};

const Dialogs::FileFilters kAll{{QStringLiteral("All Files"), QStringLiteral("*")}};

// The buttons of a message box by their captions, sorted; * marks the default button, ^ the one
// Escape presses.
QStringList buttonsOf(const QMessageBox* box) {
    // Captions keep their & for the shortcut letter, so a lost or moved shortcut fails the
    // comparison too. Sorting frees the tests from the order in which the box lists its buttons;
    // the & sorts before letters, so "&Save*" comes before "Cancel^".
    QStringList buttons;
    for (QAbstractButton* b : box->buttons()) {
        // Being the default is a property of QPushButton, not of its base class, hence the cast; a
        // button of another type simply gets no star.
        const auto* push = qobject_cast<QPushButton*>(b);
        QString entry = b->text();
        if (push && push->isDefault())
            entry += u'*';
        // The star goes in before the caret, so a button that is both reads "OK*^".
        if (b == box->escapeButton())
            entry += u'^';
        buttons << entry;
    }
    buttons.sort();
    return buttons;
}

} // namespace

// Drives QtDialogs as a caller would and answers each dialog from inside. Most tests first set up
// a WhenShown with the player's actions, then make the blocking call, during which the timer finds
// the dialog and runs those actions. What the dialog showed is copied into locals and compared
// after the call has returned. The Insert Link and template dialogs are also built and shown
// directly, without a blocking call, where one test follows many changes in a row.
class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void unsavedChangesQuestion_data();
    void unsavedChangesQuestion();
    void recoveryQuestion_data();
    void recoveryQuestion();
    void howToReadQuestion_data();
    void howToReadQuestion();
    void helpOffersTheGuide_data();
    void helpOffersTheGuide();
    void failedSaveOffersSaveAs_data();
    void failedSaveOffersSaveAs();
    void saveAsAsksBeforeReplacing_data();
    void saveAsAsksBeforeReplacing();
    void saveAsStartingAtAFileShowsItsName();
    void fileDialogsListTheFileTypes_data();
    void fileDialogsListTheFileTypes();
    void openDialogOffersThePlacesOfTheGame();
    void colourDialog_data();
    void colourDialog();
    void linkDialogShowsWhatItWrites();
    void linkDialogAnswers_data();
    void linkDialogAnswers();
    void twoChoicesOrCancel_data();
    void twoChoicesOrCancel();
    void importReviewChoosesForEachFile_data();
    void importReviewChoosesForEachFile();
    void renameReviewAnswers_data();
    void renameReviewAnswers();
    void templateDialogFillsTheBlanks();
};

void TestQtDialogs::unsavedChangesQuestion_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Dialogs::Answer>("answer");

    // The modifiers need variables of the flags type: a row's value must have the very type of its
    // column, and Qt::AltModifier alone is of the enum type.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers alt(Qt::AltModifier);
    // clang-format off
    QTest::newRow("Return saves") << int(Qt::Key_Return) << none << Dialogs::Answer::Save;
    QTest::newRow("Alt+S saves") << int(Qt::Key_S) << alt << Dialogs::Answer::Save;
    // The bare letter must work as well as Alt with the letter, so both are listed for Save and
    // for Discard.
    QTest::newRow("S saves") << int(Qt::Key_S) << none << Dialogs::Answer::Save;
    QTest::newRow("D discards") << int(Qt::Key_D) << none << Dialogs::Answer::Discard;
    QTest::newRow("Alt+D discards") << int(Qt::Key_D) << alt << Dialogs::Answer::Discard;
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << none << Dialogs::Answer::Cancel;
    // clang-format on
}

void TestQtDialogs::unsavedChangesQuestion() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Dialogs::Answer, answer);

    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenShown<QMessageBox> reply([&](QMessageBox* box) {
        // Title, text, icon and buttons are read before the key is sent, while the box is surely
        // still open and unanswered.
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = buttonsOf(box);
        QTest::keyClick(box, Qt::Key(key), modifiers);
    });
    QtDialogs dialogs;
    // The call returns once the key sent above has ended the box, so the value compared here is
    // the player's answer.
    QCOMPARE(dialogs.message(nullptr, QStringLiteral("Save them first?"), QStringLiteral("Orlenza"),
                             Dialogs::Buttons::SaveDiscardCancel, Dialogs::Icon::Question),
             answer);

    // Without this the Escape row could pass on a dialog of another kind, closed by the rescue
    // timer and reported as Cancel.
    QVERIFY(reply.answered());
    QCOMPARE(title, QStringLiteral("Orlenza"));
    QCOMPARE(text, QStringLiteral("Save them first?"));
    QCOMPARE(icon, QMessageBox::Question);
    // * marks the default button, ^ the one Escape presses.
    QCOMPARE(buttons, QStringList({"&Discard", "&Save*", "Cancel^"}));
}

void TestQtDialogs::recoveryQuestion_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<Dialogs::Answer>("answer");

    // clang-format off
    QTest::newRow("Return restores") << QList<int>{Qt::Key_Return} << Dialogs::Answer::Restore;
    QTest::newRow("R restores") << QList<int>{Qt::Key_R} << Dialogs::Answer::Restore;
    QTest::newRow("D discards") << QList<int>{Qt::Key_D} << Dialogs::Answer::Discard;
    // The one row with two keys: the box must survive Escape and then still take Return.
    QTest::newRow("Escape does nothing, then Return") << QList<int>{Qt::Key_Escape, Qt::Key_Return} << Dialogs::Answer::Restore;
    // clang-format on
}

// Restore is the default; the player must choose, as Escape passes no answer for them.
void TestQtDialogs::recoveryQuestion() {
    QFETCH(QList<int>, keys);
    QFETCH(Dialogs::Answer, answer);

    QStringList buttons;
    // One entry for each key sent, telling whether the box was still there afterwards.
    QList<bool> openAfterKey;
    WhenShown<QMessageBox> reply([&](QMessageBox* box) {
        buttons = buttonsOf(box);
        for (int key : keys) {
            QTest::keyClick(box, Qt::Key(key));
            // The box can still be asked after the key that ends it, because its blocking call
            // cannot return before this answer does.
            openAfterKey << box->isVisible();
        }
    });
    QtDialogs dialogs;
    QCOMPARE(dialogs.message(nullptr, QStringLiteral("Restore them?"), QStringLiteral("Orlenza"),
                             Dialogs::Buttons::RestoreDiscard, Dialogs::Icon::Question),
             answer);

    QVERIFY(reply.answered());
    // No caption carries ^, so the box has no button for Escape at all.
    QCOMPARE(buttons, QStringList({"&Discard", "&Restore*"}));
    QCOMPARE(openAfterKey.size(), keys.size());
    // The last key is left out, since it is the one meant to close the box. With a single key the
    // loop does not run.
    for (qsizetype i = 0; i + 1 < keys.size(); ++i)
        QVERIFY(openAfterKey[i]);
}

void TestQtDialogs::failedSaveOffersSaveAs_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Dialogs::Answer>("answer");

    // clang-format off
    QTest::newRow("Return is OK") << int(Qt::Key_Return) << Dialogs::Answer::Ok;
    QTest::newRow("Escape is OK") << int(Qt::Key_Escape) << Dialogs::Answer::Ok;
    // A is sent together with Alt, which the test adds for this key, so the table needs no column
    // for modifiers.
    QTest::newRow("A saves as") << int(Qt::Key_A) << Dialogs::Answer::SaveAs;
    // clang-format on
}

// OK is the default and Escape's; "Save As..." is one key away.
void TestQtDialogs::failedSaveOffersSaveAs() {
    QFETCH(int, key);
    QFETCH(Dialogs::Answer, answer);

    QStringList buttons;
    WhenShown<QMessageBox> reply([&](QMessageBox* box) {
        buttons = buttonsOf(box);
        // Return and Escape go without a modifier.
        QTest::keyClick(box, Qt::Key(key), key == Qt::Key_A ? Qt::AltModifier : Qt::NoModifier);
    });
    QtDialogs dialogs;
    QCOMPARE(dialogs.message(nullptr, QStringLiteral("It could not be saved."),
                             QStringLiteral("Error"), Dialogs::Buttons::OkSaveAs,
                             Dialogs::Icon::Exclamation),
             answer);
    QVERIFY(reply.answered());
    // One button holds both marks: OK is what Return presses and what Escape presses.
    QCOMPARE(buttons, QStringList({"OK*^", "Save &As..."}));
}

void TestQtDialogs::howToReadQuestion_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Dialogs::Answer>("answer");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // clang-format off
    QTest::newRow("Return reads as UTF-8") << int(Qt::Key_Return) << none << Dialogs::Answer::Utf8;
    QTest::newRow("U reads as UTF-8") << int(Qt::Key_U) << none << Dialogs::Answer::Utf8;
    QTest::newRow("B reads as bytes") << int(Qt::Key_B) << none << Dialogs::Answer::Bytes;
    // The conversion gives the value the column's type, which the bare enum value does not have.
    QTest::newRow("Alt+B reads as bytes") << int(Qt::Key_B) << Qt::KeyboardModifiers(Qt::AltModifier) << Dialogs::Answer::Bytes;
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << none << Dialogs::Answer::Cancel;
    // clang-format on
}

void TestQtDialogs::howToReadQuestion() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Dialogs::Answer, answer);

    QStringList buttons;
    WhenShown<QMessageBox> reply([&](QMessageBox* box) {
        buttons = buttonsOf(box);
        QTest::keyClick(box, Qt::Key(key), modifiers);
    });
    QtDialogs dialogs;
    QCOMPARE(dialogs.message(nullptr, QStringLiteral("Read it as UTF-8?"),
                             QStringLiteral("Orlenza"), Dialogs::Buttons::Utf8BytesCancel,
                             Dialogs::Icon::Question),
             answer);

    QVERIFY(reply.answered());
    // Reading as UTF-8 is the default, while Escape is tied to Cancel and so picks neither way of
    // reading.
    QCOMPARE(buttons, QStringList({"Cancel^", "Read as &Bytes", "Read as &UTF-8*"}));
}

void TestQtDialogs::helpOffersTheGuide_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Dialogs::Answer>("answer");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // clang-format off
    QTest::newRow("Return is OK") << int(Qt::Key_Return) << none << Dialogs::Answer::Ok;
    QTest::newRow("Escape is OK") << int(Qt::Key_Escape) << none << Dialogs::Answer::Ok;
    QTest::newRow("O opens the guide") << int(Qt::Key_O) << none << Dialogs::Answer::OpenGuide;
    QTest::newRow("Alt+O opens the guide") << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::AltModifier) << Dialogs::Answer::OpenGuide;
    // clang-format on
}

void TestQtDialogs::helpOffersTheGuide() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Dialogs::Answer, answer);

    QStringList buttons;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The buttons, title and icon are taken before the key, which ends the box.
    WhenShown<QMessageBox> reply([&](QMessageBox* box) {
        buttons = buttonsOf(box);
        title = box->windowTitle();
        icon = box->icon();
        QTest::keyClick(box, Qt::Key(key), modifiers);
    });
    QtDialogs dialogs;
    QCOMPARE(dialogs.message(nullptr, QStringLiteral("Go to the home page."),
                             QStringLiteral("Help"), Dialogs::Buttons::OkOpenGuide,
                             Dialogs::Icon::Information),
             answer);

    QVERIFY(reply.answered());
    QCOMPARE(title, QStringLiteral("Help"));
    QCOMPARE(icon, QMessageBox::Information);
    // Opening the guide takes its own key: neither Return nor Escape leads to it.
    QCOMPARE(buttons, QStringList({"&Open User Guide", "OK*^"}));
}

// The column asked tells whether the question must appear, yes is the player's reply to it, and
// chosen tells whether a path comes back. In the row with a new name, yes has no effect, as no
// question is shown.
void TestQtDialogs::saveAsAsksBeforeReplacing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("chosen");

    // clang-format off
    QTest::newRow("an existing file, Yes") << "a.txt" << true << true << true;
    QTest::newRow("an existing file, No") << "a.txt" << true << false << false;
    QTest::newRow("a new name asks nothing") << "new.txt" << false << false << true;
    // clang-format on
}

void TestQtDialogs::saveAsAsksBeforeReplacing() {
    QFETCH(QString, name);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    QFETCH(bool, chosen);

    QTemporaryDir folder;
    // The one file in the folder, so "a.txt" brings up the question and "new.txt" does not.
    writeFile(folder.filePath(QStringLiteral("a.txt")), "/afk \r\n");

    bool questioned = false;
    bool stayedOpen = false;
    // Held outside the answer, so that the second watcher lives on after the answer returns. It is
    // made inside the answer, so its ten seconds start once the file dialog is up.
    std::unique_ptr<WhenShown<QMessageBox>> question;
    WhenShown<QFileDialog> choose([&](QFileDialog* dialog) {
        // The watcher for the question must exist before Save is clicked: that click does not
        // return until the question is answered, so nothing after it could answer.
        question = std::make_unique<WhenShown<QMessageBox>>([&](QMessageBox* box) {
            questioned = true;
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        // The name is that of the field in Qt's own file dialog. With the platform's native dialog
        // there would be no such child to find.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        // If the file exists, the question runs in an event loop of its own within this click. By
        // the next statement it has been answered.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        // No leaves the dialog open for another name; the player then cancels it.
        stayedOpen = dialog->isVisible();
        // Without this the dialog would wait for another name until the rescue timer closed it.
        if (stayedOpen)
            dialog->reject();
    });
    QtDialogs dialogs;
    const QString path = dialogs.saveFile(nullptr, folder.path(), kAll);

    QVERIFY(choose.answered());
    QCOMPARE(questioned, asked);
    // The dialog stays open exactly where no path was chosen, that is after No.
    QCOMPARE(stayedOpen, !chosen);
    QCOMPARE(path, chosen ? folder.filePath(name) : QString());
    // Choosing a path, even with Yes to replacing, must not touch the file: the dialog names a
    // place and writes nothing.
    QCOMPARE(fileBytes(folder.filePath(QStringLiteral("a.txt"))), QByteArray("/afk \r\n"));
}

void TestQtDialogs::saveAsStartingAtAFileShowsItsName() {
    QTemporaryDir folder;
    // The start is the path of a file, not of a folder. The dialog must split it into the folder
    // shown and the name in the field.
    const QString script = folder.filePath(QStringLiteral("buffs.txt"));
    writeFile(script, "/afk\r\n");
    QString name;
    QString shownFolder;
    WhenShown<QFileDialog> look([&](QFileDialog* dialog) {
        name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        shownFolder = dialog->directory().absolutePath();
        // Cancelling ends the call with an empty path, as checked below, although the field held a
        // name.
        dialog->reject();
    });
    QtDialogs dialogs;
    QCOMPARE(dialogs.saveFile(nullptr, script, kAll), QString());
    QVERIFY(look.answered());
    QCOMPARE(name, QStringLiteral("buffs.txt"));
    // Both sides go through QDir::absolutePath, so that the two paths are compared in the same
    // form.
    QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
}

void TestQtDialogs::fileDialogsListTheFileTypes_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("places"); // a side panel of places, as Browse has

    // clang-format off
    QTest::newRow("Open") << false << false;
    QTest::newRow("Open with places") << false << true;
    QTest::newRow("Save As") << true << false;
    // clang-format on
}

// Every file type is listed in its order, and the dialog starts with the first.
void TestQtDialogs::fileDialogsListTheFileTypes() {
    QFETCH(bool, save);
    QFETCH(bool, places);

    QTemporaryDir folder;
    QString chosenType;
    QStringList types;
    // The list and the type in use are read before the dialog is turned away; it is opened just to
    // be looked at.
    WhenShown<QFileDialog> look([&](QFileDialog* dialog) {
        types = dialog->nameFilters();
        chosenType = dialog->selectedNameFilter();
        dialog->reject();
    });
    // Each pair is a name and its patterns, parted by blanks, and the dialog must show it as
    // "Scripts (*.txt *.aa)".
    const Dialogs::FileFilters filters{{QStringLiteral("All Files"), QStringLiteral("*")},
                                       {QStringLiteral("Scripts"), QStringLiteral("*.txt *.aa")}};
    Dialogs::OpenPlaces start(folder.path());
    // The folder alone makes a start without a side panel; filling the sidebar asks for one. The
    // file types must come out the same either way.
    if (places)
        start.sidebar = QStringList{folder.path()};
    QtDialogs dialogs;
    const QString path = save ? dialogs.saveFile(nullptr, folder.path(), filters)
                              : dialogs.openFile(nullptr, start, filters);

    QVERIFY(look.answered());
    QCOMPARE(path, QString());
    QCOMPARE(types, QStringList({"All Files (*)", "Scripts (*.txt *.aa)"}));
    QCOMPARE(chosenType, QStringLiteral("All Files (*)"));
}

void TestQtDialogs::openDialogOffersThePlacesOfTheGame() {
    QTemporaryDir home;
    // The folder .wine starts with a dot, which hides it on Unix systems, so the game's folder
    // below it can be reached by browsing just when hidden entries are shown.
    const QString hidden = home.filePath(QStringLiteral(".wine/drive_c/AO"));
    const QString game = home.filePath(QStringLiteral("Games/Anarchy Online Test Live Server"));
    QVERIFY(QDir().mkpath(hidden) && QDir().mkpath(game));
    // The file has to exist, because the dialog is to open it by name; its content does not
    // matter.
    writeFile(hidden + QStringLiteral("/Anarchy.exe"), "game");

    QString startedIn;
    QList<QUrl> sidebar;
    bool showsHidden = false;
    int sidebarWidth = 0;
    int dialogWidth = 0;
    WhenShown<QFileDialog> choose([&](QFileDialog* dialog) {
        // Widths are measured inside the answer, while the dialog is on the screen and laid out.
        sidebarWidth = dialog->findChild<QWidget*>(QStringLiteral("sidebar"))->width();
        dialogWidth = dialog->width();
        startedIn = dialog->directory().absolutePath();
        sidebar = dialog->sidebarUrls();
        showsHidden = dialog->filter().testFlag(QDir::Hidden);
        // The typed name is relative, so it is resolved against the folder the dialog started in.
        // The path expected below is thus the hidden folder's full path with the file's name.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral(".wine/drive_c/AO/Anarchy.exe"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    });
    Dialogs::OpenPlaces places(home.path());
    // Both places go into the side panel: a visible folder with a long name, which tests the
    // width, and a hidden one.
    places.sidebar = QStringList{game, hidden};
    places.showHidden = true;
    QtDialogs dialogs;
    const QString path = dialogs.openFile(
        nullptr, places, {{QStringLiteral("Anarchy.exe "), QStringLiteral("Anarchy.exe")}});

    QVERIFY(choose.answered());
    QCOMPARE(startedIn, home.path());
    QVERIFY(sidebar.contains(QUrl::fromLocalFile(game)));
    QVERIFY(sidebar.contains(QUrl::fromLocalFile(hidden)));
    QVERIFY(showsHidden);
    QCOMPARE(path, hidden + QStringLiteral("/Anarchy.exe"));
    // The side panel shows the folder's whole name, and the details view its four columns.
    const QFontMetrics metrics(QApplication::font());
    // The width is worked out from the application's font, as a fixed number of pixels would fail
    // with another font or scale.
    const int nameWidth =
        metrics.horizontalAdvance(QStringLiteral("Anarchy Online Test Live Server"));
    // The panel needs the name's width and three font heights more. On failure the width found is
    // printed.
    QVERIFY2(sidebarWidth > nameWidth + 3 * metrics.height(),
             qPrintable(QString::number(sidebarWidth)));
    // The wanted width is capped by the screen. With a name 200 wide and characters 7 wide it is
    // 200 + 630 = 830, but on a screen with 800 free the dialog needs just 800.
    QVERIFY2(dialogWidth >= std::min(nameWidth + 90 * metrics.averageCharWidth(),
                                     QGuiApplication::primaryScreen()->availableGeometry().width()),
             qPrintable(QString::number(dialogWidth)));
}

void TestQtDialogs::colourDialog_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestQtDialogs::colourDialog() {
    QFETCH(bool, accept);
    QColor started;
    QString title;
    WhenShown<QColorDialog> reply([&](QColorDialog* dialog) {
        // The starting colour is read before another is set, and must be the one given to the
        // call.
        started = dialog->currentColor();
        title = dialog->windowTitle();
        // The colour is changed in both rows, so the Cancel row shows that a changed colour is
        // dropped and not returned.
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        accept ? dialog->accept() : dialog->reject();
    });
    QtDialogs dialogs;
    const std::optional<QColor> chosen =
        dialogs.colour(nullptr, QColor(0xFF, 0, 0), QStringLiteral("Colour for Chat"));
    QVERIFY(reply.answered());
    QCOMPARE(started, QColor(0xFF, 0, 0));
    QCOMPARE(title, QStringLiteral("Colour for Chat"));
    QCOMPARE(chosen.has_value(), accept);
    // On Cancel the optional is empty, so its value is read after OK alone.
    if (accept)
        QCOMPARE(*chosen, QColor(0x12, 0x34, 0x56));
}

// The tag the dialog shows is the one it will write, for either kind; OK waits for a label and a
// text; a pop-up too large for public chat is said to be so as it grows.
void TestQtDialogs::linkDialogShowsWhatItWrites() {
    // The dialog starts as a pop-up with a label and no text, which is why OK is off at first.
    LinkDialog dialog(nullptr, {chatwriting::Link::Kind::Popup, QStringLiteral("Join"), {}});
    auto* label = dialog.findChild<QLineEdit*>(QStringLiteral("txtLinkLabel"));
    auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtLinkText"));
    auto* tag = dialog.findChild<QLabel*>(QStringLiteral("lblLinkTag"));
    auto* size = dialog.findChild<QLabel*>(QStringLiteral("lblLinkSize"));
    auto* command = dialog.findChild<QRadioButton*>(QStringLiteral("optLinkCommand"));
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // Every child is looked up by its object name, and a name that changed would give null.
    // Checking all of them here keeps the lines below from using a null pointer.
    QVERIFY(label && text && tag && size && command && ok);
    // Shown without an event loop of its own, so the test goes on and can look at the dialog after
    // each step.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(label->text(), QStringLiteral("Join"));
    QVERIFY(!ok->isEnabled());
    // The tag is itself markup. As rich text the label would show a link in place of the
    // characters that get written.
    QCOMPARE(tag->textFormat(), Qt::PlainText);
    command->click();
    QTest::keyClicks(text, QStringLiteral("/tell %m join"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(tag->text(), QStringLiteral("<a href=\"chatcmd:///tell %m join\">Join</a>"));
    QCOMPARE(dialog.link(),
             (chatwriting::Link{chatwriting::Link::Kind::Command, QStringLiteral("Join"),
                                QStringLiteral("/tell %m join")}));
    // The text is still there, so this shows that a missing label alone turns OK off.
    label->clear();
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(label, QStringLiteral("Info"));

    // A long pop-up: the note comes past 1 KB, and the tag shows its start and its end.
    dialog.findChild<QRadioButton*>(QStringLiteral("optLinkPopup"))->click();
    // The text is short at this point, so switching to a pop-up does not bring up the note.
    QVERIFY(size->isHidden());
    // The tag comes to 1029 characters: 16 before the text, 1003 of text, and 10 for the rest with
    // the label "Info". The closing "end" makes the tail recognisable in the shortened tag.
    text->setPlainText(QString(1000, u'x') + QStringLiteral("end"));
    QVERIFY(size->isVisible());
    QVERIFY2(size->text().contains(QStringLiteral("only private channels and org chat")),
             qPrintable(size->text()));
    QVERIFY(tag->text().startsWith(QStringLiteral("<a href=\"text://xxx")));
    QVERIFY(tag->text().endsWith(QStringLiteral("xend\">Info</a>")));
    // The label shows a shortened form, well under the tag's 1029 characters.
    QVERIFY(tag->text().size() < 200);
    command->click();
    // The long text is still in the field: the note depends on the kind of link as well as on the
    // size.
    QVERIFY(size->isHidden());
}

void TestQtDialogs::linkDialogAnswers_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Typed into as a player does, the dialog gives back the link, or nothing on Cancel.
void TestQtDialogs::linkDialogAnswers() {
    QFETCH(bool, accept);
    WhenShown<LinkDialog> reply([&](LinkDialog* dialog) {
        // The label given stands selected, so that typing replaces it; End keeps it.
        auto* label = dialog->findChild<QLineEdit*>(QStringLiteral("txtLinkLabel"));
        // A check that fails in here leaves just this lambda, and the dialog stays open until the
        // rescue timer closes it. The failure is recorded all the same.
        QVERIFY(label->hasFocus());
        QCOMPARE(label->selectedText(), QStringLiteral("Buff"));
        // End drops the selection and puts the cursor after "Buff", so that the typing gives "Buff
        // list". Without it the label would become " list".
        QTest::keyClick(label, Qt::Key_End);
        QTest::keyClicks(label, QStringLiteral(" list"));
        auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtLinkText"));
        QTest::keyClicks(text, QStringLiteral("Buffs"));
        // In this field Return must start a new line and not press OK. The link expected below
        // holds that line break.
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("at 5"));
        if (accept)
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QtDialogs dialogs;
    const std::optional<chatwriting::Link> link =
        dialogs.link(nullptr, {chatwriting::Link::Kind::Popup, QStringLiteral("Buff"), {}});
    QVERIFY(reply.answered());
    // A cancelled dialog gives no link at all, which differs from a link with empty parts.
    QCOMPARE(link.has_value(), accept);
    if (accept)
        QCOMPARE(*link,
                 (chatwriting::Link{chatwriting::Link::Kind::Popup, QStringLiteral("Buff list"),
                                    QStringLiteral("Buffs\nat 5")}));
}

void TestQtDialogs::twoChoicesOrCancel_data() {
    QTest::addColumn<Dialogs::Buttons>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<QStringList>("buttons");

    // The captions are listed as buttonsOf sorts them, not as they stand in the box. Each kind of
    // question has its own default: the script for export, the zip for import.
    const QStringList script = {"A &Folder...", "Cancel^", "This &Script and Its Calls*"};
    const QStringList zip = {"A &Folder...", "A &Zip...*", "Cancel^"};
    using B = Dialogs::Buttons;
    using A = Dialogs::Answer;
    // clang-format off
    QTest::newRow("Return exports the script") << B::ScriptFolderCancel << int(Qt::Key_Return) << A::Script << script;
    // F means a folder in both questions and gives the same answer in both.
    QTest::newRow("F exports a folder") << B::ScriptFolderCancel << int(Qt::Key_F) << A::Folder << script;
    QTest::newRow("Escape exports nothing") << B::ScriptFolderCancel << int(Qt::Key_Escape) << A::Cancel << script;
    QTest::newRow("Z imports a zip") << B::ZipFolderCancel << int(Qt::Key_Z) << A::Zip << zip;
    QTest::newRow("F imports a folder") << B::ZipFolderCancel << int(Qt::Key_F) << A::Folder << zip;
    QTest::newRow("Escape imports nothing") << B::ZipFolderCancel << int(Qt::Key_Escape) << A::Cancel << zip;
    // clang-format on
}

void TestQtDialogs::twoChoicesOrCancel() {
    QFETCH(Dialogs::Buttons, kind);
    QFETCH(int, key);
    QFETCH(Dialogs::Answer, answer);
    QFETCH(QStringList, buttons);
    QStringList shown;
    WhenShown<QMessageBox> reply([&](QMessageBox* box) {
        shown = buttonsOf(box);
        QTest::keyClick(box, Qt::Key(key));
    });
    QtDialogs dialogs;
    // Title and text are the same for every row; the kind alone decides which buttons appear.
    QCOMPARE(dialogs.message(nullptr, QStringLiteral("Which?"), QStringLiteral("Export Scripts"),
                             kind, Dialogs::Icon::Question),
             answer);
    QVERIFY(reply.answered());
    QCOMPARE(shown, buttons);
}

void TestQtDialogs::importReviewChoosesForEachFile_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("Import") << true;
    QTest::newRow("Cancel") << false;
}

// Each file offers what can be done with it; Import counts the files written, and stands ready
// while there is one.
void TestQtDialogs::importReviewChoosesForEachFile() {
    QFETCH(bool, accept);
    scriptpack::Plan plan;
    plan.scriptsFolder = QStringLiteral("/games/AO/scripts");
    // This file has no namesake in the scripts folder, so it is due to be written from the start.
    // Its problem does not prevent that.
    scriptpack::Item fresh;
    fresh.path = QStringLiteral("dance.txt");
    fresh.problems = {QStringLiteral("Line 2 calls stop.txt, which will find nothing.")};
    scriptpack::Item there;
    there.path = QStringLiteral("buff.txt");
    // The file in place differs in the case of its first letter. The choices must name it as it is
    // spelled there, "Buff.txt", while the second copy gets the name in keptAs.
    there.existing = QStringLiteral("Buff.txt");
    there.keptAs = QStringLiteral("buff-2.txt");
    // Starting at Skip keeps this file out of the first count, which is why the button begins with
    // 1 file and not 2.
    there.choice = scriptpack::Choice::Skip;
    plan.items = {fresh, there};
    // A skipped entry is a path with a reason. It gets no row with a choice and is listed in a
    // text field of its own.
    plan.skipped = {{QStringLiteral("../evil.txt"), QStringLiteral("climbs out")}};

    QStringList captions;
    QStringList offered;
    WhenShown<ImportReview> reply([&](ImportReview* review) {
        auto* files = review->findChild<QTreeWidget*>(QStringLiteral("treeImportFiles"));
        auto* import = review->findChild<QPushButton*>(QStringLiteral("cmdImport"));
        auto* skipped = review->findChild<QPlainTextEdit*>(QStringLiteral("txtImportSkipped"));
        QVERIFY(files && import && skipped);
        QCOMPARE(skipped->toPlainText(), QStringLiteral("../evil.txt: climbs out"));
        // Each file's count of problems, and what they are, by the file.
        QCOMPARE(files->topLevelItem(0)->text(1), QStringLiteral("\u26A0 1"));
        QCOMPARE(files->topLevelItem(1)->text(1), QString());
        QCOMPARE(
            review->findChild<QPlainTextEdit*>(QStringLiteral("txtImportProblems"))->toPlainText(),
            QStringLiteral("dance.txt: Line 2 calls stop.txt, which will find nothing."));
        // The third column holds a combo box set into the row and not text, so it is fetched as a
        // widget.
        auto* first = qobject_cast<QComboBox*>(files->itemWidget(files->topLevelItem(0), 2));
        auto* second = qobject_cast<QComboBox*>(files->itemWidget(files->topLevelItem(1), 2));
        for (int i = 0; i < second->count(); ++i)
            offered << second->itemText(i);
        // The button's caption is taken three times. At first dance.txt is written and buff.txt
        // skipped: 1 file. With dance.txt skipped too it is 0, and keeping both copies of buff.txt
        // makes it 1 again.
        captions << import->text();
        // For a file without a namesake the second entry is Skip, as the choices returned below
        // show.
        first->setCurrentIndex(1);
        // The word " off" is added when the button cannot be pressed, so one string checks the
        // count and the state together.
        captions << import->text() + (import->isEnabled() ? QString() : QStringLiteral(" off"));
        second->setCurrentIndex(2);
        captions << import->text();
        if (accept)
            import->click();
        else
            QTest::keyClick(review, Qt::Key_Escape);
    });
    QtDialogs dialogs;
    const std::optional<QList<scriptpack::Choice>> choices = dialogs.reviewImport(nullptr, plan);
    QVERIFY(reply.answered());
    QCOMPARE(offered, QStringList({"Skip: keep Buff.txt as it is", "Replace Buff.txt",
                                   "Keep both: write it as buff-2.txt"}));
    QCOMPARE(captions, QStringList({"&Import 1 File", "&Import 0 Files off", "&Import 1 File"}));
    QCOMPARE(choices.has_value(), accept);
    // The choices come back in the order of the plan's items, one for each: dance.txt first, then
    // buff.txt.
    if (accept)
        QCOMPARE(*choices, QList<scriptpack::Choice>(
                               {scriptpack::Choice::Skip, scriptpack::Choice::KeepBoth}));
}

void TestQtDialogs::renameReviewAnswers_data() {
    QTest::addColumn<QString>("button"); // empty: Escape
    QTest::addColumn<Dialogs::Answer>("answer");
    // clang-format off
    QTest::newRow("rename and change the calls") << "cmdRenameWithCalls" << Dialogs::Answer::Yes;
    QTest::newRow("rename only") << "cmdRenameOnly" << Dialogs::Answer::No;
    QTest::newRow("Escape") << "" << Dialogs::Answer::Cancel;
    // clang-format on
}

void TestQtDialogs::renameReviewAnswers() {
    QFETCH(QString, button);
    QFETCH(Dialogs::Answer, answer);
    scriptset::Rename rename;
    rename.from = QStringLiteral("b.txt");
    rename.to = QStringLiteral("dances\\b.txt");
    // One change holds the calling script, the number of the line, the line as it is and the line
    // as it will be. The rows of the review show them in that order.
    rename.changes = {
        {QStringLiteral("a.txt"), 2, QStringLiteral("/b.txt"), QStringLiteral("/dances\\b.txt")}};
    QString said;
    QStringList line;
    QString caption;
    WhenShown<RenameReview> reply([&](RenameReview* review) {
        // Everything shown is read before a button or Escape ends the dialog.
        said = review->findChild<QLabel*>(QStringLiteral("lblRenameIntro"))->text();
        const QTreeWidgetItem* row =
            review->findChild<QTreeWidget*>(QStringLiteral("treeRenameLines"))->topLevelItem(0);
        for (int column = 0; column < 4; ++column)
            line << row->text(column);
        caption = review->findChild<QPushButton*>(QStringLiteral("cmdRenameWithCalls"))->text();
        // An empty name in the row means that no button is pressed and the key is sent to the
        // dialog itself.
        if (button.isEmpty())
            QTest::keyClick(review, Qt::Key_Escape);
        else
            review->findChild<QPushButton*>(button)->click();
    });
    QtDialogs dialogs;
    // The buttons map onto the general answers: Yes renames and changes the calls, No renames
    // alone, Cancel leaves all as it was.
    QCOMPARE(dialogs.reviewRename(nullptr, rename), answer);
    QVERIFY(reply.answered());
    // With a single change the sentence uses the singular, "This line calls it", and the button
    // below says "1 Line".
    QCOMPARE(said, QStringLiteral("b.txt becomes dances\\b.txt. This line calls it, and changes "
                                  "with it:"));
    QCOMPARE(line, QStringList({"a.txt", "2", "/b.txt", "/dances\\b.txt"}));
    QCOMPARE(caption, QStringLiteral("&Rename and Change 1 Line"));
}

// A pattern's blanks, typed into, show in its scripts; Write waits for names the Scripts folder
// does not hold.
void TestQtDialogs::templateDialogFillsTheBlanks() {
    QTemporaryDir folder;
    // The file is written before the index is made from the folder, so that the dialog knows the
    // name stop.txt is in use. The second pattern wants to write a file of that name.
    writeFile(folder.filePath(QStringLiteral("stop.txt")), "/afk\r\n");
    TemplateDialog dialog(nullptr, ScriptIndex::of(folder.path()));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* patterns = dialog.findChild<QListWidget*>(QStringLiteral("listTemplates"));
    auto* write = dialog.findChild<QPushButton*>(QStringLiteral("cmdWriteTemplate"));
    auto* names = dialog.findChild<QLabel*>(QStringLiteral("lblTemplateNames"));
    QCOMPARE(patterns->count(), 6);
    // The dialog opens with a pattern whose names are all free, so Write is ready before anything
    // is typed.
    QVERIFY(write->isEnabled());
    // The row in the list is also the index into templates::all(), which the next check and the
    // choice at the end rely on.
    patterns->setCurrentRow(1);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblTemplateExplains"))->text(),
             QString::fromLatin1(templates::all()[1].explains));
    // stop.txt is taken.
    QVERIFY(!write->isEnabled());
    QVERIFY2(names->text().contains(u"holds stop.txt already"), qPrintable(names->text()));
    auto* second = dialog.findChild<QLineEdit*>(QStringLiteral("txtTemplateFile2"));
    // Selecting the old name first lets the typing replace it. Otherwise the new name would be
    // joined to "stop.txt".
    second->selectAll();
    QTest::keyClicks(second, QStringLiteral("halt.txt"));
    // Free names are enough: no blank has been filled in yet, and Write is on again.
    QVERIFY(write->isEnabled());
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtTemplateBlank1")),
                     QStringLiteral("ballet"));
    const QString preview =
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtTemplatePreview"))->toPlainText();
    // Each script stands under its file name and a colon. The filled blank shows the word typed,
    // and those left open keep their description in angle brackets.
    QVERIFY2(preview.startsWith(QStringLiteral("dance.txt:\n/ballet\n/delay <milliseconds each "
                                               "emote plays>\n/<second emote>\n")),
             qPrintable(preview));
    // The heading follows the new file name, while the blank's description still says stop.txt, as
    // it belongs to the pattern and not to the name chosen.
    QVERIFY(preview.contains(QStringLiteral("halt.txt:\n/text <what stop.txt tells you>\n")));
    const templates::Choice choice = dialog.choice();
    QCOMPARE(choice.pattern, 1);
    // Words are kept under the blank's own key, here "first", and not under the number of its
    // field.
    QCOMPARE(choice.words.value(QStringLiteral("first")), QStringLiteral("ballet"));
    // Both names come back in the pattern's order, including dance.txt, which was left as it was
    // offered.
    QCOMPARE(choice.fileNames, QStringList({"dance.txt", "halt.txt"}));
    // A name the game's chat cannot run is refused too.
    second->setText(QStringLiteral("my stop.txt"));
    // The name is free in the folder, so here it is the blank within it that turns Write off.
    QVERIFY(!write->isEnabled());
}

// Widgets need a QApplication, which this macro creates before it runs the tests; the variant
// without a GUI would not do here.
QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"

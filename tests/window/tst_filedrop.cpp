// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Files dropped on the main window.
class tst_filedrop : public QObject, private MainWindowFixture {
    Q_OBJECT

private:
    // Holds the files behind filePath(): chat.txt, other.txt and the folder named "folder" that
    // the rows below drop.
    ScriptsToOpen files_;

    QString filePath(const QString& name) const { return files_.path(name); }

private slots:
    void init() { startWindow(); }
    void cleanup() { stopWindow(); }

    void drop_data() {
        QTest::addColumn<QString>("target"); // the control under the mouse
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        // clang-format off
        QTest::newRow("one file on the script box") << "txtScript" << "one file" << true;
        QTest::newRow("one file on a frame") << "Frame6" << "one file" << true;
        QTest::newRow("one file on the pet name box") << "txtPetName" << "one file" << true;
        QTest::newRow("two files") << "txtScript" << "two files" << false;
        QTest::newRow("text on a frame") << "Frame6" << "text" << false;
        QTest::newRow("a folder") << "txtScript" << "folder" << false;
        QTest::newRow("a web address") << "txtScript" << "web address" << false;
        // clang-format on
    }
    // Each row makes mime data of one kind, sends the drag to the control under the mouse, and
    // checks whether the window takes it. A refused row ends at the drag enter.
    void drop() {
        QFETCH(QString, target);
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        QMimeData data;
        const QUrl chat = QUrl::fromLocalFile(filePath(QStringLiteral("chat.txt")));
        if (kind == QLatin1StringView("one file"))
            data.setUrls({chat});
        else if (kind == QLatin1StringView("two files"))
            data.setUrls({chat, QUrl::fromLocalFile(filePath(QStringLiteral("other.txt")))});
        else if (kind == QLatin1StringView("text"))
            data.setText(filePath(QStringLiteral("chat.txt")));
        else if (kind == QLatin1StringView("folder"))
            data.setUrls({QUrl::fromLocalFile(filePath(QStringLiteral("folder")))});
        else
            data.setUrls({QUrl(QStringLiteral("https://example.org/chat.txt"))});
        QWidget* under = child<QWidget>(target);
        // A scroll area gets its drag and drop events through its viewport, so for the script box
        // the events go there and not to the box itself.
        if (auto* box = qobject_cast<ScriptBox*>(under))
            under = box->viewport();
        const QPoint at = under->rect().center();

        // Both Copy and Move are offered, so that the Copy checked below is the window's own
        // choice and not the one action left.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // QApplication passes a drag enter up through the parents until a widget accepts it, and
        // hands the drop that follows to that widget. A drop without an accepted enter reaches
        // nobody.
        QApplication::sendEvent(under, &enter);
        QCOMPARE(enter.isAccepted(), opens);
        if (opens) {
            // A copy, so that the file manager keeps the file.
            QCOMPARE(enter.dropAction(), Qt::CopyAction);
            QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(under, &drop);
            // Waits, so that the check holds whether the file is read during the drop event or
            // later from the event loop.
            QTRY_COMPARE(window->currentFile(), chat.toLocalFile());
            QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza - chat.txt[*]"));
            QCOMPARE(window->script(), QStringLiteral("/s Hello\r\n/afk"));
        }
        // Checked for the refused rows too: a drop that the window doesn't take is ignored in
        // silence, with no error box.
        QVERIFY(dialogs->messages().isEmpty());
    }

    // A drop on a script with unsaved changes asks first; Cancel keeps the script as it is.
    void dropAsksAboutUnsavedChanges_data() {
        QTest::addColumn<Dialogs::Answer>("answer");
        QTest::addColumn<bool>("opens");
        // clang-format off
        QTest::newRow("discard") << Dialogs::Answer::Discard << true;
        QTest::newRow("cancel") << Dialogs::Answer::Cancel << false;
        // clang-format on
    }
    void dropAsksAboutUnsavedChanges() {
        QFETCH(Dialogs::Answer, answer);
        QFETCH(bool, opens);
        // Typed by keys, so that the untitled script counts as changed and the drop has something
        // to ask about.
        QTest::keyClicks(window->scriptBox(), QStringLiteral("/s typed"));
        // Queued ahead of the drop, because the question can come up while the event is still
        // being handled.
        dialogs->answers.enqueue(answer);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(filePath(QStringLiteral("chat.txt")))});
        QWidget* under = window->scriptBox()->viewport();
        const QPoint at = under->rect().center();

        // Needed although its result isn't checked here: without an accepted enter the drop below
        // would have no target.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &drop);

        QTRY_COMPARE(dialogs->messages().size(), 1);
        QCOMPARE(dialogs->messages().first().buttons, Dialogs::Buttons::SaveDiscardCancel);
        // Discard gives the window the file of chat.txt, so it is no longer untitled. Cancel
        // leaves it untitled, with the typed text.
        QTRY_COMPARE(window->untitled(), !opens);
        QCOMPARE(window->script(),
                 opens ? QStringLiteral("/s Hello\r\n/afk") : QStringLiteral("/s typed"));
    }
};

QTEST_MAIN(tst_filedrop)
#include "tst_filedrop.moc"

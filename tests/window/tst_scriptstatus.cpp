// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar as the player sees it: the command that runs the script, its size as Save will
// write it, the blanks left and a click on them, the warnings, and figures that follow every edit.
#include "app/appearance.h"
#include "core/script/gameview.h"
#include "core/script/scriptfile.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "editor/scriptstatus.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

class TestScriptStatus : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aNewScript();
    void theWindowGrowsByTheStatusBar();
    void runLineAndNameWarnings_data();
    void runLineAndNameWarnings();
    void theSizeShownIsWhatSaveWrites_data();
    void theSizeShownIsWhatSaveWrites();
    void blanksFollowAppendsTypingAndUndo();
    void aClickOnTheBlanksDoesWhatF3Does();
    void aSaveWithBlanksLeftSaysSo();
    void warningsReadInFull_data();
    void warningsReadInFull();
    void figuresFollowEveryEdit();

private:
    QLabel* label(const char* name) const { return child<QLabel>(QLatin1StringView(name)); }
    QToolButton* blanksButton() const {
        return child<QToolButton>(QLatin1StringView(ScriptStatus::kBlanksName));
    }
    QString scripts(const QString& name) const { return game_->filePath("Scripts/" + name); }
    void saveAs(const QString& path) {
        dialogs->files.enqueue(path);
        child<QAction>("mnuSaveAs")->trigger();
    }
    static bool inWarningColour(const QLabel* l) {
        return l->palette().color(QPalette::WindowText) !=
               l->parentWidget()->palette().color(QPalette::WindowText);
    }
    // The figures counted afresh from the script box's whole text.
    void verifyFiguresOfTheWholeScript(const QString& step);

    std::unique_ptr<QTemporaryDir> game_;
};

void TestScriptStatus::initTestCase() {
    // The program's own look, for which the window is drawn at its twips sizes.
    applyAppearance(*qApp);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestScriptStatus::init() {
    game_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(game_->path()).mkdir(QStringLiteral("Scripts")));
    writeFile(game_->filePath(QStringLiteral("Anarchy.exe")), "game");
    startWindow(game_->path() + u'/');
}

void TestScriptStatus::cleanup() {
    stopWindow();
    game_.reset();
}

void TestScriptStatus::aNewScript() {
    QCOMPARE(label(ScriptStatus::kRunName)->text(),
             QStringLiteral("Save it in the Scripts folder to run it in game"));
    QCOMPARE(label(ScriptStatus::kSizeName)->text(), QStringLiteral("2 / 4,096 bytes"));
    QVERIFY(!blanksButton()->isVisible());
    QCOMPARE(label(ScriptStatus::kWarningsName)->text(), QString());
    QVERIFY(label(ScriptStatus::kRunName)->isVisible());
    QVERIFY(label(ScriptStatus::kSizeName)->isVisible());
    // From left to right: the run line, the size, the blanks.
    click("cmdChatSay");
    QVERIFY(label(ScriptStatus::kRunName)->x() < label(ScriptStatus::kSizeName)->x());
    QVERIFY(label(ScriptStatus::kSizeName)->x() < blanksButton()->x());
}

// The client area keeps its size, and the colour frame still grows it; the status bar stands
// below it, as wide as the window.
void TestScriptStatus::theWindowGrowsByTheStatusBar() {
    QStatusBar* bar = window->statusBar();
    QVERIFY(bar->isVisible());
    for (const bool colours : {false, true}) {
        child<QCheckBox>("chColor")->setChecked(colours);
        QTRY_COMPARE(window->clientArea()->size(), QSize(664, colours ? 494 : 438));
        QTRY_COMPARE(window->height(),
                     window->menuBar()->height() + window->clientArea()->height() + bar->height());
        QCOMPARE(window->width(), 664);
        QCOMPARE(bar->width(), 664);
        // Under the scroll area that holds the client area.
        QCOMPARE(bar->y(), window->centralWidget()->geometry().bottom() + 1);
    }
    // A long name ends in an ellipsis rather than widen the window.
    saveAs(game_->filePath(QString(120, u'x')));
    QApplication::processEvents();
    QTRY_COMPARE(window->width(), 664);
}

void TestScriptStatus::runLineAndNameWarnings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inScripts");
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("warning");

    const QString spaces = QStringLiteral("The game takes the first word as the script's name, so "
                                          "this one cannot be run. Choose a name without spaces.");
    // clang-format off
    QTest::newRow("hello.txt") << "hello.txt" << true << "Run in game: /hello.txt" << "";
    QTest::newRow("buffs") << "buffs" << true << "Run in game: /buffs" << "";
    QTest::newRow("bow") << "bow" << true << "Run in game: /bow" << "`/bow` is a game emote: the game runs the emote, not this script. Choose another name.";
    QTest::newRow("AFK") << "AFK" << true << "Run in game: /AFK" << "`/afk` is a game command: the game runs the command, not this script. Choose another name.";
    QTest::newRow("my buffs.txt") << "my buffs.txt" << true << "Run in game: /my buffs.txt" << spaces;
    QTest::newRow("outside the Scripts folder") << "hello.txt" << false << "Not in the Scripts folder: save it there to run it in game" << "";
    QTest::newRow("in a folder below it: its path") << "dances/waltz.txt" << true << "Run in game: /dances\\waltz.txt" << "";
    QTest::newRow("below it, a command's name is no clash") << "dances/bow" << true << "Run in game: /dances\\bow" << "";
    QTest::newRow("a name the chat cannot type") << u"\u043F\u0440\u0438\u0432\u0435\u0442.txt"_qs << true << "Cannot be run in game: the chat cannot type its name" << u"The game's chat cannot type the name \u043F\u0440\u0438\u0432\u0435\u0442.txt, so this script cannot be run. Choose a name of Latin letters, digits and signs."_qs;
    // clang-format on
}

void TestScriptStatus::runLineAndNameWarnings() {
    QFETCH(QString, name);
    QFETCH(bool, inScripts);
    QFETCH(QString, run);
    QFETCH(QString, warning);

    click("cmdChatAfk");
    const QString path = inScripts ? scripts(name) : game_->filePath(name);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    saveAs(path);
    QLabel* runLabel = label(ScriptStatus::kRunName);
    QLabel* warnings = label(ScriptStatus::kWarningsName);
    QCOMPARE(runLabel->text(), run);
    QCOMPARE(warnings->text(), warning);
    QCOMPARE(warnings->toolTip(), warning);
    QCOMPARE(runLabel->toolTip(), warning);
    QCOMPARE(inWarningColour(runLabel), !warning.isEmpty());
    QVERIFY(inWarningColour(warnings));

    // Nothing blocks: no question, no message; New takes the script back to untitled.
    QVERIFY(dialogs->messages().isEmpty());
    child<QAction>("mnuNew")->trigger();
    QCOMPARE(runLabel->text(), QStringLiteral("Save it in the Scripts folder to run it in game"));
    QCOMPARE(warnings->text(), QString());
    QVERIFY(!inWarningColour(runLabel));
}

void TestScriptStatus::theSizeShownIsWhatSaveWrites_data() {
    QTest::addColumn<QString>("script");

    // clang-format off
    QTest::newRow("empty") << "";
    QTest::newRow("one command") << "/afk \r\n";
    QTest::newRow("no final line end") << "/afk \r\n/say hi";
    QTest::newRow("empty lines") << "\r\n\r\n\r\n";
    QTest::newRow("colour codes") << "/pet name \x10\x05Rex\x11 \r\n";
    QTest::newRow("code page letters") << "/say caf\u00e9 5\u20ac \u00a0!\r\n";
    QTest::newRow("outside the code page") << "/say \u0416\u4e2d\r\n";
    QTest::newRow("a surrogate pair") << QString::fromUtf16(u"/say \U0001F600\r\n");
    QTest::newRow("4,097 bytes") << QString(4095, u'x');
    QTest::newRow("5,000 bytes") << QString("/say \"msg\"\r\n").repeated(416) + "/afk \r\n";
    // clang-format on
}

void TestScriptStatus::theSizeShownIsWhatSaveWrites() {
    QFETCH(QString, script);
    ScriptBox* box = window->scriptBox();
    box->setScript(script);
    const qsizetype shown = window->scriptStatus()->bytes();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(label(ScriptStatus::kSizeName)->text(), gameview::sizeText(shown, english));

    // Edits that split, join and retype lines keep the figure on what Save writes.
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("/afk"));
    box->moveCursor(QTextCursor::Start);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);

    const qsizetype bytes = window->scriptStatus()->bytes();
    dialogs->files.enqueue(scripts(QStringLiteral("size.txt")));
    child<QAction>("mnuSaveAs")->trigger();
    QCOMPARE(fileBytes(scripts(QStringLiteral("size.txt"))).size(), bytes);
    QCOMPARE(label(ScriptStatus::kSizeName)->text(), gameview::sizeText(bytes, english));

    // Over the limit, the size takes the warning colour and says why.
    const QString warning = gameview::sizeWarning(bytes, english);
    QLabel* size = label(ScriptStatus::kSizeName);
    QCOMPARE(size->toolTip(), warning);
    QCOMPARE(inWarningColour(size), bytes > gameview::kMaxScriptBytes);
    QCOMPARE(label(ScriptStatus::kWarningsName)->text().contains(u"4,096 bytes; this one has"),
             bytes > gameview::kMaxScriptBytes);
}

void TestScriptStatus::blanksFollowAppendsTypingAndUndo() {
    QToolButton* blanks = blanksButton();
    ScriptBox* box = window->scriptBox();
    click("cmdChatSay"); // /say "msg"
    QCOMPARE(blanks->text(), QStringLiteral("1 blank"));
    QVERIFY(blanks->isVisible());
    click("cmdChatTell"); // /say <name> "msg"
    QCOMPARE(blanks->text(), QStringLiteral("3 blanks"));

    // Typing over a blank fills it; undo brings it back.
    QTest::keyClick(box, Qt::Key_F3);
    QTest::keyClicks(box, QStringLiteral("hi"));
    QCOMPARE(blanks->text(), QStringLiteral("2 blanks"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(blanks->text(), QStringLiteral("3 blanks"));

    // Typing a placeholder adds one.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("<who>"));
    QCOMPARE(blanks->text(), QStringLiteral("4 blanks"));

    // None left: nothing shows.
    child<QAction>("mnuClear")->trigger();
    QVERIFY(!blanks->isVisible());
    QCOMPARE(window->scriptStatus()->blanks(), 0);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(blanks->text(), QStringLiteral("4 blanks"));
}

// From the same caret, a click on the blanks and F3 select the same blank and leave the focus in
// the script box, so that typing fills it.
void TestScriptStatus::aClickOnTheBlanksDoesWhatF3Does() {
    ScriptBox* box = window->scriptBox();
    click("cmdChatAfk");
    click("cmdChatTell");
    child<QLineEdit>("txtPetName")->setFocus();

    QTest::mouseClick(blanksButton(), Qt::LeftButton);
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("<name>"));
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::mouseClick(blanksButton(), Qt::LeftButton);
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("\"msg\""));
    const int clicked = box->textCursor().selectionStart();

    box->moveCursor(QTextCursor::Start);
    QTest::keyClick(box, Qt::Key_F3);
    QTest::keyClick(box, Qt::Key_F3);
    QCOMPARE(box->textCursor().selectionStart(), clicked);
}

void TestScriptStatus::aSaveWithBlanksLeftSaysSo() {
    QLabel* warnings = label(ScriptStatus::kWarningsName);
    click("cmdChatTell");
    saveAs(scripts(QStringLiteral("tell.txt")));
    QCOMPARE(warnings->text(), QStringLiteral("Saved with 2 blanks left"));
    QVERIFY(dialogs->messages().isEmpty());

    // The next change of the script ends it; a save without blanks says nothing.
    QTest::keyClicks(window->scriptBox(), QStringLiteral("x"));
    QCOMPARE(warnings->text(), QString());
    child<QAction>("mnuClear")->trigger();
    child<QAction>("mnuSave")->trigger();
    QCOMPARE(warnings->text(), QString());

    // Beside a name warning, both show, the name's first.
    click("cmdChatSay");
    saveAs(scripts(QStringLiteral("bow")));
    QVERIFY(warnings->text().startsWith(u"`/bow` is a game emote"));
    QVERIFY(warnings->text().endsWith(u"Saved with 1 blank left"));
}

void TestScriptStatus::warningsReadInFull_data() {
    QTest::addColumn<QString>("click"); // the palette button clicked before the save
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start"); // how the warnings start

    // clang-format off
    QTest::newRow("an emote's name") << "cmdChatAfk" << 1 << "bow" << "`/bow` is a game emote";
    QTest::newRow("a name with spaces") << "cmdChatAfk" << 1 << "my buffs.txt" << "The game takes the first word";
    QTest::newRow("too large, with spaces") << "cmdChatAfk" << 700 << "my buffs.txt" << "The game takes the first word";
    QTest::newRow("a name and blanks") << "cmdChatTell" << 1 << "bow" << "`/bow` is a game emote";
    // clang-format on
}

// Every warning shows whole in the status bar, its lines under the figures, at the width the
// window starts with and at the smallest the player can give it: no tooltip is needed.
void TestScriptStatus::warningsReadInFull() {
    QFETCH(QString, click);
    QFETCH(int, repeat);
    QFETCH(QString, name);
    QFETCH(QString, start);
    for (int i = 0; i < repeat; ++i)
        this->click(click);
    saveAs(scripts(name));
    QLabel* warnings = label(ScriptStatus::kWarningsName);
    QVERIFY2(warnings->text().startsWith(start), qPrintable(warnings->text()));
    QVERIFY(warnings->wordWrap());
    const QLabel* run = label(ScriptStatus::kRunName);
    for (const bool smallest : {false, true}) {
        if (smallest)
            window->resize(window->minimumSizeHint());
        QTRY_VERIFY(warnings->isVisible());
        // Every line of the text at the width the label has, within the window, below the
        // figures.
        QTRY_VERIFY2(warnings->height() >= warnings->heightForWidth(warnings->width()),
                     qPrintable(QStringLiteral("%1 high, the text takes %2")
                                    .arg(warnings->height())
                                    .arg(warnings->heightForWidth(warnings->width()))));
        const auto shown = [&] {
            return QRect(warnings->mapTo(window.get(), QPoint()), warnings->size());
        };
        QTRY_VERIFY2(window->rect().contains(shown()),
                     qPrintable(QStringLiteral("smallest %1: %2,%3 %4x%5 in %6x%7")
                                    .arg(smallest)
                                    .arg(shown().x())
                                    .arg(shown().y())
                                    .arg(shown().width())
                                    .arg(shown().height())
                                    .arg(window->width())
                                    .arg(window->height())));
        QVERIFY(shown().top() >= run->mapTo(window.get(), QPoint()).y() + run->height());
    }
}

void TestScriptStatus::verifyFiguresOfTheWholeScript(const QString& step) {
    // The blanks are those F3 steps through: found line by line of the box, as it finds them.
    const QString script = window->scriptBox()->script();
    qsizetype blanks = 0;
    for (QTextBlock line = window->scriptBox()->document()->firstBlock(); line.isValid();
         line = line.next())
        blanks += gameview::figuresOf(line.text()).blanks;
    const ScriptStatus* status = window->scriptStatus();
    if (status->bytes() != gameview::savedBytes(script) || status->blanks() != blanks)
        QFAIL(qPrintable(QStringLiteral("after %1: %2 bytes and %3 blanks shown, %4 and %5 in "
                                        "the script")
                             .arg(step)
                             .arg(status->bytes())
                             .arg(status->blanks())
                             .arg(gameview::savedBytes(script))
                             .arg(blanks)));
}

// Random edits of every kind the box takes, checked after each against a count of the whole text.
void TestScriptStatus::figuresFollowEveryEdit() {
    ScriptBox* box = window->scriptBox();
    QRandomGenerator random(240);
    const QStringList pieces = {QStringLiteral("/say \"msg\""), QStringLiteral("<name>"),
                                QStringLiteral("\n"),           QStringLiteral("a\nb<x>\n"),
                                QStringLiteral("\u00e9\u0416"), QString::fromUtf16(u"\U0001F600"),
                                QString(QChar::LineSeparator),  QStringLiteral("msg ")};
    for (int step = 0; step < 600; ++step) {
        const int length = box->document()->characterCount() - 1;
        QTextCursor cursor(box->document());
        cursor.setPosition(random.bounded(length + 1));
        QString done;
        switch (random.bounded(9)) {
        case 0:
        case 1:
            cursor.insertText(pieces.at(random.bounded(pieces.size())));
            done = QStringLiteral("an insertion");
            break;
        case 2:
            cursor.setPosition(random.bounded(length + 1), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            done = QStringLiteral("a removal");
            break;
        case 3:
            cursor.setPosition(random.bounded(length + 1), QTextCursor::KeepAnchor);
            cursor.insertText(pieces.at(random.bounded(pieces.size())));
            done = QStringLiteral("a replacement");
            break;
        case 4:
            box->setTextCursor(cursor);
            QTest::keyClick(box, random.bounded(2) ? Qt::Key_Return : Qt::Key_Backspace);
            done = QStringLiteral("a key");
            break;
        case 5:
            box->undo();
            done = QStringLiteral("undo");
            break;
        case 6:
            box->redo();
            done = QStringLiteral("redo");
            break;
        case 7:
            window->appendToScript(QStringLiteral("/w <name> \"msg\"\r\n"));
            done = QStringLiteral("an append");
            break;
        default:
            if (random.bounded(10) == 0) {
                box->setScript(QStringLiteral("/afk \r\n<a> msg\r\n"));
                done = QStringLiteral("a script put in");
            } else {
                cursor.insertText(QStringLiteral("x"));
                done = QStringLiteral("a character");
            }
        }
        verifyFiguresOfTheWholeScript(QStringLiteral("step %1, %2").arg(step).arg(done));
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestScriptStatus)
#include "tst_scriptstatus.moc"

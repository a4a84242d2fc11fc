// SPDX-License-Identifier: GPL-3.0-or-later
// Chat markup in the main window as a player uses it: Colour for Chat from the Edit menu and from
// a swatch's context menu, Insert Link and its key from anywhere in the window, one undo for each,
// the saved bytes; the script box drawing the markup as chat shows it on light and dark themes,
// its tooltips, and the status bar's count of problems and blanks.
#include "app/appearance.h"
#include "core/game/chatwriting.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "editor/scriptstatus.h"
#include "kit/contrast.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"
#include "support/pixels.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QToolTip>

#include <memory>

namespace {

using chatwriting::Link;

// Whether a row of the area is drawn all across, as an underline is.
bool hasLineAcross(const QImage& image, const QRect& area, const QColor& background) {
    // The area must lie inside the image, as the pixels are read without a bounds check. An area
    // with no rows gives false without reading any.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int drawn = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            drawn += QColor::fromRgb(image.pixel(x, y)) != background ? 1 : 0;
        // One background pixel in a row is enough to rule it out, so letters with gaps between
        // them do not pass for an underline, while an unbroken line does.
        if (drawn == area.width())
            return true;
    }
    return false;
}

} // namespace

// QObject has to stay the first base, as moc requires. The window, the scripted dialogs and the
// child lookup come from the fixture, and each data row gets a window of its own through init and
// cleanup.
class TestChatMarkupBox : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init, so the first window is already built under the program's
    // look.
    void initTestCase() { applyAppearance(*qApp); }
    void init();
    void cleanup();

    void colourForChat_data();
    void colourForChat();
    void nothingToColourIsSaid_data();
    void nothingToColourIsSaid();
    void swatchContextMenuColoursForChat();
    void otherColourAsksForOne();
    void oneUndoTakesEachBack();
    void insertLinkFromAnywhere_data();
    void insertLinkFromAnywhere();
    void insertLinkTakesTheSelectionAsLabel();
    void insertLinkGoesOnlyWhereChatIs_data();
    void insertLinkGoesOnlyWhereChatIs();
    void savedBytesAreWhatWasWritten();
    void boxShowsMarkupAsChatDoes_data();
    void boxShowsMarkupAsChatDoes();
    void hoveringATagNamesWhatItDoes_data();
    void hoveringATagNamesWhatItDoes();
    void statusCountsTagProblemsNotBlanks();

private:
    // Asked of the window on each call and not kept, because a test may stop the window and start
    // another, which has a different box.
    ScriptBox* box() const { return window->scriptBox(); }
    // Puts the anchor at from and the caret at to; equal values give a bare caret. Positions count
    // a line break as one character, so in "/say a\n/say b" the second line starts at 7.
    void select(int from, int to) const {
        QTextCursor cursor(box()->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
    // Goes through a document fragment, which gives line breaks as \n. QTextCursor::selectedText()
    // would give U+2029 there, and the comparisons over several lines would fail.
    QString selected() const { return box()->textCursor().selection().toPlainText(); }
    void trigger(const QString& item) const { child<QAction>(item)->trigger(); }
    // A key pressed as the window system delivers it: to the window, through its shortcuts.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    // Measures with a cursor of its own, so the box's caret and selection stay put. The rectangle
    // is in viewport coordinates and so changes whenever the box scrolls.
    QRect caretAt(int position) const {
        QTextCursor cursor(box()->document());
        cursor.setPosition(position);
        return box()->cursorRect(cursor);
    }
    // The characters from..to of the first line as drawn in the viewport, a pixel in from the
    // caret on either side.
    QRect spanOf(int from, int to) const {
        // QRect takes both corners as inside: carets at x 40 and 80 give columns 41 to 78, a width
        // of 38. Leaving out the caret columns keeps a neighbouring character's pixels out of the
        // span. Top and bottom come from the first caret alone, so both positions must be on one
        // line.
        return QRect(QPoint(caretAt(from).x() + 1, caretAt(from).top()),
                     QPoint(caretAt(to).x() - 2, caretAt(from).bottom()));
    }
    // Keeps the order in which the dialogs appeared, which lets a test take the first and second
    // by index.
    QList<ScriptedDialogs::Shown> shownOf(ScriptedDialogs::Kind kind) const {
        QList<ScriptedDialogs::Shown> found;
        for (const ScriptedDialogs::Shown& s : dialogs->shown) {
            if (s.kind == kind)
                found << s;
        }
        return found;
    }
};

void TestChatMarkupBox::init() {
    startWindow();
    window->activateWindow();
    // Keys are sent to the window, and its shortcuts answer only while it is active, so the wait
    // comes before any test body. If it fails here, Qt Test does not run the test function.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    box()->setFocus();
}

// Runs after failed rows too. It undoes the style and palette a themed row sets for the whole
// application; left in place, they would carry over into the rows that follow.
void TestChatMarkupBox::cleanup() {
    stopWindow();
    QApplication::setPalette(QPalette());
    applyAppearance(*qApp);
}

void TestChatMarkupBox::colourForChat_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("coloured");
    QTest::addColumn<QString>("selection"); // what stays selected afterwards
    QTest::addColumn<int>("caret");         // where the caret stands, -1: at the selection's end

    // clang-format off
    QTest::newRow("a word") << "/say hi" << 5 << 7 << "mnuChatColourRed" << "/say <font color=#FF0000>hi</font>" << "hi" << -1;
    // The selection takes in "/say " as well, yet the tag opens at 5: the command itself is not
    // chat, so the result equals that of selecting only "hi".
    QTest::newRow("the whole line: its words") << "/say hi" << 0 << 7 << "mnuChatColourRed" << "/say <font color=#FF0000>hi</font>" << "hi" << -1;
    // A line without a command is chat from its first character, so nothing is skipped before the
    // words.
    QTest::newRow("a line said aloud") << "hello there" << 6 << 11 << "mnuChatColourBlue" << "hello <font color=#0000FF>there</font>" << "there" << -1;
    // The lines start at 0, 7 and 18. The delay has no chat words and gets no tags; "/tell Bob "
    // is passed over up to 28. What stays selected runs from the first coloured word to the last,
    // so it holds the inner tags but not the outermost two.
    QTest::newRow("across lines: each chat line's words") << "/say a\n/delay 100\n/tell Bob b c" << 0 << 31 << "mnuChatColourRed" << "/say <font color=#FF0000>a</font>\n/delay 100\n/tell Bob <font color=#FF0000>b c</font>" << "a</font>\n/delay 100\n/tell Bob <font color=#FF0000>b c" << -1;
    // Position 7 is the start of the second line, with none of its characters selected, so that
    // line stays as it is.
    QTest::newRow("a selection ending at a line's start") << "/say a\n/say b" << 5 << 7 << "mnuChatColourRed" << "/say <font color=#FF0000>a</font>\n/say b" << "a" << -1;
    QTest::newRow("an empty line in between") << "/say a\n\n/say b" << 0 << 14 << "mnuChatColourLime" << "/say <font color=#00FF00>a</font>\n\n/say <font color=#00FF00>b</font>" << "a</font>\n\n/say <font color=#00FF00>b" << -1;
    // Only the "s" is selected, but the placeholder fills 5 to 10, quotes included, and a tag
    // inside it would split it. The selection therefore grows to the whole of it.
    QTest::newRow("part of a placeholder: all of it") << "/say \"msg\"" << 7 << 8 << "mnuChatColourRed" << "/say <font color=#FF0000>\"msg\"</font>" << "\"msg\"" << -1;
    // Position 15 is inside the quotes, which run from 13 to 18. A bare caret there colours the
    // placeholder and does not insert an empty pair.
    QTest::newRow("the caret in a placeholder") << "/tell <name> \"msg\"" << 15 << 15 << "mnuChatColourPink" << "/tell <name> <font color=#DE5A96>\"msg\"</font>" << "\"msg\"" << -1;
    // The opening tag is 20 characters long, so a caret that stood at 5 ends at 25, between the
    // two tags, ready for typing.
    QTest::newRow("nothing selected: an empty pair") << "/say " << 5 << 5 << "mnuChatColourIvory" << "/say <font color=#F8F7DC></font>" << "" << 25;
    // An insertion at 2 would break the command, so the pair goes to 5, where the words start, and
    // the caret again ends at 25.
    QTest::newRow("the caret on the command: at its words") << "/say hi" << 2 << 2 << "mnuChatColourBlack" << "/say <font color=#000000></font>hi" << "" << 25;
    QTest::newRow("an empty script") << "" << 0 << 0 << "mnuChatColourWhite" << "<font color=#FFFFFF></font>" << "" << 20;
    // clang-format on
}

void TestChatMarkupBox::colourForChat() {
    QFETCH(QString, script);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, item);
    QFETCH(QString, coloured);
    QFETCH(QString, selection);
    QFETCH(int, caret);
    box()->setScript(script);
    select(from, to);
    trigger(item);
    QCOMPARE(box()->toPlainText(), coloured);
    QCOMPARE(selected(), selection);
    if (caret >= 0)
        QCOMPARE(box()->textCursor().position(), caret);
    // Covers every kind of dialog: colouring from a menu item that names its colour must neither
    // ask nor report anything.
    QVERIFY(dialogs->shown.isEmpty());
}

void TestChatMarkupBox::nothingToColourIsSaid_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("a delay") << "/delay 100" << 7 << 10;
    QTest::newRow("a command's own word") << "/say hi" << 1 << 4;
    // Unlike a caret on "/say", which moves on to the words, this one has no chat words on its
    // line to move to.
    QTest::newRow("the caret on an emote") << "/bow" << 4 << 4;
    QTest::newRow("a comment") << "# buffs" << 2 << 7;
}

// Nothing changes where no chat words are selected, and the player is told why.
void TestChatMarkupBox::nothingToColourIsSaid() {
    QFETCH(QString, script);
    QFETCH(int, from);
    QFETCH(int, to);
    box()->setScript(script);
    select(from, to);
    trigger(QStringLiteral("mnuChatColourRed"));
    QCOMPARE(box()->toPlainText(), script);
    // Stricter than comparing the text: an edit that put the same text back would still leave an
    // undo step. It relies on setScript leaving nothing to undo.
    QVERIFY(!box()->document()->isUndoAvailable());
    const QList<ScriptedDialogs::Shown> messages = dialogs->messages();
    // The count is checked before the first message is read, as a failed QCOMPARE leaves the
    // function and so guards the index below.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("Colour for Chat"));
    QVERIFY(messages[0].text.contains(QStringLiteral("before a command the game says the line "
                                                     "aloud")));
}

// A swatch's context menu colours the selection for chat; its click still adds its code.
void TestChatMarkupBox::swatchContextMenuColoursForChat() {
    child<QCheckBox>("chColor")->click();
    auto* red = child<QWidget>("lRed");
    // With this policy Qt builds the context menu from the widget's own actions, so triggering the
    // single action does what choosing it from the menu would, without opening a popup that waits
    // for input.
    QCOMPARE(red->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(red->actions().size(), 1);
    QAction* forChat = red->actions().first();
    QCOMPARE(forChat->text(), QStringLiteral("Colour for Chat"));

    box()->setScript(QStringLiteral("/say hi"));
    select(5, 7);
    forChat->trigger();
    QCOMPARE(box()->toPlainText(), QStringLiteral("/say <font color=#FF0000>hi</font>"));
    // The click appends two characters, with codes 16 and 23, after the closing tag. The coloured
    // word must survive it.
    QTest::mouseClick(red, Qt::LeftButton);
    QCOMPARE(window->script(),
             QStringLiteral("/say <font color=#FF0000>hi</font>") + QChar(16) + QChar(23));
}

void TestChatMarkupBox::otherColourAsksForOne() {
    box()->setScript(QStringLiteral("/say a b"));
    select(5, 6);
    // Answers are queued before the action is triggered, because the dialog is asked for and
    // answered inside that call.
    dialogs->colours.enqueue(QColor(0x12, 0x34, 0x56));
    trigger(QStringLiteral("mnuChatColourOther"));
    QCOMPARE(box()->toPlainText(), QStringLiteral("/say <font color=#123456>a</font> b"));
    // The next time it starts at the colour chosen last; Cancel changes nothing.
    box()->moveCursor(QTextCursor::End);
    // An empty optional is the scripted Cancel. With the caret at the end and nothing selected, a
    // chosen colour would have inserted an empty pair, so unchanged text shows that the Cancel was
    // heeded.
    dialogs->colours.enqueue(std::nullopt);
    trigger(QStringLiteral("mnuChatColourOther"));
    QCOMPARE(box()->toPlainText(), QStringLiteral("/say <font color=#123456>a</font> b"));
    const QList<ScriptedDialogs::Shown> asked = shownOf(ScriptedDialogs::Kind::Colour);
    QCOMPARE(asked.size(), 2);
    // The record holds the colour each dialog started with, not its answer: red before any choice,
    // then the #123456 chosen the first time.
    QCOMPARE(asked[0].colour, QColor(Qt::red));
    QCOMPARE(asked[0].title, QStringLiteral("Colour for Chat"));
    QCOMPARE(asked[1].colour, QColor(0x12, 0x34, 0x56));
}

// Colour for Chat over several lines and Insert Link are one undo each, apart from the typing
// around them.
void TestChatMarkupBox::oneUndoTakesEachBack() {
    const QString script = QStringLiteral("/say a\n/say b");
    box()->setScript(script);
    select(0, int(script.size()));
    trigger(QStringLiteral("mnuChatColourRed"));
    const QString coloured =
        QStringLiteral("/say <font color=#FF0000>a</font>\n/say <font color=#FF0000>b</font>");
    QCOMPARE(box()->toPlainText(), coloured);
    // Two lines received four tags between them; a single undo must take back all four, and a
    // single redo must restore them.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), script);
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), coloured);

    // Typing over the selected words stays in colour, and is an undo of its own.
    box()->setScript(QStringLiteral("/say a"));
    select(5, 6);
    trigger(QStringLiteral("mnuChatColourRed"));
    // Colouring leaves just the "a" selected, without its tags, so typing replaces the letter and
    // lands inside the pair. The first undo below brings back the "a" still coloured, the second
    // removes the tags.
    QTest::keyClicks(box(), QStringLiteral("xy"));
    QCOMPARE(box()->toPlainText(), QStringLiteral("/say <font color=#FF0000>xy</font>"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), QStringLiteral("/say <font color=#FF0000>a</font>"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), QStringLiteral("/say a"));

    box()->moveCursor(QTextCursor::End);
    dialogs->links.enqueue(Link{Link::Kind::Command, QStringLiteral("Go"), QStringLiteral("/afk")});
    press(Qt::Key_L, Qt::ControlModifier);
    // Typed directly after the link, where the document could merge it into the same undo step.
    // The first undo must take only the "!", the second the whole link.
    QTest::keyClicks(box(), QStringLiteral("!"));
    QCOMPARE(box()->toPlainText(), QStringLiteral("/say a<a href=\"chatcmd:///afk\">Go</a>!"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), QStringLiteral("/say a<a href=\"chatcmd:///afk\">Go</a>"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), QStringLiteral("/say a"));
}

void TestChatMarkupBox::insertLinkFromAnywhere_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("script box") << "txtScript";
    QTest::newRow("Pet Name box") << "txtPetName";
    QTest::newRow("delay box") << "txtDelay";
    QTest::newRow("emote list") << "listEmotes";
    QTest::newRow("a button") << "cmdChatSay";
}

// Ctrl+L reaches Insert Link whichever control has the focus; the link goes where the script
// box's caret stands, and the box takes the focus.
void TestChatMarkupBox::insertLinkFromAnywhere() {
    QFETCH(QString, focus);
    box()->setScript(QStringLiteral("/say "));
    box()->moveCursor(QTextCursor::End);
    child<QWidget>(focus)->setFocus();
    // init gave the focus to the script box, so without this wait the key could still arrive there
    // and the row would prove nothing about the other control.
    QTRY_VERIFY(child<QWidget>(focus)->hasFocus());
    dialogs->links.enqueue(
        Link{Link::Kind::Command, QStringLiteral("Join"), QStringLiteral("/tell %m join")});
    press(Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(shownOf(ScriptedDialogs::Kind::Link).size(), 1);
    QCOMPARE(box()->toPlainText(),
             QStringLiteral("/say <a href=\"chatcmd:///tell %m join\">Join</a>"));
    QVERIFY(box()->hasFocus());
    // The caret ends behind the closing tag, at 47 here, so whatever is typed next stays out of
    // the link's label.
    QCOMPARE(box()->textCursor().position(), int(box()->toPlainText().size()));
}

void TestChatMarkupBox::insertLinkTakesTheSelectionAsLabel() {
    box()->setScript(QStringLiteral("/say see the buffs here"));
    // Positions 9 to 18 hold "the buffs". The link takes the place of just these words, and the
    // text on either side keeps its spaces.
    select(9, 18);
    // The popup's text has to fit on one line inside a double-quoted attribute. Quotes in its
    // words become &quot;, the line break becomes <br>, and the quotes within its font tag become
    // single ones.
    dialogs->links.enqueue(
        Link{Link::Kind::Popup, QStringLiteral("the buffs"),
             QStringLiteral("Buffs at \"5\"\n<font color=\"#FF0000\">Go</font>")});
    trigger(QStringLiteral("mnuInsertLink"));
    const QList<ScriptedDialogs::Shown> asked = shownOf(ScriptedDialogs::Kind::Link);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].link.label, QStringLiteral("the buffs"));
    QCOMPARE(asked[0].link.kind, Link::Kind::Popup);
    QCOMPARE(box()->toPlainText(),
             QStringLiteral("/say see <a href=\"text://Buffs at &quot;5&quot;<br><font "
                            "color='#FF0000'>Go</font>\">the buffs</a> here"));

    // Cancel leaves the script as it was.
    select(0, 0);
    dialogs->links.enqueue(std::nullopt);
    const QString before = box()->toPlainText();
    trigger(QStringLiteral("mnuInsertLink"));
    QCOMPARE(box()->toPlainText(), before);
}

void TestChatMarkupBox::insertLinkGoesOnlyWhereChatIs_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("said");

    // Both ends lie in chat words, so it is the line break between them that rules this out.
    QTest::newRow("over two lines") << "/say a\n/say b" << 5 << 13 << "A link goes on one line";
    QTest::newRow("on a delay") << "/delay 100" << 3 << 3 << "A link goes among the words";
}

void TestChatMarkupBox::insertLinkGoesOnlyWhereChatIs() {
    QFETCH(QString, script);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, said);
    box()->setScript(script);
    select(from, to);
    trigger(QStringLiteral("mnuInsertLink"));
    // No answer is queued for the link dialog: the refusal has to come before the player is asked
    // for anything.
    QVERIFY(shownOf(ScriptedDialogs::Kind::Link).isEmpty());
    QCOMPARE(box()->toPlainText(), script);
    QCOMPARE(dialogs->messages().size(), 1);
    QCOMPARE(dialogs->messages()[0].title, QStringLiteral("Insert Link"));
    QVERIFY(dialogs->messages()[0].text.startsWith(said));
}

// Typed, coloured and linked as a player would, then saved: the file holds what was written.
void TestChatMarkupBox::savedBytesAreWhatWasWritten() {
    QTest::keyClicks(box(), QStringLiteral("/say hi"));
    // Selects "hi" backwards, with the caret at 5 and the anchor at 7, where the other tests
    // select forwards.
    QTest::keyClick(box(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(box(), Qt::Key_Left, Qt::ShiftModifier);
    trigger(QStringLiteral("mnuChatColourRed"));
    // The word is still selected after colouring. End drops the selection and moves past the
    // closing tag; without it, Return would replace the word with a line break.
    QTest::keyClick(box(), Qt::Key_End);
    QTest::keyClick(box(), Qt::Key_Return);
    QTest::keyClicks(box(), QStringLiteral("/say "));
    dialogs->links.enqueue(
        Link{Link::Kind::Command, QStringLiteral("Join"), QStringLiteral("/tell %m join")});
    press(Qt::Key_L, Qt::ControlModifier);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("join.txt"));
    dialogs->files.enqueue(path);
    trigger(QStringLiteral("mnuSaveAs"));
    // The file has CRLF line ends and one after the last line too, though only one Return was
    // typed. Tags, quotes and %m are written as they stand in the box.
    QCOMPARE(fileBytes(path), QByteArray("/say <font color=#FF0000>hi</font>\r\n"
                                         "/say <a href=\"chatcmd:///tell %m join\">Join</a>\r\n"));
}

void TestChatMarkupBox::boxShowsMarkupAsChatDoes_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QPalette>("palette");

    // This style object serves only to supply its standard palette and goes when the function
    // returns; the row keeps its own copy of the palette. The test creates a fresh style by name.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QTest::newRow("the program's look") << QString() << QPalette();
    QTest::newRow("Fusion light") << "Fusion" << fusion->standardPalette();
    QTest::newRow("Fusion dark") << "Fusion" << darkPalette();
}

// Coloured words in their colour where it reads on the box, else as near to it as reads; the
// tags dimmed but readable; a link's label underlined; the rest as ever; the text unchanged.
void TestChatMarkupBox::boxShowsMarkupAsChatDoes() {
    QFETCH(QString, style);
    QFETCH(QPalette, palette);
    if (!style.isEmpty()) {
        // The window goes first, so that the new one is built under the row's style and palette
        // from the start. The palette is set after the style, so it has the last word over colours
        // the style brings. QApplication takes ownership of the style.
        stopWindow();
        qApp->setStyle(QStyleFactory::create(style));
        QApplication::setPalette(palette);
        startWindow();
    }
    const QString line = QStringLiteral("/say <font color=#FF0000>hhhh</font> <font "
                                        "color=#FFFF00>HHHH</font> <a href=x>llll</a> <font "
                                        "color=#000000>MMMM</font>");
    // Large enough for the glyphs' strokes to cover whole pixels, which then show the colour
    // itself, not its blend with the background.
    QFont large = box()->font();
    large.setPointSizeF(large.pointSizeF() * 3);
    box()->setFont(large);
    box()->setScript(line);
    const QColor base = box()->palette().color(QPalette::Base);
    const QColor text = box()->palette().color(QPalette::Text);

    // A part of the line scrolled into view, as drawn there.
    QImage shown;
    // Scrolls until the part starts 4 pixels from the left edge: at scroll value 100 with the
    // caret at x 250, the new value is 346. The scroll bar stops at its ends, so near them the
    // part may stand elsewhere. Each call replaces the shared image, so a span is good only until
    // the next call. A part that does not fit whole gives an invalid span.
    const auto spanShowing = [&](const QString& part) {
        const int at = int(line.indexOf(part));
        QScrollBar* across = box()->horizontalScrollBar();
        across->setValue(across->value() + caretAt(at).x() - 4);
        shown = box()->viewport()->grab().toImage();
        const QRect span = spanOf(at, at + int(part.size()));
        return shown.rect().contains(span) ? span : QRect();
    };
    const auto drawnIn = [&](const QString& part) {
        const QRect span = spanShowing(part);
        // Edge pixels of a glyph blend towards the background, so the colour farthest from it
        // stands for the stroke. An invalid colour comes back when the part is not in view, and
        // the comparisons then fail.
        return span.isValid() ? farthestFrom(shown, span, base) : QColor();
    };
    struct Word {
        QString text;
        QColor colour;
    };
    // Yellow is hard to read on a light box and black on a dark one, so light and dark rows each
    // have a word whose colour must be shifted. The search for each word is case-sensitive, which
    // keeps "hhhh" and "HHHH" apart.
    for (const Word& word : {Word{QStringLiteral("hhhh"), QColor(0xFF, 0, 0)},
                             Word{QStringLiteral("HHHH"), QColor(0xFF, 0xFF, 0)},
                             Word{QStringLiteral("MMMM"), QColor(0, 0, 0)}}) {
        const QColor drawn = drawnIn(word.text);
        const QColor expected = contrast::readableText(word.colour, base);
        // The ratio is checked as well as the colour, so a readableText that returned something
        // unreadable would not pass merely because the box draws the same.
        QVERIFY2(drawn == expected && contrast::ratio(drawn, base) >= contrast::kText,
                 qPrintable(QStringLiteral("%1: %2 drawn, %3 expected on %4")
                                .arg(word.text, drawn.name(), expected.name(), base.name())));
    }
    // Red stays red to the eye: its hue, and nearly its light.
    const QColor red = drawnIn(QStringLiteral("hhhh"));
    QCOMPARE(red.hsvHue(), 0);
    QVERIFY2(red.red() >= 0xD0 && red.green() < 0x30 && red.blue() < 0x30, qPrintable(red.name()));
    // The corner is far from the single line of text, so it shows whether the palette's Base
    // really is the background drawn, on which the other colour checks rest.
    QCOMPARE(QColor::fromRgb(shown.pixel(shown.width() - 4, shown.height() - 4)), base);

    const QColor tag = drawnIn(QStringLiteral("<font color=#FF0000>"));
    QCOMPARE(tag, contrast::dimmedText(text, base));
    QVERIFY(contrast::ratio(tag, base) >= contrast::kText);
    QVERIFY(contrast::ratio(tag, base) < contrast::ratio(text, base));
    QCOMPARE(drawnIn(QStringLiteral("/say")), text);
    QCOMPARE(drawnIn(QStringLiteral("llll")), text);

    // The label underlined, below its letters; coloured words not.
    QRect span = spanShowing(QStringLiteral("llll"));
    QVERIFY(span.isValid());
    QVERIFY(hasLineAcross(shown, span, base));
    span = spanShowing(QStringLiteral("hhhh"));
    // Needed above all for the check below: an invalid span has no rows, so hasLineAcross would
    // return false and the negated check would pass without having looked at anything.
    QVERIFY(span.isValid());
    QVERIFY(!hasLineAcross(shown, span, base));
    // Colours and underlines must be formatting only; characters added or dropped for display
    // would end up in the script.
    QCOMPARE(box()->toPlainText(), line);
}

void TestChatMarkupBox::hoveringATagNamesWhatItDoes_data() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("tip"); // empty: none

    const QString problem = QStringLiteral("</a> closes nothing: no <a> is open before it on this "
                                           "line.");
    // clang-format off
    QTest::newRow("a colour") << "<font color=#FF0000>" << "Colour: Red (#FF0000)";
    QTest::newRow("its end") << "</font>" << "Ends Red (#FF0000)";
    QTest::newRow("a command link") << "<a href=\"chatcmd:///tell %m join\">" << "Runs /tell %m join";
    // The trailing " x" picks out the second closing tag, since the first is followed by another
    // tag. The first closes the link, which leaves this one without a partner.
    QTest::newRow("a closing tag alone") << "</a> x" << "Closes nothing\n" + problem;
    QTest::newRow("the coloured words") << "hi</font>" << "";
    // clang-format on
}

void TestChatMarkupBox::hoveringATagNamesWhatItDoes() {
    QFETCH(QString, over);
    QFETCH(QString, tip);
    const QString line = QStringLiteral("/say <font color=#FF0000>hi</font> <a "
                                        "href=\"chatcmd:///tell %m join\">Join</a></a> x");
    box()->setScript(line);
    const int at = int(line.indexOf(over));
    // Aims at the middle of the first two characters, so a row's text needs to begin with what is
    // hovered; the rest of it only makes the match unique.
    const QPoint middle = spanOf(at, at + 2).center();
    // Sent straight to the viewport, where the mouse would cause it, so there is no hover delay to
    // wait for and the tooltip can be checked at once.
    QHelpEvent hover(QEvent::ToolTip, middle, box()->viewport()->mapToGlobal(middle));
    QCoreApplication::sendEvent(box()->viewport(), &hover);
    if (tip.isEmpty()) {
        // Qt hides tooltips after a short delay, so one from an earlier row may still be up for a
        // moment.
        QTRY_VERIFY(!QToolTip::isVisible());
        return;
    }
    QVERIFY(QToolTip::isVisible());
    // The tip names tags such as </a>, which a tooltip could take for rich text.
    // Qt::convertFromPlainText escapes them and keeps the line break.
    QCOMPARE(QToolTip::text(), Qt::convertFromPlainText(tip));
    QToolTip::hideText();
}

// A tag left open or closing nothing is a problem in the status bar and the run preview; tags
// are no blanks, and F3 passes over them to the blank between.
void TestChatMarkupBox::statusCountsTagProblemsNotBlanks() {
    auto* problems = child<QToolButton>(ScriptStatus::kPreviewName);
    // One problem per line: the font tag is still open where its line ends, and the second line's
    // </a> has no link before it.
    box()->setScript(QStringLiteral("/tell Bob <font color=#FF0000>hi\n/tell Bob x</a>"));
    // Retried because the status bar may catch up with the script a little later than setScript
    // returns.
    QTRY_COMPARE(problems->text(), QStringLiteral("2 problems"));
    // Both tags stand in angle brackets, as a blank like <name> does, yet only "msg" may count.
    box()->setScript(QStringLiteral("/say <font color=#FF0000>msg</font> <a href=x>go</a>"));
    QTRY_COMPARE(problems->text(), QStringLiteral("Run Preview"));
    QCOMPARE(child<QToolButton>(ScriptStatus::kBlanksName)->text(), QStringLiteral("1 blank"));
    press(Qt::Key_F3);
    QCOMPARE(selected(), QStringLiteral("msg"));
    // With a single blank, the second press comes round to it again and must not stop at the
    // link's tags after it.
    press(Qt::Key_F3);
    QCOMPARE(selected(), QStringLiteral("msg"));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestChatMarkupBox)
#include "tst_chatmarkupbox.moc"

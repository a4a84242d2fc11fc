// SPDX-License-Identifier: GPL-3.0-or-later
// The chat log viewer as a player uses it, over a home folder with a Wine install whose Prefs
// holds two characters' logs: the logs listed newest first, each line in columns and drawn as
// chat shows it, read by screen readers as one sentence, filtered, followed while the game
// writes, copied byte for byte and added to the script; with no log, the steps to turn logging
// on; bad lines, a log deleted while shown and a folder picked by hand. It never writes a file of
// the game's.
#include "chatlog/chatlogwindow.h"
#include "chatlog/logview.h"
#include "core/chatlog/logfilter.h"
#include "core/chatlog/logindex.h"
#include "support/files.h"
#include "support/pixels.h"
#include "support/scripteddialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kPrefs =
    u".wine/drive_c/users/player/AppData/Local/Funcom/Anarchy Online/a1b2/Anarchy Online/Prefs"_s;

QByteArray config(const QByteArray& name, bool logged) {
    return "<Archive code=\"0\">\n  <String name=\"name\" value='\"" + name +
           "\"' />\n  <Bool name=\"is_logged\" value=\"" + (logged ? "true" : "false") +
           "\" />\n</Archive>\n";
}

QByteArray said(const char* key, const char* group, const char* sender, qint64 time,
                const QByteArray& text) {
    return "[\"" + QByteArray(key) + "\",\"" + group + "\",\"" + sender + "\"," +
           QByteArray::number(time) + "]" + text + "\r\n";
}

constexpr qint64 kTime = 1436181663;

// Ann's vicinity log: plain words, a colour, a link, an item, a line break, an organisation's name
// with brackets and a comma, a pet-name colour code, a line not in the log's form with a NUL, a
// byte of the code page's upper half.
const QByteArray kAnnLog =
    said("#0000000040000002#", "Vicinity", "Sgtcuddle", kTime, "test") +
    said("#0000000040000002#", "Vicinity", "Ann", kTime + 3,
         "hi <font color=#FF0000>red words</font>") +
    said("#0000000040000003#", "Tell Messages", "Bob", kTime + 9,
         "see <a href=\"text://Hello\">this</a>") +
    said("#000000004200001a#", "Team Loot Messages", "", kTime + 20,
         "Tetromino looted <a href=\"itemref://244216/244216/300\">Soul</a>") +
    said("Clan [Omni], Ltd.", "Clan [Omni], Ltd.", "Bob", kTime + 30, "first<br>second") +
    said("#0000000040000002#", "Vicinity", "Ann", kTime + 40, "my pet \x10\x17Rex") +
    QByteArray("no form\0here\r\n", 14) +
    said("#0000000040000002#", "Vicinity", "Bob", kTime + 50, "caf\xE9 \x80");

// The bytes of every file below a folder, to see that nothing was written.
QByteArray treeDigest(const QString& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString& file : std::as_const(files)) {
        hash.addData(file.toUtf8());
        hash.addData(fileBytes(file));
    }
    return hash.result();
}

} // namespace

class TestChatLogWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listsTheLogsNewestFirst();
    void showsEachLineInColumns();
    void drawsTheTextAsChatShowsIt();
    void readsEachLineAsOneSentence();
    void filters_data();
    void filters();
    void followsTheLog();
    void copiesTheLinesOwnBytes();
    void addsLinesToTheScript();
    void saysHowToTurnLoggingOn();
    void findsLogsInAFolderPicked();
    void saysWhatIsWrongWithTheLog();

private:
    QString inHome(const QString& relative) const { return home_->filePath(relative); }
    QString annLog() const {
        return inHome(kPrefs + u"/Ann/Char101/Chat/Windows/Window1/Log.txt"_s);
    }
    void makeWindow(const QString& window, const QByteArray& configXml, const QByteArray& log,
                    int secondsAgo);
    gameinstalls::Environment environment() const;
    // The viewer over the home folder, shown, with its first log read whole.
    void openViewer();
    QStringList listed() const;
    template <typename T> T* child(const char* name) const {
        auto* found = viewer_->findChild<T*>(QLatin1StringView(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }

    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<ChatLogWindow> viewer_;
};

void TestChatLogWindow::init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    const QString game = inHome(u".wine/drive_c/Program Files/Funcom/Anarchy Online"_s);
    QVERIFY(QDir().mkpath(game));
    writeFile(game + u"/Anarchy.exe"_s, "");
    makeWindow(u"Ann/Char101/Chat/Windows/Window1"_s, config("Vicinity", true), kAnnLog, 5);
    makeWindow(u"Ann/Char101/Chat/Windows/Window2"_s, config("Team", false), {}, 0);
    makeWindow(u"Bea/Char202/Chat/Windows/Window1"_s, config("Org and Loot", true),
               said("Team", "Team", "Cid", kTime, "inc"), 60);
}

void TestChatLogWindow::cleanup() {
    viewer_.reset();
    QCOMPARE(dialogs_->unanswered, 0);
    dialogs_.reset();
    home_.reset();
}

void TestChatLogWindow::makeWindow(const QString& window, const QByteArray& configXml,
                                   const QByteArray& log, int secondsAgo) {
    const QString folder = inHome(kPrefs + u'/' + window);
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + u"/Config.xml"_s, configXml);
    if (log.isEmpty())
        return;
    writeFile(folder + u"/Log.txt"_s, log);
    QFile file(folder + u"/Log.txt"_s);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                             QFileDevice::FileModificationTime));
}

gameinstalls::Environment TestChatLogWindow::environment() const {
    gameinstalls::Environment environment;
    environment.home = home_->path();
    environment.platform = gameinstalls::Platform::Unix;
    return environment;
}

void TestChatLogWindow::openViewer() {
    viewer_ = std::make_unique<ChatLogWindow>(*dialogs_, environment());
    viewer_->resize(900, 600);
    viewer_->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer_.get()));
    QTRY_COMPARE(viewer_->index().state(), chatlog::LogIndex::State::Following);
}

QStringList TestChatLogWindow::listed() const {
    QStringList rows;
    auto* logs = child<QTreeWidget>("listLogs");
    for (int i = 0; i < logs->topLevelItemCount(); ++i) {
        QStringList columns;
        for (int c = 0; c < 4; ++c)
            columns << logs->topLevelItem(i)->text(c);
        rows << columns.join(u'/');
    }
    return rows;
}

void TestChatLogWindow::listsTheLogsNewestFirst() {
    const QByteArray before = treeDigest(home_->path());
    openViewer();
    QCOMPARE(viewer_->windowTitle(), u"Chat Log Viewer"_s);
    QCOMPARE(viewer_->objectName(), u"frmChatLog"_s);
    QCOMPARE(listed(), (QStringList{u"Vicinity/101/Ann/Yes"_s, u"Org and Loot/202/Bea/Yes"_s,
                                    u"Team/101/Ann/No"_s}));
    // The newest log is shown; the other character's once chosen.
    QCOMPARE(viewer_->openedLog(), annLog());
    auto* logs = child<QTreeWidget>("listLogs");
    logs->setCurrentItem(logs->topLevelItem(1));
    QTRY_COMPARE(viewer_->view()->rowCount(), 1);
    QCOMPARE(viewer_->view()->shown(0).line.sender, u"Cid"_s);
    // The window is resizable, and reading wrote nothing.
    viewer_->resize(1000, 700);
    QCOMPARE(viewer_->size(), QSize(1000, 700));
    QCOMPARE(treeDigest(home_->path()), before);
}

void TestChatLogWindow::showsEachLineInColumns() {
    openViewer();
    LogView* view = viewer_->view();
    QCOMPARE(view->objectName(), u"txtChatLog"_s);
    QCOMPARE(view->rowCount(), 8);
    const LogView::Shown& first = view->shown(0);
    QCOMPARE(first.time, QDateTime::fromSecsSinceEpoch(kTime).toString(u"yyyy-MM-dd HH:mm:ss"_s));
    QCOMPARE(first.line.groupName, u"Vicinity"_s);
    QCOMPARE(first.line.sender, u"Sgtcuddle"_s);
    QCOMPARE(view->shown(4).line.groupName, u"Clan [Omni], Ltd."_s);
    // A line break makes the row two lines high.
    QVERIFY(view->rowRect(4).height() > view->rowRect(0).height() * 3 / 2);
    // A pet-name colour code by its colour's name, a line not in the form as it stands.
    QCOMPARE(view->shown(5).runs.value(0).text, u"my pet [Red]Rex"_s);
    QVERIFY(!view->shown(6).line.matched);
    QCOMPARE(view->shown(6).runs.value(0).text, u"no form\u2400here"_s);
    QVERIFY(child<QLabel>("lblLogState")->text().contains(u"1 line is not in the log's form"_s));
}

void TestChatLogWindow::drawsTheTextAsChatShowsIt() {
    openViewer();
    LogView* view = viewer_->view();
    // Red on the light background and on a dark one, readable on both.
    for (const QPalette& colours : {QApplication::palette(), darkPalette()}) {
        view->setPalette(colours);
        const QImage shot = view->viewport()->grab().toImage();
        const QRect row = view->rowRect(1);
        const int textLeft = view->header()->sectionViewportPosition(3);
        const QRect text(textLeft, row.top(), view->viewport()->width() - textLeft, row.height());
        const QColor background = colours.color(QPalette::Base);
        bool red = false;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x) {
                const QColor c = QColor::fromRgb(shot.pixel(x, y));
                red = red || (c.red() > 2 * c.green() + 40 && c.red() > 2 * c.blue() + 40);
            }
        QVERIFY(red);
        const QColor drawn = contrast::readableText(QColor(0xFF0000), background);
        QVERIFY(contrast::ratio(drawn, background) >= contrast::kText);
    }
    // A link is underlined, its target said on hover.
    const runpreview::Run link = view->shown(2).runs.value(1);
    QVERIFY(link.link);
    QCOMPARE(link.target, u"text://Hello"_s);
    QCOMPARE(view->shown(3).runs.value(1).target, u"itemref://244216/244216/300"_s);
    const QRect row = view->rowRect(2);
    const int textLeft = view->header()->sectionViewportPosition(3);
    const int seeWidth = view->fontMetrics().horizontalAdvance(u"see "_s);
    const auto hovered = view->linkAt(QPoint(textLeft + 2 + seeWidth + 3, row.center().y()));
    QVERIFY(hovered);
    QCOMPARE(hovered->second, u"text://Hello"_s);
    QVERIFY(!view->linkAt(QPoint(textLeft + 4, row.center().y())));
}

void TestChatLogWindow::readsEachLineAsOneSentence() {
    openViewer();
    LogView* view = viewer_->view();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), int(view->rowsInView()));
    QVERIFY(list->childCount() >= 8);
    const QString time =
        QDateTime::fromSecsSinceEpoch(kTime + 3).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    QAccessibleInterface* row = list->child(1);
    QCOMPARE(row->role(), QAccessible::ListItem);
    QCOMPARE(row->text(QAccessible::Name), time + u", Vicinity, Ann: hi red words"_s);
    QCOMPARE(list->indexOfChild(row), 1);
    // The same item each time it is asked for; a line without a sender has none in its sentence.
    QCOMPARE(list->child(1), row);
    QVERIFY(list->child(3)->text(QAccessible::Name).contains(u"Team Loot Messages: Tetromino"_s));
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QTreeWidget>("listLogs"))
                 ->text(QAccessible::Name),
             u"Chat logs found"_s);
}

void TestChatLogWindow::filters_data() {
    QTest::addColumn<QString>("channel"); // a group key, or empty
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QStringList>("senders"); // of the lines shown, in order

    // clang-format off
    QTest::newRow("a sender's name, in any case") << "" << "bob" << "" << QStringList{"Bob", "Bob", "Bob"};
    QTest::newRow("a channel") << "#0000000040000002#" << "" << "" << QStringList{"Sgtcuddle", "Ann", "Ann", "Bob"};
    QTest::newRow("words narrowing as one types") << "" << "" << "red wo" << QStringList{"Ann"};
    QTest::newRow("a channel and a sender") << "#0000000040000002#" << "Ann" << "pet" << QStringList{"Ann"};
    QTest::newRow("nothing found") << "" << "Zed" << "" << QStringList{};
    // clang-format on
}

void TestChatLogWindow::filters() {
    QFETCH(QString, channel);
    QFETCH(QString, sender);
    QFETCH(QString, words);
    QFETCH(QStringList, senders);
    openViewer();
    auto* channels = child<QComboBox>("cboChannel");
    const int at = channels->findData(channel);
    QVERIFY(at >= 0);
    channels->setCurrentIndex(at);
    emit channels->activated(at);
    child<QComboBox>("cboSender")->setEditText(sender);
    QTest::keyClicks(child<QLineEdit>("txtWords"), words);
    QTRY_VERIFY(!viewer_->filter().searching());
    QStringList shown;
    for (qsizetype row = 0; row < viewer_->view()->rowCount(); ++row)
        shown << viewer_->view()->shown(row).line.sender;
    QCOMPARE(shown, senders);
    QCOMPARE(child<QLabel>("lblLineCount")->text(),
             channel.isEmpty() && sender.isEmpty() && words.isEmpty()
                 ? u"8 lines"_s
                 : u"%1 of 8 lines"_s.arg(senders.size()));
}

void TestChatLogWindow::followsTheLog() {
    openViewer();
    LogView* view = viewer_->view();
    QVERIFY(view->atEnd());
    // A line the game writes shows within a second, its colour drawn; a half line waits.
    appendFile(annLog(), said("#0000000040000002#", "Vicinity", "Ann", kTime + 60,
                              "<font color=#00FF00>green</font>"));
    appendFile(annLog(), "[\"#0000000040000002#\",\"Vici");
    QTRY_COMPARE_WITH_TIMEOUT(view->rowCount(), 9, 1500);
    QCOMPARE(view->shown(8).runs.value(0).colour, std::optional<QRgb>(0xFF00FF00));
    appendFile(annLog(), "nity\",\"Bob\",1436181800]done\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(view->rowCount(), 10, 1500);
    QCOMPARE(view->shown(9).line.sender, u"Bob"_s);

    // Scrolled up by the player, the view stays there as lines come; at the end, it follows.
    view->resize(view->width(), 80);
    QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
    view->scrollToEnd();
    view->scrollToRow(0);
    appendFile(annLog(), said("Team", "Team", "Cid", kTime + 70, "one"));
    QTRY_COMPARE_WITH_TIMEOUT(view->rowCount(), 11, 1500);
    QCOMPARE(view->topRow(), 0);
    view->scrollToEnd();
    appendFile(annLog(), said("Team", "Team", "Cid", kTime + 80, "two"));
    QTRY_COMPARE_WITH_TIMEOUT(view->rowCount(), 12, 1500);
    QTRY_VERIFY(view->atEnd());
    QVERIFY(view->rowRect(11).isValid());

    // A log written anew is read again from its start.
    writeFile(annLog(), said("Team", "Team", "Cid", kTime + 90, "anew"));
    QTRY_COMPARE_WITH_TIMEOUT(view->rowCount(), 1, 2500);
    QCOMPARE(view->shown(0).runs.value(0).text, u"anew"_s);
}

void TestChatLogWindow::copiesTheLinesOwnBytes() {
    openViewer();
    LogView* view = viewer_->view();
    view->selectRows(6, 7);
    QVERIFY(child<QPushButton>("cmdCopyLines")->isEnabled());
    QTest::mouseClick(child<QPushButton>("cmdCopyLines"), Qt::LeftButton);
    const QByteArray bytes =
        QByteArray("no form\0here\r\n", 14) +
        said("#0000000040000002#", "Vicinity", "Bob", kTime + 50, "caf\xE9 \x80");
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(copied->data(u"text/plain;charset=windows-1252"_s), bytes);
    QCOMPARE(copied->text(),
             QStringView(u"no form\0here\r\n", 14).toString() +
                 u"[\"#0000000040000002#\",\"Vicinity\",\"Bob\",1436181713]caf\u00e9 \u20ac\r\n"_s);
    // Ctrl+C in the view does the same with one line.
    QGuiApplication::clipboard()->clear();
    view->setFocus();
    view->selectRows(0, 0);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QString::fromLatin1(said("#0000000040000002#", "Vicinity", "Sgtcuddle", kTime, "test")));
}

void TestChatLogWindow::addsLinesToTheScript() {
    openViewer();
    LogView* view = viewer_->view();
    QStringList asked;
    connect(viewer_.get(), &ChatLogWindow::appendAsked, this,
            [&asked](const QString& text) { asked << text; });
    QVERIFY(!child<QPushButton>("cmdAddSaid")->isEnabled());
    // Two lines chosen as a player does: a click, then Shift and the arrow key.
    view->setFocus();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->rowRect(1).center());
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(view->selectedCount(), 2);
    QTest::mouseClick(child<QPushButton>("cmdAddSaid"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("cmdAddText"), Qt::LeftButton);
    QCOMPARE(asked, (QStringList{u"/say hi <font color=#FF0000>red words</font>\r\n"
                                 "/say see <a href=\"text://Hello\">this</a>\r\n"_s,
                                 u"hi <font color=#FF0000>red words</font>\r\n"
                                 "see <a href=\"text://Hello\">this</a>\r\n"_s}));
    // Ctrl and a click adds a row, and takes it away again.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view->rowRect(5).center());
    QCOMPARE(view->selectedLines(), (QList<qsizetype>{1, 2, 5}));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view->rowRect(2).center());
    QCOMPARE(view->selectedLines(), (QList<qsizetype>{1, 5}));
}

void TestChatLogWindow::saysHowToTurnLoggingOn() {
    home_ = std::make_unique<QTemporaryDir>();
    makeWindow(u"Ann/Char101/Chat/Windows/Window2"_s, config("Team", false), {}, 0);
    const QString game = inHome(u".wine/drive_c/Program Files/Funcom/Anarchy Online"_s);
    QVERIFY(QDir().mkpath(game));
    writeFile(game + u"/Anarchy.exe"_s, "");
    const QByteArray before = treeDigest(home_->path());
    viewer_ = std::make_unique<ChatLogWindow>(*dialogs_, environment());
    viewer_->show();
    auto* steps = child<QLabel>("lblNoLog");
    QCOMPARE(child<QStackedWidget>("chatLogPages")->currentWidget(), steps);
    QVERIFY(steps->text().contains(u"Chat Configuration"_s));
    QVERIFY(steps->text().contains(u"\"Log messages\""_s));
    QCOMPARE(listed(), QStringList{u"Team/101/Ann/No"_s});
    // The window without a log is listed; choosing it waits for its log.
    child<QTreeWidget>("listLogs")->setCurrentItem(child<QTreeWidget>("listLogs")->topLevelItem(0));
    QCOMPARE(viewer_->index().state(), chatlog::LogIndex::State::Missing);
    QVERIFY(child<QLabel>("lblLogState")->text().contains(u"no log yet"_s));
    QCOMPARE(treeDigest(home_->path()), before);
}

void TestChatLogWindow::findsLogsInAFolderPicked() {
    // Logs copied from another computer, in a folder of no install.
    const QString copied = inHome(u"backup/Prefs/Cat/Char303/Chat/Windows/Window4"_s);
    QVERIFY(QDir().mkpath(copied));
    writeFile(copied + u"/Config.xml"_s, config("Backup", true));
    writeFile(copied + u"/Log.txt"_s, said("Team", "Team", "Cat", kTime, "old"));
    openViewer();
    QCOMPARE(listed().size(), 3);
    dialogs_->folders.enqueue(inHome(u"backup"_s));
    QTest::mouseClick(child<QPushButton>("cmdPickFolder"), Qt::LeftButton);
    QCOMPARE(dialogs_->shown.last().kind, ScriptedDialogs::Kind::Folder);
    QCOMPARE(listed().size(), 4);
    QVERIFY(listed().contains(u"Backup/303/Cat/Yes"_s));
    QCOMPARE(viewer_->openedLog(), copied + u"/Log.txt"_s);
    QTRY_COMPARE(viewer_->view()->rowCount(), 1);
    // Cancel changes nothing.
    dialogs_->folders.enqueue(QString());
    QTest::mouseClick(child<QPushButton>("cmdPickFolder"), Qt::LeftButton);
    QCOMPARE(listed().size(), 4);
}

void TestChatLogWindow::saysWhatIsWrongWithTheLog() {
    openViewer();
    LogView* view = viewer_->view();
    // A log deleted while shown: its lines go, the window says so, nothing breaks.
    QVERIFY(QFile::remove(annLog()));
    QTRY_COMPARE_WITH_TIMEOUT(viewer_->index().state(), chatlog::LogIndex::State::Missing, 2500);
    QCOMPARE(view->rowCount(), 0);
    QVERIFY(child<QLabel>("lblLogState")->text().contains(u"gone"_s));
    view->grab();
    // It comes back, and is read.
    writeFile(annLog(), said("Team", "Team", "Cid", kTime, "back"));
    QTRY_COMPARE_WITH_TIMEOUT(view->rowCount(), 1, 2500);
    // A log that is a folder cannot be read: a clear word, no crash.
    viewer_->openLog(inHome(kPrefs));
    QTRY_COMPARE(viewer_->index().state(), chatlog::LogIndex::State::Missing);
    view->grab();
}

QTEST_MAIN(TestChatLogWindow)
#include "tst_chatlogwindow.moc"

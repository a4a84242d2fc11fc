// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the screens players have, in the look a dark desktop gives it (Fusion, DejaVu
// Sans 11): the window within the screen's free area with and without the Run Preview, every
// caption whole and the pane's controls whole and within reach; the pane beside the palette where
// the screen holds both, below it elsewhere; hiding it gives the window back as it was; the
// pane's width, dragged by its splitter, the window's size and place and the names of the preview
// are kept for the next start, a place on a screen that is gone left out. CTest runs it on
// screens of 1024x768, 1280x1024 and 1366x768, at scales 1, 1.5 and 2.
#include "app/appearance.h"
#include "core/store/viewstate.h"
#include "editor/mainwindow.h"
#include "editor/runpreviewpane.h"
#include "kit/controls.h"
#include "support/captions.h"
#include "support/pixels.h"
#include "support/scripteddialogs.h"
#include "support/tempsettings.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fitsWithAndWithoutThePane_data();
    void fitsWithAndWithoutThePane();
    void hidingThePaneGivesTheRoomBack_data();
    void hidingThePaneGivesTheRoomBack();
    void theSplitterSetsTheWidthThatIsKept();
    void theScriptsPanelShowsItsRunLines();
    void keptBetweenStarts_data();
    void keptBetweenStarts();

private:
    // Starts the window as the program does, from the view state given (none: a first start).
    void start(const std::optional<viewstate::ViewState>& kept = std::nullopt) {
        if (kept)
            viewstate::write(viewstate::pathBeside(settings->path()), *kept);
        window = std::make_unique<MainWindow>(*dialogs, settings->path());
        window->showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }
    // Ends the program by File > Exit, which keeps how the window was left.
    void exitProgram() {
        window->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
        window.reset();
    }
    template <typename T> T* child(const char* name) const {
        T* found = window->findChild<T*>(QLatin1StringView(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    QDockWidget* dock() const { return child<QDockWidget>("dockRunPreview"); }
    bool paneBeside() const { return window->dockWidgetArea(dock()) == Qt::RightDockWidgetArea; }
    // Whether the screen is wide enough for the palette and the pane side by side.
    bool wideScreen() const { return window->screen()->availableGeometry().width() >= 1280; }
    // The window within the screen's free area, every caption of the client area whole, and the
    // pane's controls whole, within the window, where the pane is shown.
    void verifyFits(const QString& where) const;

    std::unique_ptr<TempSettings> settings;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<MainWindow> window;
};

void TestScreenFit::initTestCase() {
    applyAppearance(*qApp);
    // The look of a dark desktop: Fusion, its dark colours, DejaVu Sans 11.
    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")),
             "DejaVu Sans is not installed (tools/deps.sh)");
    qApp->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11);
    QApplication::setFont(font);
}

void TestScreenFit::init() {
    settings = std::make_unique<TempSettings>();
    settings->save();
    dialogs = std::make_unique<ScriptedDialogs>();
}

void TestScreenFit::cleanup() {
    window.reset();
    QCOMPARE(dialogs->unanswered, 0);
    dialogs.reset();
    settings.reset();
}

void TestScreenFit::verifyFits(const QString& where) const {
    const QRect free = window->screen()->availableGeometry();
    QVERIFY2(free.contains(window->frameGeometry()),
             qPrintable(where + QStringLiteral(": the window at ") +
                        rectText(window->frameGeometry()) + QStringLiteral(" on ") +
                        rectText(free)));
    QWidget* client = window->clientArea();
    for (QWidget* w : client->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window.get()) || !controls::twipsRectOf(w))
            continue;
        const QString problem = captionProblem(w);
        QVERIFY2(problem.isEmpty(),
                 qPrintable(where + u' ' + nameOf(w) + QStringLiteral(": ") + problem));
    }
    if (dock()->isHidden())
        return;
    // Every control of the pane shows, whole, inside the window.
    for (const char* name : {"txtRunLine", "txtTarget", "txtMe", "txtFighting", "listRunPreview",
                             "lblRunTotal", "lblRunPreviewTitle", "cmdCloseRunPreview"}) {
        QWidget* control = child<QWidget>(name);
        const QString what = where + u' ' + QLatin1StringView(name);
        QVERIFY2(control->isVisible(), qPrintable(what + QStringLiteral(" is hidden")));
        const QRect inWindow(control->mapTo(window.get(), QPoint()), control->size());
        QVERIFY2(window->rect().contains(inWindow),
                 qPrintable(what + QStringLiteral(" at ") + rectText(inWindow) +
                            QStringLiteral(" outside the window")));
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            const int hint = box->fontMetrics().horizontalAdvance(box->placeholderText());
            QVERIFY2(hint <= box->contentsRect().width() - 4,
                     qPrintable(what + QStringLiteral(": its hint is cut")));
        }
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(what + QStringLiteral(": its caption is cut")));
    }
    for (QLabel* label : window->runPreview()->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->wordWrap())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(where + u' ' + label->text() + QStringLiteral(" is cut")));
    }
    // The rows have room for one at least.
    auto* rows = child<QListView>("listRunPreview");
    QVERIFY2(rows->viewport()->height() >= rows->sizeHintForRow(0),
             qPrintable(where + QStringLiteral(": no room for a row")));
    QCOMPARE(paneBeside(), wideScreen());
}

void TestScreenFit::fitsWithAndWithoutThePane_data() {
    QTest::addColumn<bool>("pane");
    QTest::addColumn<bool>("atStart"); // the pane shown at start, as left the last time
    QTest::addColumn<bool>("colours");

    // clang-format off
    QTest::newRow("without the pane") << false << false << false;
    QTest::newRow("F5") << true << false << false;
    QTest::newRow("F5, Color") << true << false << true;
    QTest::newRow("shown at start") << true << true << false;
    QTest::newRow("shown at start, Color") << true << true << true;
    QTest::newRow("Color, without the pane") << false << false << true;
    // clang-format on
}

void TestScreenFit::fitsWithAndWithoutThePane() {
    QFETCH(bool, pane);
    QFETCH(bool, atStart);
    QFETCH(bool, colours);
    viewstate::ViewState kept;
    kept.previewShown = atStart;
    start(kept);
    if (pane && !atStart) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F5);
    }
    QCOMPARE(!dock()->isHidden(), pane);
    if (colours)
        QTest::mouseClick(child<QWidget>("chColor"), Qt::LeftButton);
    verifyFits(QStringLiteral("Org Com"));
    for (const char* option : {"optSys", "opVoice"}) {
        QTest::mouseClick(child<QWidget>(option), Qt::LeftButton);
        verifyFits(QLatin1StringView(option));
    }
}

void TestScreenFit::hidingThePaneGivesTheRoomBack_data() {
    QTest::addColumn<bool>("colours");
    // clang-format off
    QTest::newRow("as started") << false;
    QTest::newRow("Color") << true;
    // clang-format on
}

// F5 twice leaves the window as it was, in size and place; in between the client area keeps its
// size where the screen has room beside it, and only the pane's own room comes and goes.
void TestScreenFit::hidingThePaneGivesTheRoomBack() {
    QFETCH(bool, colours);
    start();
    if (colours)
        QTest::mouseClick(child<QWidget>("chColor"), Qt::LeftButton);
    const QRect before = window->geometry();
    const QSize client = window->centralWidget()->size();
    window->showRunPreview(true);
    verifyFits(QStringLiteral("shown"));
    if (paneBeside())
        QCOMPARE(window->centralWidget()->size(), client);
    window->showRunPreview(false);
    QCOMPARE(window->geometry(), before);
    QCOMPARE(window->centralWidget()->size(), client);
    // And again, the same.
    window->showRunPreview(true);
    window->showRunPreview(false);
    QCOMPARE(window->geometry(), before);
}

// The splitter between the client area and the pane sets the pane's width (its height below the
// client area); hidden and shown again, and after a restart, the pane has the width it was given.
void TestScreenFit::theSplitterSetsTheWidthThatIsKept() {
    start();
    window->showRunPreview(true);
    const bool beside = paneBeside();
    const auto extent = [this, beside] { return beside ? dock()->width() : dock()->height(); };
    const int before = extent();
    // Dragged by the splitter: narrower beside the client area, which keeps the layout's width,
    // down to the pane's least width, which a font engine with wider letters brings closer;
    // taller below it, where the client area gives up the height and scrolls.
    const int step = beside ? std::min(20, before - dock()->minimumSizeHint().width()) : 20;
    QVERIFY2(step >= 4, "the pane starts at its least width, leaving nothing to drag");
    const QRect central = window->centralWidget()->geometry();
    const QPoint from = beside ? QPoint(central.right() + 2, central.center().y())
                               : QPoint(central.center().x(), central.bottom() + 2);
    const QPoint to = from + (beside ? QPoint(step, 0) : QPoint(0, -step));
    // The window moves the splitter once the events of each step have been handled.
    QTest::mouseMove(window.get(), from);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(window.get(), from + (to - from) / 2);
    QTest::qWait(10);
    QTest::mouseMove(window.get(), to);
    QTest::qWait(10);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to);
    QTRY_COMPARE(extent(), before - step * (beside ? 1 : -1));
    const int dragged = extent();
    verifyFits(QStringLiteral("dragged"));

    // The window lays the pane out at its width once the window has its new size.
    window->showRunPreview(false);
    window->showRunPreview(true);
    QTRY_COMPARE(extent(), dragged);

    exitProgram();
    start();
    QVERIFY(!dock()->isHidden());
    QCOMPARE(paneBeside(), beside);
    QTRY_COMPARE(extent(), dragged);
    verifyFits(QStringLiteral("restarted"));
}

// In the desktop's font, the Scripts panel beside the palette and the pane keeps its figures'
// captions whole and a dozen letters of each run line beside them, within the window; on a
// screen too narrow for both, the pane gives way, and then the panel to the pane.
void TestScreenFit::theScriptsPanelShowsItsRunLines() {
    start();
    window->showRunPreview(true);
    window->showScriptsPanel(true);
    QCoreApplication::processEvents();
    verifyFits(QStringLiteral("with the Scripts panel"));
    auto* scripts = child<QDockWidget>("dockScripts");
    const bool both = !dock()->isHidden();
    QVERIFY(!scripts->isHidden());
    QCOMPARE(child<QAction>("mnuRunPreview")->isChecked(), both);
    if (window->screen()->availableGeometry().width() >= 1024)
        QVERIFY2(both, "the pane gave way on a screen wide enough for both");
    auto* tree = child<QTreeWidget>("treeScripts");
    const QHeaderView* header = tree->header();
    for (int column : {1, 2})
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(tree->headerItem()->text(column)));
    const int runLine = header->sectionSize(0) - 2 * tree->indentation();
    QVERIFY2(runLine >= 12 * tree->fontMetrics().averageCharWidth(),
             qPrintable(QStringLiteral("%1 pixels for a run line").arg(runLine)));
    const QRect panel(child<QWidget>("ScriptsPanel")->mapTo(window.get(), QPoint(0, 0)),
                      child<QWidget>("ScriptsPanel")->size());
    QVERIFY2(window->rect().contains(panel), qPrintable(rectText(panel)));
    if (!both) {
        window->showRunPreview(true);
        QCoreApplication::processEvents();
        QVERIFY(scripts->isHidden());
        QVERIFY(!child<QAction>("mnuScripts")->isChecked());
        verifyFits(QStringLiteral("with the pane again"));
    }
}

void TestScreenFit::keptBetweenStarts_data() {
    QTest::addColumn<QRect>("left");     // the window's place and size when it was closed
    QTest::addColumn<bool>("keptPlace"); // whether it opens there again

    // clang-format off
    QTest::newRow("where it was") << QRect(30, 40, 664, 420) << true;
    QTest::newRow("on a screen that is gone, right") << QRect(5000, 40, 664, 420) << false;
    QTest::newRow("on a screen that is gone, left") << QRect(-3000, 100, 664, 420) << false;
    QTest::newRow("on a screen that is gone, below") << QRect(20, 4000, 664, 420) << false;
    QTest::newRow("its title bar above the screen") << QRect(20, -200, 664, 420) << false;
    QTest::newRow("larger than the screen") << QRect(0, 0, 4000, 3000) << true;
    // clang-format on
}

// The window opens where and as large as it was left, within the screen's free area; one left on
// a screen that is gone opens centred on the screen there is. The names of %t, %m and %f and the
// pane come back too.
void TestScreenFit::keptBetweenStarts() {
    QFETCH(QRect, left);
    QFETCH(bool, keptPlace);
    viewstate::ViewState kept;
    kept.window = left;
    kept.me = QStringLiteral("Bob");
    kept.target = QStringLiteral("Rex the Red");
    kept.previewShown = true;
    start(kept);

    const QRect free = window->screen()->availableGeometry();
    verifyFits(QStringLiteral("kept"));
    QCOMPARE(window->runPreview()->names().me, QStringLiteral("Bob"));
    QCOMPARE(window->runPreview()->names().target, QStringLiteral("Rex the Red"));
    QCOMPARE(window->runPreview()->names().fighting, QString());
    QVERIFY(!dock()->isHidden());
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize size = left.size().boundedTo(free.size() - frame).expandedTo(window->minimumSize());
    // Where the kept size is below the window's least, the window takes its least size, give or
    // take the pixel that a fractional scale rounds the bars' heights by as they settle.
    const QSize off = window->size() - size;
    QVERIFY2(std::abs(off.width()) <= (left.width() < size.width() ? 1 : 0) &&
                 std::abs(off.height()) <= (left.height() < size.height() ? 1 : 0),
             qPrintable(QStringLiteral("%1x%2 for %3x%4")
                            .arg(window->width())
                            .arg(window->height())
                            .arg(size.width())
                            .arg(size.height())));
    if (keptPlace) {
        // Where it was, moved only as far as the screen's edges make it.
        const QRect framed = window->frameGeometry();
        const QPoint corner = left.topLeft() - (window->geometry().topLeft() - framed.topLeft());
        QCOMPARE(framed.topLeft(),
                 QPoint(std::clamp(corner.x(), free.left(), free.right() + 1 - framed.width()),
                        std::clamp(corner.y(), free.top(), free.bottom() + 1 - framed.height())));
    } else {
        // Centred, as far as the frame's width.
        const QPoint offCentre = window->frameGeometry().center() - free.center();
        QVERIFY2(qAbs(offCentre.x()) <= frame.width() && qAbs(offCentre.y()) <= frame.height(),
                 qPrintable(rectText(window->frameGeometry())));
    }

    // Left again as it is now, it comes back so.
    window->move(std::max(free.left(), window->x() - 10), std::max(free.top(), window->y() - 10));
    child<QLineEdit>("txtMe")->setText(QStringLiteral("Alice"));
    // As laid out once the window has handled what it was asked.
    QCoreApplication::processEvents();
    const QRect now = window->geometry();
    exitProgram();
    start();
    QCOMPARE(window->geometry(), now);
    QCOMPARE(window->runPreview()->names().me, QStringLiteral("Alice"));
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The view-state file beside the settings: what a file says is read back, lines it does not know
// or cannot read are passed over, and what is written is read back the same.
#include "core/store/viewstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using viewstate::ViewState;

// Lets a ViewState travel through Qt's meta-type system, which carries the "state" column from
// read_data to read.
Q_DECLARE_METATYPE(ViewState)

class TestViewState : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void writtenIsReadBack();
    void keptBesideTheSettings();

private:
    // Rows share one file name, so Truncate clears what the row before left. The file closes as
    // this returns, which puts the bytes on disk before the caller opens the path. A QVERIFY
    // cannot stand here, as it returns no value, hence qFatal.
    QString write(const QByteArray& bytes) {
        QString path = dir_.filePath(QStringLiteral("Orlenza-view.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(bytes);
        return path;
    }

    // One folder serves the whole run, so the tests keep apart by file name, and missing.txt must
    // never be created.
    QTemporaryDir dir_;
};

void TestViewState::read_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ViewState>("state");

    ViewState shown;
    shown.previewShown = true;
    ViewState all = shown;
    all.window = QRect(-1280, 20, 900, 600);
    all.previewBelow = true;
    all.previewWidth = 310;
    all.previewHeight = 220;
    all.target = QStringLiteral("Big Rex");
    // The value holds an equals sign itself, so only the first one on a line may split key from
    // value. The file spells the ë as the UTF-8 bytes C3 AB.
    all.me = QStringLiteral("Zo\u00EB = me");
    // QString counts null and empty as equal, so "fighting=" matches this.
    all.fighting = QString();
    ViewState placed;
    placed.window = QRect(30, 40, 664, 420);
    // clang-format off
    QTest::newRow("nothing") << QByteArray() << ViewState();
    QTest::newRow("one line, as first written") << QByteArray("run-preview=shown\n") << shown;
    QTest::newRow("hidden") << QByteArray("run-preview=hidden\n") << ViewState();
    QTest::newRow("everything") << QByteArray("run-preview=shown\nwindow=-1280,20,900,600\nrun-preview-place=below\nrun-preview-width=310\nrun-preview-height=220\ntarget=Big Rex\nme=Zo\xC3\xAB = me\nfighting=\n") << all;
    QTest::newRow("lines in any order, unknown ones passed over") << QByteArray("colour=red\nwindow=30,40,664,420\nno equals sign\n") << placed;
    QTest::newRow("a window of no size") << QByteArray("window=30,40,0,420\n") << ViewState();
    QTest::newRow("a window of three numbers") << QByteArray("window=30,40,664\n") << ViewState();
    QTest::newRow("a window of words") << QByteArray("window=a,b,c,d\n") << ViewState();
    QTest::newRow("widths that are no width") << QByteArray("run-preview-width=-5\nrun-preview-height=x\n") << ViewState();
    // 18 good bytes and 71680 of filler: the expected state is the default, so the valid first
    // line must be dropped along with the rest.
    QTest::newRow("a file far too large") << QByteArray("run-preview=shown\n") + QByteArray(qsizetype{70} * 1024, 'x') << ViewState();
    // clang-format on
}

void TestViewState::read() {
    QFETCH(QByteArray, bytes);
    QFETCH(ViewState, state);
    QCOMPARE(viewstate::read(write(bytes)), state);
}

// Names with line breaks come back on one line; the rest as written. Setting the pane shown or
// hidden keeps everything else.
void TestViewState::writtenIsReadBack() {
    const QString path = dir_.filePath(QStringLiteral("written.txt"));
    ViewState state;
    state.window = QRect(5, 6, 700, 500);
    state.previewWidth = 280;
    // The file holds one key to a line, so a break written as it is would cut the name after
    // "Rex".
    state.target = QStringLiteral("Rex\nthe Red");
    state.me = QStringLiteral("[Red]Rex");
    viewstate::write(path, state);
    ViewState expected = state;
    expected.target = QStringLiteral("Rex the Red");
    QCOMPARE(viewstate::read(path), expected);

    // Changes one key in a file that already holds others; the comparison of whole states below
    // shows that window, width and names survive.
    viewstate::setPreviewShown(path, true);
    expected.previewShown = true;
    QCOMPARE(viewstate::read(path), expected);
    QVERIFY(viewstate::previewShown(path));
    viewstate::setPreviewShown(path, false);
    QVERIFY(!viewstate::previewShown(path));
    QCOMPARE(viewstate::read(path).window, state.window);
}

void TestViewState::keptBesideTheSettings() {
    QCOMPARE(viewstate::pathBeside(QStringLiteral("/home/a/.config/Orlenza.ini")),
             QStringLiteral("/home/a/.config/Orlenza-view.txt"));
    // A missing file keeps nothing.
    QCOMPARE(viewstate::read(dir_.filePath(QStringLiteral("missing.txt"))), ViewState());
}

QTEST_GUILESS_MAIN(TestViewState)
#include "tst_viewstate.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appearance.h"
#include "editor/scriptbox.h"
#include "kit/controls.h"
#include "kit/twipslayout.h"
#include "support/captions.h"
#include "support/mainwindowfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTest>

// The main window's captions on a scaled screen, in the program's own font and in the fonts
// desktops give. CTest runs this at QT_SCALE_FACTOR 1, 1.25, 1.5 and 2.
class tst_scaledlayout : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { applyAppearance(*qApp); }
    void init() {
        if (QByteArray(QTest::currentTestFunction()) != "everyCaptionFitsAndNothingOverlaps")
            startWindow();
    }
    void cleanup() {
        if (window)
            stopWindow();
        applyAppearance(*qApp);
    }

    void everyCaptionFitsAndNothingOverlaps_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("colours");

        const struct {
            const char* family;
            qreal points;
        } fonts[] = {{"Liberation Sans", 8},  {"DejaVu Sans", 8},      {"DejaVu Sans", 9},
                     {"DejaVu Sans", 10},     {"DejaVu Sans", 11},     {"DejaVu Sans", 12},
                     {"Liberation Sans", 10}, {"Liberation Sans", 11}, {"Cantarell", 11}};
        for (const auto& font : fonts) {
            for (const char* style : {"Windows", "Fusion"}) {
                for (bool colours : {false, true}) {
                    QTest::addRow("%s %g, %s%s", font.family, font.points, style,
                                  colours ? ", Color" : "")
                        << QString::fromLatin1(font.family) << font.points
                        << QString::fromLatin1(style) << colours;
                }
            }
        }
    }

    // Every shown control shows its whole caption, lies inside its frame and the client area, and
    // overlaps no shown control beside it, with each command panel in the panel place.
    void everyCaptionFitsAndNothingOverlaps() {
        QFETCH(QString, family);
        QFETCH(qreal, points);
        QFETCH(QString, style);
        QFETCH(bool, colours);
        if (!QFontDatabase::hasFamily(family))
            QFAIL(qPrintable(family + QStringLiteral(" is not installed (tools/deps.sh)")));
        qApp->setStyle(QStyleFactory::create(style));
        QFont font(family);
        font.setPointSizeF(points);
        QApplication::setFont(font);
        startWindow();
        if (colours)
            click(QStringLiteral("chColor"));

        QWidget* client = window->clientArea();
        for (const char* option : {"optOrg", "optSys", "opVoice"}) {
            click(QString::fromLatin1(option));
            for (QWidget* w : client->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(window.get()) || !controls::twipsRectOf(w))
                    continue;
                const QString where = QStringLiteral("%1 (%2): ").arg(nameOf(w), option);
                const QString problem = captionProblem(w);
                QVERIFY2(problem.isEmpty(), qPrintable(where + problem));
                QWidget* parent = w->parentWidget();
                QVERIFY2(parent->rect().contains(w->geometry()),
                         qPrintable(where + QStringLiteral("outside ") + nameOf(parent)));
                QVERIFY2(client->rect().contains(QRect(w->mapTo(client, QPoint()), w->size())),
                         qPrintable(where + QStringLiteral("outside the client area")));
                // Buttons drawn side by side share their border line: an overlap as thin as
                // 15 twips at the layout's scale.
                const int border = qCeil(window->twipsLayout().factor());
                for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (other == w || !other->isVisibleTo(window.get()) ||
                        !controls::twipsRectOf(other))
                        continue;
                    const QRect overlap = shownPart(w) & shownPart(other);
                    QVERIFY2(overlap.isEmpty() || overlap.width() <= border ||
                                 overlap.height() <= border,
                             qPrintable(where + QStringLiteral("overlaps ") + nameOf(other)));
                }
            }
        }
        // One factor for the whole layout: each frame stands where its twips rectangle says at
        // that factor, beside the script box that takes what the window has beyond the layout.
        const double factor = window->twipsLayout().factor();
        for (const char* frame : {"fEmotes", "Frame5", "Frame6", "Frame9"}) {
            const TwipsRect twips = controls::twipsRectOf(child<QWidget>(frame)).value();
            QCOMPARE(
                child<QWidget>(frame)->geometry().topLeft(),
                QPoint(twips::toPixels(twips.left, factor), twips::toPixels(twips.top, factor)));
        }
        if (family == u"Liberation Sans" && points == 8 && style == u"Windows")
            QCOMPARE(factor, 1.0);
    }

    void changedWhileRunning_data() {
        QTest::addColumn<QString>("style"); // empty: the style stays

        // clang-format off
        QTest::newRow("the desktop's font") << "";
        QTest::newRow("and then a style") << "Fusion";
        // clang-format on
    }

    // A font or style the desktop sets once the window is made, as the qt6ct theme sets its font,
    // is measured as one given at start: the layout takes the factor a window made now takes,
    // every caption fits, and the window stays within the screen.
    void changedWhileRunning() {
        QFETCH(QString, style);
        const QSize before = window->clientArea()->size();
        const double atStart = window->twipsLayout().factor();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(11);
        QApplication::setFont(font);
        QTRY_VERIFY(window->twipsLayout().factor() > atStart);
        QVERIFY(window->clientArea()->width() > before.width());
        if (!style.isEmpty()) {
            const double atFont = window->twipsLayout().factor();
            qApp->setStyle(QStyleFactory::create(style));
            QTRY_VERIFY(window->twipsLayout().factor() != atFont);
        }
        const MainWindow madeNow(*dialogs, settings->path());
        QCOMPARE(window->twipsLayout().factor(), madeNow.twipsLayout().factor());
        for (QWidget* w : window->clientArea()->findChildren<QWidget*>()) {
            if (w->isVisibleTo(window.get()) && controls::twipsRectOf(w))
                QVERIFY2(captionProblem(w).isEmpty(),
                         qPrintable(nameOf(w) + QStringLiteral(": ") + captionProblem(w)));
        }
        const auto onScreen = [this] {
            return window->screen()->availableGeometry().contains(window->frameGeometry());
        };
        const auto where = [this] {
            return QStringLiteral("%1,%2 %3x%4 on %5x%6")
                .arg(window->frameGeometry().x())
                .arg(window->frameGeometry().y())
                .arg(window->frameGeometry().width())
                .arg(window->frameGeometry().height())
                .arg(window->screen()->availableGeometry().width())
                .arg(window->screen()->availableGeometry().height());
        };
        QTRY_VERIFY2(onScreen(), qPrintable(where()));
        // And stays so once the bars around the client area have their new font too.
        QTest::qWait(300);
        QVERIFY2(onScreen(), qPrintable(where()));
    }

    // On any screen, with Color ticked too, the window stays within the screen's free area, its
    // status bar shown, and every control of the client area can be scrolled into view.
    void everythingReachable() {
        click(QStringLiteral("chColor"));
        const QRect free = window->screen()->availableGeometry();
        QVERIFY2(free.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5,%6 %7x%8")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(free.x())
                                .arg(free.y())
                                .arg(free.width())
                                .arg(free.height())));
        QStatusBar* bar = window->statusBar();
        QVERIFY(bar->isVisible());
        QVERIFY(window->rect().contains(QRect(bar->mapTo(window.get(), QPoint()), bar->size())));
        auto* scroll = qobject_cast<QScrollArea*>(window->centralWidget());
        QVERIFY(scroll);
        QWidget* viewport = scroll->viewport();
        for (QWidget* w : window->clientArea()->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window.get()) || !controls::twipsRectOf(w) ||
                qobject_cast<QGroupBox*>(w))
                continue;
            // Scrolled to as a player would, until the whole control shows.
            const QRect inClient(w->mapTo(window->clientArea(), QPoint()), w->size());
            scroll->ensureVisible(inClient.center().x(), inClient.center().y(), w->width() / 2 + 1,
                                  w->height() / 2 + 1);
            const QRect shown(w->mapTo(viewport, QPoint()), w->size());
            QVERIFY2(viewport->rect().contains(shown) || shown.contains(viewport->rect()),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                    .arg(nameOf(w))
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(viewport->width())
                                    .arg(viewport->height())));
        }
    }

    void screenIsScaled() {
        const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QCOMPARE(window->devicePixelRatioF(), factor.toDouble());
    }

    // A label's caption stays inside the label and clear of every control beside it, with a
    // pixel to spare: a box drawn over its last letter would hide it. A narrowed caption is
    // narrowed no further than that needs: a quarter point more would not fit.
    void labelCaptionsStayClear() {
        for (QLabel* label : window->clientArea()->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisibleTo(window.get()))
                continue;
            // The middle of the caption's line, in whole pixels as the layout reckons it.
            const int middle = label->y() + label->fontMetrics().height() / 2;
            const QWidgetList beside =
                label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            // The control a caption of this font would run under, or none.
            const auto runsUnder = [&](const QFont& font) -> QWidget* {
                const qreal advance = QFontMetricsF(font).horizontalAdvance(label->text());
                const QRectF line(label->x(), middle, advance + 1, 1);
                for (QWidget* other : beside) {
                    if (other != label && other->isVisibleTo(label->parentWidget()) &&
                        line.intersects(QRectF(other->geometry())))
                        return other;
                }
                return nullptr;
            };
            const qreal advance = QFontMetricsF(label->font()).horizontalAdvance(label->text());
            QVERIFY2(advance <= label->width(), qPrintable(label->text()));
            if (const QWidget* other = runsUnder(label->font()))
                QFAIL(qPrintable(label->text() + QStringLiteral(" runs under ") +
                                 other->objectName()));
            const QFont natural = label->property("naturalFont").value<QFont>();
            if (label->font().pointSizeF() < natural.pointSizeF()) {
                QFont larger = label->font();
                larger.setPointSizeF(larger.pointSizeF() + 0.25);
                QVERIFY2(runsUnder(larger) || QFontMetricsF(larger).horizontalAdvance(
                                                  label->text()) > label->width(),
                         qPrintable(label->text() + QStringLiteral(" is narrowed too far, to ") +
                                    QString::number(label->font().pointSizeF())));
            }
        }
    }

    // Option buttons and check boxes show their whole caption beside the mark.
    void optionCaptionsFitBesideTheirMark() {
        for (QAbstractButton* b : window->clientArea()->findChildren<QAbstractButton*>()) {
            const bool option = qobject_cast<QRadioButton*>(b);
            if (!option && !qobject_cast<QCheckBox*>(b))
                continue;
            if (!b->isVisibleTo(window.get()) || b->objectName() == QLatin1StringView("ckPetColor"))
                continue; // "Port To Pet Name" wraps; its own test covers it
            QStyleOptionButton style;
            style.initFrom(b);
            const QRect beside = b->style()->subElementRect(
                option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &style, b);
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= beside.width(),
                     qPrintable(b->objectName()));
        }
    }
};

QTEST_MAIN(tst_scaledlayout)
#include "tst_scaledlayout.moc"

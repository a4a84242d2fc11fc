#include "editor/appearance.h"
#include "support/mainwindowfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

// The main window's captions on a scaled screen. CTest runs this at QT_SCALE_FACTOR 1, 1.5 and 2.
class tst_scaledlayout : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { applyAppearance(*qApp); }
    void init() { startWindow(); }
    void cleanup() { stopWindow(); }

    void screenIsScaled() {
        const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QCOMPARE(window->devicePixelRatioF(), factor.toDouble());
    }

    // A label's caption stays inside the label and clear of every control beside it, with a
    // pixel to spare: a box drawn over its last letter would hide it.
    void labelCaptionsStayClear() {
        for (QLabel* label : window->clientArea()->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisibleTo(window.get()))
                continue;
            const qreal advance = QFontMetricsF(label->font()).horizontalAdvance(label->text());
            const QRectF line(label->x(), label->y() + label->fontMetrics().height() / 2,
                              advance + 1, 1);
            QVERIFY2(advance <= label->width(), qPrintable(label->text()));
            for (QWidget* other :
                 label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other != label && other->isVisibleTo(label->parentWidget()))
                    QVERIFY2(!line.intersects(QRectF(other->geometry())),
                             qPrintable(label->text() + QStringLiteral(" runs under ") +
                                        other->objectName()));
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

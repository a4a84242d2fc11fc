// SPDX-License-Identifier: GPL-3.0-or-later
// The one analysis of a script that the status bar and the run preview read: kept up to date from
// the lines that change, the same as an analysis made afresh, and saying what changed.
#include "core/script/scriptanalysis.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <numeric>

namespace {

// A script held as lines, with a count of the reads of each.
struct Lines {
    QStringList text;
    mutable QList<int> reads;

    ScriptAnalysis::LineReader source() const {
        return [this](qsizetype first, const std::function<bool(const QString&)>& take) {
            if (reads.size() < text.size())
                reads.resize(text.size());
            for (qsizetype i = first; i < text.size(); ++i) {
                ++reads[i];
                if (!take(text[i]))
                    return;
            }
        };
    }
};

} // namespace

class TestScriptAnalysis : public QObject {
    Q_OBJECT
private slots:
    void keptUpToDateAsAnAnalysisMadeAfresh();
    void aChangePastThePreviewChangesNoRow();
    void eachChangedLineIsReadOnceForItsFigures();
    void theFilesLineEndsCount();
};

void TestScriptAnalysis::keptUpToDateAsAnAnalysisMadeAfresh() {
    const QStringList kinds = {QString(),
                               QStringLiteral("/say hi %t"),
                               QStringLiteral("/delay 1000"),
                               QStringLiteral("thumbs"),
                               QStringLiteral("/say \"msg\" \u201Cx\u201D"),
                               QString(300, u'x')};
    Lines script;
    script.text = {QString()};
    ScriptAnalysis kept(script.source());
    kept.readAll(1);
    QRandomGenerator random(42);
    for (int step = 0; step < 600; ++step) {
        const qsizetype first = random.bounded(script.text.size());
        const qsizetype removed =
            1 + random.bounded(std::min<qsizetype>(3, script.text.size() - first));
        QStringList added;
        for (int i = 1 + random.bounded(3); i > 0; --i)
            added << kinds.at(random.bounded(kinds.size()));
        script.text.remove(first, removed);
        for (qsizetype i = 0; i < added.size(); ++i)
            script.text.insert(first + i, added.at(i));
        kept.replaceLines(first, removed, added.size());
        if (step % 50 != 0)
            continue;
        Lines same;
        same.text = script.text;
        ScriptAnalysis afresh(same.source());
        afresh.readAll(same.text.size());
        QCOMPARE(kept.figures().bytes(), afresh.figures().bytes());
        QCOMPARE(kept.figures().blanks(), afresh.figures().blanks());
        QCOMPARE(kept.figures().unshowable(), afresh.figures().unshowable());
        QCOMPARE(kept.preview().rows(), afresh.preview().rows());
        QCOMPARE(kept.preview().problemCount(), afresh.preview().problemCount());
    }
}

// The preview looks at the lines of the first 4,096 bytes alone; a change past them changes the
// figures and the preview's size, and no row.
void TestScriptAnalysis::aChangePastThePreviewChangesNoRow() {
    Lines script;
    for (int i = 0; i < 300; ++i)
        script.text << QStringLiteral("/say line %1 of the script").arg(i);
    ScriptAnalysis analysis(script.source());
    analysis.readAll(script.text.size());
    const qsizetype previewed = analysis.preview().lineCount();
    QVERIFY(previewed < 300);

    QSignalSpy figures(&analysis, &ScriptAnalysis::figuresChanged);
    QSignalSpy preview(&analysis, &ScriptAnalysis::previewChanged);
    script.text[299] = QStringLiteral("/bow");
    analysis.replaceLines(299, 1, 1);
    QCOMPARE(figures.size(), 1);
    QCOMPARE(preview.size(), 1);
    QCOMPARE(preview.first().first().toBool(), false);
    QCOMPARE(analysis.preview().lineCount(), previewed);

    script.text[0] = QStringLiteral("/bow");
    analysis.replaceLines(0, 1, 1);
    QCOMPARE(preview.last().first().toBool(), true);
    QCOMPARE(analysis.preview().rows()[0].view.does, QStringLiteral("emote bow"));
}

// A keystroke reads its own line once for the figures; lines after it are read only as far as
// the preview reaches.
void TestScriptAnalysis::eachChangedLineIsReadOnceForItsFigures() {
    Lines script;
    for (int i = 0; i < 2000; ++i)
        script.text << QStringLiteral("/say %1").arg(i);
    ScriptAnalysis analysis(script.source());
    analysis.readAll(script.text.size());
    script.reads.fill(0);
    script.text[1500] += u'x';
    analysis.replaceLines(1500, 1, 1);
    QCOMPARE(script.reads[1500], 1);
    QCOMPARE(std::accumulate(script.reads.begin(), script.reads.end(), 0), 1);
}

void TestScriptAnalysis::theFilesLineEndsCount() {
    Lines script;
    script.text = {QStringLiteral("/say a"), QStringLiteral("/bow")};
    ScriptAnalysis analysis(script.source());
    analysis.readAll(2);
    QCOMPARE(analysis.figures().bytes(), 6 + 2 + 4 + 2);
    QSignalSpy figures(&analysis, &ScriptAnalysis::figuresChanged);
    analysis.setLineEnds(scriptfile::LineEnds::of("/say a\n/bow"));
    QCOMPARE(figures.size(), 1);
    QCOMPARE(analysis.figures().bytes(), 6 + 1 + 4);
    QCOMPARE(analysis.preview().lineCount(), 2);
}

QTEST_GUILESS_MAIN(TestScriptAnalysis)
#include "tst_scriptanalysis.moc"

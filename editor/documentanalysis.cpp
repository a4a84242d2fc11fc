// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/documentanalysis.h"

#include "core/script/scriptanalysis.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <functional>

ScriptAnalysis* analysisOf(QTextDocument* document, QObject* parent) {
    auto* analysis = new ScriptAnalysis(
        [document](qsizetype first, const std::function<bool(const QString&)>& take) {
            for (QTextBlock block = document->findBlockByNumber(int(first));
                 block.isValid() && take(block.text()); block = block.next()) {
            }
        },
        parent);
    QObject::connect(
        document, &QTextDocument::contentsChange, analysis,
        [document, analysis](int position, int removed, int added) {
            if (removed == 0 && added == 0)
                return;
            // The lines the change touched now stand from the line of position to the line of
            // its end; before it they were as many as the document has lines less those it made.
            const int lastPosition = document->characterCount() - 1;
            const QTextBlock first = document->findBlock(std::clamp(position, 0, lastPosition));
            const QTextBlock last =
                document->findBlock(std::clamp(position + added, 0, lastPosition));
            const qsizetype firstLine = first.blockNumber();
            const qsizetype span = last.blockNumber() - firstLine + 1;
            const qsizetype counted = analysis->figures().lines();
            const qsizetype replaced = span - (document->blockCount() - counted);
            if (replaced < 1 || firstLine + replaced > counted)
                analysis->readAll(document->blockCount()); // a change that does not fit
            else
                analysis->replaceLines(firstLine, replaced, span);
        });
    analysis->readAll(document->blockCount());
    return analysis;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/scriptanalysis.h"

#include <QStringList>

#include <vector>

ScriptAnalysis::ScriptAnalysis(LineReader lines, QObject* parent)
    : QObject(parent)
    , lines_(std::move(lines)) {
    preview_.replaceLines(0, 0, {QString()});
    preview_.setScriptSize(figures_.bytes(), figures_.lines());
}

void ScriptAnalysis::replaceLines(qsizetype first, qsizetype removed, qsizetype added) {
    std::vector<gameview::LineFigures> figures;
    figures.reserve(std::size_t(added));
    if (added > 0) {
        lines_(first, [&figures, added](const QString& line) {
            figures.push_back(gameview::figuresOf(line));
            return qsizetype(figures.size()) < added;
        });
    }
    figures_.replace(first, removed, figures);
    emit figuresChanged();
    // A change past the lines the game loads changes nothing of the preview but the size.
    const bool rows = first <= preview_.lineCount();
    if (rows)
        previewFrom(first);
    preview_.setScriptSize(figures_.bytes(), figures_.lines());
    emit previewChanged(rows);
}

void ScriptAnalysis::readAll(qsizetype lineCount) {
    replaceLines(0, figures_.lines(), lineCount);
}

void ScriptAnalysis::setLineEnds(const scriptfile::LineEnds& ends) {
    std::vector<qsizetype> own;
    if (ends.mixed()) {
        // Each line's end, as saving gives it; a last line without one takes the file's rule.
        QStringList all;
        lines_(0, [&all](const QString& line) {
            all << line;
            return true;
        });
        for (const QByteArray& end : ends.endsOf(all))
            own.push_back(end.size());
        if (!ends.afterLast())
            own.back() = -1;
    }
    // Shorter line ends may bring more lines within the bytes the game loads.
    const bool rows = endBytes_ != ends.lineEnd().size();
    endBytes_ = ends.lineEnd().size();
    figures_.setLineEnds(endBytes_, ends.afterLast(), own);
    emit figuresChanged();
    if (rows)
        previewFrom(0);
    preview_.setScriptSize(figures_.bytes(), figures_.lines());
    emit previewChanged(rows);
}

void ScriptAnalysis::setContext(runpreview::Context context) {
    preview_.setContext(std::move(context));
    emit previewChanged(true);
}

void ScriptAnalysis::previewFrom(qsizetype first) {
    // The lines before the change's own line stand as they were; from it on, the lines are read
    // again as far as the game reads a script. Lines whose text the preview saw before are not
    // looked at again.
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < first; ++i)
        bytes += gameview::textBytes(preview_.lineText(i)) + endBytes_;
    QStringList lines;
    lines_(first, [&](const QString& text) {
        bytes += gameview::textBytes(text) + endBytes_;
        if (bytes > gameview::kMaxScriptBytes)
            return false;
        lines << text;
        return true;
    });
    preview_.replaceLines(first, preview_.lineCount() - first, lines);
}

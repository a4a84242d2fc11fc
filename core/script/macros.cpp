// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/macros.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace macros {

namespace {

// Splits a /macro line into name and command and notes what the game would cut or not pass on; it
// also writes the lines that run a script or make a macro of it. readMacro() moves through the
// line with skipBlanks() and wordEnd(), which part words at spaces and tabs alone, and macroLine()
// ends in the text of runLine().
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

qsizetype skipBlanks(QStringView text, qsizetype at) {
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

qsizetype wordEnd(QStringView text, qsizetype at) {
    while (at < text.size() && !isBlank(text[at]))
        ++at;
    return at;
}

// Each character is one byte in the game's code page.
qsizetype bytesOf(QStringView text) {
    return text.size();
}

} // namespace

std::optional<MacroLine> readMacro(QStringView line) {
    constexpr QLatin1StringView kWord("/macro");
    // "/macros" is another word and gives nothing, while "/macro" alone passes and gets the usage
    // answer below.
    if (!line.startsWith(kWord, Qt::CaseInsensitive) ||
        (line.size() > kWord.size() && !isBlank(line[kWord.size()])))
        return std::nullopt;
    MacroLine macro;
    const qsizetype nameStart = skipBlanks(line, kWord.size());
    const qsizetype nameEnd = wordEnd(line, nameStart);
    // In "/macro hi /say a b" the name runs from 7 to 9 and the command starts at 10, keeping its
    // inner blanks.
    const qsizetype commandStart = skipBlanks(line, nameEnd);
    macro.name = line.sliced(nameStart, nameEnd - nameStart).toString();
    macro.command = line.sliced(commandStart).toString();
    if (macro.name.isEmpty() || macro.command.isEmpty()) {
        macro.problems << QString::fromLatin1(kUsage);
        return macro;
    }
    if (const qsizetype bytes = bytesOf(macro.name); bytes > kMaxBytes)
        macro.problems << u"The name is %1 bytes long: the game keeps its first %2."_s.arg(
            QString::number(bytes), QString::number(kMaxBytes));
    if (const qsizetype bytes = bytesOf(macro.command); bytes > kMaxBytes)
        macro.problems << u"The command is %1 bytes long: the game keeps its first %2."_s.arg(
            QString::number(bytes), QString::number(kMaxBytes));
    static const QRegularExpression kWords(u"(?<!%)%[1-9]"_s); // %% is a plain %
    QStringList passed;
    for (const QRegularExpressionMatch& word : kWords.globalMatch(macro.command)) {
        if (!passed.contains(word.captured()))
            passed << word.captured();
    }
    if (!passed.isEmpty())
        macro.problems << u"A macro passes no words on: %1 gets nothing."_s.arg(
            passed.join(u", "_s));
    return macro;
}

QString runLine(QStringView scriptPath) {
    QString path = scriptPath.toString();
    path.replace(u'/', u'\\');
    return u'/' + path;
}

QString macroLine(QStringView scriptPath) {
    QStringView name = scriptPath;
    if (const qsizetype folder = name.lastIndexOf(u'\\'); folder >= 0)
        name = name.sliced(folder + 1);
    // After both cuts the name follows the last separator of either kind.
    if (const qsizetype folder = name.lastIndexOf(u'/'); folder >= 0)
        name = name.sliced(folder + 1);
    // Only the last extension goes: "a.b.txt" gives "a.b". A dot in first place stays, so the name
    // is never cut to nothing.
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot > 0)
        name = name.first(dot);
    return u"/macro "_s + name.toString() + u' ' + runLine(scriptPath);
}

} // namespace macros

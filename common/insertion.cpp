/*
 * Builds pieces of script text and tells them apart by their ending: commandLine() and
 * petNameAware() close with kLineEnd, which isCommandLines() looks for, while inlineToken() adds
 * nothing.
 */
#include "common/insertion.h"

#include <algorithm>

namespace insertion {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

QString commandLine(QStringView text) {
    return text.toString() + kLineEnd;
}

QString inlineToken(QStringView text) {
    return text.toString();
}

bool isCommandLines(QStringView added) {
    return added.endsWith(kLineEnd);
}

bool commandMayContinue(QStringView lastLine) {
    return lastLine.isEmpty() || isBlank(lastLine.back());
}

QString tokenForBlank(QStringView token) {
    QStringView kept = token;
    // Drops one blank at most, so a token ending in two spaces keeps the first.
    if (!kept.isEmpty() && isBlank(kept.back()))
        kept.chop(1);
    return kept.toString();
}

QString quotedPetName(QStringView petName) {
    // The size check keeps a lone quotation mark from counting as both the opening and the closing
    // one.
    const bool quoted = petName.size() >= 2 && petName.front() == u'"' && petName.back() == u'"';
    if (quoted || !std::any_of(petName.begin(), petName.end(), isBlank))
        return petName.toString();
    return u'"' + petName.toString() + u'"';
}

QString petAddress(QStringView petName) {
    QString address = QStringLiteral("/pet ");
    if (!petName.isEmpty()) {
        address += quotedPetName(petName);
        address += u' ';
    }
    return address;
}

QString petNameAware(QStringView petName, QStringView verb) {
    QString line = petAddress(petName);
    line += verb;
    line += kLineEnd;
    return line;
}

} // namespace insertion

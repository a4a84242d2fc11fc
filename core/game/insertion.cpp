// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/insertion.h"

#include <algorithm>

namespace insertion {

namespace {

// Builds the strings that clicks add to a script: commandLine() and petNameAware() close theirs
// with kLineEnd, which isCommandLines() later looks for, while inlineToken() leaves the line open.
bool isSpaceOrTab(QChar c) {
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
    return lastLine.isEmpty() || isSpaceOrTab(lastLine.back());
}

QString tokenForBlank(QStringView token) {
    QStringView kept = token;
    // One blank at most goes, so a token ending in two spaces keeps the first.
    if (!kept.isEmpty() && isSpaceOrTab(kept.back()))
        kept.chop(1);
    return kept.toString();
}

QString quotedName(QStringView name) {
    // The size test stops a lone quotation mark from counting as both the opening and the closing
    // one.
    const bool quoted = name.size() >= 2 && name.front() == u'"' && name.back() == u'"';
    if (quoted || !std::any_of(name.begin(), name.end(), isSpaceOrTab))
        return name.toString();
    return u'"' + name.toString() + u'"';
}

QString petAddress(QStringView petName) {
    QString address = QStringLiteral("/pet ");
    if (!petName.isEmpty()) {
        // Big Cat gives /pet "Big Cat" and a space, ready for the verb.
        address += quotedName(petName);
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

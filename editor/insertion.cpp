#include "editor/insertion.h"

namespace insertion {

QString commandLine(QStringView text) {
    return text.toString() + strEnter;
}

QString inlineToken(QStringView text) {
    return text.toString();
}

QString petNameAware(QStringView petName, QStringView verb) {
    QString line = QStringLiteral("/pet ");
    if (!petName.isEmpty()) {
        line += petName;
        line += u' ';
    }
    line += verb;
    line += strEnter;
    return line;
}

} // namespace insertion

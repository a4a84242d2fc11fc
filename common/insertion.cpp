#include "common/insertion.h"

namespace insertion {

QString commandLine(QStringView text) {
    return text.toString() + kLineEnd;
}

QString inlineToken(QStringView text) {
    return text.toString();
}

QString petAddress(QStringView petName) {
    QString address = QStringLiteral("/pet ");
    if (!petName.isEmpty()) {
        address += petName;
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

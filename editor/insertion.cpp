/*
 * Returns new strings and leaves adding them to the script to the caller.
 */
#include "editor/insertion.h"

namespace insertion {

QString commandLine(QStringView text) {
    return text.toString() + strEnter;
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

// With "Rex" and "sit" this gives "/pet Rex sit" and strEnter; an empty name gives "/pet sit" and
// strEnter.
QString petNameAware(QStringView petName, QStringView verb) {
    QString line = petAddress(petName);
    line += verb;
    line += strEnter;
    return line;
}

} // namespace insertion

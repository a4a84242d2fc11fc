/*
 * Keeps controls in the order added and by object name, and ends the program on an empty, repeated
 * or unknown name.
 */
#include "editor/controlmap.h"

void ControlMap::add(QWidget* control) {
    const QString name = control->objectName();
    if (name.isEmpty() || byName_.contains(name))
        qFatal("control \"%s\" has no name of its own", qPrintable(name));
    all_.append(control);
    byName_.insert(name, control);
}

void ControlMap::missing(QAnyStringView name, const char* type) {
    qFatal("no %s named \"%s\"", type, qPrintable(name.toString()));
}

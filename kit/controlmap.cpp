// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/controlmap.h"

#include "kit/commandtips.h"

// Keeps controls in order of adding, by name and, for commands, by pointer; a control must be
// added before it becomes a command, and a broken rule ends the program.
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

void ControlMap::addCommand(QWidget* control, const QString& caption, std::function<QString()> text,
                            const QString& does) {
    if (!all_.contains(control))
        qFatal("command \"%s\" is not among the controls", qPrintable(control->objectName()));
    // Takes a copy of text, so it must run before the next line moves text away.
    commandtips::explain(control, does, text);
    commands_.insert(control, {caption, std::move(text), does});
}

const ControlMap::Command* ControlMap::command(const QWidget* control) const {
    const auto found = commands_.constFind(control);
    // The pointer leads into the hash, so it is good only until commands_ next changes.
    return found == commands_.cend() ? nullptr : &*found;
}

void ControlMap::addAll(const ControlMap& other) {
    for (QWidget* control : other.all_)
        add(control);
    // The tooltips were already set when the other map took its commands, so copying the entries
    // is enough.
    commands_.insert(other.commands_);
}

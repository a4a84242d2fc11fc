// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAnyStringView>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// The controls a builder made, in the order it made them, each also reached by its control name;
// with each command control, what a click on it would add now.
// A name that is not there, or a control of another type, is a fault in the program's own tables:
// get() stops the program and names the control, where a look-up would go on with a null pointer.
class ControlMap {
public:
    // Adds a control under its objectName, which no control added before may have.
    void add(QWidget* control);

    template <typename T = QWidget> T* get(QAnyStringView name) const {
        T* control = qobject_cast<T*>(byName_.value(name.toString()));
        if (!control)
            missing(name, T::staticMetaObject.className());
        return control;
    }

    // Every control, in the order it was made.
    const QList<QWidget*>& all() const { return all_; }

    // A command control's caption as it shows, what a click on it would add now, and what that
    // does in the game. The click adds what text() gives at that moment, so the two cannot differ.
    struct Command {
        QString caption;
        std::function<QString()> text;
        QString does;
    };
    // Marks a control already added as a command control, and gives it its tooltip and its
    // description from the same text and sentence.
    void addCommand(QWidget* control, const QString& caption, std::function<QString()> text,
                    const QString& does);
    // The command of a control; null for a control that is no command.
    const Command* command(const QWidget* control) const;

    // Adds every control of another map, with its command.
    void addAll(const ControlMap& other);

private:
    [[noreturn]] static void missing(QAnyStringView name, const char* type);

    QList<QWidget*> all_;
    QHash<QString, QWidget*> byName_;
    QHash<const QWidget*, Command> commands_;
};

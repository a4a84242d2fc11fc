// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAnyStringView>
#include <QLineEdit>
#include <QTest>

// The control of this name under parent, as a test names it. A name that is not there is a fault
// in the test: it stops the run, naming the control.
template <typename T> T* childOf(const QObject* parent, QAnyStringView name) {
    T* widget = parent->findChild<T*>(name.toString());
    if (!widget)
        qFatal("no control named %s", qPrintable(name.toString()));
    return widget;
}

// Replaces a text box's text by typing.
inline void typeInto(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

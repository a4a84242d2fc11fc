// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failure inside a file or settings handler. It carries the description that reportError shows;
// the handler's error trap catches it, so the steps after the failing one do not run.
// what() gives the same description, so that a failure that escapes every trap still says what
// went wrong.
class Failure : public std::exception {
public:
    explicit Failure(QString description)
        : description_(std::move(description))
        , what_(description_.toUtf8()) {}
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString description_;
    QByteArray what_;
};

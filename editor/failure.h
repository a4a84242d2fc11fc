#pragma once

#include <QString>

#include <exception>

// A failure inside a file or settings handler. It carries the description that ReportError shows;
// the handler's error trap catches it, so the steps after the failing one do not run.
class Failure : public std::exception {
public:
    explicit Failure(QString description)
        : description_(std::move(description)) {}
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return "Orlenza failure"; }

private:
    QString description_;
};

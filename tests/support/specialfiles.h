// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// Files that are not regular files, as a player's disk may hold them.

#ifdef Q_OS_WIN

// A named pipe of this program under \\.\pipe\, open for a reader that would wait for ever for
// its first byte. Should a step still run at the deadline, the pipe is closed, which ends the
// reader's wait: the test then fails instead of hanging.
class WindowsPipe {
public:
    explicit WindowsPipe(std::chrono::milliseconds deadline = std::chrono::seconds(5))
        : name_(QStringLiteral("\\\\.\\pipe\\orlenza-test-%1")
                    .arg(QCoreApplication::applicationPid())) {
        pipe_ = CreateNamedPipeW(reinterpret_cast<const wchar_t*>(name_.utf16()),
                                 PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                 PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
        if (pipe_ == INVALID_HANDLE_VALUE)
            qFatal("cannot make the named pipe %s", qPrintable(name_));
        thread_ = std::thread([this, deadline] { watch(deadline); });
    }
    ~WindowsPipe() {
        stop();
        if (pipe_ != INVALID_HANDLE_VALUE)
            CloseHandle(pipe_);
    }
    WindowsPipe(const WindowsPipe&) = delete;
    WindowsPipe& operator=(const WindowsPipe&) = delete;

    const QString& name() const { return name_; }

    // Ends the watch after the step; whether the step was over before the deadline.
    bool stepEndedInTime() {
        stop();
        return !expired_;
    }

private:
    void watch(std::chrono::milliseconds deadline) {
        std::unique_lock lock(mutex_);
        if (ended_.wait_for(lock, deadline, [this] { return over_; }))
            return;
        expired_ = true;
        DisconnectNamedPipe(pipe_);
        CloseHandle(pipe_);
        pipe_ = INVALID_HANDLE_VALUE;
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            over_ = true;
        }
        ended_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    QString name_;
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool over_ = false;
    bool expired_ = false;
    std::thread thread_;
};

#else

inline void makeNamedPipe(const QString& path) {
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make the named pipe %s", qPrintable(path));
}

// A socket file that stays behind once its socket is closed.
inline void makeSocketFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path))
        qFatal("socket path too long: %s", name.constData());
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!bound)
        qFatal("cannot make the socket file %s", name.constData());
}

// Watches a step that must not wait on a named pipe. Should the step still run at the deadline,
// the watch opens the pipe for writing and closes it again, over and over, which lets a reader
// stuck in open() or read() go on: the test then fails instead of hanging.
class PipeWatch {
public:
    explicit PipeWatch(const QString& pipe,
                       std::chrono::milliseconds deadline = std::chrono::seconds(5))
        : thread_([this, name = QFile::encodeName(pipe), deadline] { watch(name, deadline); }) {}

    ~PipeWatch() { stop(); }

    // Ends the watch after the step; whether the step was over before the deadline.
    bool stepEndedInTime() {
        stop();
        return !expired_;
    }

private:
    void watch(const QByteArray& name, std::chrono::milliseconds deadline) {
        std::unique_lock lock(mutex_);
        if (ended_.wait_for(lock, deadline, [this] { return over_; }))
            return;
        expired_ = true;
        while (!over_) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            ended_.wait_for(lock, std::chrono::milliseconds(50), [this] { return over_; });
        }
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            over_ = true;
        }
        ended_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    bool over_ = false;
    bool expired_ = false;
    std::thread thread_;
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
// What reading, filtering and following a large chat log costs, with no window.
// tools/bench-chatlog.sh runs it and sets its figures beside those of a log viewer.
//
//   bench_chatlog make FILE MB    writes a log of MB megabytes in the game's form: vicinity,
//                                 tells, team and organisation chat (names with brackets and
//                                 commas), system and combat lines without a sender, item links,
//                                 colours, pet names with colour codes, entities and a few lines
//                                 of no group
//   bench_chatlog run FILE WORD   prints, one to a line:
//                                 "index MS LINES": the whole file read into the index, from the
//                                 open until every line is counted
//                                 "filter MS FOUND": the lines holding WORD (in any case), over
//                                 every line of the file
//                                 "follow MS": the longest of five lines appended a second apart,
//                                 from the write until the index has the line
//                                 "idle-cpu MS SECONDS": the CPU time the program spent following
//                                 the file while nothing was written for that many seconds
#include "core/chatlog/logfilter.h"
#include "core/chatlog/logindex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <random>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// The CPU time the process has used, user and system, in milliseconds.
qint64 cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Group {
    const char* key;
    const char* name;
    bool sender;
};

constexpr Group kGroups[] = {
    {"#0000000040000002#", "Vicinity", true},
    {"#0000000040000002#", "Vicinity", true},
    {"#0000000040000002#", "Vicinity", true},
    {"#0000000040000003#", "Tell Messages", true},
    {"#0000000040000001#", "System", false},
    {"#000000004200001a#", "Team Loot Messages", false},
    {"#0000000042000009#", "Me hit by other", false},
    {"Team", "Team", true},
    {"Clan [Omni], Ltd.", "Clan [Omni], Ltd.", true},
    {"OOC", "OOC", true},
};

constexpr const char* kWords[] = {
    "the",  "quick", "team", "heal",   "buff", "pet",   "loot",    "raid",  "nano",    "tower",
    "omni", "clan",  "camp", "follow", "wait", "notum", "implant", "quest", "mission", "grid",
    "ql",   "200",   "lft",  "inc",    "run",  "yes",   "no",      "help",  "thanks",  "bye",
};

void writeLog(const QString& path, qint64 bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    std::mt19937 random(43);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    qint64 time = 1436181663;
    QByteArray chunk;
    qint64 written = 0;
    while (written < bytes) {
        const Group& group = kGroups[pick(std::size(kGroups))];
        time += pick(3);
        QByteArray text;
        const int words = 3 + pick(14);
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                text += ' ';
            text += kWords[pick(std::size(kWords))];
        }
        switch (pick(12)) {
        case 0:
            text += " <a href=\"itemref://244216/244216/300\">[Tetromino]</a>";
            break;
        case 1:
            text = "<font color=#FF0000>" + text + "</font>";
            break;
        case 2:
            text += " \x10"
                    "7Rex looks at you";
            break;
        case 3:
            text += " &amp; more<br>next";
            break;
        default:
            break;
        }
        QByteArray line;
        if (pick(1000) == 0) {
            line = "-- a line of no group: " + text;
        } else {
            const QByteArray sender =
                group.sender ? "Player" + QByteArray::number(pick(3000)) : QByteArray();
            line = "[\"" + QByteArray(group.key) + "\",\"" + group.name + "\",\"" + sender + "\"," +
                   QByteArray::number(time) + "]" + text;
        }
        line += "\r\n";
        chunk += line;
        written += line.size();
        if (chunk.size() > (4 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

// Runs the event loop until signal of sender has come.
template <typename Sender, typename Signal> void waitFor(Sender* sender, Signal signal) {
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    loop.exec();
}

void appendLine(const QString& path, const QByteArray& line) {
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write(line) != line.size())
        qFatal("cannot append to %s", qPrintable(path));
}

int run(const QString& path, const QString& word) {
    chatlog::LogIndex index;
    QElapsedTimer clock;
    clock.start();
    index.open(path);
    waitFor(&index, &chatlog::LogIndex::indexed);
    std::printf("index %lld %lld\n", clock.elapsed(), qlonglong(index.lineCount()));

    chatlog::LogFilter filter(index);
    clock.restart();
    chatlog::LogSearch search;
    search.words = word;
    filter.setSearch(search);
    if (filter.searching())
        waitFor(&filter, &chatlog::LogFilter::finished);
    std::printf("filter %lld %lld\n", clock.elapsed(), qlonglong(filter.count()));
    std::fflush(stdout);

    double longest = 0;
    for (int i = 0; i < 5; ++i) {
        QEventLoop pause;
        QTimer::singleShot(1000, &pause, &QEventLoop::quit);
        pause.exec();
        clock.restart();
        appendLine(path, "[\"#0000000040000002#\",\"Vicinity\",\"Follower\",1436999999]line " +
                             QByteArray::number(i) + "\r\n");
        waitFor(&index, &chatlog::LogIndex::linesAdded);
        longest = std::max(longest, double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("follow %.1f\n", longest);

    constexpr int kIdleSeconds = 10;
    const qint64 before = cpuMilliseconds();
    QEventLoop idle;
    QTimer::singleShot(kIdleSeconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("idle-cpu %lld %d\n", cpuMilliseconds() - before, kIdleSeconds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"make") {
        writeLog(args[2], args[3].toLongLong() * 1024 * 1024);
        return 0;
    }
    if (args.size() == 4 && args[1] == u"run")
        return run(args[2], args[3]);
    std::fprintf(stderr, "usage: bench_chatlog make FILE MB | run FILE WORD\n");
    return 2;
}

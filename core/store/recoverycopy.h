// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

class QLockFile;

// Recovery copies: the script as it stood with changes not yet saved, kept in a file of its own
// for each running program, so that a program that ends without saving (a crash, a kill, a power
// cut, the desktop session going down) loses nothing. The next start offers the copies of programs
// that no longer run.
//
// Each copy has a lock file beside it, held by the program that writes the copy for as long as the
// copy exists. The lock tells a copy whose program still runs from one left behind, also when the
// process id has been given to another program since; a program that starts after a crash takes
// the lock over before it offers the copy, so that two starts never offer the same one.
//
// A copy is UTF-8 text that any editor opens: four header lines and an empty line, then the
// script, exactly as many bytes as the header says.
//
//     Orlenza recovery copy
//     time: 2026-12-17T02:49:17.123Z
//     file: /home/player/AO/Scripts/chat.txt
//     size: 16
//
//     /s Hello\r\n/afk
//
// The file's path is percent-encoded, so that no character of it can end its line; an untitled
// script has nothing after "file: ".
namespace recoverycopy {

struct Copy {
    QString script;  // with CR LF line ends, every other character as the script box holds it
    QString file;    // the script's file, or empty while it is untitled
    QDateTime saved; // when the copy was written, in UTC

    friend bool operator==(const Copy&, const Copy&) = default;
};

QByteArray encode(const Copy& copy);
// The copy that bytes hold, or nothing when they are not one whole copy: another header, a size
// that is not the script's, text that is not UTF-8.
std::optional<Copy> decode(QByteArrayView bytes);

// The folder of the copies: "orlenza" in $XDG_STATE_HOME, or in ~/.local/state when that variable
// is unset, empty or not an absolute path; on Windows "Orlenza" in the local application data
// folder.
QString defaultFolder();

// The name of the copy of one running program: its process id and the moment it started, in
// milliseconds since 1970. A later program given the same process id starts at another moment.
QString fileName(qint64 pid, qint64 startMs);
bool isCopyName(QStringView name);
// The lock file that the program writing a copy holds.
QString lockPathOf(const QString& copyPath);

// A copy as found in the folder.
struct Found {
    QString path;
    Copy copy;
};

// The whole copies in folder, newest first, whichever program wrote them. Other files, folders,
// links and damaged copies are passed over and left as they are. A folder that cannot be read
// holds none.
QList<Found> scan(const QString& folder);

// Takes a copy over from a program that no longer runs: returns its lock, now held here, or null
// while the program that wrote the copy runs, or when no lock can be made beside it.
std::unique_ptr<QLockFile> claim(const QString& copyPath);

// Removes a copy, then lets its lock go.
void remove(const QString& copyPath, std::unique_ptr<QLockFile> lock);

// The question that offers a copy: the script's file name, or "Untitled", and the copy's time in
// the player's local time.
QString question(const Copy& copy);

// The copy of this program, written through the whole-file writer under its lock. A copy that
// cannot be written (a folder out of reach, a full disk) is given up without a word: the player
// goes on editing and saving as before.
class OwnCopy {
public:
    OwnCopy(QString folder, qint64 pid, qint64 startMs);
    ~OwnCopy();
    OwnCopy(const OwnCopy&) = delete;
    OwnCopy& operator=(const OwnCopy&) = delete;

    // Replaces the copy; returns whether it was written.
    bool write(const Copy& copy);
    // Removes the copy and lets its lock go; nothing when there is none.
    void remove();
    const QString& path() const { return path_; }

private:
    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace recoverycopy

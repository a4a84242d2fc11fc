// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// A text field of fixed width, as the settings file stores it: it always holds exactly Width
// characters. Storing a value left-aligns it, pads it on the right with spaces and cuts whatever
// goes beyond the width; reading gives every character back, padding included. A field that was
// never stored holds Width zero characters.
template <qsizetype Width> class FixedText {
public:
    static constexpr qsizetype width = Width;

    FixedText()
        : text_(Width, QChar(0)) {}
    FixedText& operator=(const QString& value) {
        text_ = value.left(Width);
        text_.resize(Width, u' ');
        return *this;
    }
    const QString& text() const { return text_; }
    bool operator==(const FixedText&) const = default;

private:
    QString text_;
};

// The notice the settings window stores in the header of every record it saves.
inline constexpr QLatin1StringView kSettingsNotice{
    "Do not modify this file. This file is for Orlenza. Any Questions contact Bramwick."};

// The one record of the settings file: where the game is installed. It takes the first 272 bytes
// of a 900-byte slot; text is one Windows-1252 byte per character, configRun a little-endian
// 16-bit integer. The three path fields keep only what fits into their widths and the code page,
// so the paths are also kept whole, in UTF-8, in the padding after the record (see toSlot).
struct SettingsRecord {
    static constexpr qsizetype kSize = 272;
    static constexpr qsizetype kSlotSize = 900;
    // Room for the whole paths: the padding of the slot.
    static constexpr qsizetype kWholePathsRoom = kSlotSize - kSize;

    // The paths as the player picked them, of any length and in any characters.
    struct WholePaths {
        QString gamePath;
        QString scriptPath;
        QString exePath;
        bool operator==(const WholePaths&) const = default;
    };

    FixedText<100> header;
    // -1 once the settings window has saved; every other value means never saved.
    qint16 configRun = 0;
    FixedText<50> gamePath;   // the folder that holds Anarchy.exe, with a trailing separator
    FixedText<60> scriptPath; // that folder's Scripts folder, with a trailing separator
    FixedText<60> exePath;    // the full path of Anarchy.exe
    // The same three paths whole; nothing when they were never stored, or when the file held no
    // valid copy of them that matches the fields.
    std::optional<WholePaths> whole;

    bool saved() const { return configRun == -1; }

    // The paths to use: whole when the record holds them, else as the fields hold them.
    QString wholeGamePath() const { return whole ? whole->gamePath : gamePath.text(); }
    QString wholeScriptPath() const { return whole ? whole->scriptPath : scriptPath.text(); }
    QString wholeExePath() const { return whole ? whole->exePath : exePath.text(); }

    // The 272 bytes of the record.
    QByteArray toBytes() const;
    // The bytes the whole paths take in the padding; 0 when there are none.
    qsizetype wholePathsSize() const;
    // The 900-byte slot: the record, then the whole paths, then zero bytes. Nothing when the
    // whole paths take more than kWholePathsRoom bytes.
    std::optional<QByteArray> toSlot() const;
    // The record held by the first 272 bytes, with the whole paths when the padding after them
    // holds a valid copy that matches the three fields; bytes beyond the slot are ignored. Fewer
    // than 272 bytes hold no complete record and give nothing: the settings count as never saved.
    static std::optional<SettingsRecord> fromBytes(QByteArrayView bytes);

    bool operator==(const SettingsRecord&) const = default;
};

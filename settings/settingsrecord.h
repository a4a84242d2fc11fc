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
// 16-bit integer.
struct SettingsRecord {
    static constexpr qsizetype kSize = 272;
    static constexpr qsizetype kSlotSize = 900;

    FixedText<100> header;
    // -1 once the settings window has saved; every other value means never saved.
    qint16 configRun = 0;
    FixedText<50> gamePath;   // the folder that holds Anarchy.exe, with a trailing separator
    FixedText<60> scriptPath; // that folder's Scripts folder, with a trailing separator
    FixedText<60> exePath;    // the full path of Anarchy.exe

    bool saved() const { return configRun == -1; }

    // The 272 bytes of the record.
    QByteArray toBytes() const;
    // The record held by the first 272 bytes; bytes beyond them are ignored. Fewer bytes hold no
    // complete record and give nothing: the settings count as never saved.
    static std::optional<SettingsRecord> fromBytes(QByteArrayView bytes);

    bool operator==(const SettingsRecord&) const = default;
};

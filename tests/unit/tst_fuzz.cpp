// SPDX-License-Identifier: GPL-3.0-or-later
// Random input for everything that reads what other programs and the player hand in: script
// files, the delay box and the lines the script box marks. The seeds are fixed, so a failure
// repeats; each row says what must hold for every input it makes. Each test prints its figures.
#include "core/game/colourcodes.h"
#include "core/game/failure.h"
#include "core/game/scriptmarks.h"
#include "core/palette/delay.h"
#include "core/script/scriptfile.h"
#include "support/files.h"

#include <QDir>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Lengths spread evenly over the orders of magnitude up to most, so that short inputs are tried
// as often as long ones.
int randomLength(QRandomGenerator& random, int most) {
    return int(std::exp(random.generateDouble() * std::log(most + 1.0))) - 1;
}

template <typename T, std::size_t N> const T& pick(QRandomGenerator& random, const T (&from)[N]) {
    return from[random.bounded(int(N))];
}

// Names the case that failed, so that it can be run again alone.
auto reportOnFailure(const int& index) {
    return qScopeGuard([&index] {
        if (QTest::currentTestFailed())
            qWarning("failed at case %d", index);
    });
}

// --- Script files -------------------------------------------------------------------------------

enum class BytesKind { Any, NoZero, Saved };

} // namespace

Q_DECLARE_METATYPE(BytesKind)

namespace {

// Each random number picks a byte of an alphabet where line ends, zero bytes and colour codes
// come often and every other byte now and then.
QByteArray alphabet(bool zeroBytes) {
    QByteArray a = QByteArray(40, '\r') + QByteArray(40, '\n') + QByteArray(26, '\x10') +
                   QByteArray(26, '\x11') + QByteArray(zeroBytes ? 12 : 0, '\0');
    for (int b = 1; b < 256; ++b)
        a += char(b);
    return a;
}

// Bytes heavy in line ends, zero bytes and colour codes. Saved: what a save writes, CR LF only
// and a final CR LF.
QByteArray randomScriptBytes(QRandomGenerator& random, BytesKind kind) {
    static const QByteArray kWithZero = alphabet(true);
    static const QByteArray kNoZero = alphabet(false);
    const QByteArray& from = kind == BytesKind::Any ? kWithZero : kNoZero;

    // Lengths up to 64 KiB, spread over the orders of magnitude with short files the most
    // common: one in thirty is longer than 32 KiB.
    const double spread = random.generateDouble();
    const int length = int(std::exp(spread * spread * std::log(64 * 1024 + 1.0))) - 1;
    QByteArray bytes;
    bytes.reserve(length + 2);
    while (bytes.size() < length) {
        const quint32 number = random.generate();
        bytes += from[(number & 0xffff) * from.size() >> 16];
        bytes += from[(number >> 16) * from.size() >> 16];
    }
    if (kind == BytesKind::Saved) {
        bytes.removeIf([](char c) { return c == '\n'; });
        bytes.replace('\r', "\r\n");
        if (!bytes.endsWith("\r\n"))
            bytes += "\r\n";
    }
    return bytes;
}

// Every line end of a script is CR LF: every CR and every LF is part of one.
bool lineEndsAreWhole(const QString& script) {
    const qsizetype pairs = script.count(QStringLiteral("\r\n"));
    return script.count(u'\r') == pairs && script.count(u'\n') == pairs;
}

QByteArray withoutLineEnds(QByteArray bytes) {
    return bytes.replace('\r', QByteArrayView()).replace('\n', QByteArrayView());
}

// CR LF, a lone CR and a lone LF each end one line.
qsizetype lineEnds(const QByteArray& bytes) {
    return bytes.count('\r') + bytes.count('\n') - bytes.count("\r\n");
}

bool endsInLineEnd(const QByteArray& bytes) {
    return bytes.endsWith('\r') || bytes.endsWith('\n');
}

// --- The delay box ------------------------------------------------------------------------------

// A number as the player types it in the locale, with the same number in plain C notation.
struct TypedNumber {
    QString text;
    std::string plain;
};

TypedNumber randomNumber(QRandomGenerator& random, const QLocale& locale) {
    TypedNumber n;
    const QString zero = locale.zeroDigit();
    auto digits = [&](int count, bool leadingZeros) {
        for (int i = 0; i < count; ++i) {
            const int d = leadingZeros && i < count - 3 ? 0 : random.bounded(10);
            n.plain += char('0' + d);
            n.text += QChar(char16_t(zero[0].unicode() + d));
        }
    };
    n.text += QString(random.bounded(3), u' ');
    if (const int sign = random.bounded(3); sign > 0) {
        n.plain += sign == 1 ? '-' : '+';
        n.text += sign == 1 ? locale.negativeSign() : locale.positiveSign();
    }
    // Mostly seconds that may fit, now and then a long run of digits.
    const bool longRun = random.bounded(8) == 0;
    const int whole = longRun ? 20 + random.bounded(380) : random.bounded(4);
    digits(whole, longRun && random.bounded(2) == 0);
    if (whole == 0 || random.bounded(2) == 0) {
        n.plain += '.';
        n.text += locale.decimalPoint();
        digits(1 + random.bounded(longRun ? 300 : 6), false);
    }
    if (random.bounded(6) == 0) {
        // Qt 6.4 reads back no exponent sign of more than one character, such as Arabic's.
        const QString exponent = locale.exponential();
        n.plain += 'e';
        n.text += exponent.size() == 1 ? exponent : QStringLiteral("E");
        if (random.bounded(2) == 0) {
            n.plain += '-';
            n.text += locale.negativeSign();
        }
        digits(1 + random.bounded(2), false);
    }
    n.text += QString(random.bounded(3), u' ');
    return n;
}

// The value of a plain number, or nothing when a double cannot hold it.
std::optional<double> plainValue(const std::string& plain) {
    const char* first = plain.data();
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

// Anything a player could paste: digits of several scripts, signs, exponents, separators of
// several locales, words the number readers know, and long runs of digits.
QString randomJunk(QRandomGenerator& random) {
    static const QString kPieces[] = {
        "0",
        "1",
        "5",
        "9",
        "546",
        "546.2",
        "-",
        "+",
        "e",
        "E",
        "e-",
        "e+",
        ".",
        ",",
        "'",
        " ",
        "\t",
        "inf",
        "nan",
        "infinity",
        "0x1p3",
        "1e999",
        "1e-999",
        "soon",
        "-0",
        "1,000",
        QString::fromUtf16(u"\u2212"),       // minus sign
        QString::fromUtf16(u"\u00a0"),       // no-break space, a group separator
        QString::fromUtf16(u"\u202f"),       // narrow no-break space, a group separator
        QString::fromUtf16(u"\u2019"),       // right quotation mark, a group separator
        QString::fromUtf16(u"\u066b"),       // Arabic decimal separator
        QString::fromUtf16(u"\u066c"),       // Arabic thousands separator
        QString::fromUtf16(u"\u0661\u0665"), // Arabic-Indic digits
        QString::fromUtf16(u"\u06f3"),       // Persian digit
        QString::fromUtf16(u"\u0967\u096b"), // Devanagari digits
        QString::fromUtf16(u"\uff11\uff15"), // full-width digits
        QString::fromUtf16(u"\u00b2\u00bd"), // superscript two, one half
        QString::fromUtf16(u"\u216b"),       // Roman numeral twelve
        QString::fromUtf16(u"\u00d710^"),    // times ten to the
        QString::fromUtf16(u"\ufeff"),       // byte order mark
        QString::fromUtf16(u"\U0001d7d9"),   // mathematical double-struck one
        QString(QChar(0)),
        QString(QChar(0xd800)), // a lone surrogate
    };
    QString text;
    for (int n = randomLength(random, 24); n >= 0; --n) {
        if (random.bounded(10) == 0)
            text += QString(1 + random.bounded(400), QChar(u'0' + random.bounded(10)));
        else
            text += pick(random, kPieces);
    }
    return text;
}

bool holdsADigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// --- Colour codes and placeholders --------------------------------------------------------------

QString randomLine(QRandomGenerator& random, int most) {
    static const QString kPieces[] = {
        QString(QChar(16)),
        QString(QChar(16)),
        QString(QChar(17)),
        "<",
        ">",
        "<name>",
        "<font",
        "</",
        "msg",
        "Emote",
        "Msg",
        "emote",
        "msgs",
        "_",
        " ",
        " ",
        "a",
        "Z",
        "7",
        "/pet ",
        QString::fromUtf16(u"\u00e9"),     // a letter
        QString::fromUtf16(u"\u0416"),     // a Cyrillic letter
        QString::fromUtf16(u"\u4e2d"),     // a CJK letter
        QString::fromUtf16(u"\u0663"),     // an Arabic-Indic digit
        QString::fromUtf16(u"\u0301"),     // a combining accent
        QString::fromUtf16(u"\u00a0"),     // a no-break space
        QString::fromUtf16(u"\U0001F600"), // a surrogate pair
    };
    QString line;
    for (int n = randomLength(random, most); n > 0; --n) {
        if (random.bounded(4) == 0)
            line += QChar(char16_t(1 + random.bounded(31)));
        else
            line += pick(random, kPieces);
    }
    return line;
}

bool isColourCode(QStringView text) {
    if (text.size() == 1)
        return text[0] == QChar(16) || text[0] == QChar(17);
    return text.size() == 2 && text[0] == QChar(16) && text[1].unicode() >= 1 &&
           text[1].unicode() <= 31;
}

// The placeholders of a line as a pattern finds them, scanning from the left: a tag of the chat
// markup (the pieces hold no quotation marks) is passed over whole.
QList<scriptmarks::Placeholder> placeholdersByPattern(const QString& line) {
    static const QRegularExpression pattern(
        QStringLiteral("(?<tag>(?i)</?(?:font|a|br|center|div|img|u|i)(?:[ \\t/][^<>]*)?>)|"
                       "<[^<>]+>|(?<![\\p{L}\\p{N}_])(?:msg|Emote)(?![\\p{L}\\p{N}_])"));
    QList<scriptmarks::Placeholder> found;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(line)) {
        if (!m.hasCaptured(QStringLiteral("tag")))
            found.append({m.capturedStart(), m.capturedLength()});
    }
    return found;
}

} // namespace

class TestFuzz : public QObject {
    Q_OBJECT
private slots:
    void scriptFiles_data();
    void scriptFiles();
    void delayBox_data();
    void delayBox();
    void lineMarks_data();
    void lineMarks();
};

void TestFuzz::scriptFiles_data() {
    QTest::addColumn<BytesKind>("kind");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("cases");

    // clang-format off
    QTest::newRow("any bytes") << BytesKind::Any << 17001u << 4000;
    QTest::newRow("no zero byte") << BytesKind::NoZero << 17002u << 4000;
    QTest::newRow("scripts as saved") << BytesKind::Saved << 17003u << 2000;
    // clang-format on
}

// Each file is refused with a message or read; what is read, saved and read again is the same
// script, and a file that a save wrote keeps its bytes.
void TestFuzz::scriptFiles() {
    QFETCH(BytesKind, kind);
    QFETCH(quint32, seed);
    QFETCH(int, cases);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString opened = dir.filePath(QStringLiteral("opened.txt"));
    const QString saved = dir.filePath(QStringLiteral("saved.txt"));
    QRandomGenerator random(seed);
    int refused = 0;
    int index = 0;
    const auto report = reportOnFailure(index);
    for (; index < cases; ++index) {
        const QByteArray bytes = randomScriptBytes(random, kind);
        // Some go through the disk as well: the files' own layer adds no logic, and each save
        // there waits for the disk.
        const bool onDisk = index % 250 == 0;
        if (onDisk)
            writeFile(opened, bytes);

        const QString why = scriptfile::refusal(bytes);
        QCOMPARE(!why.isEmpty(), bytes.contains('\0'));
        if (!why.isEmpty()) {
            ++refused;
            if (onDisk) {
                try {
                    scriptfile::read(opened);
                    QFAIL("a refused file was read");
                } catch (const Failure& failure) {
                    QVERIFY(failure.description().contains(QDir::toNativeSeparators(opened)));
                    QVERIFY(failure.description().contains(why));
                }
            }
            continue;
        }

        const QString script = scriptfile::decode(bytes);
        QVERIFY(lineEndsAreWhole(script));
        const scriptfile::Encoded encoded = scriptfile::encode(script);
        QCOMPARE(encoded.replaced, 0);
        QCOMPARE(withoutLineEnds(encoded.bytes), withoutLineEnds(bytes));
        QCOMPARE(lineEnds(encoded.bytes), lineEnds(bytes) + (endsInLineEnd(bytes) ? 0 : 1));
        QCOMPARE(scriptfile::decode(encoded.bytes), script);
        if (kind == BytesKind::Saved)
            QCOMPARE(encoded.bytes, bytes);
        if (onDisk) {
            QCOMPARE(scriptfile::read(opened), script);
            QCOMPARE(scriptfile::write(saved, script), 0);
            QCOMPARE(fileBytes(saved), encoded.bytes);
            QCOMPARE(scriptfile::read(saved), script);
        }
    }
    qInfo("script files: %d cases, %d refused, %d read; every one read, saved and read again "
          "gave the same script",
          cases, refused, cases - refused);
}

void TestFuzz::delayBox_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("cases");

    // clang-format off
    QTest::newRow("C") << "C" << 17101u << 1250;
    QTest::newRow("English, point") << "en_US" << 17102u << 1250;
    QTest::newRow("German, comma") << "de_DE" << 17103u << 1250;
    QTest::newRow("French, comma and narrow space") << "fr_FR" << 17104u << 1250;
    QTest::newRow("Swiss German, apostrophe") << "de_CH" << 17105u << 1250;
    QTest::newRow("Arabic, Arabic-Indic digits") << "ar_EG" << 17106u << 1250;
    QTest::newRow("Persian, Persian digits") << "fa_IR" << 17107u << 1250;
    QTest::newRow("Bengali, Bengali digits") << "bn_BD" << 17108u << 1250;
    // clang-format on
}

// Every text gives a delay that rounds back into the 32-bit range of milliseconds, or a refusal;
// a number typed as the locale writes it gives its nearest millisecond, halves to the even one.
void TestFuzz::delayBox() {
    QFETCH(QString, locale);
    QFETCH(quint32, seed);
    QFETCH(int, cases);

    const QLocale typed(locale);
    QRandomGenerator random(seed);
    int delays = 0;
    int index = 0;
    const auto report = reportOnFailure(index);
    for (; index < cases; ++index) {
        if (index % 2 == 0) {
            const TypedNumber number = randomNumber(random, typed);
            const std::optional<qint32> milliseconds =
                palette::delayMilliseconds(number.text, typed);
            const std::optional<double> value = plainValue(number.plain);
            QVERIFY2(value || !milliseconds, qPrintable(number.text)); // too large for a double
            if (!value)
                continue;
            const double exact = *value * 1000;
            if (!milliseconds) {
                // Refused only when the nearest whole number lies outside the 32-bit range.
                QVERIFY2(exact >= 2147483647.5 || exact < -2147483648.5, qPrintable(number.text));
                continue;
            }
            ++delays;
            const double off = std::abs(*milliseconds - exact);
            QVERIFY2(off <= 0.5, qPrintable(number.text));
            QVERIFY2(off < 0.5 || *milliseconds % 2 == 0, qPrintable(number.text));
        } else {
            const QString text = randomJunk(random);
            const std::optional<qint32> milliseconds = palette::delayMilliseconds(text, typed);
            QCOMPARE(palette::delayMilliseconds(text, typed), milliseconds);
            if (!milliseconds)
                continue;
            ++delays;
            QVERIFY2(holdsADigit(text), qPrintable(text));
            // Spaces around the number change nothing.
            QCOMPARE(
                palette::delayMilliseconds(QStringLiteral(" ") + text + QStringLiteral(" "), typed),
                milliseconds);
        }
    }
    qInfo("delay box (%s): %d cases, %d delays, %d refusals", qPrintable(locale), cases, delays,
          cases - delays);
}

void TestFuzz::lineMarks_data() {
    QTest::addColumn<int>("pieces"); // at most, each one or two characters
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("cases");

    // clang-format off
    QTest::newRow("lines as typed") << 300 << 17201u << 8000;
    QTest::newRow("long lines") << 5000 << 17202u << 2000;
    // clang-format on
}

// The marks lie inside the line in order without overlapping, each colour mark is a whole code
// and every code character is marked, the placeholders are those a pattern finds, and the same
// line always gives the same marks.
void TestFuzz::lineMarks() {
    QFETCH(int, pieces);
    QFETCH(quint32, seed);
    QFETCH(int, cases);

    QRandomGenerator random(seed);
    qsizetype colourCount = 0;
    qsizetype placeholderCount = 0;
    int index = 0;
    const auto report = reportOnFailure(index);
    for (; index < cases; ++index) {
        const QString line = randomLine(random, pieces);
        const QList<scriptmarks::ColourMark> colours = scriptmarks::colourMarks(line);
        const QList<scriptmarks::Placeholder> placeholders = scriptmarks::placeholders(line);
        QCOMPARE(scriptmarks::colourMarks(line), colours);
        QCOMPARE(scriptmarks::placeholders(line), placeholders);
        colourCount += colours.size();
        placeholderCount += placeholders.size();

        qsizetype end = 0;
        QList<bool> marked(line.size(), false);
        for (const scriptmarks::ColourMark& mark : colours) {
            QVERIFY(mark.start >= end);
            QVERIFY(mark.length > 0 && mark.start + mark.length <= line.size());
            const QStringView code = QStringView(line).sliced(mark.start, mark.length);
            QVERIFY(isColourCode(code));
            if (mark.colour)
                QVERIFY(mark.colour->code.chars() == code);
            else
                QVERIFY(std::none_of(
                    colourcodes::colours().begin(), colourcodes::colours().end(),
                    [&](const colourcodes::Colour& c) { return c.code.chars() == code; }));
            end = mark.start + mark.length;
            for (qsizetype i = mark.start; i < end; ++i)
                marked[i] = true;
            // A code takes its second character whenever it can.
            if (mark.length == 1 && line[mark.start] == QChar(16) && end < line.size())
                QVERIFY(!isColourCode(QStringView(line).sliced(mark.start, 2)));
        }
        for (qsizetype i = 0; i < line.size(); ++i)
            QVERIFY(marked[i] || (line[i] != QChar(16) && line[i] != QChar(17)));

        end = 0;
        for (const scriptmarks::Placeholder& mark : placeholders) {
            QVERIFY(mark.start >= end);
            QVERIFY(mark.length > 0 && mark.start + mark.length <= line.size());
            end = mark.start + mark.length;
        }
        QCOMPARE(placeholders, placeholdersByPattern(line));
    }
    qInfo("lines: %d cases, %lld colour codes and %lld placeholders marked", cases,
          qlonglong(colourCount), qlonglong(placeholderCount));
}

QTEST_GUILESS_MAIN(TestFuzz)
#include "tst_fuzz.moc"

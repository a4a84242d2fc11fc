// SPDX-License-Identifier: GPL-3.0-or-later
// The game's vocabulary: every command word the game's chat registers and every emote it plays,
// each known to the tables with a sentence on what it does, found as the game finds them.
#include "core/game/emotes.h"
#include "core/game/gamecommands.h"

#include <QSet>
#include <QTest>

namespace {

// The command words of the game's chat, as its command tables register them: the ones every
// chat window knows and the ones of the game as a whole, staff's included.
constexpr const char* kGameCommandWords[] = {
    "ch",
    "group",
    "g",
    "o",
    "t",
    "v",
    "say",
    "w",
    "whisper",
    "s",
    "shout",
    "me",
    "script",
    "fxscript",
    "help",
    "selectself",
    "funcom",
    "bug",
    "showfile",
    "tipoftheday",
    "option",
    "setoption",
    "dvalue",
    "open",
    "toggle",
    "close",
    "messagebox",
    "assist",
    "text",
    "start",
    "camp",
    "quit",
    "chardist",
    "viewdist",
    "char&viewdist",
    "cc",
    "afk",
    "tell",
    "reply",
    "r",
    "petition",
    "name",
    "invite",
    "kick",
    "leave",
    "ignore",
    "voice",
    "macro",
    "petduel",
    "duel",
    "lft",
    "filter",
    "waypoint",
    "played",
    "version",
    "bank",
    "team",
    "org",
    "born",
    "pet",
    "follow",
    "items",
    "raid",
    "chr",
    "getlocal",
    "setlocal",
    "getlocalfull",
    "monsterdata",
    "clearunique",
    "tplocal",
    "clone",
    "criterialocal",
    "damagemult",
    "joycamacc",
    "spelllocal",
    "resetskill",
    "rp",
    "inspect",
    "reclaim",
    "anim",
    "emote",
    "command",
    "gfx",
    "tower",
    "terminate",
    "getfull",
    "anon",
    "stuck",
    "list",
    "shop",
    "teleport",
    "tp",
    "monster",
    "npc",
    "spawn",
    "reload",
    "weather",
    "perks",
    "perk",
    "gethash",
    "item",
    "dumphash",
    "framerate",
    "lazyreload",
    "spawnacgentrance",
    "spawnquest",
    "syncdisplay",
    "teleportdynel",
    "reloadgfxtweak",
    "togglegroundlightingfix",
    // The list the chat's input line offers a player.
    "anon",
    "assist",
    "bank",
    "born",
    "bug",
    "ch",
    "duel",
    "dvalue",
    "items",
    "leave",
    "lft",
    "list",
    "rp",
    "team",
    "tower",
    "version",
};

// The game's emote table, in its own order.
constexpr const char* kGameEmotes[] = {
    "prostrate", "angry",     "apachi",  "applause", "itch",     "backflip", "ballet",  "blowkiss",
    "bow",       "bulge",     "chicken", "cross",    "crossarm", "adjust",   "curt",    "disco",
    "drink",     "eat",       "fblock",  "fishsize", "flamenco", "flip",     "giggle",  "gloat",
    "greet",     "italian",   "kneel",   "laugh-b",  "laugh-s",  "legshake", "lookout", "moon",
    "nod",       "nono",      "pointba", "pointfor", "pointlef", "pointrig", "pointup", "pray",
    "puke",      "pulp",      "read",    "rocky",    "salute",   "scared",   "scratch", "shake",
    "shrug",     "slap",      "speech",  "spit",     "strong1",  "strong2",  "strong3", "strong4",
    "surprised", "surrender", "swroyal", "thinker",  "thumbs",   "wave",     "ymca",    "kiss",
    "kisslow",   "kisshigh",  "hug",     "sleep",    "lounge",   "facepalm",
};

// A string_view need not end in a null, so the length goes along with the pointer.
QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

// The commands are checked from both sides: the game's words must each find a row, and each row
// must be found again by the line it writes. The emotes are matched one to one with the game's
// table. The command list above is not compared with the rows by count, so a row whose word is
// missing from it passes unnoticed.
class TestVocabulary : public QObject {
    Q_OBJECT
private slots:
    void everyCommandWordIsKnownWithASentence();
    void everyRowSaysWhatItWritesAndDoes();
    void lookUp_data();
    void lookUp();
    void everyEmoteOfTheGameIsKnown();
    void emoteListKeepsItsSixtyThenTheRestAlphabetical();
    void emoteEntries_data();
    void emoteEntries();
};

void TestVocabulary::everyCommandWordIsKnownWithASentence() {
    // Some words stand in the list twice, such as "anon" and "bank"; they are merely looked up
    // twice.
    for (const char* word : kGameCommandWords) {
        const gamecommands::Command* command = gamecommands::find(QString::fromLatin1(word));
        QVERIFY2(command, word);
        // Compares the first word only, since the row found may have more than one, as "org
        // create" does.
        QCOMPARE(latin1(gamecommands::firstWord(*command)), QLatin1StringView(word));
        QVERIFY2(QString::fromLatin1(command->does).endsWith(u'.'), word);
    }
    // The emotes are commands of their own, not rows of this table.
    for (const char* emote : kGameEmotes)
        QVERIFY2(!gamecommands::find(QString::fromLatin1(emote)), emote);
}

void TestVocabulary::everyRowSaysWhatItWritesAndDoes() {
    QSet<QString> rows;
    // Taken by reference because the address of c is compared below: find must hand out pointers
    // into this same table, not copies.
    for (const gamecommands::Command& c : gamecommands::commands()) {
        const QString words = latin1(c.words);
        // Two rows with the same words could not be told apart by find.
        QVERIFY2(!rows.contains(words), c.writes);
        rows.insert(words);
        // Rows are kept in lower case; what a player types may be in any case, as lookUp shows.
        QCOMPARE(words, words.toLower());
        // What it writes starts with its own words, so that the line reads back as this row.
        const QString writes = QString::fromLatin1(c.writes);
        QVERIFY2(writes.startsWith(u'/' + words), c.writes);
        // The words must end where a word ends. For "org create", ten letters long, the slash and
        // the words fill places 0 to 10, so place 11 is either past the end or a space. The size
        // is asked first, which keeps the index within the text.
        QVERIFY2(writes.size() == words.size() + 1 || writes[words.size() + 1] == u' ', c.writes);
        QVERIFY2(!writes.endsWith(u' '), c.writes);
        const QStringList line = writes.sliced(1).split(u' ');
        // Without the slash, the first two pieces are what find picks a row by; value gives an
        // empty string where there is no second piece. An argument written after a one-word
        // command must therefore not lead to another row: a "team" row writing "/team loot" would
        // come back as "team loot" and fail.
        QCOMPARE(gamecommands::find(line.value(0), line.value(1)), &c);
        const QString does = QString::fromLatin1(c.does);
        // The length is tested first, so does[0] is never read from an empty text.
        QVERIFY2(does.size() > 10 && does[0].isUpper() && does.endsWith(u'.'), c.writes);
    }
}

// An empty "found" means that find must return null; "staffOnly" is then not looked at.
void TestVocabulary::lookUp_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("staffOnly");

    // clang-format off
    QTest::newRow("a word alone") << "option" << "" << "option" << false;
    // The second word belongs to no longer row, so the lookup falls back to the plain "option".
    QTest::newRow("any case") << "OPTION" << "NanoEffectFX" << "option" << false;
    // The second word is matched in any case too, and picks the two-word row over plain "org".
    QTest::newRow("a second word that picks") << "org" << "Create" << "org create" << false;
    QTest::newRow("a second word of none of its forms") << "org" << "tax" << "org" << false;
    QTest::newRow("a pet's name before its order") << "pet" << "Rex" << "pet" << false;
    QTest::newRow("the team's loot") << "team" << "loot" << "team loot" << false;
    QTest::newRow("a game master's") << "clone" << "" << "clone" << true;
    QTest::newRow("a developers' tool") << "spawn" << "" << "spawn" << true;
    QTest::newRow("no such command") << "log" << "" << "" << false;
    // "opt" begins "option" but finds nothing: a word must be given whole.
    QTest::newRow("no prefix matching") << "opt" << "" << "" << false;
    QTest::newRow("an emote is no row") << "kisshigh" << "" << "" << false;
    QTest::newRow("nothing") << "" << "" << "" << false;
    // clang-format on
}

void TestVocabulary::lookUp() {
    QFETCH(QString, word);
    QFETCH(QString, second);
    QFETCH(QString, found);
    QFETCH(bool, staffOnly);
    const gamecommands::Command* command = gamecommands::find(word, second);
    // A null QString equals the empty one in the column, so this one line covers both a row found
    // and none.
    QCOMPARE(command ? latin1(command->words) : QString(), found);
    if (command)
        QCOMPARE(command->use == gamecommands::Use::Staff, staffOnly);
}

void TestVocabulary::everyEmoteOfTheGameIsKnown() {
    // With equal counts, and a differing command found for each of the 70 words below, the table
    // can hold no emote beyond the game's.
    QCOMPARE(emotes::all().size(), std::size(kGameEmotes));
    for (const char* word : kGameEmotes) {
        // Asked for in upper case and answered with the lower-case command, so the lookup must
        // ignore case.
        const emotes::Emote* emote = emotes::ofWord(QString::fromLatin1(word).toUpper());
        QVERIFY2(emote, word);
        QCOMPARE(QString::fromLatin1(emote->command), u'/' + QLatin1StringView(word));
        QVERIFY2(QString::fromLatin1(emote->does).endsWith(u'.'), word);
    }
    // Near misses: the game's own words are "crossarm" and "fishsize", though the list shows the
    // latter as "Ft Size".
    QVERIFY(!emotes::ofWord(u"crossarms"));
    QVERIFY(!emotes::ofWord(u"ftsize"));
}

void TestVocabulary::emoteListKeepsItsSixtyThenTheRestAlphabetical() {
    QStringList entries;
    for (const emotes::Emote& e : emotes::all())
        entries << QString::fromLatin1(e.entry);
    QCOMPARE(entries.size(), 70);
    // A set drops duplicates, so 70 again means that no two entries share a name, and commandOf
    // can tell them apart.
    QCOMPARE(QSet<QString>(entries.begin(), entries.end()).size(), 70);
    QCOMPARE(entries.first(), QStringLiteral("Angry"));
    QCOMPARE(entries[59], QStringLiteral("YMCA"));
    // Place 59 is the last of the sixty, so this takes the ten that follow. Only these must be in
    // order; a new emote among them has to go in its sorted place, and the counts here change with
    // it.
    QStringList rest = entries.sliced(60);
    QStringList sorted = rest;
    sorted.sort();
    QCOMPARE(rest, sorted);
    QCOMPARE(rest.first(), QStringLiteral("Adjust"));
}

// Entries are the names shown in the list, which may differ from the word sent: "Strong #3" stands
// for "/strong3".
void TestVocabulary::emoteEntries_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("command");

    // clang-format off
    QTest::newRow("Cross is not Cross Arms") << "Cross" << "/cross";
    QTest::newRow("Cross Arms") << "Cross Arms" << "/crossarm";
    QTest::newRow("Ft Size") << "Ft Size" << "/fishsize";
    QTest::newRow("Flamenco") << "Flamenco" << "/flamenco";
    QTest::newRow("Surprised") << "Surprised" << "/surprised";
    QTest::newRow("Strong #3") << "Strong #3" << "/strong3";
    QTest::newRow("one of the ten after the sixty") << "Kiss High" << "/kisshigh";
    // Unlike ofWord, commandOf takes an entry exactly as the list spells it, so "cross" gives an
    // empty command where "Cross" gives "/cross".
    QTest::newRow("case matters") << "cross" << "";
    QTest::newRow("no selection") << "" << "";
    // clang-format on
}

void TestVocabulary::emoteEntries() {
    QFETCH(QString, entry);
    QFETCH(QString, command);
    QCOMPARE(emotes::commandOf(entry), command);
}

QTEST_GUILESS_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"

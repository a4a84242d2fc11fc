// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/emotes.h"

#include <QHash>

namespace emotes {

namespace {

// First the sixty the list has always shown, nearly alphabetical in its own order ("Cross Arms"
// before "Cross", "Ft Size" before "Flamenco"); then the ten others, alphabetical. The commands
// are the game's own words, some of them cut short ("/pointrig").
constexpr Emote kEmotes[] = {
    {"Angry", "/angry", "Your character shows anger."},
    {"Apachi", "/apachi", "Your character plays the game's apachi animation."},
    {"Applause", "/applause", "Your character applauds."},
    {"Back Flip", "/backflip", "Your character does a back flip."},
    {"Ballet Dance", "/ballet", "Your character dances ballet."},
    {"Blow Kiss", "/blowkiss", "Your character blows a kiss."},
    {"Bow", "/bow", "Your character bows."},
    {"Bulge", "/bulge", "Your character plays the game's bulge animation."},
    {"Chicken", "/chicken", "Your character flaps its arms like a chicken."},
    {"Cross Arms", "/crossarm", "Your character crosses its arms."},
    {"Cross", "/cross", "Your character plays the game's cross animation."},
    {"Curt", "/curt", "Your character plays the game's curt animation."},
    {"Disco Dance", "/disco", "Your character does a disco dance."},
    {"Drink", "/drink", "Your character drinks."},
    {"Eat", "/eat", "Your character eats."},
    {"F Block", "/fblock", "Your character plays the game's fblock animation."},
    {"Ft Size", "/fishsize", "Your character shows with its hands how big the fish was."},
    {"Flamenco", "/flamenco", "Your character dances the flamenco."},
    {"Flip Off", "/flip", "Your character makes a rude gesture."},
    {"Giggle", "/giggle", "Your character giggles."},
    {"Gloat", "/gloat", "Your character gloats."},
    {"Greet", "/greet", "Your character greets those nearby."},
    {"Italian", "/italian", "Your character plays the game's italian animation."},
    {"Kneel", "/kneel", "Your character kneels."},
    {"Laugh Big", "/laugh-b", "Your character laughs out loud."},
    {"Laugh Small", "/laugh-s", "Your character chuckles."},
    {"Leg Shake", "/legshake", "Your character shakes a leg."},
    {"Lookout", "/lookout", "Your character shades its eyes and looks out."},
    {"Moon", "/moon", "Your character bares its behind."},
    {"Nod", "/nod", "Your character nods."},
    {"Point Back", "/pointba", "Your character points behind itself."},
    {"Point Foward", "/pointfor", "Your character points forward."},
    {"Point Left", "/pointlef", "Your character points to the left."},
    {"Point Right", "/pointrig", "Your character points to the right."},
    {"Point Up", "/pointup", "Your character points upward."},
    {"Pray", "/pray", "Your character prays."},
    {"Prostrate", "/prostrate", "Your character lies face down in worship."},
    {"Puke", "/puke", "Your character throws up."},
    {"Pulp Dance", "/pulp", "Your character does the Pulp Fiction twist."},
    {"Read", "/read", "Your character reads."},
    {"Rocky", "/rocky", "Your character plays the game's rocky animation."},
    {"Salute", "/salute", "Your character salutes."},
    {"Scared", "/scared", "Your character cowers in fear."},
    {"Scratch Crotch", "/scratch", "Your character scratches its crotch."},
    {"Shake Head", "/shake", "Your character shakes its head."},
    {"Shrug", "/shrug", "Your character shrugs."},
    {"Slap Head", "/slap", "Your character slaps its own forehead."},
    {"Speech", "/speech", "Your character gestures as if giving a speech."},
    {"Spit", "/spit", "Your character spits."},
    {"Strong #1", "/strong1", "Your character strikes the 1st strongman pose."},
    {"Strong #2", "/strong2", "Your character strikes the 2nd strongman pose."},
    {"Strong #3", "/strong3", "Your character strikes the 3rd strongman pose."},
    {"Strong #4", "/strong4", "Your character strikes the 4th strongman pose."},
    {"Surprised", "/surprised", "Your character looks surprised."},
    {"Surrender", "/surrender", "Your character raises its hands in surrender."},
    {"SW Royal", "/swroyal", "Your character plays the game's swroyal animation."},
    {"Thinker", "/thinker", "Your character strikes the pose of a thinker."},
    {"Thumbs", "/thumbs", "Your character gives a thumbs up."},
    {"Wave", "/wave", "Your character waves."},
    {"YMCA", "/ymca", "Your character dances the YMCA."},

    {"Adjust", "/adjust", "Your character adjusts its clothes."},
    {"Facepalm", "/facepalm", "Your character covers its face with its hand."},
    {"Hug", "/hug", "Your character hugs."},
    {"Itch", "/itch", "Your character scratches an itch."},
    {"Kiss", "/kiss", "Your character kisses."},
    {"Kiss High", "/kisshigh", "Your character kisses someone taller."},
    {"Kiss Low", "/kisslow", "Your character kisses someone shorter."},
    {"Lounge", "/lounge", "Your character sits back and lounges."},
    {"No No", "/nono", "Your character wags a finger: no, no."},
    {"Sleep", "/sleep", "Your character lies down to sleep."},
};

} // namespace

// Gives a view of the static table and copies nothing, so the span stays valid for the whole run.
// The lookups below return pointers into this same array, so a found emote's distance from the
// start of the span is its place in the list.
std::span<const Emote> all() {
    return kEmotes;
}

// Compares entry by entry, with case and spaces counted: "Bow" is found, "bow" and "Bow " are not.
// The text has to be spelled as the table spells it, so "Point Foward" is found and "Point
// Forward" is not. Changing an entry's text therefore breaks the lookup of any text kept from
// before.
const Emote* ofEntry(QStringView entry) {
    // The loop variable has to be a reference: the address returned is then that of the table's
    // element, which outlives the call, and not that of a local copy.
    for (const Emote& e : kEmotes) {
        if (entry == QLatin1StringView(e.entry))
            return &e;
    }
    // No entry in the table is empty, so an empty or null text ends here too.
    return nullptr;
}

// Takes the word without its slash: "bow" and "BOW" both find "/bow", but "/bow" itself finds
// nothing. The word is the command's and not the entry's, so "fishsize" finds the emote listed as
// "Ft Size", while "ft size" finds none.
const Emote* ofWord(QStringView word) {
    // Built on the first call and only read afterwards; C++ makes the initialisation of a local
    // static happen once, even when threads call at the same time. The values point into kEmotes,
    // which lives as long as the hash.
    static const QHash<QString, const Emote*> byWord = [] {
        QHash<QString, const Emote*> all;
        // The + 1 steps over the slash, so "/laugh-b" is filed under "laugh-b"; each command has
        // to begin with exactly one such character. Keys go in as the table writes them, and only
        // the searched word is lowered, so a command with a capital letter could not be found. Two
        // emotes with the same command would share one key, and the later would replace the
        // earlier.
        for (const Emote& e : kEmotes)
            all.insert(QString::fromLatin1(e.command + 1), &e);
        return all;
    }();
    // For a word that has no key, value() gives a default-constructed pointer, which is null.
    return byWord.value(word.toString().toLower());
}

// Keeps the slash, so the result can stand as a line of its own: "Ft Size" gives "/fishsize". The
// command has to come from the table, as it often cannot be worked out from the entry's text.
QString commandOf(QStringView entry) {
    const Emote* emote = ofEntry(entry);
    // An entry that is not found gives a null QString, which also tests as empty; no command in
    // the table is empty, so the two outcomes cannot be confused.
    return emote ? QString::fromLatin1(emote->command) : QString();
}

} // namespace emotes

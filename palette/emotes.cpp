/*
 * Keeps the emote list's texts and their slash commands in one constant table and serves it in two
 * ways. One function lends the whole table, in display order, for filling a list; the other goes
 * back from an entry's text to its command. Both read the same rows, so a text taken from the
 * first is found by the second.
 */
#include "palette/emotes.h"

namespace palette {

namespace {

// Nearly alphabetical, as players know the list: "Cross Arms" before "Cross", "Ft Size" before
// "Flamenco".
constexpr Emote kEmotes[] = {
    {"Angry", "/angry "},
    {"Apachi", "/apachi "},
    {"Applause", "/applause "},
    {"Back Flip", "/backflip "},
    {"Ballet Dance", "/ballet "},
    {"Blow Kiss", "/blowkiss "},
    {"Bow", "/bow "},
    {"Bulge", "/bulge "},
    {"Chicken", "/chicken "},
    {"Cross Arms", "/crossarms "},
    {"Cross", "/cross "},
    {"Curt", "/curt "},
    {"Disco Dance", "/disco "},
    {"Drink", "/drink "},
    {"Eat", "/eat "},
    {"F Block", "/fblock "},
    {"Ft Size", "/ftsize "},
    {"Flamenco", "/flamenc "},
    {"Flip Off", "/flip "},
    {"Giggle", "/giggle "},
    {"Gloat", "/gloat "},
    {"Greet", "/greet "},
    {"Italian", "/italian "},
    {"Kneel", "/kneel "},
    {"Laugh Big", "/laugh-b "},
    {"Laugh Small", "/laugh-s "},
    {"Leg Shake", "/legshake "},
    {"Lookout", "/lookout "},
    {"Moon", "/moon "},
    {"Nod", "/nod "},
    {"Point Back", "/pointba "},
    {"Point Foward", "/pointfor "},
    {"Point Left", "/pointlef "},
    {"Point Right", "/pointrig "},
    {"Point Up", "/pointup "},
    {"Pray", "/pray "},
    {"Prostrate", "/prostrate "},
    {"Puke", "/puke "},
    {"Pulp Dance", "/pulp "},
    {"Read", "/read "},
    {"Rocky", "/rocky "},
    {"Salute", "/salute "},
    {"Scared", "/scared "},
    {"Scratch Crotch", "/scratch "},
    {"Shake Head", "/shake "},
    {"Shrug", "/shrug "},
    {"Slap Head", "/slap "},
    {"Speech", "/speech "},
    {"Spit", "/spit "},
    {"Strong #1", "/strong1 "},
    {"Strong #2", "/strong2 "},
    {"Strong #3", "/strong3 "},
    {"Strong #4", "/strong4 "},
    {"Surprised", "/suprised "},
    {"Surrender", "/surrender "},
    {"SW Royal", "/swroyal "},
    {"Thinker", "/thinker "},
    {"Thumbs", "/thumbs "},
    {"Wave", "/wave "},
    {"YMCA", "/ymca "},
};

} // namespace

// The span points into the constant table, which lasts as long as the program, so callers may keep
// it.
std::span<const Emote> emotes() {
    return kEmotes;
}

QString emoteCommand(QStringView entry) {
    for (const Emote& e : kEmotes) {
        // The whole text must match, case included: "Cross" passes over the "Cross Arms" row and
        // yields "/cross ", while "cross" finds nothing.
        if (entry == QLatin1StringView(e.entry))
            return QString::fromLatin1(e.command);
    }
    return {};
}

} // namespace palette

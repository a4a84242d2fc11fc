// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <span>
#include <utility>

// Patterns of scripts that players' packs use and the game runs as meant: each one or more
// scripts with blanks to fill, explained in one sentence. A blank stands in a script's text as its
// name in braces, "{buff}"; filled, it takes the player's words, and left empty it stays as its
// label in angle brackets, "<buff>", which the script box marks for the player to fill.
namespace templates {

struct Blank {
    const char* name;    // as the texts write it between braces
    const char* label;   // what the player is asked for
    const char* example; // words that fill it as a player would
};

struct Script {
    const char* fileName; // the name it is offered to be saved under
    const char* text;     // its lines, each ended by CR LF
};

struct Template {
    const char* title;
    const char* explains; // one sentence
    std::span<const Script> scripts;
    std::span<const Blank> blanks;
};

// A pattern chosen, with the words the player gave its blanks and the names its scripts are to
// be saved under, in the order of its scripts.
struct Choice {
    qsizetype pattern = 0; // in all()
    QHash<QString, QString> words;
    QList<QString> fileNames;
};

// The six patterns, in the order the File menu's dialog lists them.
std::span<const Template> all();

// The scripts of a pattern, their blanks filled with the words given by blank name: each with
// the file name it is saved under, from fileNames where one is given there, and its text.
QList<std::pair<QString, QString>> fill(const Template& pattern,
                                        const QHash<QString, QString>& words,
                                        const QList<QString>& fileNames = {});
// The words of a pattern's examples, by blank name.
QHash<QString, QString> examples(const Template& pattern);

} // namespace templates

// SPDX-License-Identifier: GPL-3.0-or-later
// The patterns of New from Template: each filled with a player's words is a set of scripts that
// `orlenza --check` finds no problem in, each blank is used and asked for, and a blank left empty
// stays for the player to fill.
#include "core/script/scriptcheck.h"
#include "core/script/templates.h"
#include "support/files.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestTemplates : public QObject {
    Q_OBJECT
private slots:
    void filledTheyHaveNoProblem_data();
    void filledTheyHaveNoProblem();
    void aBlankLeftEmptyStaysToFill();
    void eachIsExplainedInOneSentence();
};

void TestTemplates::filledTheyHaveNoProblem_data() {
    QTest::addColumn<int>("index");
    for (qsizetype i = 0; i < qsizetype(templates::all().size()); ++i)
        QTest::newRow(templates::all()[std::size_t(i)].title) << int(i);
    QCOMPARE(templates::all().size(), std::size_t(6));
}

void TestTemplates::filledTheyHaveNoProblem() {
    QFETCH(int, index);
    const templates::Template& pattern = templates::all()[std::size_t(index)];
    const QList<std::pair<QString, QString>> scripts =
        templates::fill(pattern, templates::examples(pattern));
    QCOMPARE(scripts.size(), qsizetype(pattern.scripts.size()));

    QTemporaryDir scriptsFolder;
    for (const auto& [name, text] : scripts) {
        // Every blank is filled.
        QVERIFY2(!text.contains(u'{') && !text.contains(u'}'), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        writeFile(scriptsFolder.filePath(name), text.toLatin1());
    }
    // Each blank stands in one of the scripts.
    for (const templates::Blank& blank : pattern.blanks) {
        const QString braced = u'{' + QString::fromLatin1(blank.name) + u'}';
        QVERIFY2(std::any_of(pattern.scripts.begin(), pattern.scripts.end(),
                             [&braced](const templates::Script& s) {
                                 return QString::fromLatin1(s.text).contains(braced);
                             }),
                 blank.name);
    }
    const scriptcheck::Outcome outcome =
        scriptcheck::checkPaths({scriptsFolder.path()}, scriptsFolder.path(), QString());
    QCOMPARE(outcome.output, QStringLiteral("%1 %2, 0 problems in 0 files\n")
                                 .arg(scripts.size())
                                 .arg(scripts.size() == 1 ? "script" : "scripts"));
    QCOMPARE(outcome.status, 0);
}

void TestTemplates::aBlankLeftEmptyStaysToFill() {
    const templates::Template& pet = templates::all()[4];
    QHash<QString, QString> words = templates::examples(pet);
    words.remove(QStringLiteral("name"));
    const auto scripts = templates::fill(pet, words, {QStringLiteral("rex.txt")});
    QCOMPARE(scripts[0].first, QStringLiteral("rex.txt"));
    QCOMPARE(scripts[0].second, QStringLiteral("/pet \"Anger Manifestation\" rename <its new name, "
                                               "one word>\r\n/delay 1000\r\n/pet <its new name, "
                                               "one word> guard\r\n/text <its new name, one word> "
                                               "guards you\r\n"));
}

void TestTemplates::eachIsExplainedInOneSentence() {
    // A capital first, a full stop last, and none between but in a file name.
    const QRegularExpression oneSentence(QStringLiteral("^[A-Z]([^.!?]|\\.txt)*[a-z]\\.$"));
    for (const templates::Template& pattern : templates::all()) {
        const QString explains = QString::fromLatin1(pattern.explains);
        QVERIFY2(oneSentence.match(explains).hasMatch(), pattern.explains);
        QVERIFY(!pattern.blanks.empty());
    }
}

QTEST_GUILESS_MAIN(TestTemplates)
#include "tst_templates.moc"

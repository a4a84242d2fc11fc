// SPDX-License-Identifier: GPL-3.0-or-later
// What the run preview makes of a script, without any window: each line's time, what it does,
// its text as chat shows it and its problems; the whole script's problems; and the same preview
// whether it is built at once or kept up to date line by line.
#include "core/script/gameview.h"
#include "core/script/runpreview.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

using namespace runpreview;

namespace {

// The expected texts hold English number forms such as "waits 1,000 ms" and "1.75 s", so the
// locale is fixed here and used both in the contexts and in secondsText. With the system's locale
// the same tests would pass on one machine and fail on another.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Leaves names.me and names.fighting empty and gives no scriptBytes. In the tests that use this
// context a call therefore yields only its own row, so row numbers and line numbers stay equal,
// which rows() relies on.
Context contextFor(const QString& runLine, const QString& target = QStringLiteral("Rex")) {
    Context context;
    context.runLine = runLine;
    context.names.target = target;
    context.locale = kEnglish;
    // The Scripts folder holds hello2.txt, and in its folder sub the scripts dance and verse2.
    context.scriptExists = [](QStringView path) {
        // The name is brought to one form before it is compared, so that /SUB\Dance and /sub/dance
        // both find sub\dance. The names compared with must be in lower case with backslashes, or
        // they could never match.
        QString name = path.toString().toLower().replace(u'/', u'\\');
        return name == u"hello2.txt" || name == u"sub\\dance" || name == u"sub\\verse2";
    };
    return context;
}

// A Scripts folder whose scripts the preview reads, for the chains a call starts.
Context chainContext(const QString& runLine) {
    // Being static, the table outlives this function and the callbacks use it without capturing
    // it. Its keys must have the form that key() makes: lower case, with backslashes between
    // folders. The texts mix \r\n and \n endings, with and without one at the end, so that the
    // reading of lines meets each of them.
    static const QHash<QString, QByteArray> scripts = {
        {"b.txt", "/delay 1000\r\n/say two\r\n"},
        {"c.txt", "/say c\n/delay 500\n/a.txt\n/say never"},
        {"self.txt", "/say s\r\n/delay 2000\r\n/%0\r\n"},
        {"words.txt", "/tell %1 hi %2"},
        {"big.txt", QByteArray(5000, 'x')},
        {"empty.txt", ""},
        {"bad.txt", "/bwo\r\n/say x\r\n"},
        {"sub\\v1", "/say verse one\r\n/delay 1000\r\n/sub\\v2\r\n"},
        {"sub\\v2", "/say verse two\r\n/v3\r\n"},
        {"sub\\v3", "/say verse three\r\n"},
        {"ping.txt", "/delay 100\r\n/pong.txt\r\n"},
        {"pong.txt", "/delay 200\r\n/ping.txt\r\n"},
    };
    // Both callbacks use this one form of a name, so a script said to exist is also the one whose
    // bytes are found. They capture it by value because the returned context outlives this
    // function.
    const auto key = [](QStringView path) {
        return path.toString().toLower().replace(u'/', u'\\');
    };
    Context context;
    context.runLine = runLine;
    context.locale = kEnglish;
    // This folder need not exist on disk, since both callbacks answer from the table. It appears
    // in the problems that say where the game looked for a script.
    context.scriptsFolder = QStringLiteral("/games/AO/scripts");
    // a.txt is the script under preview in chains(). It exists by name but has no entry in the
    // table, so a call to it from c.txt is found and can be recognised as a loop.
    context.scriptExists = [key](QStringView path) {
        return scripts.contains(key(path)) || key(path) == u"a.txt";
    };
    // A script that is not in the table gives nullopt, while empty.txt gives an empty byte array.
    // The two must stay apart, because an empty script has a problem of its own, "is empty", and
    // not that of a missing one.
    context.scriptBytes = [key](QStringView path) -> std::optional<QByteArray> {
        const auto found = scripts.constFind(key(path));
        if (found == scripts.cend())
            return std::nullopt;
        return *found;
    };
    return context;
}

// Builds a preview in one go: the context, then all lines put into an empty script, then its size.
// A script text of "" still splits into one empty line, so the preview never starts with none.
Preview previewOf(const QString& script, const Context& context) {
    const QStringList lines = script.split(QStringLiteral("\n"));
    Preview preview;
    preview.setContext(context);
    preview.replaceLines(0, 0, lines);
    // Lines are joined by \r\n so that each break counts as two bytes. The size is passed to the
    // preview separately from its lines, and without this step the two rows around 4,096 bytes
    // would have no size to judge.
    QString saved = lines.join(QStringLiteral("\r\n"));
    preview.setScriptSize(gameview::savedBytes(saved), lines.size());
    return preview;
}

// Each problem must hold its keyword, in the same order.
void compareProblems(const QStringList& problems, const QString& keywords, const QString& where) {
    // An empty keyword text gives an empty list and so demands that there are no problems. The
    // comma separates keywords, so a keyword cannot itself hold one: a number like 4,096 has to be
    // cut short before its comma.
    const QStringList expected = keywords.split(u',', Qt::SkipEmptyParts);
    // The sizes are compared first because the loop below indexes problems by the length of
    // expected. A failing QVERIFY2 returns from this helper only; the failure is recorded, but the
    // calling test goes on with its next statement.
    QVERIFY2(problems.size() == expected.size(),
             qPrintable(where + QStringLiteral(": ") + problems.join(QStringLiteral(" / "))));
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(problems[i].contains(expected[i], Qt::CaseInsensitive),
                 qPrintable(where + QStringLiteral(": ") + problems[i]));
}

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row made there. Renaming one of a pair without the other leaves its QFETCH calls without data.
// The tests share no members: each builds its own preview, so their order does not matter.
class TestRunPreview : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void namesLeftEmptyAreMarked();
    void coloursLinksAndBreaks();
    void callsFromAScriptInAFolder();
    void chains_data();
    void chains();
    void linkViews_data();
    void linkViews();
    void runLines_data();
    void runLines();
    void rowsAreSpokenAsOneSentence();
    void keptUpToDateLineByLine();
    void onlyTheLinesThatChangeAreReported();
};

// The values streamed into a row must follow the order and types of the columns added here. A
// plain string literal is taken as a QString by QTestData, which is why "" and "0.0 s" need no
// wrapping.
void TestRunPreview::rows_data() {
    QTest::addColumn<QString>("script"); // lines separated by \n
    QTest::addColumn<QString>("runLine");
    // Each row as "time|does|text|problems", the problems as keywords each problem holds.
    QTest::addColumn<QStringList>("rows");
    // In these rows the total equals the time of the last row, since none of the scripts ends in a
    // delay that waits.
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("scriptProblems");

    // With this run line %0 is t.txt, %1 is Bob and there is no second word. Rows that need
    // another name or no words give a run line of their own.
    const QString run = QStringLiteral("/t.txt Bob");
    using L = QStringList;
    // clang-format off
    QTest::newRow("say") << "/say \"hi\"" << run << L{"0.0 s|says aloud nearby|\"hi\"|"} << "0.0 s" << "";
    // A delay's row bears the time at which the wait begins, so its 1,000 ms show only from the
    // next row on. The delays also keep the public lines far enough apart to raise no flood
    // problem.
    QTest::newRow("shout, whisper, act") << "/s hey\n/delay 1000\n/w psst\n/delay 1000\n/me waves" << run << L{"0.0 s|shouts|hey|", "0.0 s|waits 1,000 ms||", "1.0 s|whispers|psst|", "1.0 s|waits 1,000 ms||", "2.0 s|acts out nearby|waves|"} << "2.0 s" << "";
    QTest::newRow("the longer names") << "/shout hey\n/delay 1000\n/whisper psst" << run << L{"0.0 s|shouts|hey|", "0.0 s|waits 1,000 ms||", "1.0 s|whispers|psst|"} << "1.0 s" << "";
    // The three lines share one time without a flood problem because tells and replies are not
    // public. The quotation marks around a name of two words stay in what the row says, unlike
    // those of a group's name in the /g row below.
    QTest::newRow("tell, reply") << "/tell %1 \"hi\"\n/r thanks\n/tell \"Big Bob\" yo" << run << L{"0.0 s|tells Bob|\"hi\"|", "0.0 s|replies|thanks|", "0.0 s|tells \"Big Bob\"|yo|"} << "0.0 s" << "";
    QTest::newRow("tell without a name") << "/tell" << run << L{"0.0 s|tells no one||names no one"} << "0.0 s" << "";
    QTest::newRow("org, team and group chat") << "/o hi all\n/delay 1000\n/t inc\n/delay 1000\n/g \"Trade Chat\" wts" << run << L{"0.0 s|org chat|hi all|", "0.0 s|waits 1,000 ms||", "1.0 s|team chat|inc|", "1.0 s|waits 1,000 ms||", "2.0 s|group Trade Chat|wts|"} << "2.0 s" << "";
    QTest::newRow("say nothing") << "/say" << run << L{"0.0 s|says aloud nearby||nothing follows"} << "0.0 s" << "";
    QTest::newRow("a slash alone says") << "/ hello" << run << L{"0.0 s|says aloud nearby|hello|"} << "0.0 s" << "";
    QTest::newRow("emotes in any case") << "/bow\n/Laugh-B" << run << L{"0.0 s|emote bow||", "0.0 s|emote laugh-b||"} << "0.0 s" << "";
    QTest::newRow("an emote with a blank after it") << "/bow " << run << L{"0.0 s|emote bow||nothing may follow"} << "0.0 s" << "";
    // The name's quotation marks are dropped and the order goes into what the line does. Only the
    // chat order has words for others to read, so only that row has a text.
    QTest::newRow("pet commands") << "/pet \"Big Rex\" follow\n/pet chat hi there\n/pet Rex behind" << run << L{"0.0 s|pet Big Rex: follow||", "0.0 s|pets: chat|hi there|", "0.0 s|pet Rex: behind||"} << "0.0 s" << "";
    // In a C++ literal a hex escape runs on through all hex digits that follow it. Here the R ends
    // \x17; a new name starting with a letter from a to f would be swallowed into the escape.
    QTest::newRow("pet renames") << "/pet \"Anger Manifestation\" rename \x10\x17Rex\n/pet Rex rename Max\n/pet rename Max" << run << L{"0.0 s|renames Anger Manifestation to [Red]Rex||", "0.0 s|renames Rex to Max||", "0.0 s|renames your pet to Max||"} << "0.0 s" << "";
    // The blank at the end matters twice: in the script it follows "rename" with no name after it,
    // and the expected text ends in "to " with nothing behind it.
    QTest::newRow("a rename with no new name") << "/pet \"Lemur\" rename " << run << L{"0.0 s|renames Lemur to ||renames to nothing"} << "0.0 s" << "";
    QTest::newRow("a pet order the palette has no button for") << "/pet Rex survive" << run << L{"0.0 s|pet Rex: survive||"} << "0.0 s" << "";
    QTest::newRow("other commands say what they do") << "/org create Foo\n/camp\n/voice help" << run << L{"0.0 s|founds an organisation named Foo||", "0.0 s|logs out safely where you stand||", "0.0 s|your character calls out for help||"} << "0.0 s" << "";
    // The command lacks the name it needs, and its description then keeps <name> where the name
    // would stand. That alone is not reported as a problem.
    QTest::newRow("a command's placeholder stays without words") << "/cc addbuddy" << run << L{"0.0 s|adds <name> to your buddy list||"} << "0.0 s" << "";
    QTest::newRow("comment and empty line") << "# buffs\n\n/afk" << run << L{"0.0 s|comment||", "0.0 s|skipped (empty)||", "0.0 s|marks you away from the keyboard, or back again||"} << "0.0 s" << "";
    QTest::newRow("said aloud") << "hello there" << run << L{"0.0 s|said aloud: not a command|hello there|"} << "0.0 s" << "";
    QTest::newRow("[ENTER]") << "[ENTER]" << run << L{"0.0 s|said aloud: not a command|[ENTER]|presses no key"} << "0.0 s" << "";
    // Only a slash in the very first position makes a command. The expected text keeps the leading
    // blank, so the row shows just what would be said.
    QTest::newRow("a blank before the slash") << " /say hi" << run << L{"0.0 s|said aloud: not a command| /say hi|first character"} << "0.0 s" << "";
    QTest::newRow("a colour code before the slash") << "\x10\x05/say hi" << run << L{"0.0 s|said aloud: not a command|[Straw]/say hi|first character"} << "0.0 s" << "";
    // A colour code is shown by name, and a pair with no known colour as [Unknown colour]. The
    // first line holds nothing but a code and is still said aloud, so the /say at the same moment
    // counts as flood.
    QTest::newRow("a colour code alone, by its name") << "\x10\x17\n/say \x11x \x10\x02!" << run << L{"0.0 s|said aloud: not a command|[Red]|", "0.0 s|says aloud nearby|[Purple]x [Unknown colour]!|flood"} << "0.0 s" << "";
    // An emote is not public, so the line said aloud at the same time raises no flood problem. The
    // next row has two lines said aloud and needs a delay between them for that reason.
    QTest::newRow("an emote's word without its slash") << "/bow\nthumbs" << run << L{"0.0 s|emote bow||", "0.0 s|said aloud: not a command|thumbs|did you mean /thumbs?"} << "0.0 s" << "";
    QTest::newRow("a command's words without the slash") << "pet attack\n/delay 1000\nOption" << run << L{"0.0 s|said aloud: not a command|pet attack|did you mean /pet attack?", "0.0 s|waits 1,000 ms||", "1.0 s|said aloud: not a command|Option|did you mean /Option?"} << "1.0 s" << "";
    // Starting with a command's word is not enough for the "did you mean" hint. Both lines go on
    // as ordinary chat and must stay free of problems, or plain sentences would be marked as
    // mistakes.
    QTest::newRow("chat that starts with a command's word") << "hug me, anyone?\n/delay 1000\nlist of buffs: heal" << run << L{"0.0 s|said aloud: not a command|hug me, anyone?|", "0.0 s|waits 1,000 ms||", "1.0 s|said aloud: not a command|list of buffs: heal|"} << "1.0 s" << "";
    QTest::newRow("a tag before the slash") << "<font color=#FF0000>/say hi</font>" << run << L{"0.0 s|said aloud: not a command|/say hi|first character"} << "0.0 s" << "";
    QTest::newRow("! for /") << "!cc addbuddy Bob" << run << L{"0.0 s|said aloud: not a command|!cc addbuddy Bob|not !"} << "0.0 s" << "";
    QTest::newRow("unknown command") << "/bwo" << run << L{"0.0 s|unknown command||no command or emote"} << "0.0 s" << "";
    QTest::newRow("no longer a command") << "/log" << run << L{"0.0 s|unknown command||no command or emote"} << "0.0 s" << "";
    // One digit is read after the %, so %12 is word 1 followed by the character 2: Bob and 2 make
    // Bob2.
    QTest::newRow("%12 is word 1 and 2") << "/say %12" << run << L{"0.0 s|says aloud nearby|Bob2|"} << "0.0 s" << "";
    // The % that %% leaves behind is not read again. So %%1 ends as the text %1 and not as Bob.
    QTest::newRow("%% is one %") << "/say 100%% sure, %%1" << run << L{"0.0 s|says aloud nearby|100% sure, %1|"} << "0.0 s" << "";
    QTest::newRow("any other % stays") << "/say 50%x %" << run << L{"0.0 s|says aloud nearby|50%x %|"} << "0.0 s" << "";
    QTest::newRow("%0 is the script's name") << "/say %0" << run << L{"0.0 s|says aloud nearby|t.txt|"} << "0.0 s" << "";
    QTest::newRow("%t %m %f") << "/say %t" << run << L{"0.0 s|says aloud nearby|Rex|"} << "0.0 s" << "";
    // A word that the run line lacks leaves its placeholder as typed and adds a problem, so the
    // line still shows where the gap is.
    QTest::newRow("%2 with one word") << "/say %1 %2" << run << L{"0.0 s|says aloud nearby|Bob %2|no 2nd word"} << "0.0 s" << "";
    QTest::newRow("nested font") << "/say <font color=#FF0000>a <font color=\"#00FF00\">b</font> c</font> d" << run << L{"0.0 s|says aloud nearby|a b c d|"} << "0.0 s" << "";
    QTest::newRow("font left open") << "/say <font color=#FF0000>red" << run << L{"0.0 s|says aloud nearby|red|<font color=#FF0000> is left open"} << "0.0 s" << "";
    QTest::newRow("link left open") << "/say <a href=\"text://x\">see" << run << L{"0.0 s|says aloud nearby|see|<a href=\"text://x\"> is left open"} << "0.0 s" << "";
    // Two closing tags give two problems, in the order in which they stand. The comma in the
    // expected field separates their keywords.
    QTest::newRow("a closing tag with none open") << "/say hi</font> there</a>" << run << L{"0.0 s|says aloud nearby|hi there|</font> closes nothing,</a> closes nothing"} << "0.0 s" << "";
    QTest::newRow("each tag left open counts") << "/say <font color=#FF0000>a <font color=#00FF00>b" << run << L{"0.0 s|says aloud nearby|a b|<font color=#FF0000> is left open,<font color=#00FF00> is left open"} << "0.0 s" << "";
    QTest::newRow("a pair is per line") << "/tell Bob <font color=#FF0000>a\n/tell Bob b</font>" << run << L{"0.0 s|tells Bob|a|is left open", "0.0 s|tells Bob|b|closes nothing"} << "0.0 s" << "";
    QTest::newRow("a link inside a link") << "/say <a href=\"text://x\">a<a href=\"text://y\">b</a>" << run << L{"0.0 s|says aloud nearby|ab|link inside a link"} << "0.0 s" << "";
    QTest::newRow("a quotation mark left open") << "/say <a href=\"text://x>see</a>" << run << L{"0.0 s|says aloud nearby|see|quotation mark open"} << "0.0 s" << "";
    // The target is in double quotation marks and its inner markup uses single ones. The font tags
    // in it belong to the pop-up, so they neither colour the label nor count as open or closed on
    // this line.
    QTest::newRow("a pop-up's own markup stays in its target") << "/say <a href=\"text://<font color='#FF0000'>x</font>\">see</a>" << run << L{"0.0 s|says aloud nearby|see|"} << "0.0 s" << "";
    QTest::newRow("entities show as their characters") << "/say &lt;b&gt; &amp; &quot;x&quot; &#39;" << run << L{"0.0 s|says aloud nearby|<b> & \"x\" '|"} << "0.0 s" << "";
    QTest::newRow("other angle brackets show") << "/say <name> 3<4" << run << L{"0.0 s|says aloud nearby|<name> 3<4|"} << "0.0 s" << "";
    QTest::newRow("characters chat cannot show") << "/say caf\u00e9 \u20ac \u4e2d" << run << L{"0.0 s|says aloud nearby|caf\u00e9 \u00bf ?|\u20ac shows as \u00bf,\u4e2d is saved as ?"} << "0.0 s" << "";
    // The emoji takes two UTF-16 units in a QString but must come out as one question mark, not
    // two. Both curly quotes share one problem, since they suffer the same change.
    QTest::newRow("curly quotes and an emoji") << "/say \u201Chi\u201D \U0001F600" << run << L{"0.0 s|says aloud nearby|\u00bfhi\u00bf ?|\u201C \u201D show as \u00bf,\U0001F600 is saved as ?"} << "0.0 s" << "";
    QTest::newRow("in a pop-up and a link's label too") << "/say <a href=\"text://\u2014\">\u2026</a>" << run << L{"0.0 s|says aloud nearby|\u00bf|\u2014 \u2026 show as \u00bf"} << "0.0 s" << "";
    QTest::newRow("not in a comment") << "# \u201Cnotes\u201D" << run << L{"0.0 s|comment||"} << "0.0 s" << "";
    // \\n in this literal is a backslash and an n, as typed in a script, and not a line break.
    // previewOf splits only at real line breaks, so the link stays on one line. The blank after
    // the n is what keeps this row free of the problem in the next one.
    QTest::newRow("a link's commands joined as the game splits them") << "/say <a href=\"chatcmd:///tell %m hi\\n /bow\">x</a>" << run << L{"0.0 s|says aloud nearby|x|"} << "0.0 s" << "";
    QTest::newRow("a link's commands joined by a bare \\n") << "/say <a href=\"chatcmd:///tell %m hi\\n/bow\">x</a>" << run << L{"0.0 s|says aloud nearby|x|\\n alone"} << "0.0 s" << "";
    QTest::newRow("a pop-up may hold \\n") << "/say <a href=\"text://a\\nb\">x</a>" << run << L{"0.0 s|says aloud nearby|x|"} << "0.0 s" << "";
    QTest::newRow("commands the palette has no button for") << "/option NanoEffectFX 1\n/showfile buffs.html\n/close" << run << L{"0.0 s|shows one of the game's options, or sets it to the value that follows||", "0.0 s|shows an HTML file in the Info window: the file as named, else in the scripts folder's text folder, else in the game's help||", "0.0 s|closes one of the game's windows; alone, every one||"} << "0.0 s" << "";
    QTest::newRow("text shown to you alone is not public") << "/say a\n/text Done\n/messagebox Ready" << run << L{"0.0 s|says aloud nearby|a|", "0.0 s|shows you alone|Done|", "0.0 s|shows you a message box|Ready|"} << "0.0 s" << "";
    QTest::newRow("the ten emotes after the list's sixty") << "/kisshigh\n/NoNo\n/facepalm" << run << L{"0.0 s|emote kisshigh||", "0.0 s|emote nono||", "0.0 s|emote facepalm||"} << "0.0 s" << "";
    QTest::newRow("an emote by /emote") << "/emote bow\n/emote dance\n/emote" << run << L{"0.0 s|emote bow||", "0.0 s|emote dance||no emote of the game", "0.0 s|emote ||names no emote"} << "0.0 s" << "";
    QTest::newRow("a macro of a script") << "/macro hi /hi.txt" << run << L{"0.0 s|makes the macro hi for a hot bar: /hi.txt||"} << "0.0 s" << "";
    QTest::newRow("a macro with its blanks") << "/macro <name> <command>" << run << L{"0.0 s|makes the macro <name> for a hot bar: <command>||"} << "0.0 s" << "";
    QTest::newRow("a macro without its command") << "/macro hi" << run << L{"0.0 s|makes a macro for a hot bar||Usage: /macro"} << "0.0 s" << "";
    // The macro's command is "/say " with 5 bytes and 96 times x, 101 in all, one more than the
    // 100 allowed. The row then falls back to the general description, without the macro's name.
    QTest::newRow("a macro's command over 100 bytes") << "/macro go /say " + QString(96, u'x') << run << L{"0.0 s|makes a macro for a hot bar||command is 101 bytes"} << "0.0 s" << "";
    // The script turns %%1 into %1, so the macro would hold /go.txt %1. Nothing fills that word
    // when the macro is pressed, which is the problem expected here.
    QTest::newRow("a macro passes no words") << "/macro go /go.txt %%1" << "/t.txt" << L{"0.0 s|makes a macro for a hot bar||%1 gets nothing"} << "0.0 s" << "";
    QTest::newRow("a staff command is no fault") << "/clone" << run << L{"0.0 s|a game master's command||"} << "0.0 s" << "";
    // Each row's time is the sum of the delays before it: 1,000, then 1,500, then 1,750 ms.
    QTest::newRow("a chain of delays") << "/delay 1000\n/delay 500\n/delay 250\n/say x" << run << L{"0.0 s|waits 1,000 ms||", "1.0 s|waits 500 ms||", "1.5 s|waits 250 ms||", "1.75 s|says aloud nearby|x|"} << "1.75 s" << "";
    // A delay that cannot be read as a number counts as 0 ms, so the lines after it keep their
    // times.
    QTest::newRow("a delay without a number") << "/delay soon" << run << L{"0.0 s|waits 0 ms||number of milliseconds"} << "0.0 s" << "";
    QTest::newRow("a loop") << "/say hi\n/delay 5000\n/%0" << QStringLiteral("/loop.txt") << L{"0.0 s|says aloud nearby|hi|", "0.0 s|waits 5,000 ms||", "5.0 s|runs script loop.txt||"} << "5.0 s" << "";
    // A call that starts a script ends this one, so each later call is marked as never running.
    // The name is shown in the case in which it was typed, although it is looked up without regard
    // to case.
    QTest::newRow("runs another script, which stops this one") << "/hello2.txt\n/HELLO2.TXT\n/script hello2.txt" << run << L{"0.0 s|runs script hello2.txt||", "0.0 s|runs script HELLO2.TXT||never runs", "0.0 s|runs script hello2.txt||never runs"} << "0.0 s" << "";
    QTest::newRow("a script not in the folder") << "/script gone.txt" << run << L{"0.0 s|runs script gone.txt||no script gone.txt"} << "0.0 s" << "";
    QTest::newRow("scripts below the folder, by their paths") << "/sub\\dance\n/SUB\\Dance\n/sub/dance\n/script sub\\dance Bob" << run << L{"0.0 s|runs script sub\\dance||", "0.0 s|runs script SUB\\Dance||never runs", "0.0 s|runs script sub\\dance||never runs", "0.0 s|runs script sub\\dance||never runs"} << "0.0 s" << "";
    // Unlike a call that starts a script, one that finds nothing leaves this script running, so
    // the next line has its time and no problem.
    QTest::newRow("a call that finds nothing stops nothing") << "/script gone.txt\n/say after" << run << L{"0.0 s|runs script gone.txt||no script gone.txt", "0.0 s|says aloud nearby|after|"} << "0.0 s" << "";
    QTest::newRow("after a call, comments and empty lines are no fault") << "/hello2.txt\n# done\n\n/afk" << run << L{"0.0 s|runs script hello2.txt||", "0.0 s|comment||", "0.0 s|skipped (empty)||", "0.0 s|marks you away from the keyboard, or back again||never runs"} << "0.0 s" << "";
    // The call before it takes over, so the last line can never start the script again. rows()
    // therefore expects loops() to be false here, though the script ends in /%0.
    QTest::newRow("a loop after a call never runs") << "/hello2.txt\n/%0" << QStringLiteral("/loop.txt") << L{"0.0 s|runs script hello2.txt||", "0.0 s|runs script loop.txt||never runs"} << "0.0 s" << "";
    QTest::newRow("a path that finds nothing") << "/sub\\gone" << run << L{"0.0 s|runs script sub\\gone||no script sub\\gone"} << "0.0 s" << "";
    QTest::newRow("a name without its extension") << "/hello2" << run << L{"0.0 s|runs script hello2||needs the whole name"} << "0.0 s" << "";
    // Public lines need at least 1,000 ms between them. This row and the next hold the limit from
    // both sides: 999 ms is flood, 1,000 ms is not.
    QTest::newRow("flood at 999 ms") << "/say a\n/delay 999\n/s b" << run << L{"0.0 s|says aloud nearby|a|", "0.0 s|waits 999 ms||", "0.999 s|shouts|b|flood"} << "0.999 s" << "";
    QTest::newRow("no flood at 1,000 ms") << "/say a\n/delay 1000\n/s b" << run << L{"0.0 s|says aloud nearby|a|", "0.0 s|waits 1,000 ms||", "1.0 s|shouts|b|"} << "1.0 s" << "";
    // The three lines between are not public, but they do not reset the count either. The group
    // line is measured against the /say at 0.0 s and is flood.
    QTest::newRow("private lines are not public") << "/say a\n/tell Bob b\n/r c\n/afk\n/g x y" << run << L{"0.0 s|says aloud nearby|a|", "0.0 s|tells Bob|b|", "0.0 s|replies|c|", "0.0 s|marks you away from the keyboard, or back again||", "0.0 s|group x|y|flood"} << "0.0 s" << "";
    QTest::newRow("lines said aloud are public") << "/o a\n[ENTER]" << run << L{"0.0 s|org chat|a|", "0.0 s|said aloud: not a command|[ENTER]|presses no key,flood"} << "0.0 s" << "";
    // The names of this row and the next give the size as saved, which is two bytes more than the
    // characters typed: 4,094 and 2 make 4,096, the largest size that still runs.
    QTest::newRow("4,096 bytes") << QString(4094, u'x') << run << L{"0.0 s|said aloud: not a command|" + QString(4094, u'x') + "|"} << "0.0 s" << "";
    // 4,095 characters are saved as 4,097 bytes, one too many. The problem belongs to the whole
    // script and not to a line, so the row itself stays without one.
    QTest::newRow("4,097 bytes") << QString(4095, u'x') << run << L{"0.0 s|said aloud: not a command|" + QString(4095, u'x') + "|"} << "0.0 s" << "nothing runs";
    // "/t.txt " has 7 bytes, and 173 more make 180, the longest run line without a problem. The
    // next row adds one byte.
    QTest::newRow("a run line of 180 bytes") << "/afk" << "/t.txt " + QString(173, u'w') << L{"0.0 s|marks you away from the keyboard, or back again||"} << "0.0 s" << "";
    QTest::newRow("a run line of 181 bytes") << "/afk" << "/t.txt " + QString(174, u'w') << L{"0.0 s|marks you away from the keyboard, or back again||"} << "0.0 s" << "run line has 181 bytes";
    // clang-format on
}

void TestRunPreview::rows() {
    QFETCH(QString, script);
    QFETCH(QString, runLine);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    QFETCH(QString, scriptProblems);

    const Preview preview = previewOf(script, contextFor(runLine));
    // This must come before the loop, which indexes the preview's rows by the expected count.
    // QCOMPARE leaves the test when the counts differ.
    QCOMPARE(qsizetype(preview.rows().size()), rows.size());
    qsizetype problems = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = preview.rows()[std::size_t(i)];
        // The fields are separated by |, so neither an expected text nor a keyword in the table
        // can hold that character.
        const QStringList expected = rows[i].split(u'|');
        QCOMPARE(row.line, i);
        QCOMPARE(secondsText(row.at, kEnglish), expected[0]);
        QCOMPARE(row.view.does, expected[1]);
        QCOMPARE(row.view.text(), expected[2]);
        compareProblems(row.problems(), expected[3], QStringLiteral("row %1").arg(i));
        problems += row.problems().size();
    }
    QCOMPARE(secondsText(preview.total(), kEnglish), total);
    compareProblems(preview.scriptProblems(), scriptProblems, QStringLiteral("script"));
    // The preview keeps its own count, which has to equal the problems of all rows together with
    // those of the whole script.
    QCOMPARE(preview.problemCount(), problems + preview.scriptProblems().size());
    // There is no column for loops; the answer is worked out from the script. A new row must fit
    // this rule: it loops only if it ends in /%0 and no call to hello2 comes first to take over.
    QCOMPARE(preview.loops(), script.endsWith(u"/%0") && !script.contains(u"hello2"));
}

// An empty name stays as typed and is marked, without counting as a problem.
void TestRunPreview::namesLeftEmptyAreMarked() {
    // The empty target replaces the default Rex, and contextFor leaves the other two names empty.
    // So %t, %m and %f all have nothing to stand for.
    const Preview preview = previewOf(QStringLiteral("/say %t %m %f %t\n/say %m"),
                                      contextFor(QStringLiteral("/t.txt"), QString()));
    const LineView& first = preview.rows()[0].view;
    QCOMPARE(first.text(), QStringLiteral("%t %m %f %t"));
    // %t occurs twice in the line but is noted once, and the notes follow the order in which the
    // names first occur.
    QCOMPARE(first.notes,
             QStringList({"needs a target", "needs your name", "needs a fighting target"}));
    QCOMPARE(preview.rows()[1].view.notes, QStringList({"needs your name"}));
    QCOMPARE(preview.problemCount(), 1); // the second say, too close to the first

    Context named = contextFor(QStringLiteral("/t.txt"), QStringLiteral("Rex"));
    named.names.me = QStringLiteral("Ann");
    named.names.fighting = QStringLiteral("Grunt");
    const Preview filled = previewOf(QStringLiteral("/say %t %m %f"), named);
    QCOMPARE(filled.rows()[0].view.text(), QStringLiteral("Rex Ann Grunt"));
    QVERIFY(filled.rows()[0].view.notes.isEmpty());
}

void TestRunPreview::coloursLinksAndBreaks() {
    const Preview preview = previewOf(
        QStringLiteral("/say <FONT COLOR=#ff0000>a <font color='#00FF00'>b</font> c</font> "
                       "<a href=\"chatcmd:///tell %m hi\">link</a><br>x<font color=red>y</font>"),
        contextFor(QStringLiteral("/t.txt")));
    const QRgb red = qRgb(0xFF, 0, 0);
    const QRgb green = qRgb(0, 0xFF, 0);
    // A closed font gives back the colour around it, so " c" is red again after the green b.
    // Neighbouring pieces with the same look form one run: the break from <br>, the x and the y
    // come out as a single "\nxy".
    const QList<Run> expected = {
        {QStringLiteral("a "), red, false, {}},
        {QStringLiteral("b"), green, false, {}},
        {QStringLiteral(" c"), red, false, {}},
        {QStringLiteral(" "), std::nullopt, false, {}},
        {QStringLiteral("link"), std::nullopt, true, QStringLiteral("chatcmd:///tell %m hi")},
        // A colour the game does not read keeps the colour around it.
        {QStringLiteral("\nxy"), std::nullopt, false, {}},
    };
    QCOMPARE(preview.rows()[0].view.runs, expected);
    QVERIFY(preview.rows()[0].problems().isEmpty());
}

// The game looks for a script by its bare name only at the top of the Scripts folder, wherever
// the script that calls it stands.
void TestRunPreview::callsFromAScriptInAFolder() {
    Context context = contextFor(QStringLiteral("/sub\\dance"));
    // The folder tells the preview where the calling script stands. It lets the problem name the
    // path that would work, but it does not make the bare name find the script.
    context.folder = QStringLiteral("sub");
    const Preview preview = previewOf(QStringLiteral("/verse2\n/sub\\verse2"), context);
    compareProblems(preview.rows()[0].problems(), QStringLiteral("only at the top"),
                    QStringLiteral("a bare name beside it"));
    QVERIFY(preview.rows()[0].problems()[0].contains(u"write /sub\\verse2"));
    // /verse2 found nothing and so stopped nothing. If it counted as a call that starts a script,
    // this line would be marked as never running.
    QVERIFY(preview.rows()[1].problems().isEmpty());
    // /hello2 lacks its extension and starts nothing, so /%0 is reached. %0 stands for the whole
    // path from the run line, sub\dance, and not for the bare name.
    const Preview loop = previewOf(QStringLiteral("/hello2\n/%0"), context);
    QCOMPARE(loop.rows()[1].view.does, QStringLiteral("runs script sub\\dance"));
    QVERIFY(loop.loops());
    // An empty loopsTo() means that the script under preview is itself what runs again. A name is
    // given only for another script in the chain.
    QVERIFY(loop.loopsTo().isEmpty());

    // From the top of the folder, the same bare name finds nothing at all.
    const Preview top = previewOf(QStringLiteral("/verse2"), contextFor(QStringLiteral("/t.txt")));
    QCOMPARE(top.rows()[0].view.kind, Kind::Unknown);
}

// A started script's lines follow the call as rows of greater depth that bear its name; rows of
// the previewed script have depth 0 and an empty name. The problems column counts only those of
// the previewed script.
void TestRunPreview::chains_data() {
    QTest::addColumn<QString>("script"); // lines separated by \n, run as /a.txt
    // Each row as "depth|script|time|does|text|problems", "never" for the time of a line that
    // never runs, the problems as keywords.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("loop"); // "" for none, "a.txt 1.5 s": what runs again, one turn
    QTest::addColumn<int>("problems");

    using L = QStringList;
    // clang-format off
    QTest::newRow("the lines of the script a call starts, then none of this one") << "/say one\n/b.txt\n/say never" << L{"0||0.0 s|says aloud nearby|one|", "0||0.0 s|runs script b.txt||", "1|b.txt|0.0 s|waits 1,000 ms||", "1|b.txt|1.0 s|says aloud nearby|two|", "0||never|says aloud nearby|never|never runs"} << "1.0 s" << "" << 1;
    QTest::newRow("by /script, in another case") << "/script B.TXT" << L{"0||0.0 s|runs script B.TXT||", "1|B.TXT|0.0 s|waits 1,000 ms||", "1|B.TXT|1.0 s|says aloud nearby|two|"} << "1.0 s" << "" << 0;
    // The loop text starts with a blank because loopsTo() is empty for the previewed script. One
    // turn is 1,000 ms here and 500 ms in c.txt, 1.5 s in all. The problem on the last row belongs
    // to c.txt and is not counted.
    QTest::newRow("a call back to the script previewed is a loop") << "/say a\n/delay 1000\n/c.txt" << L{"0||0.0 s|says aloud nearby|a|", "0||0.0 s|waits 1,000 ms||", "0||1.0 s|runs script c.txt||", "1|c.txt|1.0 s|says aloud nearby|c|", "1|c.txt|1.0 s|waits 500 ms||", "1|c.txt|1.5 s|runs script a.txt||", "1|c.txt|never|says aloud nearby|never|never runs"} << "1.5 s" << " 1.5 s" << 0;
    // The turn is measured from the first start of self.txt at 0.5 s to its next at 2.5 s, which
    // gives 2.0 s. The 500 ms before the first start are not part of the loop.
    QTest::newRow("a script that runs itself again") << "/delay 500\n/self.txt" << L{"0||0.0 s|waits 500 ms||", "0||0.5 s|runs script self.txt||", "1|self.txt|0.5 s|says aloud nearby|s|", "1|self.txt|0.5 s|waits 2,000 ms||", "1|self.txt|2.5 s|runs script self.txt||"} << "2.5 s" << "self.txt 2.0 s" << 0;
    // The loop goes back to ping.txt, the first of the two to run, and not to the previewed
    // script. One turn is 100 ms and 200 ms together.
    QTest::newRow("two scripts that start each other") << "/ping.txt" << L{"0||0.0 s|runs script ping.txt||", "1|ping.txt|0.0 s|waits 100 ms||", "1|ping.txt|0.1 s|runs script pong.txt||", "2|pong.txt|0.1 s|waits 200 ms||", "2|pong.txt|0.3 s|runs script ping.txt||"} << "0.3 s" << "ping.txt 0.3 s" << 0;
    QTest::newRow("the call's words fill %1 and %2") << "/words.txt Bob Ann" << L{"0||0.0 s|runs script words.txt||", "1|words.txt|0.0 s|tells Bob|hi Ann|"} << "0.0 s" << "" << 0;
    QTest::newRow("a word the call leaves out, the started script's problem") << "/words.txt Bob" << L{"0||0.0 s|runs script words.txt||", "1|words.txt|0.0 s|tells Bob|hi %2|no 2nd word"} << "0.0 s" << "" << 0;
    QTest::newRow("the problems of a started script count for it") << "/bad.txt" << L{"0||0.0 s|runs script bad.txt||", "1|bad.txt|0.0 s|unknown command||no command or emote", "1|bad.txt|0.0 s|says aloud nearby|x|"} << "0.0 s" << "" << 0;
    // The file has 5,000 bytes, over the limit, so the call starts nothing and the next line runs.
    // The keyword ends at the 4 because a comma would split it in two.
    QTest::newRow("too large to load: nothing starts") << "/big.txt\n/say after" << L{"0||0.0 s|runs script big.txt||no script over 4", "0||0.0 s|says aloud nearby|after|"} << "0.0 s" << "" << 1;
    QTest::newRow("empty: nothing starts") << "/empty.txt" << L{"0||0.0 s|runs script empty.txt||is empty"} << "0.0 s" << "" << 1;
    QTest::newRow("an unknown command says where the game looked") << "/bwo\n/delay 1000\n/say after" << L{"0||0.0 s|unknown command||looked for " + QDir::toNativeSeparators("/games/AO/scripts/bwo"), "0||0.0 s|waits 1,000 ms||", "0||1.0 s|says aloud nearby|after|"} << "1.0 s" << "" << 1;
    QTest::newRow("a call that finds nothing says where the game looked") << "/gone.txt\n/say after" << L{"0||0.0 s|runs script gone.txt||looked for " + QDir::toNativeSeparators("/games/AO/scripts/gone.txt"), "0||0.0 s|says aloud nearby|after|"} << "0.0 s" << "" << 1;
    // sub\v3 exists, but the bare name /v3 in sub\v2 is looked for only at the top, so the chain
    // ends there. That problem is v2's own and is left out of the count.
    QTest::newRow("verses, each starting the next, by path only") << "/sub\\v1" << L{"0||0.0 s|runs script sub\\v1||", "1|sub\\v1|0.0 s|says aloud nearby|verse one|", "1|sub\\v1|0.0 s|waits 1,000 ms||", "1|sub\\v1|1.0 s|runs script sub\\v2||", "2|sub\\v2|1.0 s|says aloud nearby|verse two|", "2|sub\\v2|1.0 s|runs script v3||only at the top"} << "1.0 s" << "" << 0;
    // The time of the last public line is carried into the started script: "one" and "s" both fall
    // at 0.0 s. The flood problem stands on self.txt's row, so the count for the previewed script
    // stays 0.
    QTest::newRow("flood protection runs across the chain") << "/say one\n/self.txt" << L{"0||0.0 s|says aloud nearby|one|", "0||0.0 s|runs script self.txt||", "1|self.txt|0.0 s|says aloud nearby|s|flood", "1|self.txt|0.0 s|waits 2,000 ms||", "1|self.txt|2.0 s|runs script self.txt||"} << "2.0 s" << "self.txt 2.0 s" << 0;
    // clang-format on
}

void TestRunPreview::chains() {
    QFETCH(QString, script);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    QFETCH(QString, loop);
    QFETCH(int, problems);

    const Preview preview = previewOf(script, chainContext(QStringLiteral("/a.txt")));
    // Collected only for the message of the check below, where the depths and actions of all rows
    // say more than two differing counts.
    QStringList depths;
    for (const Row& row : preview.rows())
        depths << QString::number(row.depth) + u' ' + row.view.does;
    QVERIFY2(qsizetype(preview.rows().size()) == rows.size(), qPrintable(depths.join(u'/')));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = preview.rows()[std::size_t(i)];
        const QStringList expected = rows[i].split(u'|');
        const QString where = QStringLiteral("row %1").arg(i);
        QCOMPARE(QString::number(row.depth), expected[0]);
        QCOMPARE(row.script, expected[1]);
        // The time of a row that never runs is not compared; the word "never" takes its place.
        QCOMPARE(row.neverRuns ? QStringLiteral("never") : secondsText(row.at, kEnglish),
                 expected[2]);
        QCOMPARE(row.view.does, expected[3]);
        QCOMPARE(row.view.text(), expected[4]);
        compareProblems(row.problems(), expected[5], where);
    }
    QCOMPARE(secondsText(preview.total(), kEnglish), total);
    QCOMPARE(preview.loops(), !loop.isEmpty());
    if (preview.loops()) {
        // Joined in the form of the loop column, for example "self.txt 2.0 s".
        QCOMPARE(preview.loopsTo() + u' ' + secondsText(preview.loopTurn(), kEnglish), loop);
        // The loop's row says how long one turn takes.
        const auto looping = std::find_if(preview.rows().begin(), preview.rows().end(),
                                          [](const Row& row) { return row.turn.has_value(); });
        QVERIFY(looping != preview.rows().end());
        QVERIFY(looping->view.notes.join(u' ').contains(secondsText(preview.loopTurn(), kEnglish)));
    }
    QCOMPARE(preview.problemCount(), problems);
}

// Each kind of target fills one of the three results and leaves the others empty: runs for a
// pop-up, a list for commands, and a sentence for the rest.
void TestRunPreview::linkViews_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QList<Run>>("popup");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("said");

    const QRgb red = qRgb(0xFF, 0, 0);
    using L = QStringList;
    using R = QList<Run>;
    // clang-format off
    QTest::newRow("a pop-up, as chat draws it") << "text://<font color=#FF0000>Buffs</font><br>Ask &lt;me&gt;" << R{{"Buffs", red, false, {}}, {"\nAsk <me>", std::nullopt, false, {}}} << L{} << "";
    QTest::newRow("a pop-up with a link") << "text://<a href='chatcmd:///afk'>away</a>" << R{{"away", std::nullopt, true, "chatcmd:///afk"}} << L{} << "";
    // The blank after \n belongs to the separator, so the second command starts with its slash.
    // The bare \n in the next row splits as well, although a script line holding it gets a problem
    // in rows().
    QTest::newRow("commands split at \\n and a blank") << "chatcmd:///tell %m join\\n /s hi" << R{} << L{"/tell %m join", "/s hi"} << "";
    QTest::newRow("commands split at a bare \\n") << "chatcmd:///afk\\n/camp" << R{} << L{"/afk", "/camp"} << "";
    QTest::newRow("one command, any case of the scheme") << "CHATCMD:///camp" << R{} << L{"/camp"} << "";
    QTest::newRow("an item") << "itemref://1/2/3" << R{} << L{} << "Shows an item: 1/2/3";
    QTest::newRow("no target") << "" << R{} << L{} << "A link with no target";
    // clang-format on
}

void TestRunPreview::linkViews() {
    QFETCH(QString, target);
    QFETCH(QList<Run>, popup);
    QFETCH(QStringList, commands);
    QFETCH(QString, said);
    const runpreview::LinkView view = runpreview::linkView(target);
    QCOMPARE(view.popup, popup);
    QCOMPARE(view.commands, commands);
    QCOMPARE(view.said, said);
}

void TestRunPreview::runLines_data() {
    QTest::addColumn<QString>("runLine");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("words");

    using L = QStringList;
    // clang-format off
    QTest::newRow("name and words") << "/buffs.txt Bob 5" << "buffs.txt" << L{"Bob", "5"};
    QTest::newRow("through /script") << "/SCRIPT buffs.txt Bob" << "buffs.txt" << L{"Bob"};
    QTest::newRow("blanks around") << "  /buffs.txt   Bob  " << "buffs.txt" << L{"Bob"};
    // A quoted name is one word despite its blank, and it keeps its quotation marks, so it stays
    // one word where it is filled in.
    QTest::newRow("a quoted word") << "/buffs.txt \"Big Rex\" 5" << "buffs.txt" << L{"\"Big Rex\"", "5"};
    QTest::newRow("a path below the Scripts folder") << "/AOU_mod\\ZanDance\\dance Bob" << "AOU_mod\\ZanDance\\dance" << L{"Bob"};
    QTest::newRow("empty") << "" << "" << L{};
    // clang-format on
}

void TestRunPreview::runLines() {
    QFETCH(QString, runLine);
    QFETCH(QString, script);
    QFETCH(QStringList, words);
    const RunLine run = readRunLine(runLine);
    QCOMPARE(run.script, script);
    QCOMPARE(run.words, words);
}

void TestRunPreview::rowsAreSpokenAsOneSentence() {
    // The delay comes first so that the sentences have a time worth speaking. The tell and the
    // emote are not public, which leaves [ENTER] with a single problem.
    const Preview preview =
        previewOf(QStringLiteral("/delay 2500\n/tell %1 hi there\n/bow\n[ENTER]"),
                  contextFor(QStringLiteral("/t.txt Bob")));
    QCOMPARE(sentenceOf(preview.rows()[1], kEnglish),
             QStringLiteral("2.5 seconds: tells Bob: hi there"));
    QCOMPARE(sentenceOf(preview.rows()[2], kEnglish), QStringLiteral("2.5 seconds: emote bow"));
    QCOMPARE(sentenceOf(preview.rows()[3], kEnglish),
             QStringLiteral("2.5 seconds: said aloud: not a command: [ENTER]. Problem: [ENTER] "
                            "is said aloud as it stands: the game presses no key for it."));
}

// Random edits of runs of lines, as typing makes them, leave the preview that a preview of the
// whole script made at once has; lines seen before come back with their views.
void TestRunPreview::keptUpToDateLineByLine() {
    // The mix covers lines that affect others: delays move times, calls add rows or cut off what
    // follows, and lines said aloud count towards flood. /hello2.txt is not in chainContext, so it
    // is a call that finds nothing.
    const QStringList kinds = {QString(),
                               QStringLiteral("/say hi %t"),
                               QStringLiteral("/delay 400"),
                               QStringLiteral("/delay 1000"),
                               QStringLiteral("[ENTER]"),
                               QStringLiteral("/%0"),
                               QStringLiteral("/tell %1 <font color=#00FF00>yo"),
                               QStringLiteral("/bwo"),
                               QStringLiteral("# note"),
                               QStringLiteral("/hello2.txt"),
                               QStringLiteral("/b.txt"),
                               QStringLiteral("/self.txt")};
    // Calls that start the scripts of a chain, whose lines follow them.
    const Context context = chainContext(QStringLiteral("/t.txt Bob"));
    // The fixed seed gives the same edits in each run, so a failure can be repeated.
    QRandomGenerator random(34);
    Preview kept;
    kept.setContext(context);
    QStringList lines;
    for (int step = 0; step < 1500; ++step) {
        // bounded() leaves out its upper limit, so the 1 added lets an edit begin just past the
        // last line and keeps the limit above zero for an empty script.
        const qsizetype first = random.bounded(lines.size() + 1);
        // Takes away 0 to 3 lines, but no more than stand from first on. With one line left the
        // limit is 2, which gives 0 or 1.
        const qsizetype removed = random.bounded(std::min<qsizetype>(3, lines.size() - first) + 1);
        QStringList added;
        for (int i = random.bounded(3); i > 0; --i)
            added << kinds.at(random.bounded(kinds.size()));
        kept.replaceLines(first, removed, added);
        // The plain list receives the same edit, removal first and then the new lines in order. It
        // is what the whole preview is built from, so it must match replaceLines exactly.
        lines.remove(first, removed);
        for (qsizetype i = 0; i < added.size(); ++i)
            lines.insert(first + i, added.at(i));
        // The word changes from Bob to Ann while lines are held, so views made with the old word
        // must not survive. The comparisons all come after this, from step 800 to step 1400.
        if (step == 700)
            kept.setContext(chainContext(QStringLiteral("/t.txt Ann")));
        if (step > 700 && step % 100 == 0) {
            Preview whole;
            whole.setContext(kept.context());
            whole.replaceLines(0, 0, lines);
            QCOMPARE(kept.rows(), whole.rows());
            QCOMPARE(kept.total(), whole.total());
            QCOMPARE(kept.problemCount(), whole.problemCount());
            QCOMPARE(kept.loops(), whole.loops());
        }
    }
}

// A change reports the rows from the first that differs to the last that differs, so that a
// view redraws no more than those.
void TestRunPreview::onlyTheLinesThatChangeAreReported() {
    Preview preview;
    preview.setContext(contextFor(QStringLiteral("/t.txt Bob")));
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("/say line %1").arg(i) << QStringLiteral("/delay 1000");
    preview.replaceLines(0, 0, lines);
    QCOMPARE(preview.firstChanged(), 0);
    QCOMPARE(preview.lastChanged(), 399);

    // Typing on one line changes that row alone.
    preview.replaceLines(10, 1, {QStringLiteral("/say line 5x")});
    QCOMPARE(preview.firstChanged(), 10);
    QCOMPARE(preview.lastChanged(), 10);
    // A longer delay moves the time of every row after it.
    preview.replaceLines(11, 1, {QStringLiteral("/delay 1500")});
    QCOMPARE(preview.firstChanged(), 11);
    QCOMPARE(preview.lastChanged(), 399);
    // Five delays of 1,000 ms and the new one of 1,500 ms come before row 12, which makes 6.5 s.
    QCOMPARE(secondsText(preview.rows()[12].at, kEnglish), QStringLiteral("6.5 s"));
    // The same text again changes nothing.
    preview.replaceLines(11, 1, {QStringLiteral("/delay 1500")});
    // An empty range is told by a first row greater than the last, so a view must check this
    // before it redraws.
    QVERIFY(preview.firstChanged() > preview.lastChanged());
}

// Runs the tests under a QCoreApplication, without a GUI. The .moc file must be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRunPreview)
#include "tst_runpreview.moc"

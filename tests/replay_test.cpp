// The replay format, the recorder and the choice of replays to keep, on small fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/replays.h"
#include "model/state.h"
#include "platform/random.h"
#include "platform/replay.h"

namespace ralvo {
namespace {

// Parses one line as a one-line script and returns its first step, so the tests build steps with
// the same parser that reads files; a refused line fails the test and prints the parser's message.
ScriptStep Step(const std::string& line) {
    const ScriptParseResult parsed = ParseScript(line + "\n");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.steps.at(0);
}

// Joins the steps' Describe text one per line, so two step lists compare as plain text and a
// mismatch prints readably.
std::string Lines(const std::vector<ScriptStep>& steps) {
    std::string text;
    for (const ScriptStep& s : steps) text += s.Describe() + "\n";
    return text;
}

// Fills each header field the round trip compares and mixes step kinds, including a name with
// non-ASCII characters and spaces, a fractional mouse coordinate and a closing wait 0, so dropping
// or mangling any of them shows up.
Replay SampleReplay() {
    Replay r;
    r.header.game = "2.0.0";
    r.header.data = "fnv1a64:0123456789abcdef";
    r.header.seed = 7;
    r.header.draws = 3;
    r.header.settings.skill = 2;
    r.header.settings.screen = 1;
    r.header.settings.lang = "en";
    r.header.table = {900, 800, 0, 0, 0, 0, 0, 0, 0, -5};
    r.header.date = "2026-12-13 02:37:37 UTC";
    r.header.result = {120, 1, 1, 2, 1, "time-up", "00000000000000ff"};
    r.steps = {Step("menu MenuStart"), Step("wait 4500"), Step("mouse board 1 101.5 91"), Step("name 名前 two words"),
               Step("wait 0")};
    return r;
}

TEST(ReplayFormat, ReadsBackWhatItWrites) {
    const Replay r = SampleReplay();
    const std::string text = FormatReplay(r);
    const ReplayParseResult back = ParseReplay(text);
    ASSERT_TRUE(back.ok()) << back.error;
    const ReplayHeader& h = back.replay.header;
    EXPECT_EQ(h.game, "2.0.0");
    EXPECT_EQ(h.data, r.header.data);
    EXPECT_EQ(h.seed, 7u);
    EXPECT_EQ(h.draws, 3u);
    EXPECT_EQ(h.settings, r.header.settings);
    EXPECT_EQ(h.table, r.header.table);
    EXPECT_EQ(h.date, r.header.date);
    EXPECT_EQ(h.result, r.header.result);
    EXPECT_EQ(Lines(back.replay.steps), Lines(r.steps));
    // A script runner reads it as the steps alone.
    const ScriptParseResult script = ParseScript(text);
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(Lines(script.steps), Lines(r.steps));
    // Line ends converted on the way, and a comment added, change nothing that counts.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(ParseReplay(crlf + "# seen on Tuesday\r\n").ok());
}

TEST(ReplayFormat, RefusesDamagedAndForeignFiles) {
    const std::string good = FormatReplay(SampleReplay());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // Everything before the first step: a complete header with no steps, which the parser must
    // report as 0 of the 5 the header announces.
    const std::string header = good.substr(0, good.find("menu MenuStart"));
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "not a Ralvo replay"},
        {"binary garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\xff\xfe", 12), "not a Ralvo replay"},
        {"a plain script", "menu MenuStart\nwait 100\n", "not a Ralvo replay"},
        {"another format", replaced("# ralvo-replay 1", "# ralvo-replay 2"), "format 2; this game reads format 1"},
        {"header cut short", good.substr(0, good.find("# result")), "cut short in its header"},
        {"steps cut short", good.substr(0, good.find("wait 0")), "cut short: 4 of its 5 steps"},
        {"no steps", header, "cut short: 0 of its 5 steps"},
        {"an edited step", replaced("wait 4500", "wait 4400"), "changed or damaged"},
        {"an added step", good + "key 27\n", "changed or damaged"},
        {"an edited seed", replaced("# seed 7", "# seed 8"), "changed or damaged"},
        {"an edited table", replaced("900 800", "900 801"), "changed or damaged"},
        {"an edited setting", replaced("skill=2", "skill=1"), "changed or damaged"},
        {"a damaged setting", replaced("skill=2", "skill=two"), "settings line is damaged"},
        {"a damaged result", replaced("score=120", "score=12x"), "result line is damaged"},
        {"a result without its end", replaced(" end=time-up", ""), "result line is damaged"},
        {"a result without its board", replaced(" board=00000000000000ff", ""), "result line is damaged"},
        {"a missing line", replaced("# data fnv1a64:0123456789abcdef\n", ""), "data line is damaged"},
        {"a damaged check", replaced("# steps 5", "# steps five"), "steps line is damaged"},
    };
    // Each damaged text must be refused with its own wording, and rfind at position 0 checks that
    // the message starts with the file name passed to ParseReplay.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayParseResult r = ParseReplay(c.text, "f.replay");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_EQ(r.error.rfind("f.replay", 0), 0u) << "the message names the file: " << r.error;
    }
    // The result is what a replay is checked against: another one reads, and then does not match.
    const ReplayParseResult edited = ParseReplay(replaced("score=120", "score=121"));
    ASSERT_TRUE(edited.ok()) << edited.error;
    EXPECT_EQ(edited.replay.header.result.score, 121);
}

TEST(ReplayRecorder, KeepsAScriptsWaitsAndGivesInputsTheirs) {
    ReplayRecorder rec;
    rec.Begin(1000);
    // A script: steps of the first pass, a wait, two steps, a wait 0 and one more.
    rec.Input(Step("menu MenuStart"));
    rec.Settled(1000);
    // Steps from a script carry no time of their own; Wait(from, to) records to minus from, here
    // wait 300, and Wait(1302, 1302) below gives wait 0.
    rec.Wait(1000, 1300);
    rec.Input(Step("key 80"));
    rec.Settled(1302);
    rec.Input(Step("key 80"));
    rec.Settled(1302);
    rec.Wait(1302, 1302);
    rec.Input(Step("key 32"));
    rec.Settled(1303);
    // Inputs that come by themselves: the first of a millisecond waits from the last.
    rec.Input(Step("mouse board 1 5 5"), 1500);
    rec.Settled(1500);
    rec.Input(Step("key 13"), 1500);
    rec.Settled(1500);
    rec.Input(Step("key 39"), 1520);
    rec.Settled(1521);
    // An input given a time waits from the last Settled: 1500 - 1303 = 197, nothing for key 13 in
    // the same millisecond, 1520 - 1500 = 20 for key 39, and Cut(1600) ends with 1600 - 1521 = 79.
    EXPECT_EQ(Lines(rec.Cut(1600)),
              "menu MenuStart\nwait 300\nkey 80\nkey 80\nwait 0\nkey 32\nwait 197\nmouse board 1 5 5\nkey 13\n"
              "wait 20\nkey 39\nwait 79\n");
}

TEST(ReplayRecorder, AnInputBoxsAnswerGoesBeforeTheInputThatAskedForIt) {
    ReplayRecorder rec;
    rec.Enable(true);
    rec.Begin(0);
    rec.Input(Step("key 32"), 100);
    rec.Settled(100);
    rec.Input(Step("menu MenuStart"), 250);
    // Given between an input and its Settled, the answer is recorded ahead of that input, so
    // answer 3 lands before menu MenuStart.
    rec.Answer(Step("answer 3"));
    rec.Settled(250);
    // Given with nothing being handled, it just comes next.
    rec.Answer(Step("answer 4"));
    // Waits traced: 100 from Begin(0) to key 32, 150 up to 250, and 50 from the last Settled to
    // Cut(300).
    EXPECT_EQ(Lines(rec.Cut(300)), "wait 100\nkey 32\nwait 150\nanswer 3\nmenu MenuStart\nanswer 4\nwait 50\n");
}

TEST(ReplayRecorder, AWaitRunningAtTheCutGoesOnInTheNextPiece) {
    ReplayRecorder rec;
    rec.Begin(0);
    rec.Input(Step("menu MenuStart"));
    rec.Settled(0);
    rec.Wait(0, 9000);
    // The game ends by itself at 7000: this piece lasts that long, the next waits out the rest.
    EXPECT_EQ(Lines(rec.Peek(7000)), "menu MenuStart\nwait 7000\n");
    EXPECT_EQ(Lines(rec.Cut(7000)), "menu MenuStart\nwait 7000\n");
    rec.Input(Step("menu MenuStart"));
    // The wait up to 9000 was cut at 7000, so this piece starts with the remaining 9000 - 7000 =
    // 2000, then the input still being handled.
    EXPECT_EQ(Lines(rec.Cut(9000)), "wait 2000\nmenu MenuStart\n") << "cut while the input was handled";
    rec.Settled(9000);
    // A wait already over when the game ended lets its steps run in the next piece's first pass.
    rec.Wait(9000, 9500);
    // Wait(9000, 9500) ended before Cut(10500), so the piece is one wait of 10500 - 9000 = 1500,
    // and key 27 then opens the next piece with no wait before it.
    EXPECT_EQ(Lines(rec.Cut(10500)), "wait 1500\n");
    rec.Input(Step("key 27"));
    EXPECT_EQ(Lines(rec.Cut(10600)), "key 27\n");
}

TEST(ReplayRecorder, SnapsAndDumpsAreNoInputs) {
    // Snap and dump are not inputs to the recorder, while each of the ten other kinds listed, wait
    // included, is.
    for (StepKind kind : {StepKind::Snap, StepKind::Dump}) EXPECT_FALSE(ReplayRecorder::IsInput(kind));
    for (StepKind kind : {StepKind::Wait, StepKind::Menu, StepKind::Open, StepKind::Mouse, StepKind::Key,
                          StepKind::Answer, StepKind::Name, StepKind::Dialog, StepKind::Close, StepKind::Focus})
        EXPECT_TRUE(ReplayRecorder::IsInput(kind));
}

TEST(ReplayKeeping, TheNewestAndTheTablesEntriesStay) {
    // Newest first, as ListReplays gives them: r0 .. r5.
    std::vector<KeptReplay> kept;
    const int32_t scores[] = {10, 500, 20, 500, 30, 40};
    const int32_t clears[] = {1, 3, 1, 2, 1, 1};
    for (int i = 0; i < 6; ++i) kept.push_back({"r" + std::to_string(i), "", scores[i], clears[i]});
    HighScores table;
    table.HiScore[1] = 500, table.HiClear[1] = 3;
    table.HiScore[2] = 40, table.HiClear[2] = 1;
    table.HiScore[3] = 30, table.HiClear[3] = 0;  // a default row has cleared nothing: no game of its own
    // Traced: r1 (500, 3) and r5 (40, 1) match table rows on score and clears; r3 has 500 but only
    // 2 clears, and r4's 30 meets just the default row. With 2 kept, r0 and r1 are newest, so r2
    // to r4 go; 6 spares all; 0 leaves only r1 and r5.
    EXPECT_EQ(ReplaysToPrune(kept, table, 2), (std::vector<std::string>{"r2", "r3", "r4"}));
    EXPECT_EQ(ReplaysToPrune(kept, table, 6), std::vector<std::string>{});
    EXPECT_EQ(ReplaysToPrune(kept, table, 0), (std::vector<std::string>{"r0", "r2", "r3", "r4"}));
}

TEST(ReplayGenerator, SkippingIsDrawingUnseen) {
    Rng drawn(42), skipped(42);
    for (int i = 0; i < 1000; ++i) drawn.Uniform();
    // Skip must leave the generator where 1000 Uniform calls would and count those 1000 draws as
    // well.
    skipped.Skip(1000);
    EXPECT_EQ(drawn.Draws(), 1000u);
    EXPECT_EQ(skipped.Draws(), 1000u);
    EXPECT_EQ(drawn.Uniform(), skipped.Uniform());
    drawn.Seed(42);
    EXPECT_EQ(drawn.Draws(), 0u) << "counted from the last seed";
}

}  // namespace
}  // namespace ralvo

// The high-score table: reading and writing the score file, ranking, the number
// format, and the score dialog's buttons as a player (or a script) presses them.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "extras/scores.h"
#include "platform/headless/headless_platform.h"
#include "platform/menus.h"
#include "platform/profile.h"
#include "platform/script.h"
#include "shell/commands.h"
#include "shell/lifecycle.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

// One row of the table. Its defaults match the game's empty table: score 0, no stage cleared, and
// the default name.
struct Place {
    int32_t score = 0;
    int32_t clear = 0;
    std::string gamer = "ラルボ";
};
using Table = std::vector<Place>;  // places 1..10

// Ten default rows, the table LoadScore holds when there is no file.
Table Defaults() { return Table(10); }

// The score file as the game writes it from scratch, as text (not yet CP932).
std::string ScoreFileText(const Table& t) {
    std::string out = "[Score]\r\n";
    for (int i = 1; i <= 10; ++i) {
        // Places are numbered with two digits, 01 to 10, so place 10 gets no leading zero.
        const std::string nn = (i < 10 ? "0" : "") + std::to_string(i);
        // t must hold at least ten rows; only the first ten are written.
        const Place& p = t[static_cast<size_t>(i - 1)];
        // Each place gets its Score, Clear and Gamer keys in that order, each ending in CRLF as
        // the game writes them.
        out += "Score" + nn + "=" + std::to_string(p.score) + "\r\nClear" + nn + "=" + std::to_string(p.clear) +
               "\r\nGamer" + nn + "=" + p.gamer + "\r\n";
    }
    return out;
}

// A table of ASCII names A..J with the given scores, one stage cleared each.
Table Named(const std::vector<int32_t>& scores) {
    Table t;
    // Each row has score scores[i], one stage cleared and a one-letter name.
    for (size_t i = 0; i < scores.size(); ++i) t.push_back({scores[i], 1, std::string(1, static_cast<char>('A' + i))});
    return t;
}

// A program's score table in a folder of its own, as start-up leaves it.
struct Program {
    // With an empty table no file is written, so LoadScore meets a missing file and keeps the
    // defaults.
    explicit Program(const Table& before = {}) {
        if (!before.empty()) dir.Write("Ralvo.SCO", ScoreFileText(before));
        // The file name must be set before LoadScore, which reads from it.
        g.files.ScoFileName = dir.file("Ralvo.SCO");
        LoadScore(g);
    }
    std::string File() const { return dir.Read("Ralvo.SCO"); }
    bool FileExists() const { return std::filesystem::exists(dir.file("Ralvo.SCO")); }
    void Script(const std::string& text) {
        ScriptParseResult r = ParseScript(text);
        // A parse failure stops the calling test here with the parser's message.
        ASSERT_TRUE(r.ok()) << r.error;
        // Hands the parsed steps to the headless platform, which then acts them out for the dialog
        // and the game.
        p.LoadScript(r.steps);
    }
    // The dialog as EndGame opens it for a finished game.
    void FinishGame(int32_t score, int32_t clear) {
        // NewScore and NewClear must be set before the dialog opens, since it ranks the game from
        // them.
        g.scores.NewScore = score;
        g.scores.NewClear = clear;
        OpenScoreDialog(g);
    }

    test::TempDir dir;
    // Members are built in the order they are declared. p comes before g, so the platform g takes
    // in its constructor already exists.
    HeadlessPlatform p;
    ShellGame g{p};
};

// The fixture is a Program with no starting table. Each test therefore begins in a new folder with
// no score file and LoadScore already done.
class ScoresTest : public ::testing::Test, public Program {
protected:
    // This only writes the file. Tests call LoadScore themselves afterwards to read it in.
    void WriteTable(const Table& t) const { dir.Write("Ralvo.SCO", ScoreFileText(t)); }
    std::string FileText() const { return Cp932ToUtf8(File()); }
    // HiScore, HiClear and HiGamer are indexed by place from 1 to 10, so place i is checked
    // against t[i - 1].
    void ExpectTable(const Table& t) const {
        for (int i = 1; i <= 10; ++i) {
            const Place& e = t[static_cast<size_t>(i - 1)];
            EXPECT_EQ(g.scores.HiScore[i], e.score) << "place " << i;
            EXPECT_EQ(g.scores.HiClear[i], e.clear) << "place " << i;
            EXPECT_EQ(g.scores.HiGamer[i], e.gamer) << "place " << i;
        }
    }
};

TEST(ScoreText, NumbersAsTheScoreFileHoldsThem) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0", 0},          {"1234", 1234},   {"  -56\t", -56},  {"+7", 7},
        {"12abc", 12},     {"abc12", 0},     {"", 0},           {"-", 0},
        {".", 0},          {"2.5", 2},       {"3.5", 4},        {"-2.5", -2},
        {"2.51", 3},       {".5", 0},        {"1e3", 1000},     {"1.5E1", 15},
        {"5e", 5},         {"5e+", 5},       {"0x10", 0},       {"1 000", 1000},
        {"2147483647", INT32_MAX},           {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},          {"-99999999999999", INT32_MIN},
        {"1e400", INT32_MAX},                {"-1e400", INT32_MIN},
        {"1e-400", 0},     {"0.0000000001e5", 0},
        {"2147483646.5", 2147483646},        {"2147483647.4", INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreTextValue(c.text), c.value) << '"' << c.text << '"';
}

// The separator is a string, so it may span several bytes: U+202F takes three bytes in UTF-8. The
// minus sign comes before the first group, and INT32_MIN is shown in full.
TEST(ScoreText, DisplayFormatGroupsThousands) {
    const struct {
        int32_t value;
        const char* sep;
        const char* text;
    } cases[] = {
        {0, ",", "0"},           {7, ",", "7"},
        {999, ",", "999"},       {1000, ",", "1,000"},
        {1234567, ",", "1,234,567"},
        {-5, ",", "-5"},         {-1234567, ",", "-1,234,567"},
        {-100000, ",", "-100,000"},
        {INT32_MAX, ",", "2,147,483,647"},
        {INT32_MIN, ",", "-2,147,483,648"},
        {1234567, ".", "1.234.567"},
        {12345, "\u202f", "12\u202f345"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatScore(c.value, c.sep), c.text) << c.value;
}

TEST_F(ScoresTest, RankGoesBelowEveryEqualOrBetterScore) {
    // This table has three scores tied at 700, so the tie rule for ranks can be checked.
    WriteTable(Named({1000, 900, 800, 700, 700, 700, 400, 300, 200, 100}));
    // The fixture loaded before this file existed, so the table is read again.
    LoadScore(g);
    const struct {
        int32_t score;
        int16_t rank;
    } cases[] = {
        {1001, 1}, {1000, 2}, {999, 2},  {700, 7},  {701, 4},
        {101, 10}, {100, 11}, {99, 11},  {-5, 11},  {INT32_MAX, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreRank(g.scores, c.score), c.rank) << c.score;
}

TEST_F(ScoresTest, WithoutAFileTheTableHoldsTheDefaults) {
    LoadScore(g);
    ExpectTable(Defaults());
    // All ten entries are 0, so a new 0 ties with every one of them and ranks 11. That leaves no
    // name row to type in, and nameRow is -1.
    DispScore(g, 0, 0);
    EXPECT_EQ(g.scores.NewRank, 11);
    EXPECT_EQ(g.scores.ScoreForm.nameRow, -1);
    for (int r = 0; r < 10; ++r) {
        const ScoreRowView& row = g.scores.ScoreForm.rows[static_cast<size_t>(r)];
        EXPECT_EQ(row.order, std::to_string(r + 1));
        EXPECT_EQ(row.score, "0");
        EXPECT_EQ(row.clear, "0");
        EXPECT_EQ(row.gamer, "ラルボ");
    }
    EXPECT_FALSE(FileExists()) << "the file is created by the first save only";
}

TEST_F(ScoresTest, ScoresShowTheUsersThousandsSeparator) {
    p.SetThousandsSeparator(".");
    // 1234567 beats every default 0, so it takes rank 1. The first row then shows it with the
    // user's separator and holds the name box.
    DispScore(g, 1234567, 3);
    EXPECT_EQ(g.scores.ScoreForm.rows[0].score, "1.234.567");
    EXPECT_EQ(g.scores.ScoreForm.rows[0].clear, "3");
    EXPECT_EQ(g.scores.ScoreForm.nameRow, 0);
}

TEST_F(ScoresTest, LoadingReadsNumbersAndNamesAndSortsByExchange) {
    // Place 1 is read as 5, 2 and the trimmed name "A". Place 2 keeps its empty name as it is. In
    // place 3, 10.5 rounds to 10 and the empty Clear becomes 0. Keys that are missing keep their
    // default values.
    dir.Write("Ralvo.SCO",
              "[Score]\r\n"
              "Score01= 5 \r\nClear01=2x\r\nGamer01=  A  \r\n"
              "Score02=5\r\nClear02=3\r\nGamer02=\r\n"
              "Score03=10.5\r\nClear03=\r\n"
              "Score04=abc\r\nGamer04=D\r\n"
              "Score05=-3\r\nGamer05=E\r\n");
    LoadScore(g);
    // Place 3 (10) is exchanged with place 1, which puts the two fives in reverse order.
    Table expected = Defaults();
    expected[0] = {10, 0, "ラルボ"};
    // The empty Gamer02 stays empty; the default name is used only where the key is missing.
    expected[1] = {5, 3, ""};
    expected[2] = {5, 2, "A"};
    expected[3] = {0, 0, "D"};
    // Place 5 holds -3, the only negative score, so sorting moves it to the last place.
    expected[9] = {-3, 0, "E"};
    ExpectTable(expected);
}

TEST_F(ScoresTest, AnOverlongStoredNameIsReadUpToWholeCharactersIn199Bytes) {
    std::string name;
    // The name is 241 bytes long: "a" followed by 120 two-byte characters.
    for (int i = 0; i < 120; ++i) name += "\x83\x89";  // ラ in the file's code page
    dir.Write("Ralvo.SCO", "[Score]\r\nScore01=1\r\nGamer01=a" + name + "\r\n");
    LoadScore(g);
    std::string expected = "a";
    // Only 199 bytes are read and no character is cut in half. That leaves "a" and 99 two-byte
    // characters, which is 1 + 198 = 199 bytes.
    for (int i = 0; i < 99; ++i) expected += "ラ";
    EXPECT_EQ(g.scores.HiGamer[1], expected);
}

// What a finished game or the Scores command leaves in the score file.
TEST_F(ScoresTest, ScoreFileAfterTheDialog) {
    struct Case {
        const char* name;
        Table before;   // empty: no file
        bool fromMenu;  // else a finished game with score/clear
        int32_t score, clear;
        const char* script;
        Table after;    // empty: no file is written
        int16_t rank;
    };
    // Inserts p at a place from 1 to 10 and drops the last row, so the table stays ten rows long.
    // For example, with(ten, 4, x) puts x at index 3.
    auto with = [](Table t, size_t place, Place p) {
        t.insert(t.begin() + static_cast<long>(place - 1), p);
        t.pop_back();
        return t;
    };
    // Two entries tie at 2000, so a new 2000 goes to place 4, after both of them.
    const Table ten = Named({3000, 2000, 2000, 1000, 900, 800, 700, 600, 500, 400});
    // The lowest score is -50, so an entry with score 0 from the menu beats it and takes place 10.
    Table negative = Named({50, 40, 30, 20, 10, 5, 4, 3, 2, -50});
    const Case cases[] = {
        {"first entry into a missing file", {}, false, 1500, 2, "name たろう\n",
         with(Defaults(), 1, {1500, 2, "たろう"}), 1},
        {"equal to existing scores", ten, false, 2000, 4, "name Eq\n", with(ten, 4, {2000, 4, "Eq"}), 4},
        {"into the last place", ten, false, 401, 1, "name Last\n", with(ten, 10, {401, 1, "Last"}), 10},
        {"blank name", {}, false, 10, 1, "name  \t \n", with(Defaults(), 1, {10, 1, "ラルボ"}), 1},
        {"OK with nothing typed", {}, false, 10, 1, "dialog ok\n", with(Defaults(), 1, {10, 1, "ラルボ"}), 1},
        {"name trimmed", {}, false, 10, 1, "name   はなこ  \n", with(Defaults(), 1, {10, 1, "はなこ"}), 1},
        {"typed while open", {}, false, 10, 1, "wait 3000\nname Late\n", with(Defaults(), 1, {10, 1, "Late"}), 1},
        {"clear while naming", ten, false, 1500, 2, "dialog clear\nname Ignored\ndialog ok\n", Defaults(), 11},
        {"closed by the frame", ten, false, 1500, 2, "dialog close\n", {}, 4},
        {"script ends with the dialog open", {}, false, 1500, 2, "wait 10\n", {}, 1},
        {"menu: nothing to insert", ten, true, 0, 0, "dialog ok\n", {}, 11},
        {"menu: negative lowest score", negative, true, 0, 0, "name 零点\n", with(negative, 10, {0, 0, "零点"}), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own Program, so it gets its own folder, platform and game.
        Program run(c.before);
        // The file's contents are kept from before the dialog, so a case that writes nothing can
        // be checked byte for byte.
        const std::string before = run.File();
        // The script is loaded before the dialog opens, since the dialog takes its answers from
        // it.
        run.Script(c.script);
        if (c.fromMenu)
            RunMenuCommand(run.g, MenuScore);
        else
            run.FinishGame(c.score, c.clear);
        EXPECT_EQ(run.g.scores.NewRank, c.rank);
        if (c.after.empty()) {
            EXPECT_EQ(run.File(), before) << "nothing written";
        } else {
            // The file is read as CP932, turned back into UTF-8 and compared with the text the
            // game would write.
            EXPECT_EQ(Cp932ToUtf8(run.File()), ScoreFileText(c.after));
        }
        // Every case, including those that write nothing, must end with the dialog closed.
        EXPECT_TRUE(run.p.LogHas("dialog closed name=\"Score\"")) << test::LogText(run.p);
    }
}

TEST_F(ScoresTest, AJapaneseNameIsStoredInTheFilesCodePage) {
    Script("name たろう\n");
    FinishGame(1500, 2);
    const std::string bytes = dir.Read("Ralvo.SCO");
    // The typed name takes place 1. It is stored as code-page bytes, not as UTF-8.
    EXPECT_NE(bytes.find("Gamer01=\x82\xbd\x82\xeb\x82\xa4\r\n"), std::string::npos);
    // The default name fills place 2 and is stored in the same code page.
    EXPECT_NE(bytes.find("Gamer02=\x83\x89\x83\x8b\x83\x7b\r\n"), std::string::npos) << "ラルボ";
}

TEST_F(ScoresTest, ANameKeepsWhatTheFileCanHoldAndAlwaysReadsBackWhole) {
    std::string longName;
    // 120 characters of three bytes each in UTF-8, longer than the file can hold.
    for (int i = 0; i < 120; ++i) longName += "漢";
    const struct {
        const char* name;
        std::string typed;
        std::string stored;
    } cases[] = {
        {"longest name", longName, longName.substr(0, 99 * 3)},
        {"characters the code page lacks", "😀太郎\u00e9", "?太郎?"},
        {"control characters and NUL", std::string("a\x01" "b\0c\x7f" "d\te\x1f", 10), "a b c d e"},
        {"bytes that are no characters", std::string(300, '\x80'), std::string(99, '?')},
        {"line breaks only", "\r\r\n\r", "ラルボ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program run;
        // The answer is queued directly on the platform, so no script is needed for it.
        run.p.QueueNameAnswer(c.typed);
        run.FinishGame(100, 1);
        EXPECT_EQ(run.g.scores.HiGamer[1], c.stored) << "the table shows what the file gives back";
        // Reading the file again must give the same name the table already showed after the save.
        LoadScore(run.g);
        EXPECT_EQ(run.g.scores.HiGamer[1], c.stored);
    }
}

// An entry not yet in the file, left unnamed or not written, goes in with the next save.
TEST_F(ScoresTest, AnEntryNotYetInTheFileIsWrittenByTheNextSave) {
    const struct {
        const char* name;
        const char* script;  // how the first dialog ends
        bool blocked;        // the score file cannot be written then
        const char* gamer;   // the first entry's name in the end
    } cases[] = {
        {"left unnamed", "dialog close\n", false, ""},
        {"its write failed", "name First\n", true, "First"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program run;
        // A folder at the score file's path makes the first save fail.
        if (c.blocked) std::filesystem::create_directory(run.dir.file("Ralvo.SCO"));
        run.Script(c.script);
        run.FinishGame(500, 1);
        // An unnamed entry keeps an empty name. An entry whose write failed keeps the name typed
        // for it.
        EXPECT_EQ(run.g.scores.HiGamer[1], c.gamer);
        // exists is true for the blocking folder, so in that case the file "exists" even though
        // nothing was written.
        EXPECT_EQ(run.FileExists(), c.blocked) << "nothing written";
        EXPECT_EQ(run.p.LogHas("msgbox"), c.blocked) << test::LogText(run.p);
        // Removes the empty folder so the next save can write. When there is no file, remove
        // simply returns false.
        std::filesystem::remove(run.dir.file("Ralvo.SCO"));
        run.Script("name Next\n");
        // 300 ranks below the kept 500, so the second game takes place 2.
        run.FinishGame(300, 1);
        Table expected = Defaults();
        expected[0] = {500, 1, c.gamer};
        expected[1] = {300, 1, "Next"};
        // The second save writes both entries, the first one included.
        EXPECT_EQ(Cp932ToUtf8(run.File()), ScoreFileText(expected));
    }
}

TEST_F(ScoresTest, TheDialogIsLoggedRowByRowAndAgainAfterClear) {
    // The file is out of order and 1234567 stands at place 3. LoadScore's sorting moves it to
    // place 1.
    WriteTable(Named({3000, 2000, 1234567, 1000, 900, 800, 700, 600, 500, -400}));
    LoadScore(g);
    Script("dialog help\ndialog clear\ndialog ok\n");
    // 2500 ranks below 1234567 and 3000, so it goes to place 3 with the name box. The -400 entry
    // drops off the shown rows.
    FinishGame(2500, 3);
    std::vector<std::string> dialog;
    for (const std::string& line : p.Log())
        if (line.rfind("score", 0) == 0 || line.rfind("dialog", 0) == 0) dialog.push_back(line);
    const std::vector<std::string> expected = {
        "dialog name=\"Score\"",
        "score rank=3 namebox=1",
        "score row order=\"1\" score=\"1,234,567\" clear=\"1\" gamer=\"C\"",
        "score row order=\"2\" score=\"3,000\" clear=\"1\" gamer=\"A\"",
        "score row order=\"3\" score=\"2,500\" clear=\"3\" namebox=\"\"",
        "score row order=\"4\" score=\"2,000\" clear=\"1\" gamer=\"B\"",
        "score row order=\"5\" score=\"1,000\" clear=\"1\" gamer=\"D\"",
        "score row order=\"6\" score=\"900\" clear=\"1\" gamer=\"E\"",
        "score row order=\"7\" score=\"800\" clear=\"1\" gamer=\"F\"",
        "score row order=\"8\" score=\"700\" clear=\"1\" gamer=\"G\"",
        "score row order=\"9\" score=\"600\" clear=\"1\" gamer=\"H\"",
        "score row order=\"10\" score=\"500\" clear=\"1\" gamer=\"I\"",
        "dialog has no button \"help\"",
        "score clear",
        "score rank=11 namebox=0",
        "score row order=\"1\" score=\"0\" clear=\"0\" gamer=\"ラルボ\"",
        "score row order=\"2\" score=\"0\" clear=\"0\" gamer=\"ラルボ\"",
        "score row order=\"3\" score=\"0\" clear=\"0\" gamer=\"ラルボ\"",
        "score row order=\"4\" score=\"0\" clear=\"0\" gamer=\"ラルボ\"",
        "score row order=\"5\" score=\"0\" clear=\"0\" gamer=\"ラルボ\"",
        "score row order=\"6\" score=\"0\" clear=\"0\" gamer=\"ラルボ\"",
        "score row order=\"7\" score=\"0\" clear=\"0\" gamer=\"ラルボ\"",
        "score row order=\"8\" score=\"0\" clear=\"0\" gamer=\"ラルボ\"",
        "score row order=\"9\" score=\"0\" clear=\"0\" gamer=\"ラルボ\"",
        "score row order=\"10\" score=\"0\" clear=\"0\" gamer=\"ラルボ\"",
        "score ok name=\"\"",
        "dialog closed name=\"Score\" how=ok",
    };
    EXPECT_EQ(dialog, expected);
}

// The first three steps are meant for the main window and are refused while the dialog is open.
// The name step goes to the dialog.
TEST_F(ScoresTest, TheMainWindowTakesNoStepsWhileTheDialogIsOpen) {
    Script("menu MenuStart\nkey 13\nclose\nname X\nmenu MenuStart\n");
    FinishGame(10, 1);
    // The first three steps are dropped; the last one runs after the dialog.
    int blocked = 0;
    for (const std::string& line : p.Log()) blocked += line == "dialog blocks";
    EXPECT_EQ(blocked, 3) << test::LogText(p);
    EXPECT_EQ(g.scores.HiGamer[1], "X");
    // The last MenuStart is still waiting when FinishGame returns, so the script is not done.
    EXPECT_FALSE(p.ScriptDone());
}

// EndGame offers the table only to a game that cleared a stage and beat the lowest entry.
TEST_F(ScoresTest, EndGameOpensTheDialogOnlyForAQualifyingGame) {
    const struct {
        int32_t clearCount, total, lowest;
        bool opens;
    } cases[] = {
        {0, 5000, 0, false}, {1, 0, 0, false}, {2, 300, 300, false},
        {2, 301, 300, true}, {1, 1, 0, true},  {1, -5, -10, true},
    };
    for (const auto& c : cases) {
        // All ten entries hold the same score, so that score is the lowest.
        Program run(Table(10, Place{c.lowest, 1, "X"}));
        Game& gg = run.g;
        gg.run.ClearCount = c.clearCount;
        gg.run.ScoreTotal = c.total;
        // The game is put in the running mode before EndGame, which is expected to leave it idle
        // in every case.
        gg.run.GameMode = kModeRunning;
        EndGame(gg);
        EXPECT_EQ(run.p.LogHas("dialog name=\"Score\""), c.opens) << c.clearCount << " " << c.total << " " << c.lowest;
        if (c.opens) {
            // The finished game's score and clears are found at the rank the dialog gave them.
            EXPECT_EQ(gg.scores.HiScore[gg.scores.NewRank], c.total);
            EXPECT_EQ(gg.scores.HiClear[gg.scores.NewRank], c.clearCount);
        }
        EXPECT_EQ(gg.run.GameMode, kModeIdle);
    }
}

}  // namespace
}  // namespace ralvo

// Replays through the real program: recording a scripted run (--record), checking a replay
// (--replay) and the replays folder beside the score file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "extras/replays.h"
#include "platform/replay.h"
#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;
using test::CopyDataSet;
using test::RunInDir;

// Two games in one run: a change of size ends the first; the second begins where the first
// left the generator, on the new board, and is paused (P) for a while.
constexpr const char* kTwoGames =
    "menu MenuStart\nwait 2000\nmouse board 1 100 100\nmouse board 1 200 100\nwait 1000\nopen MenuResize\n"
    "menu MenuSize 1\nwait 500\n"
    "menu MenuStart\nwait 1500\nmouse board 1 100 100\nwait 300\nmouse board 1 200 100\nkey 80\nwait 5000\n"
    "key 80\nwait 60000\n";

// Collects the paths that ListReplays finds in the replays folder, in the order it gives them; the
// later tests show that order is newest first, and that a file named like a replay is listed
// whatever it holds, while notes.txt is not.
std::vector<std::string> ReplayFiles(const test::TempDir& dir) {
    std::vector<std::string> files;
    for (const KeptReplay& r : ListReplays(dir.file("replays"))) files.push_back(r.path);
    return files;
}

// Records kTwoGames in dir; the replays, oldest first.
std::vector<std::string> RecordTwoGames(const test::TempDir& dir) {
    dir.Write("two.txt", kTwoGames);
    // EXPECT rather than ASSERT, so a failed run still lets the caller's check on the number of
    // files report what was recorded.
    EXPECT_EQ(RunInDir(dir, "--dir . --seed 9 --script two.txt --record --log effects.log"), 0) << dir.Read("err.txt");
    std::vector<std::string> files = ReplayFiles(dir);
    // ListReplays gives the newest first, so reversing puts the first game at index 0 and the
    // second at index 1.
    std::reverse(files.begin(), files.end());
    return files;
}

TEST(Replays, EachGameOfARecordedRunReplaysToItsResult) {
    test::TempDir dir;
    CopyDataSet(dir);
    const std::vector<std::string> files = RecordTwoGames(dir);
    ASSERT_EQ(files.size(), 2u);
    const ReplayParseResult second = LoadReplayFile(files[1]);
    ASSERT_TRUE(second.ok()) << second.error;
    // A draw count above zero shows the second game's generator did not restart from the seed but
    // went on from the first game's draws.
    EXPECT_GT(second.replay.header.draws, 0u) << "the second game starts where the first left the generator";
    EXPECT_EQ(second.replay.header.settings.screen, 1) << "on the board the first one's end chose";
    EXPECT_EQ(second.replay.header.result.end, "empty-box");
    // The resize in kTwoGames ends the first game, and it is recorded as a stop; the second runs
    // out its 60 s wait until a box is empty.
    EXPECT_EQ(LoadReplayFile(files[0]).replay.header.result.end, "stop");

    // The settings are read before the replays, so the check after them can show that replaying
    // changed none of them.
    const std::string settings = dir.Read("Ralvo.INI");
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(RunInDir(dir, "--dir . --replay " + file), 0) << dir.Read("err.txt") << dir.Read("out.txt");
        // A replay that reaches its recorded result prints that result's Describe text and then
        // the agreement line, and exits with 0.
        EXPECT_EQ(dir.Read("out.txt"), "replayed: " + LoadReplayFile(file).replay.header.result.Describe() +
                                           "\nthe same as recorded\n");
    }
    EXPECT_EQ(dir.Read("Ralvo.INI"), settings) << "a replay plays in a folder of its own";
    // Neither the recording run nor the replays left a score file behind.
    EXPECT_FALSE(fs::exists(dir.file("Ralvo.SCO")));
    EXPECT_EQ(ReplayFiles(dir).size(), 2u) << "checking records nothing";

    // The same steps run as a plain script too.
    EXPECT_EQ(RunInDir(dir, "--dir . --seed 9 --script " + files[0]), 0) << dir.Read("err.txt");

    // A result that the steps do not give.
    Replay edited = LoadReplayFile(files[1]).replay;
    // Moving the recorded stage on by one gives a header the steps cannot reproduce; that is a
    // mismatch (exit 3), not a refused file (exit 2), and the output names the recorded result.
    edited.header.result.stage += 1;
    dir.Write("edited.replay", FormatReplay(edited));
    EXPECT_EQ(RunInDir(dir, "--dir . --replay edited.replay"), 3);
    EXPECT_NE(dir.Read("out.txt").find("recorded: " + edited.header.result.Describe()), std::string::npos)
        << dir.Read("out.txt");
}

// With nothing cleared there is no name to ask for, yet each of the three ways to quit still
// writes one replay, ended as "quit".
TEST(Replays, AGameQuitWithNothingClearedHasItsReplayToo) {
    // Each way to quit, after a pause by focus, a score table looked at mid-game and a click.
    const std::string game = "menu MenuStart\nwait 4000\nfocus out\nwait 3000\nfocus in\nkey 80\nwait 500\n"
                             "menu MenuScore\nwait 2500\ndialog ok\nwait 700\nmouse board 1 300 200\nwait 900\n";
    for (const char* quit : {"key 27\n", "close\n", "open MenuGame\nmenu MenuExit\n"}) {
        SCOPED_TRACE(quit);
        test::TempDir dir;
        CopyDataSet(dir);
        // The score file written before the run is what the header's table must hold, so table[0]
        // is 700.
        dir.Write("Ralvo.SCO", "[Score]\r\nScore01=700\r\nClear01=2\r\nGamer01=ナナ\r\n");
        dir.Write("quit.txt", game + quit);
        ASSERT_EQ(RunInDir(dir, "--dir . --seed 4 --script quit.txt --record"), 0) << dir.Read("err.txt");
        const std::vector<std::string> files = ReplayFiles(dir);
        ASSERT_EQ(files.size(), 1u);
        const Replay replay = LoadReplayFile(files[0]).replay;
        EXPECT_EQ(replay.header.result.end, "quit");
        EXPECT_EQ(replay.header.table[0], 700);
        EXPECT_EQ(RunInDir(dir, "--dir . --replay " + files[0]), 0) << dir.Read("out.txt") << dir.Read("err.txt");
    }
}

// Each bad file is refused with exit 2, a reason on standard error and nothing on standard output.
TEST(Replays, AFileThatIsNoWholeReplayOfThisGameIsRefused) {
    test::TempDir dir;
    CopyDataSet(dir);
    const std::vector<std::string> files = RecordTwoGames(dir);
    ASSERT_FALSE(files.empty());
    // The recorded path is absolute, while dir.Read takes a name inside the folder, so the
    // folder's path and its separator are cut off first.
    const std::string good = dir.Read(files[0].substr(dir.str().size() + 1));
    Replay otherGame = LoadReplayFile(files[0]).replay;
    otherGame.header.game = "1.9.0";
    Replay otherData = LoadReplayFile(files[0]).replay;
    otherData.header.data = "fnv1a64:0000000000000000";
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"another game version", FormatReplay(otherGame), "made by ralvo 1.9.0; this is ralvo"},
        {"another data set", FormatReplay(otherData), "made with another data set"},
        {"cut short", good.substr(0, good.rfind('\n', good.size() - 2) + 1), "cut short"},
        {"an edited step", std::string(good).replace(good.find("wait 2000"), 9, "wait 2001"), "changed or damaged"},
        {"garbage", std::string("\0\x01\x02\xff", 4), "not a Ralvo replay"},
        {"empty", "", "not a Ralvo replay"},
    };
    // The one file bad.replay is written over for each case, so every case is checked on its own
    // text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("bad.replay", c.text);
        EXPECT_EQ(RunInDir(dir, "--dir . --replay bad.replay"), 2);
        EXPECT_NE(dir.Read("err.txt").find(c.says), std::string::npos) << dir.Read("err.txt");
        EXPECT_EQ(dir.Read("out.txt"), "");
    }
    EXPECT_EQ(RunInDir(dir, "--dir . --replay missing.replay"), 2);
    dir.Write("good.replay", good);
    // A --log path that names the replay being played, or the data set's configuration file, is
    // refused with exit 2, and the file is left unchanged.
    for (const char* log : {"good.replay", "Ralvo.CFG"}) {
        SCOPED_TRACE(log);
        EXPECT_EQ(RunInDir(dir, std::string("--dir . --replay good.replay --log ") + log), 2);
        EXPECT_EQ(dir.Read("good.replay"), good) << "the log is written over neither the replay nor the data";
    }
    // bad.replay still holds the last case's empty text here; the extra --seed alone is enough to
    // be refused.
    EXPECT_EQ(RunInDir(dir, "--dir . --replay bad.replay --seed 3"), 2) << "a replay brings its own seed";
}

// Names carry a stamp, then -s with the score and -c with the clears; the table's one entry of 500
// points and 3 clears matches only the older file.
TEST(Replays, TheFolderKeepsTheNewestAndThoseOfTheTable) {
    test::TempDir dir;
    CopyDataSet(dir);
    fs::create_directory(dir.file("replays"));
    // The padding gives six-digit times, 000000 to 000054, so index 54 is the newest of the 55.
    for (int i = 0; i < 55; ++i)
        dir.Write("replays/20250101-0000" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "-s10-c1.replay", "x");
    dir.Write("replays/20240101-000000-s500-c3.replay", "the table's best game");
    dir.Write("replays/notes.txt", "not a replay");
    dir.Write("Ralvo.SCO", "[Score]\r\nScore01=500\r\nClear01=3\r\n");
    dir.Write("one.txt", "menu MenuStart\nwait 30000\n");
    ASSERT_EQ(RunInDir(dir, "--dir . --seed 9 --script one.txt --record"), 0) << dir.Read("err.txt");

    const std::vector<KeptReplay> kept = ListReplays(dir.file("replays"));
    // 51 are kept: the new recording, then the newest 49 (numbers 54 down to 6, which puts 6 at
    // index 49), then the table's file at the end.
    ASSERT_EQ(kept.size(), 51u);
    EXPECT_EQ(kept.front().stamp.substr(0, 4), "2026") << "the new one";
    EXPECT_EQ(kept[49].stamp, "20250101-000006") << "then the 49 newest before it";
    EXPECT_EQ(kept.back().score, 500) << "and the table's, however old";
    EXPECT_TRUE(fs::exists(dir.file("replays/notes.txt")));

    // クリア empties the table and takes every replay with it.
    dir.Write("clear.txt", "menu MenuScore\ndialog clear\ndialog ok\n");
    // Clearing the table through the score dialog removes every replay, including the table's own.
    ASSERT_EQ(RunInDir(dir, "--dir . --script clear.txt"), 0) << dir.Read("err.txt");
    EXPECT_TRUE(ListReplays(dir.file("replays")).empty());
}

TEST(Replays, AReplayThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
    test::TempDir dir;
    CopyDataSet(dir);
    // A plain file named replays stops the folder from being made, so neither game's replay can be
    // saved.
    dir.Write("replays", "a file where the folder would be");
    dir.Write("two.txt", kTwoGames);
    ASSERT_EQ(RunInDir(dir, "--dir . --seed 9 --script two.txt --record --log effects.log"), 0) << dir.Read("err.txt");
    const std::string log = dir.Read("effects.log");
    size_t boxes = 0;
    // at is stepped past each match, so every message box is counted once.
    for (size_t at = 0; (at = log.find("リプレイを保存できません", at)) != std::string::npos; ++at) ++boxes;
    EXPECT_EQ(boxes, 1u) << log;
    // A step line after a menu MenuStart that comes after the message shows the second game still
    // ran.
    EXPECT_NE(log.find("> @", log.find("menu MenuStart", log.find("リプレイを保存できません"))), std::string::npos)
        << "the second game is played";
}

TEST(Replays, OnlyAskedForAHeadlessRunRecords) {
    test::TempDir dir;
    CopyDataSet(dir);
    dir.Write("one.txt", "menu MenuStart\nwait 30000\n");
    ASSERT_EQ(RunInDir(dir, "--dir . --seed 9 --script one.txt"), 0) << dir.Read("err.txt");
    // Without --record the run makes no replays folder at all.
    EXPECT_FALSE(fs::exists(dir.file("replays")));
}

TEST(Replays, WatchingOneLeavesThePlayersFilesAndRunAsTheyWere) {
    test::TempDir dir;
    CopyDataSet(dir);
    // One game at 上級 on the second board, then the player's own settings are 中級.
    dir.Write("rec.txt", "open MenuGame\nmenu MenuSkill 2\nopen MenuResize\nmenu MenuSize 1\nmenu MenuStart\n"
                         "wait 2000\nmouse board 1 100 100\nwait 60000\nopen MenuGame\nmenu MenuSkill 1\nopen MenuResize\n"
                         "menu MenuSize 0\n");
    ASSERT_EQ(RunInDir(dir, "--dir . --seed 3 --script rec.txt --record"), 0) << dir.Read("err.txt");
    ASSERT_EQ(ReplayFiles(dir).size(), 1u);
    dir.Write("replays/20250101-000000-s5-c1.replay", "damaged: left out of the list");
    const std::string settings = dir.Read("Ralvo.INI");

    // answer 1 is queued ahead of the replay menu, and the long wait lets the watched game play
    // out.
    dir.Write("watch.txt", "open MenuGame\nanswer 1\nmenu MenuReplay\nwait 100000\nopen MenuGame\nopen MenuResize\n");
    // Folders of earlier watches: one whose process was killed, one whose process still runs.
    const fs::path temp = fs::path(dir.str()) / "tmp";
    // Each folder name carries a process number; process 1 always runs on a Unix system, so only
    // the other folder counts as left behind.
    fs::create_directories(temp / "ralvo-replay-2147483000-aaaaaa");
    fs::create_directories(temp / "ralvo-replay-1-bbbbbb");
    // TMPDIR points the watch's temporary folders at dir/tmp, where the test planted the two old
    // ones.
    ASSERT_EQ(test::RunCommandInDir(dir, "env TMPDIR=" + temp.string() + " " + test::RalvoPath() +
                                             " --headless --dir . --seed 5 --script watch.txt --record --log effects.log"),
              0)
        << dir.Read("err.txt");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(temp)) left.push_back(entry.path().filename().string());
    // Only the live process's folder is left: the orphan was removed, and so was the folder the
    // watch itself used.
    EXPECT_EQ(left, std::vector<std::string>{"ralvo-replay-1-bbbbbb"}) << "the orphan goes, and the watch's own";
    const std::string log = dir.Read("effects.log");
    EXPECT_NE(log.find("replays row n=1 date=\"2026-01-01 "), std::string::npos) << log;
    // The row shows the skill and board of the recording, not the player's current settings.
    EXPECT_NE(log.find("skill=\"上級\" size=\"10 × 8\" score=\"0\" clears=\"0\" table=0"), std::string::npos)
        << "the skill and board the game was played at: " << log;
    EXPECT_EQ(log.find("replays row n=2"), std::string::npos) << "an unreadable replay is not offered";
    const size_t end = log.find("watch end");
    ASSERT_NE(end, std::string::npos) << log;
    // The watched game's steps are shown with their times, its click at 2000 ms among them.
    EXPECT_NE(log.find("> @2000 mouse board 1 100 100", log.find("watch steps=")), std::string::npos);
    // Afterwards the player's own settings are back, and the board with them.
    EXPECT_NE(log.find("menuitem MenuSkill(1) caption=\"中級\" visible=1 enabled=1 checked=1", end), std::string::npos);
    EXPECT_NE(log.find("menuitem MenuSize(0) caption=\"800 × 600  ( 8 × 6 )\" visible=1 enabled=1 checked=1", end),
              std::string::npos)
        << log.substr(end);
    EXPECT_EQ(dir.Read("Ralvo.INI"), settings) << "watching writes no settings";
    // The count of 2 is the recorded replay plus the damaged file, which ListReplays still lists
    // although the watch list leaves it out.
    EXPECT_EQ(ReplayFiles(dir).size(), 2u) << "and records nothing (the damaged file stays)";
}

}  // namespace
}  // namespace ralvo

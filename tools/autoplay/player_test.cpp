// The automatic player: what it reads off the board, what it does with an offer, and
// that its games are the game's own (same seed, same report; a played game replays).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "autoplay.h"
#include "platform/headless/headless_platform.h"
#include "player.h"
#include "real_data.h"
#include "render/figure.h"
#include "route.h"
#include "session.h"
#include "shell/events.h"
#include "shell/lifecycle.h"
#include "shell/replay_run.h"
#include "shell/shell_game.h"

namespace ralvo::autoplay {
namespace {

// Every whole-game test and the report test read the assets under the source tree, so their
// expectations hold for those files as they are.
const std::string kData = std::string(RALVO_SOURCE_DIR) + "/assets";

// The real data set on an 8 x 6 board; the start station at (4, 2), its vehicle heading
// west into (3, 2).
class BoardTest : public ::testing::Test {
public:
    // Loads data set 0, then shrinks the board and fixes the scores and timers, so the route
    // expectations below can be worked by hand.
    BoardTest() : g(p) {
        LoadRealDataSet(g, 0);
        g.board.MaxBoxX = 8;
        g.board.MaxBoxY = 6;
        g.run.ScoreCellPass = 10;
        g.run.ScoreCellOnto = -20;
        g.run.MoveTimer_Interval = 4000;
        g.run.TimeOutCount = 100;
        // Cell 4 under the vehicle is the start station; entry 0 on path 2 at the path's middle
        // dot means TraceRoute starts from the dot after PathMid.
        Put(4, 2, 4);
        g.run.CurBoxX = 4;
        g.run.CurBoxY = 2;
        g.run.CurEntDir = 0;
        g.run.CurPathId = 2;
        g.run.CurRunDot = g.tables.PathDim[2].PathMid;
    }
    // Writes cell, rotation and attribute straight into the work board, with no game rule applied.
    void Put(int x, int y, int16_t cell, int16_t rot = 0, int32_t attr = 0) { g.board.WorkGame.Box[x][y] = {cell, rot, attr}; }

    HeadlessPlatform p;
    ShellGame g;
};

// One row of the table test: a label for SCOPED_TRACE, a function laying track west of the
// station, the ScoreGoing to set, and the ends expected in order.
struct RouteCase {
    const char* what;
    std::function<void(BoardTest&)> lay;
    int32_t scoreGoing;
    std::vector<RouteEnd> ends;  // kind, chance, boxes, -, x, y, side, why (dots not compared)
};

TEST_F(BoardTest, TheRouteEndsWhereTheLaidTrackDoes) {
    using K = EndKind;
    // Worked goal cases: with pass 10 and one box, -10 + 10 = 0 reaches the goal, but -11 + 10 =
    // -1 gives GoalBelowZero. A switch with two paths gives each branch 1 / 2. An empty (3, 2) is
    // a Frontier with 0 boxes, because the empty box itself is not counted.
    const RouteCase cases[] = {
        {"nothing laid", [](BoardTest&) {}, -50, {{K::Frontier, 1, 0, 0, 3, 2, 0, RunEnd::None}}},
        {"straights to the west edge",
         [](BoardTest& t) {
             for (int x = 0; x < 4; ++x) t.Put(x, 2, 1);
         },
         -50, {{K::Crash, 1, 4, 0, 0, 2, 0, RunEnd::OffBoard}}},
        {"a switch: straight on or south, half and half", [](BoardTest& t) { t.Put(3, 2, 3); }, -50,
         {{K::Frontier, 0.5, 1, 0, 2, 2, 0, RunEnd::None}, {K::Frontier, 0.5, 1, 0, 3, 3, 3, RunEnd::None}}},
        {"a curve turned away", [](BoardTest& t) { t.Put(3, 2, 2, 2); }, -50,
         {{K::Crash, 1, 1, 0, 3, 2, 0, RunEnd::NoPath}}},
        {"the goal with the score made", [](BoardTest& t) { t.Put(3, 2, 46); }, -10,
         {{K::Goal, 1, 1, 0, 3, 2, 0, RunEnd::Goal}}},
        {"the goal a point short", [](BoardTest& t) { t.Put(3, 2, 46); }, -11,
         {{K::Crash, 1, 1, 0, 3, 2, 0, RunEnd::GoalBelowZero}}},
        {"a turntable set north-south", [](BoardTest& t) { t.Put(3, 2, 12, 0, 2); }, -50,
         {{K::Crash, 1, 1, 0, 3, 2, 0, RunEnd::Turntable}}},
        {"a turntable set east-west", [](BoardTest& t) { t.Put(3, 2, 12, 0, 1); }, -50,
         {{K::Frontier, 1, 1, 0, 2, 2, 0, RunEnd::None}}},
        {"a hole", [](BoardTest& t) { t.Put(3, 2, 33); }, -50, {{K::Crash, 1, 1, 0, 3, 2, 0, RunEnd::DeadEnd}}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Columns 0 to 3 are cleared before each case, so track laid by an earlier case never
        // reaches the next.
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 6; ++y) Put(x, y, 0);
        c.lay(*this);
        g.run.ScoreGoing = c.scoreGoing;
        // A depth of 20 is above anything these cases reach, so no end is cut off as Unknown.
        const Route r = TraceRoute(LookAt(g.tables, g.board, g.run), 20);
        ASSERT_EQ(r.ends.size(), c.ends.size());
        for (size_t i = 0; i < c.ends.size(); ++i) {
            const RouteEnd& e = r.ends[i];
            const RouteEnd& want = c.ends[i];
            EXPECT_EQ(e.kind, want.kind) << i;
            EXPECT_DOUBLE_EQ(e.chance, want.chance) << i;
            EXPECT_EQ(e.boxes, want.boxes) << i;
            EXPECT_EQ(e.x, want.x) << i;
            EXPECT_EQ(e.y, want.y) << i;
            EXPECT_EQ(e.side, want.side) << i;
            EXPECT_EQ(e.why, want.why) << i;
        }
    }
}

TEST_F(BoardTest, AClosedRingIsALoop) {
    LoadFigure(g.screen.Fig);
    g.screen.BasePic.Reset(BoxToPixelX(8) + 20, BoxToPixelY(6) + 10);
    LayRing(g, 1, 1, 6, 4);
    const Route r = TraceRoute(LookAt(g.tables, g.board, g.run), 40);
    ASSERT_EQ(r.ends.size(), 1u);
    EXPECT_EQ(r.ends[0].kind, EndKind::Loop);
    // Walk reports a Loop when it meets a (box, entry) key already on its branch, so the count is
    // the boxes of one lap.
    EXPECT_EQ(r.ends[0].boxes, 16) << "once round the ring";
}

// Each strength gets its own Player with seed 1 and the same view, so any strength that chose
// another box would fail on its own line.
TEST_F(BoardTest, EveryStrengthLaysAFittingOfferOnTheBoxTheVehicleIsAboutToEnter) {
    g.run.CurRunDot = 70;  // a few dots before the box's edge
    g.run.ScoreGoing = -30;
    Put(1, 4, 46);
    g.run.NextCid = 1;  // a straight, east-west: the vehicle runs on west
    g.run.NextRot = 0;
    for (size_t s = 0; s < Strengths().size(); ++s) {
        Player player(Strengths()[s], 1);
        const Move m = player.Decide(LookAt(g.tables, g.board, g.run));
        EXPECT_TRUE(m.place) << Strengths()[s].name;
        EXPECT_EQ(m.x, 3) << Strengths()[s].name;
        EXPECT_EQ(m.y, 2) << Strengths()[s].name;
    }
}

TEST_F(BoardTest, NoOfferIsEverLaidOnTheVehicleOrOnAFixedCell) {
    // A crowded board: holes and the goal (fixed) round the way ahead, plain track elsewhere.
    Put(3, 1, 33);
    Put(2, 3, 33);
    Put(1, 2, 46);
    for (int x = 0; x < 8; ++x) Put(x, 5, 1);
    g.run.ScoreGoing = -40;
    for (size_t s = 0; s < Strengths().size(); ++s) {
        Player player(Strengths()[s], 7);
        for (int16_t cell = 1; cell <= 24; ++cell) {
            // Cells whose dice weight (column 9) is not above zero are never offered and are
            // skipped; cell 1 is tried whatever its weight. LearnOffers reads the same column.
            if (g.tables.CellDice[static_cast<size_t>(cell)][9] <= 0 && cell != 1) continue;
            for (int16_t rot = 0; rot < 4; ++rot) {
                g.run.NextCid = cell;
                g.run.NextRot = rot;
                // One Player decides every offer in turn, so its dice advance between calls; the
                // checks must hold wherever the dice stand.
                const Move m = player.Decide(LookAt(g.tables, g.board, g.run));
                if (!m.place) continue;
                const BoxRec& b = g.board.WorkGame.Box[m.x][m.y];
                // (4, 2) is the vehicle's box, set by the fixture.
                EXPECT_FALSE(m.x == 4 && m.y == 2) << Strengths()[s].name << " cell " << cell << "/" << rot;
                // An empty box is allowed. A laid one is allowed only if its CellDim attribute
                // lacks kAttrFixed.
                EXPECT_TRUE(b.Cell == 0 || !(g.tables.CellDim[static_cast<size_t>(b.Cell)].Cellattr & kAttrFixed))
                    << Strengths()[s].name << " cell " << cell << "/" << rot << " at " << m.x << "," << m.y;
            }
        }
    }
}

// ---- Whole games ------------------------------------------------------------------

// A game on the committed data set with the player's files in dir.
GameSetup SetupIn(const QTemporaryDir& dir, int strength, uint64_t seed) {
    // Each game keeps its user files in its own temporary folder, so two games in one test share
    // no saved state.
    GameSetup setup;
    setup.dataDir = kData;
    setup.userDir = dir.path().toStdString();
    setup.strength = strength;
    setup.seed = seed;
    return setup;
}

TEST(AutoplayGames, APlayedGameReplaysStepForStepFromItsScript) {
    QTemporaryDir played, replayed;
    GameSetup setup = SetupIn(played, 2, 4);
    setup.stageCap = 4;
    const GamePlayed game = PlayGame(setup);
    ASSERT_GT(game.result.cleared, 0) << "the expert clears the first stages of this seed";
    EXPECT_TRUE(game.problems.empty());

    // The script goes through text and back, so the test also needs Describe and ParseScript to
    // agree on every step.
    std::ostringstream text;
    for (const ScriptStep& s : game.script) text << s.Describe() << "\n";
    const ScriptParseResult parsed = ParseScript(text.str());
    ASSERT_TRUE(parsed.ok()) << parsed.error;

    HeadlessPlatform plat;
    plat.SetDisplaySize(1920, 1200);
    plat.LoadScript(parsed.steps);
    ShellGame g(plat);
    g.files.AppDir = kData;
    g.files.UserDir = replayed.path().toStdString();
    // The replayed shell is given the player's seed, so its stages are dealt the same as in the
    // played game.
    g.files.SeedOverride = setup.seed;
    GameEvents events(g);
    plat.SetEventSink(&events);
    // MainLoop is expected to leave by throwing ProgramEnded; when it does, the exit code must be
    // zero.
    try {
        StartUp(g);
        MainLoop(g);
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.exitCode, 0);
    }
    EXPECT_EQ(g.run.ClearCount, game.result.cleared);
    EXPECT_EQ(g.run.ScoreTotal, game.result.score);
    // Virtual time must match to the millisecond; one step more or less in the script would shift
    // it.
    EXPECT_EQ(plat.Now(), game.virtualMs) << "the replay ends where the player's game stopped";
}

TEST(AutoplayGames, AGameThatEntersTheTableChecksOutAsAReplay) {
    QTemporaryDir played, replayed;
    GameSetup setup = SetupIn(played, 0, 5);
    setup.name = "Ada";
    const GamePlayed game = PlayGame(setup);
    ASSERT_GT(game.result.cleared, 0) << "the novice clears a stage of this seed, so its name is asked";
    // The replay is formatted and parsed back before use, so the checks below run on what a saved
    // file would hold.
    const ReplayParseResult parsed = ParseReplay(FormatReplay(game.replay));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const ReplayHeader& header = parsed.replay.header;
    EXPECT_EQ(header.result.end, RunEndToken(game.result.cause));
    EXPECT_NE(FormatReplay(game.replay).find("\nname Ada\n"), std::string::npos);

    HeadlessPlatform plat;
    ShellGame g(plat);
    g.files.AppDir = kData;
    // The folder must be prepared from the header before PlayReplay runs in it.
    ASSERT_TRUE(PrepareReplayFolder(replayed.path().toStdString(), header));
    EXPECT_EQ(PlayReplay(plat, g, parsed.replay, replayed.path().toStdString()), 0);
    EXPECT_EQ(ReplayedResult(g), header.result);
    // The name must come from the replay itself, since nothing else in this shell supplies it.
    EXPECT_TRUE(plat.LogHas("score ok name=\"Ada\"")) << "the name was given from the replay";
}

TEST(AutoplayGames, TheSameSeedGivesTheSameReport) {
    Options o;
    o.dataDir = kData;
    o.seed = 11;
    o.progress = false;
    QTemporaryDir dir;
    const std::string a = dir.path().toStdString() + "/a.md", b = dir.path().toStdString() + "/b.md";
    // Two calls with identical options (one game, stage cap 2) must write byte-identical markdown.
    ASSERT_TRUE(WriteBalanceMarkdown(CollectBalance(o, 1, 2), a));
    ASSERT_TRUE(WriteBalanceMarkdown(CollectBalance(o, 1, 2), b));
    auto read = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    // If the file were empty, the equality below would hold trivially.
    EXPECT_FALSE(read(a).empty());
    EXPECT_EQ(read(a), read(b));
    o.seed = 12;
    const std::string c = dir.path().toStdString() + "/c.md";
    ASSERT_TRUE(WriteBalanceMarkdown(CollectBalance(o, 1, 2), c));
    // Changing only the seed must change the report.
    EXPECT_NE(read(a), read(c)) << "another seed plays other games";
}

}  // namespace
}  // namespace ralvo::autoplay

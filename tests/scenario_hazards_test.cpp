// The hazards on the real data set with the real pictures: the vehicle runs a closed
// ring of track while the stage's own rates send rocks and planes, and marsh track
// sinks behind it. Set RALVO_SNAP_DIR to a folder to keep pictures of the board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "hazard_fixture.h"
#include "real_data.h"
#include "render/draw.h"
#include "render/figure.h"

namespace ralvo::testing {
namespace {

class HazardScenario : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        LoadRealDataSet(g, 1);
        LoadFigure(g.screen.Fig);
        for (Image& save : g.screen.RSavePic) save.Reset(21, 21);
        SetBoardSize(8, 6);
    }
    // Runs the game's passes for ms of virtual time, or until the game is over.
    void RunFor(int ms) {
        const uint32_t end = p.TickCount() + static_cast<uint32_t>(ms);
        RunUntil([&] { return g.run.GameMode != kModeRunning || p.TickCount() >= end; });
    }
    void Snap(const std::string& name) {
        if (const char* dir = std::getenv("RALVO_SNAP_DIR")) SavePng(std::string(dir) + "/" + name + ".png", g.screen.BasePic);
    }
};

TEST_F(HazardScenario, MarshTrackSinksOnTheFirstLapAndKillsTheSecond) {
    g.run.TakeOffRate = 0;
    g.run.RockRate = 0;
    g.run.MoveTimer_Interval = 2000;  // two seconds a box: a lap of the ring takes 32
    ClearBoard();
    // Cell 15 is the marsh straight; it lies on the ring's top row, run west to east.
    RedrawScreen(g);
    LayRing(g, 1, 1, 6, 4, {4, 1}, 15);
    SelectSpeed(g.run, g.tables);
    ResetTickStats(g);
    p.SetGameTimer(true);
    RunUntil([&] { return CountLog("Splash.wav") > 0; });
    RunFor(2000);
    Snap("marsh-sunk");
    EXPECT_EQ(g.run.GameMode, kModeRunning) << "the vehicle finishes its passage on the intact path " << g.run.CurBoxX << ","
                             << g.run.CurBoxY << " path " << g.run.CurPathId << " dot " << g.run.CurRunDot;
    RunUntil([&] { return g.run.GameMode != kModeRunning; });
    EXPECT_EQ(g.run.CurBoxX, 4);
    EXPECT_EQ(g.run.CurBoxY, 1);
    EXPECT_EQ(CountLog("Splash.wav"), 1);
    EXPECT_EQ(CountLog("Crash.wav"), 1);
    Snap("marsh-crash");
}

TEST_F(HazardScenario, RocksAndPlanesComeAtTheHighestStagesRates) {
    // The data set's last stage row: a plane about every 20 s, rocks about every 30 s, three at most.
    g.run.CurStage = 11;
    ApplyStageParams(g);
    ASSERT_GT(g.run.TakeOffRate, 0);
    ASSERT_GT(g.run.RockRate, 0);
    // Ten minutes on a ring of track; when a rock or a bomb ends the run, a fresh ring.
    auto ring = [&] {
        g.hazards.PlaneMode = 0;
        g.hazards.RockMode = 0;
        g.hazards.BombGoOn = kFalse;
        for (RockRec& r : g.hazards.CurRock) r.RockSts = 0;
        ClearBoard();
        RedrawScreen(g);
        LayRing(g, 0, 0, 7, 5);
        SelectSpeed(g.run, g.tables);
        ResetTickStats(g);
        g.run.TimeOutCount = 600;
        p.SetGameTimer(true);
    };
    ring();
    int planes = 0, rocks = 0, hazardEnds = 0;
    bool flying = false;
    int16_t rockMode = 0;
    for (int s = 0; s < 600; ++s) {
        if (g.run.GameMode != kModeRunning) {
            hazardEnds += g.run.LastRunEnd == RunEnd::Rock || g.run.LastRunEnd == RunEnd::Bomb;
            Snap("hazards-end-" + std::to_string(s));
            ring();
            flying = false;
            rockMode = 0;
        }
        RunFor(1000);
        if (g.hazards.PlaneMode != 0 && !flying) ++planes;
        flying = g.hazards.PlaneMode != 0;
        if (g.hazards.RockMode > rockMode) rocks += g.hazards.RockMode - rockMode;
        rockMode = g.hazards.RockMode;
        if (s % 20 == 0) Snap("hazards-" + std::to_string(s));
    }
    EXPECT_GT(planes, 10) << "about 30 in ten minutes";
    EXPECT_GT(rocks, 10) << "about 20 in ten minutes";
    EXPECT_GT(CountLog("Bomb.wav"), 0);
    EXPECT_GT(hazardEnds, 0) << "bombs and rocks end runs on a ring";
}

}  // namespace
}  // namespace ralvo::testing

// Whole pictures after real start-up and after a scripted stage start, compared with
// committed reference pictures. Set RALVO_UPDATE_GOLDEN=1 to rewrite the references
// after a deliberate change of the drawing or the picture store (then look at them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "hazards/rocks.h"
#include "platform/image.h"
#include "platform/script.h"
#include "shell/events.h"
#include "shell/lifecycle.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(RALVO_SOURCE_DIR) / "tests" / "golden";

void ExpectMatchesGolden(const Image& actual, const std::string& name) {
    const fs::path golden = kGoldenDir / (name + ".png");
    if (std::getenv("RALVO_UPDATE_GOLDEN")) {
        fs::create_directories(kGoldenDir);
        ASSERT_TRUE(SavePng(golden.string(), actual));
        return;
    }
    Image expected;
    ASSERT_TRUE(LoadPng(golden.string(), expected)) << "missing " << golden;
    if (actual == expected) return;
    const fs::path seen = fs::path(RALVO_BIN_DIR) / ("golden-actual-" + name + ".png");
    SavePng(seen.string(), actual);
    ADD_FAILURE() << name << " differs from " << golden << "; the picture drawn is in " << seen;
}

// Runs the real start-up and the given steps in a folder holding the committed data set.
struct RealGame {
    test::TempDir dir;
    HeadlessPlatform p;
    ShellGame g{p};
    GameEvents events{g};

    explicit RealGame(const std::string& script) {
        for (const char* name : {"CELL.DAT", "PATH.DAT", "Ralvo.CFG"})
            fs::copy_file(fs::path(RALVO_BIN_DIR) / name, dir.file(name));
        g.files.AppDir = dir.str();
        g.files.SeedOverride = 7;
        g.options.OptSound = 0;
        p.SetEventSink(&events);
        auto parsed = ParseScript(script);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        p.LoadScript(std::move(parsed.steps));
        try {
            StartUp(g);
            MainLoop(g);
        } catch (const ProgramEnded&) {
        }
    }
};

TEST(Golden, StartUpWindow) {
    RealGame run("wait 10\n");
    ExpectMatchesGolden(run.g.screen.BasePic, "startup-base");
    ExpectMatchesGolden(run.g.screen.NextPic, "startup-next");
}

TEST(Golden, StageUnderWay) {
    // Seed 7 puts the start station at (5, 2), running south; a cell is laid below it
    // during the countdown, and the pictures are taken while the vehicle is under way.
    RealGame run("menu MenuStart\nwait 2000\nmouse board 1 465 293\nwait 3000\n");
    EXPECT_EQ(run.g.run.GameMode, kModeRunning);
    EXPECT_EQ(run.g.run.CurBoxY, 2) << "still in the start box";
    ExpectMatchesGolden(run.g.screen.BasePic, "stage-base");
    ExpectMatchesGolden(run.g.screen.NextPic, "stage-next");
}

TEST(Golden, RocksOverTheBoardAndTheTrack) {
    // Rocks in every frame over the black board, the frame, the grass, the track, the light
    // platform of the station and the dark goal, each drawn through its mask and picture:
    // they must stand out on all of them.
    RealGame run("menu MenuStart\nwait 2000\nmouse board 1 465 293\nwait 3000\n");
    ASSERT_EQ(run.g.run.GameMode, kModeRunning);
    const int16_t station = 425, stationY = 172, curveY = 253, goalX = 506, goalY = 334;
    const RockRec rocks[] = {
        {1, 100, 100, 1, 0},                     // on the black board (frame 0: even x + y)
        {1, 101, 140, 1, 0},                     // frame 1
        {1, 5, 300, 0, 1},                       // over the frame
        {1, station + 46, stationY + 12, 0, 1},  // on the platform
        {1, station + 4, curveY + 40, 1, 0},     // on the grass
        {1, station + 50, curveY + 50, 1, 0},    // on the rails
        {1, goalX + 48, goalY + 48, 0, -1},      // on the dark goal
        {2, 200, 300, 0, 0},                     // breaking up, frames 2 to 4
        {3, 240, 300, 0, 0},
        {4, station + 30, curveY + 20, 0, 0},
    };
    std::copy(std::begin(rocks), std::end(rocks), run.g.hazards.CurRock.begin());
    run.g.hazards.RockMode = 10;
    DrawRocks(run.g);
    ExpectMatchesGolden(run.g.screen.BasePic, "rocks-base");
}

}  // namespace
}  // namespace ralvo

// Movement step and cell laying on the real data set with the real pictures.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/real_data.h"
#include "data/celldata.h"
#include "data/config.h"
#include "data/tables.h"
#include "game/stage.h"
#include "game/timing.h"
#include "hazards/plane.h"
#include "hazards/rocks.h"
#include "placement/input.h"
#include "platform/headless/headless_platform.h"
#include "render/draw.h"
#include "render/figure.h"
#include "render/layout.h"
#include "shell/shell_game.h"

namespace ralvo {
namespace {

// The real data set on an 18 x 13 board.
struct World {
    HeadlessPlatform p;
    ShellGame g{p, 7};
    World() {
        LoadRealDataSet(g, 1);
        LoadFigure(g.screen.Fig);
        g.options.OptSound = 0;
        g.options.OptUseKey = 0;
        g.board.MaxBoxX = 18;
        g.board.MaxBoxY = 13;
        g.screen.BasePic.Reset(BoxToPixelX(18) + 20, BoxToPixelY(13) + 10);
        g.screen.NextPic.Reset(kNextPicWidth, g.screen.BasePic.height());
        RedrawScreen(g);
    }

    // A closed ring round columns 1..16, rows 1..11, run clockwise.
    void Ring() {
        LayRing(g, 1, 1, 16, 11);
    }
};

void BM_MoveStepFastestRow(benchmark::State& state) {
    World w;

    w.Ring();
    Spurt(w.g);  // the fastest row: interval 0, the most dots per step
    const int16_t dots = SpeedValue(w.g, 2);
    for (auto _ : state) {
        MoveStep(w.g);
        if (w.g.run.GameMode != kModeRunning) state.SkipWithError("the vehicle left the ring");
    }
    state.counters["dots_per_step"] = dots;
}
BENCHMARK(BM_MoveStepFastestRow);

// The fastest row with every sprite in play: ten rocks rolling along the board's outer
// rows (outside the ring, so they never meet the vehicle or each other) and a plane
// crossing the empty inside of the ring.
void BM_MoveStepTenRocksAndAPlane(benchmark::State& state) {
    World w;
    w.Ring();
    Spurt(w.g);
    Game& g = w.g;
    for (Image& save : g.screen.RSavePic) save.Reset(21, 21);
    const auto arm = [&g](int i) {
        const bool top = i < 5;
        g.hazards.CurRock[i] = RockRec{1, static_cast<int16_t>(top ? -21 - 60 * i : g.screen.BasePic.width() + 21 + 60 * (i - 5)),
                               static_cast<int16_t>(BoxToPixelY(top ? 0 : 12) + 30), static_cast<int16_t>(top ? 1 : -1),
                               0};
    };
    for (int i = 0; i < 10; ++i) arm(i);
    g.hazards.RockMode = 10;
    LaunchPlane(g, 3, 2, 1, 0);
    for (auto _ : state) {
        MoveStep(g);
        if (g.run.GameMode != kModeRunning) state.SkipWithError("the vehicle was hit");
        for (int i = 0; i < 10; ++i)
            if (g.hazards.CurRock[i].RockSts == 0) {
                arm(i);
                g.hazards.RockMode += 1;
            }
        if (g.hazards.CurFlyY >= 9) {
            EraseSprites(g.hazards, g.run, g.screen);
            LaunchPlane(g, 3, 2, 1, 0);
        }
    }
}
BENCHMARK(BM_MoveStepTenRocksAndAPlane);

void BM_LayCell(benchmark::State& state) {
    World w;
    w.Ring();
    int i = 0;
    for (auto _ : state) {
        // Boxes inside the ring, away from the vehicle; half are empty, half covered.
        BoxAction(w.g, 1, 3 + (i % 10), 3 + (i / 10) % 7);
        ++i;
    }
}
BENCHMARK(BM_LayCell);

}  // namespace
}  // namespace ralvo

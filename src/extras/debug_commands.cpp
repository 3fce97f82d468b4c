#include "extras/debug_commands.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/text_number.h"
#include "extras/dump.h"
#include "hazards/plane.h"
#include "hazards/rocks.h"
#include "model/state.h"
#include "platform/menus.h"

namespace ralvo {

void MenuDebug_Click(Options& options, const Run& run) {
    options.Menu[MenuDebugFlight].enabled = true;
    options.Menu[MenuDebugRock].enabled = true;
    options.Menu[MenuDebugTimeUp].enabled = true;
    options.Menu[MenuDebugThatGame].enabled = run.GameMode == kModeIdle;
}

void MenuDebugFlight_Click(Game& g) {
    if (g.run.GameMode != kModeRunning) return;
    TakeOff(g);
    g.plat.RefreshPicture(kBasePic);
}

void MenuDebugRock_Click(Game& g) {
    if (g.run.GameMode != kModeRunning) return;
    StartRock(g);
    g.plat.RefreshPicture(kBasePic);
}

void MenuDebugTimeUp_Click(Run& run) { run.TimeOutCount = 10; }

void MenuDebugThatGame_Click(Game& g) {
    const std::string answer =
        g.plat.InputBox(g.plat.Tr("Debug", "ゲーム指定"), g.plat.Tr("Debug", "ステージ番号、レベル番号を入力して下さい"),
                        std::to_string(g.run.CurStage));
    if (answer.empty()) return;
    // The main loop advances CurStage before it starts a stage, so the number typed
    // is the stage that starts. Beyond the 16-bit range it is held at the largest
    // stage that can still be advanced to.
    const int64_t stage = std::clamp<int64_t>(int64_t{LeadingInt32(answer)} - 1, -1, INT16_MAX - 1);
    g.run.CurStage = static_cast<int16_t>(stage);
    g.run.ScoreTotal = 0;
    g.run.ScoreGoing = 0;
    g.run.ClearCount = 0;
    g.run.LoadNextGame = 1;
}

void MenuDumpAll_Click(Game& g) { DumpAll(g, "Dump Test"); }

}  // namespace ralvo

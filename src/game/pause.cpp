#include "game/pause.h"

#include "model/state.h"

namespace ralvo {

bool CanPause(const Run& run) { return run.GameMode == kModeReady || run.GameMode == kModeRunning; }

void PauseGame(Game& g) {
    if (!CanPause(g.run) || g.run.Paused) return;
    g.run.Paused = kTrue;
    g.run.PauseTick = g.plat.TickCount();
    g.plat.HoldGameTimer();
    g.plat.ShowBoardCover(g.plat.Tr("Board", "PAUSE"));
}

void ResumeGame(Game& g) {
    if (!g.run.Paused) return;
    g.run.Paused = kFalse;
    // The step clock moves on by the pause, so the step that was due comes as it would have.
    const uint32_t paused = g.plat.TickCount() - g.run.PauseTick;
    g.run.PrevTick = static_cast<int32_t>(static_cast<uint32_t>(g.run.PrevTick) + paused);
    g.plat.ResumeGameTimer();
    g.plat.HideBoardCover();
}

void TogglePause(Game& g) {
    if (g.run.Paused)
        ResumeGame(g);
    else
        PauseGame(g);
}

void EndPause(Game& g) {
    if (!g.run.Paused) return;
    g.run.Paused = kFalse;
    g.plat.HideBoardCover();
}

}  // namespace ralvo

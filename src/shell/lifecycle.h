// Start-up, the main loop and stopping a game (EndGame and EndProgram: model/shell_hooks.h).
#pragma once

namespace ralvo {
struct Game;

// File names, sound device, rock buffers. Uses g.files.AppDir and g.files.UserDir.
void InitPaths(Game& g);
// The whole start-up sequence up to (not including) the main loop.
void StartUp(Game& g);
// One pass of the main loop: pending events, a due movement step, a requested stage.
void MainLoopPass(Game& g);
// The pass in its two halves: events and a due step; then the stage a cleared one asked for.
void RunEventsAndStep(Game& g);
void LoadRequestedStage(Game& g);
// Runs passes for ever, waiting (not spinning) when nothing is due. Leaves only
// through EndProgram.
[[noreturn]] void MainLoop(Game& g);

void StopGame(Game& g);

}  // namespace ralvo

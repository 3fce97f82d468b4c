#include <chrono>

#include "build_info.h"

#include "data/celldata.h"
#include "data/config.h"
#include "data/tables.h"
#include "extras/replays.h"
#include "extras/user_files.h"
#include "game/stage.h"
#include "game/timing.h"
#include "model/state.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "render/figure.h"
#include "render/layout.h"
#include "shell/errors.h"
#include "shell/lifecycle.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace ralvo {

void InitPaths(Game& g) {
    g.files.SoundDevice = Bool16(g.plat.WaveOutDeviceCount() != 0);
    NameFiles(g.files);
    g.run.MoveTimer_Enabled = kFalse;
    g.plat.SetGameTimer(false);
    g.run.CurStage = 0;
    g.run.DispSlow = kFalse;
    for (int i = 1; i < 10; ++i) g.screen.RSavePic[i].Reset(21, 21);
}

namespace {

// The window as created: every menu item visible, enabled and unchecked.
void CreateWindow(Game& g) {
    g.plat.BuildMenus(MenuTree());
    for (const MenuItemDef& item : MenuTree()) g.options.Menu[item.id] = MenuItemState{item.caption, true, true, false};
    g.plat.AttachPictures(&g.screen.BasePic, &g.screen.NextPic);
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

void StartUp(Game& g) {
    CreateWindow(g);
    InitPaths(g);
    MoveOldSettings(g);
    // What settings or score writes cut short by a kill left behind goes now.
    for (const std::string* file : {&g.files.IniFileName, &g.files.ScoFileName, &g.files.DbgFileName})
        if (!file->empty()) RemoveStaleTemporaries(*file);
    // The data-file messages name no folder; where a file was looked for and not found is told aside.
    for (const std::string& missing : MissingDataFiles(g.files)) g.plat.Note("data file not found: " + missing);
    LoadOptions(g);
    LoadFigure(g.screen.Fig);
    if (const DataFileResult error = LoadPaths(g.tables, g.files)) DataFileError(g, *error);
    if (const DataFileResult error = LoadCells(g.tables, g.files)) DataFileError(g, *error);
    g.tables.SaveNumCellDim = g.tables.NumCellDim;
    LayoutWindow(g);
    g.tables.NumPathDim = BuildDeadEndPaths(g.tables.PathDim);
    FillBuiltInTables(g.tables);
    // Kept for the replays' headers.
    g.replay.Seed = g.files.SeedOverride.value_or(ClockSeed());
    g.rng.Seed(g.replay.Seed);
    g.rng.Skip(g.replay.SkipDraws);
    StopGame(g);
    if (g.options.WindowPos) g.plat.PlaceWindow(*g.options.WindowPos);
    g.plat.ShowWindow();
    g.run.LoadNextGame = 0;
    g.replay.GameVersion = kVersion;
    g.replay.DataId = DataSetIdentity(g.files);
    BeginReplayPiece(g);
}

void RunEventsAndStep(Game& g) {
    g.plat.PumpEvents();
    if (g.run.MoveTimer_Enabled && !g.run.Paused) RunTimedStep(g);
}

void LoadRequestedStage(Game& g) {
    if (g.run.LoadNextGame != 1) return;
    ApplyStageParams(g);
    g.run.LoadNextGame = 0;
}

void MainLoopPass(Game& g) {
    RunEventsAndStep(g);
    LoadRequestedStage(g);
}

void MainLoop(Game& g) {
    for (;;) {
        MainLoopPass(g);
        // Sleep until the next event or the next due step instead of polling; a step
        // interval of 0 (spurt) still runs a step on every pass, and a wait of 0 only
        // looks for events.
        g.plat.WaitForEvents(g.run.LoadNextGame == 1 ? 0 : StepDueInMs(g));
    }
}

}  // namespace ralvo

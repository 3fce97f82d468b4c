/*
 * Builds and starts a stage. StartStage clears any pause and hazard, picks the speed row and shows
 * the stage caption. It then has InitBoard lay out a fresh random board, places the vehicle and
 * enters the ready countdown. InitBoard puts the start and goal cells inside the border and
 * scatters holes and warps anywhere; each placement reserves its four neighbours with -1, so no
 * two placed cells touch, and the reservations are turned back into empty boxes before drawing.
 * The menu handlers set menu state, reset the run or end a game.
 */
#include "game/stage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/celldata.h"
#include "data/config.h"
#include "game/pause.h"
#include "game/random_draw.h"
#include "game/timing.h"
#include "game/vehicle.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "placement/input.h"
#include "placement/nextcell.h"
#include "render/draw.h"
#include "render/layout.h"

namespace ralvo {

namespace {

constexpr int16_t kStartCell = 4;
constexpr int16_t kGoalCell = 46;
constexpr int16_t kHoleCell = 33;
constexpr int16_t kWarpCell = 30;
// The path id a start cell's first path must have; PlaceVehicle stops with code 212 otherwise.
constexpr int16_t kStartPath = 2;

BoxRec& BoxAt(Board& board, int x, int y) { return board.WorkGame.Box[x][y]; }

// Empty boxes in columns x0..x1, rows y0..y1.
int CountEmpty(Game& g, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (BoxAt(g.board, x, y).Cell == 0) ++n;
    return n;
}

// Draws a random box inside the border (columns 1..MaxBoxX-2, rows 1..MaxBoxY-2) and a rotation
// 0..3, redrawing until the box is empty. It needs at least one empty interior box, or the loop
// does not end.
void PlaceInterior(Game& g, int16_t cell) {
    int x = 0, y = 0, r = 0;
    do {
        x = 1 + DrawRandom(g, g.board.MaxBoxX - 2);
        y = 1 + DrawRandom(g, g.board.MaxBoxY - 2);
        r = DrawRandom(g, 4);
    } while (BoxAt(g.board, x, y).Cell != 0);
    BoxAt(g.board, x, y).Cell = cell;
    BoxAt(g.board, x, y).Rot = static_cast<int16_t>(r);
    ReserveNeighbours(g, x, y);
}

// Holes or warps: rate percent of the boxes, scaled by a random 0.5..1.5.
// Placing stops early once no empty box is left.
void Scatter(Game& g, int16_t rate, int16_t cell) {
    const double r1 = g.rng.Uniform();
    // r1 lies in 0..1, so the factor is 0.5..1.5. Rate 10 on a 10×8 board with r1 0.25 gives
    // floor(0.75 × 10 / 100 × 80) = 6 boxes.
    auto n = static_cast<int32_t>(std::floor((r1 + 0.5) * rate / 100 * g.board.MaxBoxX * g.board.MaxBoxY));
    while (n > 0) {
        // Reserved boxes do not count as empty, so this check keeps the redraw loop below from
        // running with nowhere to go.
        if (CountEmpty(g, 0, g.board.MaxBoxX - 1, 0, g.board.MaxBoxY - 1) == 0) return;
        int x = 0, y = 0, r = 0;
        do {
            x = DrawRandom(g, g.board.MaxBoxX);
            y = DrawRandom(g, g.board.MaxBoxY);
            r = DrawRandom(g, 4);
        } while (BoxAt(g.board, x, y).Cell != 0);
        BoxAt(g.board, x, y).Cell = cell;
        BoxAt(g.board, x, y).Rot = static_cast<int16_t>(r);
        ReserveNeighbours(g, x, y);
        n -= 1;
    }
}

}  // namespace

void MenuGame_Click(Options& options, const Run& run) {
    // Start and Replay are offered only when idle, and Stop only during a game. While playing,
    // only the current skill stays enabled, so the skill cannot change mid-game.
    const bool idle = run.GameMode == kModeIdle;
    options.Menu[MenuStart].enabled = idle;
    options.Menu[MenuStop].enabled = !idle;
    options.Menu[MenuReplay].enabled = idle;
    options.Menu[MenuPause].enabled = CanPause(run);
    options.Menu[MenuPause].checked = run.Paused != 0;
    for (int i = 0; i < 3; ++i) {
        MenuItemState& item = options.Menu[MenuSkill0 + i];
        item.checked = i == options.OptSkill;
        item.enabled = idle || i == options.OptSkill;
    }
}

void MenuStart_Click(Run& run) {
    // ApplyStageParams adds one before reading the stage row, so -1 makes the first stage 0.
    run.CurStage = -1;
    run.ScoreTotal = 0;
    run.ScoreGoing = 0;
    run.ClearCount = 0;
    run.LoadNextGame = 1;
}

void MenuStop_Click(Game& g) {
    if (g.run.GameMode == kModeIdle) return;
    EndPause(g);
    g.run.LastRunEnd = RunEnd::Stop;
    ShowMessagePicture(g, 3);
    EndGame(g);
}

void StartStage(Game& g) {
    EndPause(g);
    g.run.GameMode = kModeIdle;
    g.run.LastRunEnd = RunEnd::None;
    g.hazards.PlaneMode = 0;
    g.hazards.BombGoOn = kFalse;
    g.hazards.RockMode = 0;
    g.run.MoveTimer_Enabled = kFalse;
    for (RockRec& rock : g.hazards.CurRock) rock.RockSts = 0;

    // SelectSpeed reads MoveTimer_Interval, which SetStageVariables has just set, so the stage
    // variables must be in place before this call.
    SelectSpeed(g.run, g.tables);
    g.tables.NumCellDim = g.tables.SaveNumCellDim;
    g.tables.NextNumCellDim = 101;

    RedrawScreen(g);
    ShowBoardMessage(g, g.plat.Tr("Board", "Stage ") + std::to_string(g.run.CurStage), 30, MakeRgb(255, 255, 255), 0);
    g.plat.RefreshPicture(kBasePic);
    g.plat.Sleep(500);
    g.plat.HideLabel();
    g.plat.Sleep(100);

    InitBoard(g);
    GenerateNextCell(g);
    // PrevTick is set to now, so the first step is timed from the end of board setup.
    ResetTickStats(g);
    PlaceVehicle(g);
    g.plat.RefreshPicture(kBasePic);

    g.run.GameMode = kModeReady;
    // GameTimer_Timer lowers ReadyCount once per tick and switches to running at 0, so the
    // countdown lasts three ticks.
    g.run.ReadyCount = 3;
    g.run.MoveTimer_Enabled = kTrue;
    // Restart the period so that the countdown's first second is a full one.
    g.plat.SetGameTimer(false);
    g.plat.SetGameTimer(true);
}

void InitBoard(Game& g) {
    for (int y = 0; y < g.board.MaxBoxY; ++y)
        for (int x = 0; x < g.board.MaxBoxX; ++x) BoxAt(g.board, x, y) = BoxRec{};

    // The start goes first, on a cleared board, then the goal, then holes and warps, so the
    // scattering respects both reservations.
    PlaceInterior(g, kStartCell);
    // The goal needs a free interior box; a board too small to hold one gets no goal.
    if (CountEmpty(g, 1, g.board.MaxBoxX - 2, 1, g.board.MaxBoxY - 2) > 0) PlaceInterior(g, kGoalCell);
    Scatter(g, g.run.HoleRate, kHoleCell);
    Scatter(g, g.run.WarpRate, kWarpCell);

    for (int y = 0; y < g.board.MaxBoxY; ++y) {
        for (int x = 0; x < g.board.MaxBoxX; ++x) {
            if (BoxAt(g.board, x, y).Cell == -1) BoxAt(g.board, x, y).Cell = 0;
            DrawCell(g, x, y);
            DrawMarker(g, x, y);
        }
    }

    g.run.KeyCurX = static_cast<int16_t>(g.board.MaxBoxX / 2);
    g.run.KeyCurY = static_cast<int16_t>(g.board.MaxBoxY / 2);
    if (g.options.OptUseKey != 0) DrawKeyCursor(g);
    g.plat.RefreshPicture(kBasePic);
}

// Marks the in-board orthogonal neighbours as reserved. In InitBoard a cell is never drawn next to
// one already placed, so this overwrite meets only empty or reserved boxes.
void ReserveNeighbours(Game& g, int x, int y) {
    if (x - 1 >= 0) BoxAt(g.board, x - 1, y).Cell = -1;
    if (x + 1 < g.board.MaxBoxX) BoxAt(g.board, x + 1, y).Cell = -1;
    if (y - 1 >= 0) BoxAt(g.board, x, y - 1).Cell = -1;
    if (y + 1 < g.board.MaxBoxY) BoxAt(g.board, x, y + 1).Cell = -1;
}

void PlaceVehicle(Game& g) {
    struct Pos {
        int16_t x, y;
    };
    Pos list[kMaxBoxX * kMaxBoxY];
    int n = 0;
    for (int16_t x = 0; x < g.board.MaxBoxX; ++x) {
        for (int16_t y = 0; y < g.board.MaxBoxY; ++y) {
            const int16_t c = BoxAt(g.board, x, y).Cell;
            if (c == 0) continue;
            if (!IsValidCell(g.tables, c)) {
                ErrorStop(g, 2, c);
                return;
            }
            if (g.tables.CellDim[static_cast<size_t>(c)].Cellattr & kAttrStart) list[n++] = {x, y};
        }
    }
    if (n == 0) {
        const int16_t cod = 211;
        ErrorStop(g, 9, cod);
        return;
    }
    const Pos pick = list[DrawRandom(g, n)];
    const BoxRec& box = BoxAt(g.board, pick.x, pick.y);
    if (g.tables.CellDim[static_cast<size_t>(box.Cell)].PathType[0][0] != kStartPath) {
        const int16_t cod = 212;
        ErrorStop(g, 9, cod);
        return;
    }
    // The start dot must be one of the start path's dots: a vehicle put beyond its end
    // would run straight into the empty box ahead and fail there with a misleading error.
    const PathRec& start = g.tables.PathDim[kStartPath];
    const bool startDotOnPath = start.PathMid >= 0 && start.PathMid < std::min<int>(start.PathLen, kMaxDots);
    if (!IsValidPath(g.tables, kStartPath) || !startDotOnPath) {
        const int16_t cod = 213;
        ErrorStop(g, 9, cod);
        return;
    }
    g.run.CurBoxX = pick.x;
    g.run.CurBoxY = pick.y;
    // The box's rotation serves as the entry side, so the start path's dots are turned with the
    // cell.
    g.run.CurEntDir = box.Rot;
    g.run.CurPathId = kStartPath;
    g.run.CurRunDot = start.PathMid;
    int16_t result = kRunGoOn;
    // RunDot with remaining 0 handles the middle dot and, for an ordinary dot, draws the vehicle
    // there.
    RunDot(g, 0, result);
}

void ShowBoardMessage(Game& g, const std::string& text, int16_t size, Rgb colour, int16_t style) {
    const auto [w, h] = g.plat.MeasureLabel(text, size);
    // Middle row, counting from 0: MaxBoxY 8 gives floor(4.5 - 1) = 3, and MaxBoxY 9 gives 4.
    const auto row = static_cast<int>(std::floor((g.board.MaxBoxY + 1) / 2.0 - 1));
    const int top = BoxToPixelY(row) + static_cast<int>(std::floor((kBoxSize - h) / 2.0));
    const int left = static_cast<int>(std::nearbyint((g.screen.BasePic.width() - w) / 2.0));
    g.plat.ShowLabel(text, size, colour, style, left, top);
}

}  // namespace ralvo

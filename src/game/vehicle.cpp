/*
 * Moves the vehicle dot by dot along track paths, keeping its place in Run's CurBoxX, CurBoxY,
 * CurEntDir, CurPathId and CurRunDot. RunDot acts on the current dot's flag and reports through
 * result. Past the path's last dot it hands over to EnterNextBox, which steps into the
 * neighbouring box and picks one of the paths its cell offers from the entry side. Warp dots jump
 * to a random exit found by FindCellPath. CrashVehicle shows crashes, and CrashCause turns results
 * into the run's end cause.
 */
#include "game/vehicle.h"

#include <algorithm>
#include <vector>

#include "data/celldata.h"
#include "game/marsh.h"
#include "game/random_draw.h"
#include "game/timing.h"
#include "hazards/plane.h"
#include "hazards/rocks.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "render/draw.h"
#include "render/layout.h"
#include "sound/sound.h"
#include "track/track.h"

namespace ralvo {

namespace {

constexpr int16_t kWarpMask = kAttrWarpA | kAttrWarpB;
constexpr int16_t kWarpExitPath = 3;

bool OnBoard(const Game& g, int x, int y) { return x >= 0 && x < g.board.MaxBoxX && y >= 0 && y < g.board.MaxBoxY; }

// Dots in use, never more than the record holds.
int UsedDots(const PathRec& p) { return std::clamp<int>(p.PathLen, 0, kMaxDots); }

// Draws the vehicle on dot `dot` of path p, turned by CurEntDir, in box (CurBoxX, CurBoxY).
void DrawVehicleOnDot(Game& g, const PathRec& p, int dot) {
    // The dot index is clamped to the used dots, so an index past the end shows the last dot; a
    // path without dots draws nothing.
    int last = UsedDots(p) - 1;
    if (last < 0) return;
    DotRec t = RotateDot(p.Dot[static_cast<size_t>(std::clamp(dot, 0, last))], g.run.CurEntDir);
    DrawVehicle(g.run, g.screen, BoxToPixelX(g.run.CurBoxX) + t.Xx - 10, BoxToPixelY(g.run.CurBoxY) + t.Yy - 10, t.Angle);
}

}  // namespace

// remaining is how many dots of this step still follow, and drawing happens only at 0, so a step
// of several dots shows just its final position. result starts as kRunGoOn and keeps that value
// when ErrorStop is called.
void RunDot(Game& g, int16_t remaining, int16_t& result) {
    result = kRunGoOn;
    // After leaving the board the box members point outside it; nothing there to run or draw.
    if (!OnBoard(g, g.run.CurBoxX, g.run.CurBoxY)) {
        result = kRunOffBoard;
        return;
    }
    BoxRec& box = g.board.WorkGame.Box[g.run.CurBoxX][g.run.CurBoxY];
    const int16_t c = box.Cell;
    if (!IsValidCell(g.tables, c)) {
        ErrorStop(g, 2, c);
        return;
    }
    const int16_t p = g.run.CurPathId;
    if (!IsValidPath(g.tables, p)) {
        ErrorStop(g, 1, p);
        return;
    }
    const PathRec& path = g.tables.PathDim[static_cast<size_t>(p)];
    // Past the last used dot, EnterNextBox moves on and returns kRunNewBox with CurRunDot 0;
    // MoveStep then runs that first dot in a second RunDot call.
    if (g.run.CurRunDot >= UsedDots(path)) {
        EnterNextBox(g, p, result);
        return;
    }
    const DotRec d = path.Dot[static_cast<size_t>(std::max<int16_t>(g.run.CurRunDot, 0))];
    const DotRec t = RotateDot(d, g.run.CurEntDir);
    const int sx = BoxToPixelX(g.run.CurBoxX) + t.Xx - 10;
    const int sy = BoxToPixelY(g.run.CurBoxY) + t.Yy - 10;
    const int32_t a = box.BoxAttr & kTurntableBits;

    switch (d.Flag) {
        case kDotCrash:
        case kDotCrash9:
            result = kRunCrash;
            return;
        case kDotWarp:
            WarpVehicle(g, remaining);
            // When an exit was found, CurBoxX and CurBoxY are already the exit box's, so the
            // exit's marker is drawn.
            if (remaining == 0) DrawMarker(g, g.run.CurBoxX, g.run.CurBoxY);
            result = kRunGoOn;
            return;
        case kDotTurntableTest:
            if (!TurntableLets(a, g.run.CurEntDir)) {
                result = kRunCrash;
                return;
            }
            break;
        case kDotTurntableBare:
            if (a == kTurntableEastWest || a == kTurntableNorthSouth) DrawDisc(g.screen, g.run.CurBoxX, g.run.CurBoxY, 3);
            break;
        case kDotTurntableSet:
            if (a == 0) {
                DrawDisc(g.screen, g.run.CurBoxX, g.run.CurBoxY, 0);
            } else if (a == kTurntableEastWest || a == kTurntableNorthSouth) {
                // Square headings set the table along the run; a diagonal one leaves it unset.
                int32_t s = 0;
                // An angle that is a multiple of 4 counts as square: 0 and 8 set
                // kTurntableEastWest, 4 and 12 set kTurntableNorthSouth, and an angle such as 2
                // gives 0.
                if (t.Angle % 4 == 0) s = (t.Angle / 4) % 2 == 0 ? kTurntableEastWest : kTurntableNorthSouth;
                DrawDisc(g.screen, g.run.CurBoxX, g.run.CurBoxY, s);
                box.BoxAttr = (box.BoxAttr & ~kTurntableBits) | s;
            }
            break;
        case kDotTurntableSpin:
            // The spinning disc is drawn only on a step's last dot and only while the box has no
            // attribute bits set; its picture is 4 + Angle % 4.
            if (box.BoxAttr == 0 && remaining == 0) DrawDisc(g.screen, g.run.CurBoxX, g.run.CurBoxY, 4 + t.Angle % 4);
            break;
        case kDotCollapse:
            CollapseMarsh(g);
            break;
        case kDotGoal:
            // The stage score starts negative because SetStageVariables negates it, so reaching
            // the goal before the score rises to 0 counts as a crash; CrashCause reports that as
            // GoalBelowZero.
            if (g.run.ScoreGoing < 0) {
                result = kRunCrash;
                return;
            }
            ReachGoal(g);
            result = kRunGoal;
            return;
        default:
            break;
    }
    if (remaining != 0) return;
    DrawVehicle(g.run, g.screen, sx, sy, t.Angle);
    if (d.Flag == kDotCover || d.Flag == kDotCover14) DrawMarker(g, g.run.CurBoxX, g.run.CurBoxY);
    result = kRunGoOn;
}

// Gives the exit side 0..3 from entry side e and the path's direction; any other value means the
// path has no exit.
int16_t ExitSide(const Tables& tables, int e, int p) {
    return static_cast<int16_t>(PathExit(e, tables.PathDim[static_cast<size_t>(p)].PathDir));
}

void EnterNextBox(Game& g, int p, int16_t& result) {
    result = kRunGoOn;
    const int16_t d = ExitSide(g.tables, g.run.CurEntDir, p);
    if (d < 0 || d > 3) {
        // The path data must stop the vehicle before a dead end's last dot.
        const int16_t cod = 130;
        ErrorStop(g, 9, cod);
        return;
    }
    g.run.CurBoxX = static_cast<int16_t>(g.run.CurBoxX + StepX(d));
    g.run.CurBoxY = static_cast<int16_t>(g.run.CurBoxY + StepY(d));
    if (!OnBoard(g, g.run.CurBoxX, g.run.CurBoxY)) {
        result = kRunOffBoard;
        return;
    }
    const BoxRec& box = g.board.WorkGame.Box[g.run.CurBoxX][g.run.CurBoxY];
    const int16_t c = box.Cell;
    if (c == 0) {
        result = kRunEmptyBox;
        return;
    }
    if (!IsValidCell(g.tables, c)) {
        ErrorStop(g, 2, c);
        return;
    }
    // Leaving through side d means entering the new box from Opposite(d); OfferedPaths uses that
    // side together with the box's rotation.
    g.run.CurEntDir = static_cast<int16_t>(Opposite(d));
    const PathRow& offered = OfferedPaths(g.tables.CellDim[static_cast<size_t>(c)], box.Rot, g.run.CurEntDir);
    int16_t candidates[4];
    int n = 0;
    for (int j = 0; j < 4; ++j) {
        const int16_t id = offered[j];
        if (id == 0) continue;
        if (!IsValidPath(g.tables, id)) {
            ErrorStop(g, 1, id);
            return;
        }
        candidates[n++] = id;
    }
    if (n == 0) {
        result = kRunNoPath;
        return;
    }
    // Each offered path has the same chance, and the new path starts at dot 0.
    g.run.CurPathId = candidates[DrawRandom(g, n)];
    g.run.CurRunDot = 0;
    result = kRunNewBox;
}

void WarpVehicle(Game& g, int16_t remaining) {
    const CellPathHit hit = FindCellPath(g, kWarpMask, kWarpExitPath);
    int16_t p = 0;
    if (hit.x == -9) {
        // No exit anywhere: pass the warp dot and run on along the own path.
        g.run.CurRunDot += 1;
        p = g.run.CurPathId;
    } else {
        g.run.CurBoxX = hit.x;
        g.run.CurBoxY = hit.y;
        const BoxRec& box = g.board.WorkGame.Box[hit.x][hit.y];
        if (!IsValidCell(g.tables, box.Cell)) {
            ErrorStop(g, 2, box.Cell);
            return;
        }
        g.run.CurEntDir = static_cast<int16_t>(BoardSide(hit.side, box.Rot));
        p = g.tables.CellDim[static_cast<size_t>(box.Cell)].PathType[hit.side][hit.j];
        if (p != kWarpExitPath) {
            const int16_t cod = 102;
            ErrorStop(g, 9, cod);
            return;
        }
        if (!IsValidPath(g.tables, p)) {
            ErrorStop(g, 1, p);
            return;
        }
        g.run.CurPathId = p;
        g.run.CurRunDot = g.tables.PathDim[static_cast<size_t>(p)].PathMid;
    }
    if (remaining != 0) return;
    // A warp dot at the very end of a path with no exit leaves CurRunDot past the
    // used dots; the vehicle is then shown on the path's last dot.
    DrawVehicleOnDot(g, g.tables.PathDim[static_cast<size_t>(p)], g.run.CurRunDot);
}

// Collects every (box, side, slot) whose cell has any mask bit and whose path id equals id, then
// draws one at random. A cell with two matching slots is twice as likely as one with a single
// slot, and the vehicle's own box is not left out.
CellPathHit FindCellPath(Game& g, int16_t mask, int16_t id) {
    std::vector<CellPathHit> hits;
    for (int16_t x = 0; x < g.board.MaxBoxX; ++x) {
        for (int16_t y = 0; y < g.board.MaxBoxY; ++y) {
            const int16_t c = g.board.WorkGame.Box[x][y].Cell;
            if (c == 0) continue;
            if (!IsValidCell(g.tables, c)) {
                ErrorStop(g, 2, c);
                return {};
            }
            const CellRec& cell = g.tables.CellDim[static_cast<size_t>(c)];
            if ((cell.Cellattr & mask) == 0) continue;
            for (int16_t s = 0; s < 4; ++s)
                for (int16_t j = 0; j < 4; ++j)
                    if (cell.PathType[s][j] == id) hits.push_back({x, y, s, j});
        }
    }
    if (hits.empty()) return {};
    return hits[static_cast<size_t>(DrawRandom(g, static_cast<int32_t>(hits.size())))];
}

// Saves the 31×31 background at (VehiX - 5, VehiY - 5), then shows four crash frames from
// CrashPic, 200 ms apart. The saved background is restored before each later frame so frames do
// not pile up, and the hazards are redrawn on top.
void CrashVehicle(Game& g) {
    PlayCrash(g);
    const int x0 = g.run.VehiX - 5;
    const int y0 = g.run.VehiY - 5;
    BitBlt(g.screen.CsavePic, 0, 0, 31, 31, g.screen.BasePic, x0, y0, Rop::Copy);
    for (int frame = 0; frame < 4; ++frame) {
        if (frame > 0) {
            g.plat.Sleep(200);
            BitBlt(g.screen.BasePic, x0, y0, 31, 31, g.screen.CsavePic, 0, 0, Rop::Copy);
        }
        DrawSprite(g.screen.BasePic, x0, y0, 31, 31, g.screen.Fig.CmaskPic, 31 * frame, 0, g.screen.Fig.CrashPic, 31 * frame, 0);
        if (g.hazards.RockMode != 0) DrawRocks(g);
        if (g.hazards.PlaneMode != 0) DrawPlane(g.hazards, g.screen);
        g.plat.RefreshPicture(kBasePic);
    }
    g.plat.Sleep(500);
    ShowMessagePicture(g, 1);
    EndGame(g);
}

// The three box-leaving results map directly. Any other result is read from the current dot's
// flag, with an index outside the dot array read as 0; a goal or turntable test dot has its own
// cause, and the rest goes to CrashDotCause.
RunEnd CrashCause(const Tables& tables, const Board& board, const Run& run, int16_t result) {
    switch (result) {
        case kRunOffBoard: return RunEnd::OffBoard;
        case kRunEmptyBox: return RunEnd::EmptyBox;
        case kRunNoPath: return RunEnd::NoPath;
        default: break;
    }
    const PathRec& path = tables.PathDim[static_cast<size_t>(run.CurPathId)];
    const int flag = run.CurRunDot >= 0 && run.CurRunDot < kMaxDots ? path.Dot[static_cast<size_t>(run.CurRunDot)].Flag : 0;
    if (flag == kDotGoal) return RunEnd::GoalBelowZero;
    if (flag == kDotTurntableTest) return RunEnd::Turntable;
    return CrashDotCause(board.WorkGame.Box[run.CurBoxX][run.CurBoxY].BoxAttr, run.CurPathId);
}

}  // namespace ralvo

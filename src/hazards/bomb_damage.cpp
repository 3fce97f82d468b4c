/*
 * Turns a bomb on one point of the plane's box into track damage. Edge points cut both boxes that
 * share the edge, and inner points break the cell's own paths. A cut under the moving vehicle
 * either crashes it or moves it onto a dead-end twin path.
 */
#include "hazards/bomb_damage.h"

#include "data/celldata.h"
#include "game/vehicle.h"
#include "hazards/track_edits.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "track/track.h"

namespace ralvo {
namespace {

void StopOnDetail(Game& g, int16_t detail) {
    if (detail != 0) ErrorStop(g, 9, detail);
}

void StopOnInvalidCell(Game& g, int16_t c) {
    if (!IsValidCell(g.tables, c)) ErrorStop(g, 2, c);
}

}  // namespace

void DamageTrack(Game& g, int16_t c, int p) {
    const int x = g.hazards.CurFlyX;
    const int y = g.hazards.CurFlyY;
    const int r = g.board.WorkGame.Box[x][y].Rot;
    CellRec& cell = g.tables.CellDim[static_cast<size_t>(c)];
    // Points 0 to 3 lie on the box's edges, 4 to 7 between two sides inside the cell, and 12 on
    // the centre; any other point leaves the track unchanged.
    if (p <= 3) {
        // An edge is shared with the neighbour across it, which is cut at its side facing the hit.
        const int nx = x + StepX(p);
        const int ny = y + StepY(p);
        const int q = Opposite(p);
        CutEdge(g, x, y, p);
        if (nx >= 0 && nx < g.board.MaxBoxX && ny >= 0 && ny < g.board.MaxBoxY && g.board.WorkGame.Box[nx][ny].Cell != 0) {
            StopOnInvalidCell(g, g.board.WorkGame.Box[nx][ny].Cell);
            // The neighbour's point across the edge is marked cratered too, ahead of the cut, so
            // CutEdge works on whatever Cell the box holds after the mark.
            MarkBoxAttr(g, nx, ny, g.tables.BombMask[static_cast<size_t>(q)]);
            CutEdge(g, nx, ny, q);
        }
        // Only the neighbour can hold the vehicle, because PlaneDot drops no bomb on the vehicle's
        // own box.
        if (g.run.GameMode == kModeRunning && g.run.CurBoxX == nx && g.run.CurBoxY == ny) CheckVehicleCut(g, q);
    } else if (p <= 7) {
        const int d = p - 4;
        BreakInnerPoint(cell, CellSide(d, r), CellSide(d + 1, r));
    } else if (p == 12) {
        BreakCellCentre(cell);
    }
}

void CutEdge(Game& g, int x, int y, int side) {
    const BoxRec& box = g.board.WorkGame.Box[x][y];
    const int16_t c = box.Cell;
    if (c == 0) return;
    StopOnInvalidCell(g, c);
    StopOnDetail(g, CutCellSide(g.tables.CellDim[static_cast<size_t>(c)], g.tables.PathDim, CellSide(side, box.Rot)));
}

void CheckVehicleCut(Game& g, int d) {
    // Within its first five dots, a vehicle that entered through the cut side is still on the cut
    // edge.
    if (d == g.run.CurEntDir && g.run.CurRunDot < 5) {
        g.run.LastRunEnd = RunEnd::Bomb;
        CrashVehicle(g);
        // The crash has ended the game; the path no longer matters.
        if (g.run.GameMode != kModeRunning) return;
    }
    if (ExitSide(g.tables, g.run.CurEntDir, g.run.CurPathId) != d) return;
    // Within five dots of the exit it cannot be diverted. With PathLen 40, CurRunDot 36 leaves 4
    // and crashes, while 30 leaves 10 and the path becomes its dead-end twin.
    if (g.tables.PathDim[static_cast<size_t>(g.run.CurPathId)].PathLen - g.run.CurRunDot <= 5) {
        g.run.LastRunEnd = RunEnd::Bomb;
        CrashVehicle(g);
        return;
    }
    const TwinResult twin = DeadEndTwin(g.run.CurPathId);
    StopOnDetail(g, twin.detail);
    g.run.CurPathId = twin.id;
}

}  // namespace ralvo

/*
 * Flies one plane at a time diagonally over the board: one box across and one down per 81 dots,
 * bombing the boxes it passes. TakeOff or LaunchPlane sets the start, PlaneStep advances CurFlyDot
 * and calls PlaneDot for box changes and bomb chances, and PlacePlane turns box and dot into the
 * pixel spot DrawPlane uses. A bomb marks its point, then shows its explosion over later dots
 * while the fly table keeps it going.
 */
#include "hazards/plane.h"

#include "data/celldata.h"
#include "game/random_draw.h"
#include "game/timing.h"
#include "hazards/bomb_damage.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "render/draw.h"
#include "render/layout.h"
#include "sound/sound.h"

namespace ralvo {
namespace {

constexpr int kPlaneSize = 41;
constexpr int kBombSize = 31;
constexpr int kLastDot = 80;

bool OnBoard(const Game& g, int x, int y) { return x >= 0 && x < g.board.MaxBoxX && y >= 0 && y < g.board.MaxBoxY; }

// The plane flies off one box beyond the board's edge before it is gone.
void CheckGone(const Board& board, Hazards& hazards) {
    if ((hazards.PlaneMode == 1 && hazards.CurFlyX > board.MaxBoxX) || (hazards.PlaneMode == 2 && hazards.CurFlyX < -1) ||
        hazards.CurFlyY > board.MaxBoxY)
        hazards.PlaneMode = 0;
}

void MoveAcross(Hazards& hazards) { hazards.CurFlyX = static_cast<int16_t>(hazards.CurFlyX + (hazards.PlaneMode == 1 ? 1 : -1)); }

// Each fly-table row holds one point per flight line and direction; FlyMiddle and PlaneMode pick
// it.
int16_t DropPoint(Hazards& hazards, const FlyStepRec& row) {
    if (hazards.FlyMiddle == 0) return hazards.PlaneMode == 1 ? row.PointDiag1 : row.PointDiag2;
    return hazards.PlaneMode == 1 ? row.PointMid1 : row.PointMid2;
}

}  // namespace

void TakeOff(Game& g) {
    if (g.hazards.PlaneMode != 0) return;
    g.hazards.PlaneMode = static_cast<int16_t>(DrawRandomSingle(g, 2) == 0 ? 1 : 2);
    g.hazards.FlyMiddle = static_cast<int16_t>(DrawRandomSingle(g, 2));
    // Of a + b start places, b lie on the side edge (rows -1 to b-2) and a on the top edge. With
    // MaxBoxX 8 and MaxBoxY 6, a is 5 and b is 4. A draw of 2 starts a rightward plane at (-1, 1).
    // A draw of 6 starts it at (2, -1), or at (5, -1) if it flies left.
    const int32_t a = g.board.MaxBoxX / 2 + 1;
    const int32_t b = g.board.MaxBoxY / 2 + 1;
    const int32_t r = DrawRandomSingle(g, a + b);
    if (r < b) {
        g.hazards.CurFlyY = static_cast<int16_t>(r - 1);
        g.hazards.CurFlyX = static_cast<int16_t>(g.hazards.PlaneMode == 1 ? -1 : g.board.MaxBoxX);
    } else {
        g.hazards.CurFlyY = -1;
        g.hazards.CurFlyX = static_cast<int16_t>(g.hazards.PlaneMode == 1 ? r - b : g.board.MaxBoxX - 1 - (r - b));
    }
    g.hazards.CurFlyDot = 0;
    g.hazards.BombGoOn = kFalse;
    PlacePlane(g.hazards);
    DrawPlane(g.hazards, g.screen);
}

void LaunchPlane(Game& g, int bx, int by, int16_t mode, int16_t middle) {
    g.hazards.PlaneMode = mode;
    g.hazards.CurFlyX = static_cast<int16_t>(bx);
    g.hazards.CurFlyY = static_cast<int16_t>(by);
    g.hazards.FlyMiddle = middle;
    g.hazards.CurFlyDot = 0;
    g.hazards.BombGoOn = kFalse;
    PlacePlane(g.hazards);
    DrawPlane(g.hazards, g.screen);
}

void PlaneStep(Game& g) {
    // A crash can end the game mid-step, or the plane can fly off; either way the loop stops and
    // no position is placed.
    for (int16_t n = SpeedValue(g, 3); n > 0; --n) {
        g.hazards.CurFlyDot += 1;
        PlaneDot(g);
        if (g.run.GameMode == kModeIdle || g.hazards.PlaneMode == 0) return;
    }
    PlacePlane(g.hazards);
}

void PlaneDot(Game& g) {
    // A diagonal flight crosses a box corner after dot 80, so X and Y change together; a middle
    // flight crosses the side at dot 40 and the bottom after dot 80.
    if (g.hazards.FlyMiddle == 0) {
        if (g.hazards.CurFlyDot > kLastDot) {
            g.hazards.CurFlyDot = 0;
            MoveAcross(g.hazards);
            g.hazards.CurFlyY += 1;
            CheckGone(g.board, g.hazards);
        }
    } else {
        if (g.hazards.CurFlyDot == 40) {
            MoveAcross(g.hazards);
            CheckGone(g.board, g.hazards);
        }
        if (g.hazards.CurFlyDot > kLastDot) {
            g.hazards.CurFlyDot = 0;
            g.hazards.CurFlyY += 1;
            CheckGone(g.board, g.hazards);
        }
    }
    if (g.hazards.PlaneMode == 0) return;
    if (!OnBoard(g, g.hazards.CurFlyX, g.hazards.CurFlyY)) return;
    // No bomb falls on the vehicle's own box, on an empty box or on a cell with the fixed
    // attribute.
    if (g.hazards.CurFlyX == g.run.CurBoxX && g.hazards.CurFlyY == g.run.CurBoxY) return;
    const BoxRec& box = g.board.WorkGame.Box[g.hazards.CurFlyX][g.hazards.CurFlyY];
    const int16_t c = box.Cell;
    if (c == 0) return;
    if (!IsValidCell(g.tables, c)) {
        ErrorStop(g, 2, c);
        return;
    }
    if (g.tables.CellDim[static_cast<size_t>(c)].Cellattr & kAttrFixed) return;
    const int s = g.hazards.CurFlyDot;
    const FlyStepRec& row = g.tables.FlyStep[static_cast<size_t>(s)];
    if (!row.DropCheck) return;
    const int16_t p = DropPoint(g.hazards, row);
    // DropNew rows start a bomb. Later DropCheck rows draw the next explosion frame while BombGoOn
    // holds, and BombKeep decides whether one more frame follows.
    if (row.DropNew) {
        // A cratered point is never bombed again, and costs no random draw.
        if ((box.BoxAttr & g.tables.BombMask[static_cast<size_t>(p)]) == 0 && DrawRandomSingle(g, g.run.BombRate) == 0) {
            BombHit(g, s, p);
            g.hazards.CurBombPoint = p;
            g.hazards.BombGoOn = row.BombKeep;
        }
    } else if (g.hazards.BombGoOn) {
        DrawBomb(g, g.hazards.CurFlyX, g.hazards.CurFlyY, row.BombFrame, p);
        g.hazards.BombGoOn = row.BombKeep;
    }
}

void PlacePlane(Hazards& hazards) {
    int dx = 0;
    // dx is the sprite's left edge, 20 pixels before the 41-pixel plane's centre. A diagonal
    // flight starts at a top corner and moves one pixel across and down per dot.
    if (hazards.FlyMiddle == 0)
        dx = hazards.PlaneMode == 1 ? hazards.CurFlyDot - 20 : 80 - hazards.CurFlyDot - 20;
    else
        dx = hazards.PlaneMode == 1 ? (hazards.CurFlyDot + 41) % kBoxSize - 20 : (120 - hazards.CurFlyDot) % kBoxSize - 20;
    hazards.PlaneX = static_cast<int16_t>(BoxToPixelX(hazards.CurFlyX) + dx);
    hazards.PlaneY = static_cast<int16_t>(BoxToPixelY(hazards.CurFlyY) + hazards.CurFlyDot - 20);
}

void DrawPlane(const Hazards& hazards, Screen& screen) {
    // The plane pictures sit side by side, 41 pixels apart: frame 0 flies right and frame 1 flies
    // left.
    const int frame = hazards.PlaneMode == 1 ? 0 : 1;
    DrawSprite(screen.BasePic, hazards.PlaneX, hazards.PlaneY, kPlaneSize, kPlaneSize, screen.Fig.PmaskPic, kPlaneSize * frame, 0,
               screen.Fig.PlanePic, kPlaneSize * frame, 0, &screen.FsavePic);
}

bool BombOverBox(const Hazards& hazards, int bx, int by) {
    if (!hazards.BombGoOn) return false;
    const int px = BoxToPixelX(bx);
    const int py = BoxToPixelY(by);
    // The bomb's top-left corner may lie up to 31 pixels left of or above the box, and touching
    // edges count as overlap.
    return px - kBombSize <= hazards.BombX && hazards.BombX <= px + kBoxSize && py - kBombSize <= hazards.BombY &&
           hazards.BombY <= py + kBoxSize;
}

void DrawBomb(Game& g, int bx, int by, int frame, int point) {
    const PointRec& pt = g.tables.BombPoint[static_cast<size_t>(point)];
    // Moving back 15 pixels centres the 31-pixel picture on the point.
    g.hazards.BombX = static_cast<int16_t>(BoxToPixelX(bx) + pt.PointX - 15);
    g.hazards.BombY = static_cast<int16_t>(BoxToPixelY(by) + pt.PointY - 15);
    // The key cursor is drawn before and after the bomb only where they overlap.
    const bool hide = g.options.OptUseKey != 0 && BombOverBox(g.hazards, g.run.KeyCurX, g.run.KeyCurY);
    if (hide) DrawKeyCursor(g);
    DrawSprite(g.screen.BasePic, g.hazards.BombX, g.hazards.BombY, kBombSize, kBombSize, g.screen.Fig.BmskPic, kBombSize * frame, 0, g.screen.Fig.BombPic,
               kBombSize * frame, 0);
    if (hide) DrawKeyCursor(g);
}

void BombHit(Game& g, int s, int p) {
    // MarkBoxAttr returns the cell record that DamageTrack then edits.
    const int16_t c = MarkBoxAttr(g, g.hazards.CurFlyX, g.hazards.CurFlyY, g.tables.BombMask[static_cast<size_t>(p)]);
    PlayBomb(g);
    DrawBomb(g, g.hazards.CurFlyX, g.hazards.CurFlyY, g.tables.FlyStep[static_cast<size_t>(s)].BombFrame, p);
    DamageTrack(g, c, p);
}

}  // namespace ralvo

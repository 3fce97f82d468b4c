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

bool OnBoard(const Game& g, int x, int y) { return x >= 0 && x < g.MaxBoxX && y >= 0 && y < g.MaxBoxY; }

// The plane flies off one box beyond the board's edge before it is gone.
void CheckGone(Game& g) {
    if ((g.PlaneMode == 1 && g.CurFlyX > g.MaxBoxX) || (g.PlaneMode == 2 && g.CurFlyX < -1) ||
        g.CurFlyY > g.MaxBoxY)
        g.PlaneMode = 0;
}

void MoveAcross(Game& g) { g.CurFlyX = static_cast<int16_t>(g.CurFlyX + (g.PlaneMode == 1 ? 1 : -1)); }

int16_t DropPoint(const Game& g, const FlyStepRec& row) {
    if (g.FlyMiddle == 0) return g.PlaneMode == 1 ? row.PointDiag1 : row.PointDiag2;
    return g.PlaneMode == 1 ? row.PointMid1 : row.PointMid2;
}

}  // namespace

void TakeOff(Game& g) {
    if (g.PlaneMode != 0) return;
    g.PlaneMode = static_cast<int16_t>(DrawRandomSingle(g, 2) == 0 ? 1 : 2);
    g.FlyMiddle = static_cast<int16_t>(DrawRandomSingle(g, 2));
    const int32_t a = g.MaxBoxX / 2 + 1;
    const int32_t b = g.MaxBoxY / 2 + 1;
    const int32_t r = DrawRandomSingle(g, a + b);
    if (r < b) {
        g.CurFlyY = static_cast<int16_t>(r - 1);
        g.CurFlyX = static_cast<int16_t>(g.PlaneMode == 1 ? -1 : g.MaxBoxX);
    } else {
        g.CurFlyY = -1;
        g.CurFlyX = static_cast<int16_t>(g.PlaneMode == 1 ? r - b : g.MaxBoxX - 1 - (r - b));
    }
    g.CurFlyDot = 0;
    g.BombGoOn = kFalse;
    PlacePlane(g);
    DrawPlane(g);
}

void LaunchPlane(Game& g, int bx, int by, int16_t mode, int16_t middle) {
    g.PlaneMode = mode;
    g.CurFlyX = static_cast<int16_t>(bx);
    g.CurFlyY = static_cast<int16_t>(by);
    g.FlyMiddle = middle;
    g.CurFlyDot = 0;
    g.BombGoOn = kFalse;
    PlacePlane(g);
    DrawPlane(g);
}

void PlaneStep(Game& g) {
    for (int16_t n = SpeedValue(g, 3); n > 0; --n) {
        g.CurFlyDot += 1;
        PlaneDot(g);
        if (g.GameMode == kModeIdle || g.PlaneMode == 0) return;
    }
    PlacePlane(g);
}

void PlaneDot(Game& g) {
    if (g.FlyMiddle == 0) {
        if (g.CurFlyDot > kLastDot) {
            g.CurFlyDot = 0;
            MoveAcross(g);
            g.CurFlyY += 1;
            CheckGone(g);
        }
    } else {
        if (g.CurFlyDot == 40) {
            MoveAcross(g);
            CheckGone(g);
        }
        if (g.CurFlyDot > kLastDot) {
            g.CurFlyDot = 0;
            g.CurFlyY += 1;
            CheckGone(g);
        }
    }
    if (g.PlaneMode == 0) return;
    if (!OnBoard(g, g.CurFlyX, g.CurFlyY)) return;
    if (g.CurFlyX == g.CurBoxX && g.CurFlyY == g.CurBoxY) return;
    const BoxRec& box = g.WorkGame.Box[g.CurFlyX][g.CurFlyY];
    const int16_t c = box.Cell;
    if (c == 0) return;
    if (!IsValidCell(g, c)) {
        ErrorStop(g, 2, c);
        return;
    }
    if (g.CellDim[static_cast<size_t>(c)].Cellattr & kAttrFixed) return;
    const int s = g.CurFlyDot;
    const FlyStepRec& row = g.FlyStep[static_cast<size_t>(s)];
    if (!row.DropCheck) return;
    const int16_t p = DropPoint(g, row);
    if (row.DropNew) {
        // A cratered point is never bombed again, and costs no random draw.
        if ((box.BoxAttr & g.BombMask[static_cast<size_t>(p)]) == 0 && DrawRandomSingle(g, g.BombRate) == 0) {
            BombHit(g, s, p);
            g.CurBombPoint = p;
            g.BombGoOn = row.BombKeep;
        }
    } else if (g.BombGoOn) {
        DrawBomb(g, g.CurFlyX, g.CurFlyY, row.BombFrame, p);
        g.BombGoOn = row.BombKeep;
    }
}

void PlacePlane(Game& g) {
    int dx = 0;
    if (g.FlyMiddle == 0)
        dx = g.PlaneMode == 1 ? g.CurFlyDot - 20 : 80 - g.CurFlyDot - 20;
    else
        dx = g.PlaneMode == 1 ? (g.CurFlyDot + 41) % kBoxSize - 20 : (120 - g.CurFlyDot) % kBoxSize - 20;
    g.PlaneX = static_cast<int16_t>(BoxToPixelX(g.CurFlyX) + dx);
    g.PlaneY = static_cast<int16_t>(BoxToPixelY(g.CurFlyY) + g.CurFlyDot - 20);
}

void DrawPlane(Game& g) {
    const int frame = g.PlaneMode == 1 ? 0 : 1;
    DrawSprite(g.BasePic, g.PlaneX, g.PlaneY, kPlaneSize, kPlaneSize, g.Fig.PmaskPic, kPlaneSize * frame, 0,
               g.Fig.PlanePic, kPlaneSize * frame, 0, &g.FsavePic);
}

bool BombOverBox(Game& g, int bx, int by) {
    if (!g.BombGoOn) return false;
    const int px = BoxToPixelX(bx);
    const int py = BoxToPixelY(by);
    return px - kBombSize <= g.BombX && g.BombX <= px + kBoxSize && py - kBombSize <= g.BombY &&
           g.BombY <= py + kBoxSize;
}

void DrawBomb(Game& g, int bx, int by, int frame, int point) {
    const PointRec& pt = g.BombPoint[static_cast<size_t>(point)];
    g.BombX = static_cast<int16_t>(BoxToPixelX(bx) + pt.PointX - 15);
    g.BombY = static_cast<int16_t>(BoxToPixelY(by) + pt.PointY - 15);
    const bool hide = g.OptUseKey != 0 && BombOverBox(g, g.KeyCurX, g.KeyCurY);
    if (hide) DrawKeyCursor(g);
    DrawSprite(g.BasePic, g.BombX, g.BombY, kBombSize, kBombSize, g.Fig.BmskPic, kBombSize * frame, 0, g.Fig.BombPic,
               kBombSize * frame, 0);
    if (hide) DrawKeyCursor(g);
}

void BombHit(Game& g, int s, int p) {
    const int16_t c = MarkBoxAttr(g, g.CurFlyX, g.CurFlyY, g.BombMask[static_cast<size_t>(p)]);
    PlayBomb(g);
    DrawBomb(g, g.CurFlyX, g.CurFlyY, g.FlyStep[static_cast<size_t>(s)].BombFrame, p);
    DamageTrack(g, c, p);
}

}  // namespace ralvo

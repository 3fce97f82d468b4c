#include "placement/input.h"

#include "data/celldata.h"
#include "game/scoring.h"
#include "game/timing.h"
#include "game/vehicle.h"
#include "hazards/plane.h"
#include "hazards/rocks.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "placement/nextcell.h"
#include "render/counters.h"
#include "render/draw.h"
#include "render/gdi.h"
#include "render/layout.h"
#include "sound/sound.h"
#include "track/track.h"

namespace ralvo {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;

constexpr int16_t kKeyEnter = 13;
constexpr int16_t kKeyEscape = 27;
constexpr int16_t kKeySpace = 32;
constexpr int16_t kKeyLeft = 37;
constexpr int16_t kKeyUp = 38;
constexpr int16_t kKeyRight = 39;
constexpr int16_t kKeyDown = 40;

bool Within(int v, int lo, int hi) { return lo <= v && v <= hi; }

// Puts the moving sprites back after ClearBoxSprites took them off.
void RedrawSprites(Game& g) {
    // With no stage in play the vehicle is no moving sprite (see ClearBoxSprites).
    if (g.GameMode != kModeIdle) {
        int16_t result = kRunGoOn;
        RunDot(g, 0, result);
    }
    if (g.RockMode != 0) DrawRocks(g);
    if (g.PlaneMode != 0) DrawPlane(g);
}

}  // namespace

void BoardMouseDown(Game& g, int button, double x, double y) {
    if (g.GameMode == kModeIdle || g.GameMode == kModeDialog) return;
    if (button == kRight) RightClickAction(g);
    const int by = PixelToBoxY(y, g.MaxBoxY);
    if (by < 0) return;
    const int bx = PixelToBoxX(x, g.MaxBoxX);
    if (bx < 0) return;
    BoxAction(g, button, bx, by);
}

void NextMouseDown(Game& g, int button, double, double) {
    if (g.GameMode == kModeIdle || g.GameMode == kModeDialog) return;
    if (button == kRight) RightClickAction(g);
}

void WindowKeyDown(Game& g, int16_t& keyCode) {
    if (keyCode == kKeyEscape) EndProgram(g);
    if (g.GameMode == kModeIdle) return;
    switch (keyCode) {
        case kKeyEnter:
            Spurt(g);
            break;
        case kKeySpace:
            if (g.OptUseKey != 0)
                BoxAction(g, kLeft, g.KeyCurX, g.KeyCurY);
            else
                Spurt(g);
            break;
        case kKeyUp: MoveKeyCursor(g, 0, -1, true, true); break;
        case kKeyDown: MoveKeyCursor(g, 0, 1, true, true); break;
        case kKeyLeft: MoveKeyCursor(g, -1, 0, true, true); break;
        case kKeyRight: MoveKeyCursor(g, 1, 0, true, true); break;
        default: break;
    }
    keyCode = 0;
}

void RightClickAction(Game& g) {
    if (g.OptRhtClick == 1) Spurt(g);
}

void BoxAction(Game& g, int button, int bx, int by) {
    if (button == kLeft) {
        if (bx == g.CurBoxX && by == g.CurBoxY) {
            g.plat.Beep();
            return;
        }
        PlaceNextCell(g, bx, by);
        g.plat.RefreshPicture(kBasePic);
        return;
    }
    if (g.OptRhtClick >= 2 && g.OptRhtClick <= 5 && g.GameMode == kModeRunning && g.PlaneMode == 0) {
        const int v = g.OptRhtClick - 2;  // 0..3: right/left diagonal, right/left border
        LaunchPlane(g, bx, by, static_cast<int16_t>(1 + v % 2), static_cast<int16_t>(v / 2));
        g.BombRate = 2;
        g.plat.RefreshPicture(kBasePic);
    }
}

void PlaceNextCell(Game& g, int bx, int by) {
    BoxRec& box = g.WorkGame.Box[bx][by];
    const int16_t c = box.Cell;
    if (c != 0) {
        if (!IsValidCell(g, c)) {
            ErrorStop(g, 2, c);
            return;
        }
        if (g.CellDim[static_cast<size_t>(c)].Cellattr & kAttrFixed) {
            g.plat.Beep();
            return;
        }
        g.ScoreGoing += g.ScoreCellOnto;
        ShowScores(g);
    }
    PlayClick(g);
    const bool overlap = ClearBoxSprites(g, bx, by, true);
    box.Cell = g.NextCid;
    box.Rot = g.NextRot;
    box.BoxAttr = g.NextBoxAttr;
    DrawCell(g, bx, by);
    DrawPlacedDisc(g, bx, by);
    DrawMarker(g, bx, by);
    if (g.OptUseKey != 0 && bx == g.KeyCurX && by == g.KeyCurY) DrawKeyCursor(g);
    GenerateNextCell(g);
    if (overlap) RedrawSprites(g);
}

bool ClearBoxSprites(Game& g, int bx, int by, bool finishBomb) {
    const int px = BoxToPixelX(bx);
    const int py = BoxToPixelY(by);
    bool overlap = false;
    // With no stage in play nothing moves, so the vehicle's last picture needs no
    // taking off: the cursor's inverted frame undoes itself. (Before the first
    // stage there is no vehicle at all to put back.)
    if (g.GameMode != kModeIdle && Within(g.VehiX, px - 21, px + kBoxSize) && Within(g.VehiY, py - 21, py + kBoxSize))
        overlap = true;
    if (g.PlaneMode != 0 && Within(g.PlaneX, px - 41, px + kBoxSize) && Within(g.PlaneY, py - 41, py + kBoxSize))
        overlap = true;
    if (g.RockMode != 0) {
        for (const RockRec& rock : g.CurRock) {
            if (rock.RockSts != 0 && Within(rock.RollX, px - 21, px + kBoxSize) &&
                Within(rock.RollY, py - 21, py + kBoxSize))
                overlap = true;
        }
    }
    const bool bombHere = BombOverBox(g, bx, by);
    if (overlap) EraseSprites(g);
    if (bombHere && finishBomb) {
        DrawBomb(g, g.CurFlyX, g.CurFlyY, 2, g.CurBombPoint);
        g.BombGoOn = kFalse;
    }
    return overlap;
}

void MoveKeyCursor(Game& g, int dx, int dy, bool eraseOld, bool drawNew) {
    if (g.OptUseKey == 0 || g.KeyDone != 0) return;
    const auto nx = static_cast<int16_t>((g.KeyCurX + g.MaxBoxX + dx) % g.MaxBoxX);
    const auto ny = static_cast<int16_t>((g.KeyCurY + g.MaxBoxY + dy) % g.MaxBoxY);
    bool overlap = ClearBoxSprites(g, g.KeyCurX, g.KeyCurY, false);
    if (!overlap) overlap = ClearBoxSprites(g, nx, ny, false);
    if (eraseOld) DrawKeyCursor(g);
    g.KeyCurX = nx;
    g.KeyCurY = ny;
    if (drawNew) DrawKeyCursor(g);
    if (overlap) RedrawSprites(g);
    g.plat.RefreshPicture(kBasePic);
    g.KeyDone = kTrue;
}

}  // namespace ralvo

/*
 * Turns clicks on the board and the next-cell panel, and key presses, into game actions: placing
 * the offered cell, spurts, a plane launched by right click, key cursor moves, pausing and
 * quitting. Each handler checks GameMode and Paused first, and a click during a pause only
 * resumes. A change drawn into a box goes through ClearBoxSprites, which erases the moving sprites
 * when one overlaps that box. RedrawSprites puts them back afterwards.
 */
#include "placement/input.h"

#include "data/celldata.h"
#include "game/pause.h"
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
constexpr int16_t kKeyPause = 19;
constexpr int16_t kKeyP = 80;
constexpr int16_t kKeySpace = 32;
constexpr int16_t kKeyLeft = 37;
constexpr int16_t kKeyUp = 38;
constexpr int16_t kKeyRight = 39;
constexpr int16_t kKeyDown = 40;

bool Within(int v, int lo, int hi) { return lo <= v && v <= hi; }

// Puts the moving sprites back after ClearBoxSprites took them off.
void RedrawSprites(Game& g) {
    // With no stage in play the vehicle is no moving sprite (see ClearBoxSprites).
    if (g.run.GameMode != kModeIdle) {
        int16_t result = kRunGoOn;
        RunDot(g, 0, result);
    }
    if (g.hazards.RockMode != 0) DrawRocks(g);
    if (g.hazards.PlaneMode != 0) DrawPlane(g.hazards, g.screen);
}

}  // namespace

// The right button spurts before any box lookup, so it acts even off the grid; BoxAction then gets
// that button too. A negative box index means the click missed the board.
void BoardMouseDown(Game& g, int button, double x, double y) {
    if (g.run.GameMode == kModeIdle || g.run.GameMode == kModeDialog) return;
    // The click that ends a pause does nothing else.
    if (g.run.Paused) return ResumeGame(g);
    if (button == kRight) RightClickAction(g);
    const int by = PixelToBoxY(y, g.board.MaxBoxY);
    if (by < 0) return;
    const int bx = PixelToBoxX(x, g.board.MaxBoxX);
    if (bx < 0) return;
    BoxAction(g, button, bx, by);
}

void NextMouseDown(Game& g, int button, double, double) {
    if (g.run.GameMode == kModeIdle || g.run.GameMode == kModeDialog) return;
    if (g.run.Paused) return ResumeGame(g);
    if (button == kRight) RightClickAction(g);
}

// A handled key is set to 0 for the caller. In idle mode only Esc acts, and during a pause only
// Esc, P and Pause act; other keys are then left as they were.
void WindowKeyDown(Game& g, int16_t& keyCode) {
    if (keyCode == kKeyEscape) {
        // Out of full screen first, and nothing more: the player only wanted the window back.
        if (g.plat.FullScreen()) {
            g.plat.SetFullScreen(false);
            keyCode = 0;
            return;
        }
        QuitProgram(g);
    }
    if (g.run.GameMode == kModeIdle) return;
    if (keyCode == kKeyP || keyCode == kKeyPause) {
        TogglePause(g);
        keyCode = 0;
        return;
    }
    // While paused only going on, Esc and the menus act.
    if (g.run.Paused) return;
    switch (keyCode) {
        case kKeyEnter:
            Spurt(g);
            break;
        case kKeySpace:
            // With key control on, Space places the offer at the key cursor; otherwise it spurts
            // like Enter.
            if (g.options.OptUseKey != 0)
                BoxAction(g, kLeft, g.run.KeyCurX, g.run.KeyCurY);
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
    if (g.options.OptRhtClick == 1) Spurt(g);
}

void BoxAction(Game& g, int button, int bx, int by) {
    if (button == kLeft) {
        // The box the vehicle is in cannot be replaced: it gives a beep and nothing else.
        if (bx == g.run.CurBoxX && by == g.run.CurBoxY) {
            g.plat.Beep();
            return;
        }
        PlaceNextCell(g, bx, by);
        g.plat.RefreshPicture(kBasePic);
        return;
    }
    if (g.options.OptRhtClick >= 2 && g.options.OptRhtClick <= 5 && g.run.GameMode == kModeRunning && g.hazards.PlaneMode == 0) {
        // OptRhtClick 5 gives v = 3, so LaunchPlane gets 1 + 3 % 2 = 2 and 3 / 2 = 1; setting 2
        // gives 1 and 0.
        const int v = g.options.OptRhtClick - 2;  // 0..3: right/left diagonal, right/left border
        LaunchPlane(g, bx, by, static_cast<int16_t>(1 + v % 2), static_cast<int16_t>(v / 2));
        g.run.BombRate = 2;
        g.plat.RefreshPicture(kBasePic);
    }
}

void PlaceNextCell(Game& g, int bx, int by) {
    BoxRec& box = g.board.WorkGame.Box[bx][by];
    const int16_t c = box.Cell;
    // Only an occupied box earns ScoreCellOnto. An invalid id stops with error 2, and a fixed cell
    // is refused with a beep, leaving the box as it is.
    if (c != 0) {
        if (!IsValidCell(g.tables, c)) {
            ErrorStop(g, 2, c);
            return;
        }
        if (g.tables.CellDim[static_cast<size_t>(c)].Cellattr & kAttrFixed) {
            g.plat.Beep();
            return;
        }
        g.run.ScoreGoing += g.run.ScoreCellOnto;
        ShowScores(g);
    }
    PlayClick(g);
    // Sprites come off before the box is overwritten, and any bomb over it is finished. The
    // overlap result decides whether they go back at the end.
    const bool overlap = ClearBoxSprites(g, bx, by, true);
    box.Cell = g.run.NextCid;
    box.Rot = g.run.NextRot;
    box.BoxAttr = g.run.NextBoxAttr;
    DrawCell(g, bx, by);
    DrawPlacedDisc(g, bx, by);
    DrawMarker(g, bx, by);
    if (g.options.OptUseKey != 0 && bx == g.run.KeyCurX && by == g.run.KeyCurY) DrawKeyCursor(g);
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
    if (g.run.GameMode != kModeIdle && Within(g.run.VehiX, px - 21, px + kBoxSize) && Within(g.run.VehiY, py - 21, py + kBoxSize))
        overlap = true;
    // The plane's 41-pixel picture reaches further than the 21-pixel vehicle and rocks. A sprite
    // counts when its corner lies between the box corner minus its size and the box corner plus
    // kBoxSize.
    if (g.hazards.PlaneMode != 0 && Within(g.hazards.PlaneX, px - 41, px + kBoxSize) && Within(g.hazards.PlaneY, py - 41, py + kBoxSize))
        overlap = true;
    if (g.hazards.RockMode != 0) {
        for (const RockRec& rock : g.hazards.CurRock) {
            if (rock.RockSts != 0 && Within(rock.RollX, px - 21, px + kBoxSize) &&
                Within(rock.RollY, py - 21, py + kBoxSize))
                overlap = true;
        }
    }
    // The bomb is looked up before EraseSprites runs. With finishBomb it is drawn at frame 2 and
    // BombGoOn is cleared.
    const bool bombHere = BombOverBox(g.hazards, bx, by);
    if (overlap) EraseSprites(g.hazards, g.run, g.screen);
    if (bombHere && finishBomb) {
        DrawBomb(g, g.hazards.CurFlyX, g.hazards.CurFlyY, 2, g.hazards.CurBombPoint);
        g.hazards.BombGoOn = kFalse;
    }
    return overlap;
}

void MoveKeyCursor(Game& g, int dx, int dy, bool eraseOld, bool drawNew) {
    // KeyDone allows one move: it is set at the end, and this returns while it is non-zero.
    if (g.options.OptUseKey == 0 || g.run.KeyDone != 0) return;
    // Adding the board size before the modulo keeps the result non-negative. With MaxBoxX 8,
    // moving left from 0 gives (0 + 8 - 1) % 8 = 7, and moving right from 7 gives 0.
    const auto nx = static_cast<int16_t>((g.run.KeyCurX + g.board.MaxBoxX + dx) % g.board.MaxBoxX);
    const auto ny = static_cast<int16_t>((g.run.KeyCurY + g.board.MaxBoxY + dy) % g.board.MaxBoxY);
    bool overlap = ClearBoxSprites(g, g.run.KeyCurX, g.run.KeyCurY, false);
    // The new box is checked only when the old one found no overlap. Either way, at most one
    // RedrawSprites follows.
    if (!overlap) overlap = ClearBoxSprites(g, nx, ny, false);
    // The cursor's inverted frame is drawn again at the old place to undo it, before the
    // coordinates change.
    if (eraseOld) DrawKeyCursor(g);
    g.run.KeyCurX = nx;
    g.run.KeyCurY = ny;
    if (drawNew) DrawKeyCursor(g);
    if (overlap) RedrawSprites(g);
    g.plat.RefreshPicture(kBasePic);
    g.run.KeyDone = kTrue;
}

}  // namespace ralvo

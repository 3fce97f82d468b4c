/*
 * Rolls up to ten rocks, each in a fixed CurRock slot, one pixel per pass along a row or column,
 * from just outside the board to past the opposite edge. RockMode counts the slots in use. RockSts
 * is 0 for a free slot, 1 while rolling, and 2 to 4 for the break-up frames. A rolling rock close
 * to the vehicle crashes it, and one close to another rolling rock breaks up.
 */
#include "hazards/rocks.h"

#include "game/random_draw.h"
#include "game/timing.h"
#include "game/vehicle.h"
#include "hazards/plane.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "render/draw.h"
#include "render/layout.h"
#include "sound/sound.h"

namespace ralvo {
namespace {

constexpr int kSlots = 10;
constexpr int kRockSize = 21;
constexpr int kTrackOffset = 30;       // centres the 21-pixel sprite in its 81-pixel box
constexpr int32_t kVehicleLimit = 190;  // squared corner distance that crashes the vehicle
constexpr int32_t kRockLimit = 170;     // squared corner distance at which a moving rock breaks up

// Offsets of 10 and 9 give 181, which crashes the vehicle (under 190) but does not break a rock
// (not under 170).
int32_t SquaredDistance(int x1, int y1, int x2, int y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return static_cast<int32_t>(dx * dx + dy * dy);
}

bool HasLeftBoard(const Screen& screen, const RockRec& r) {
    return (r.RdifX > 0 && r.RollX > screen.BasePic.width()) || (r.RdifX < 0 && r.RollX < -kRockSize) ||
           (r.RdifY > 0 && r.RollY > screen.BasePic.height()) || (r.RdifY < 0 && r.RollY < -kRockSize);
}

}  // namespace

void StartRock(Game& g) {
    if (g.hazards.RockMode >= kSlots) return;
    int i = 0;
    while (i < kSlots && g.hazards.CurRock[i].RockSts != 0) ++i;
    // RockMode below ten with no free slot means the count and the slots disagree, so the game
    // stops with detail 160.
    if (i == kSlots) {
        const int16_t cod = 160;
        ErrorStop(g, 9, cod);
        return;
    }
    // Sprites are erased before the new rock changes the picture. Then the vehicle, which RunDot
    // with 0 remaining draws, the rocks and the plane are drawn again, the plane last.
    EraseSprites(g.hazards, g.run, g.screen);
    g.hazards.RockMode += 1;
    RockRec& r = g.hazards.CurRock[i];
    r.RockSts = 1;
    const int32_t axis = DrawRandomSingle(g, 2);
    const int32_t end = DrawRandomSingle(g, 2);
    if (axis == 0) {
        const int32_t row = DrawRandomSingle(g, g.board.MaxBoxY);
        r.RollY = static_cast<int16_t>(BoxToPixelY(row) + kTrackOffset);
        r.RdifY = 0;
        r.RollX = static_cast<int16_t>(end == 0 ? -kRockSize : g.screen.BasePic.width() + kRockSize);
        r.RdifX = static_cast<int16_t>(end == 0 ? 1 : -1);
    } else {
        const int32_t column = DrawRandomSingle(g, g.board.MaxBoxX);
        r.RollX = static_cast<int16_t>(BoxToPixelX(column) + kTrackOffset);
        r.RdifX = 0;
        r.RollY = static_cast<int16_t>(end == 0 ? -kRockSize : g.screen.BasePic.height() + kRockSize);
        r.RdifY = static_cast<int16_t>(end == 0 ? 1 : -1);
    }
    int16_t result = kRunGoOn;
    RunDot(g, 0, result);
    DrawRocks(g);
    if (g.hazards.PlaneMode != 0) DrawPlane(g.hazards, g.screen);
}

void RockStep(Game& g) {
    const int16_t n = SpeedValue(g, 4);
    for (int pass = 1; pass <= n; ++pass) {
        for (int i = 0; i < kSlots; ++i) {
            RockRec& r = g.hazards.CurRock[i];
            if (r.RockSts == 1) {
                RollRock(g, i);
            } else if (r.RockSts >= 2 && r.RockSts <= 4 && pass == 1) {
                r.RockSts += 1;
                if (r.RockSts == 5) {
                    r.RockSts = 0;
                    g.hazards.RockMode -= 1;
                }
            }
            // A crash has ended the game, so no rock moves after it.
            if (g.run.GameMode == kModeIdle) return;
        }
    }
}

void RollRock(Game& g, int i) {
    RockRec& r = g.hazards.CurRock[i];
    r.RollX = static_cast<int16_t>(r.RollX + r.RdifX);
    r.RollY = static_cast<int16_t>(r.RollY + r.RdifY);
    if (HasLeftBoard(g.screen, r)) {
        r.RockSts = 0;
        g.hazards.RockMode -= 1;
        return;
    }
    if (SquaredDistance(g.run.VehiX, g.run.VehiY, r.RollX, r.RollY) < kVehicleLimit) {
        g.run.LastRunEnd = RunEnd::Rock;
        CrashVehicle(g);
        return;
    }
    for (int j = 0; j < kSlots; ++j) {
        const RockRec& other = g.hazards.CurRock[j];
        // Only rock i, the one that moved, breaks up. Rock j rolls on and stops seeing i, whose
        // RockSts is no longer 1.
        if (j == i || other.RockSts != 1) continue;
        if (SquaredDistance(other.RollX, other.RollY, r.RollX, r.RollY) < kRockLimit) {
            r.RockSts = 2;
            PlayCrash(g);
            return;
        }
    }
}

void DrawRocks(Game& g) {
    for (int i = 0; i < kSlots; ++i)
        if (g.hazards.CurRock[i].RockSts != 0) DrawRock(g.hazards, g.screen, i);
}

void DrawRock(const Hazards& hazards, Screen& screen, int i) {
    const RockRec& r = hazards.CurRock[i];
    // Rolling rocks alternate frames 0 and 1 with each pixel moved. The extra + 2 keeps a negative
    // sum in range: -3 % 2 is -1, and (-1 + 2) % 2 is 1.
    const int frame = r.RockSts == 1 ? ((r.RollX + r.RollY) % 2 + 2) % 2 : r.RockSts;
    DrawSprite(screen.BasePic, r.RollX, r.RollY, kRockSize, kRockSize, screen.Fig.RmskPic, kRockSize * frame, 0, screen.Fig.RockPic,
               kRockSize * frame, 0, &screen.RSavePic[i]);
}

}  // namespace ralvo

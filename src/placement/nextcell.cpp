#include "placement/nextcell.h"

#include <cmath>

#include "data/celldata.h"
#include "game/random_draw.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "render/layout.h"

namespace ralvo {

namespace {
constexpr int16_t kOfferX = 2;
const int16_t kOfferY = BoxToPixelY(4);

const CellRec& OfferedCell(const Run& run, const Tables& tables) {
    // NextCid is at most CellDiceLine + 1 <= 101, inside the table.
    return tables.CellDim[static_cast<size_t>(run.NextCid)];
}
}  // namespace

void GenerateNextCell(Game& g) {
    // Drawn in 32 bits so that a table whose weights add up past 32767 still works.
    int32_t r = static_cast<int32_t>(std::floor(g.rng.Uniform() * g.tables.CellDiceTotal)) + 1;
    int16_t cid = static_cast<int16_t>(g.tables.CellDiceLine + 1);
    for (int16_t i = 1; i <= g.tables.CellDiceLine; ++i) {
        r -= g.tables.CellDice[static_cast<size_t>(i)][9];
        if (r <= 0) {
            cid = i;
            break;
        }
    }
    g.run.NextCid = cid;
    g.run.NextRot = static_cast<int16_t>(DrawRandomSingle(g, 4));
    g.run.NextBoxAttr = 0;
    ChooseNextAttr(g);
    DrawNextCell(g);
    g.plat.RefreshPicture(kNextPic);
}

void ChooseNextAttr(Game& g) {
    if ((OfferedCell(g.run, g.tables).Cellattr & kAttrTurntable) == 0) return;
    if (DrawRandom(g, 2) == 1) g.run.NextBoxAttr = (g.run.NextRot == 0 || g.run.NextRot == 2) ? 1 : 2;
}

void DrawNextCell(Game& g) {
    if (!IsValidCell(g.tables, g.run.NextCid)) {
        ErrorStop(g, 2, g.run.NextCid);
        return;
    }
    // The offer shows picture number NextCid; a cell without such a picture, or
    // with a picture narrower than one frame, shows nothing.
    if (g.run.NextCid < static_cast<int16_t>(g.screen.Fig.CellPic.size())) {
        const Image& pic = g.screen.Fig.CellPic[static_cast<size_t>(g.run.NextCid)];
        const auto frames =
            static_cast<int>(std::floor(static_cast<float>(pic.width()) / static_cast<float>(kBoxSize)));
        if (frames > 0) {
            BitBlt(g.screen.NextPic, kOfferX, kOfferY, kBoxSize, kBoxSize, pic, (g.run.NextRot % frames) * kBoxSize, 0, Rop::Copy);
        }
    }
    DrawNextOverlay(g, kOfferX, kOfferY);
}

void DrawNextOverlay(Game& g, int16_t x, int16_t y) {
    if ((OfferedCell(g.run, g.tables).Cellattr & kAttrTurntable) == 0) return;
    const int dx = x + 40 - 10;
    const int dy = y + 40 - 10;
    DrawSprite(g.screen.NextPic, dx, dy, 21, 21, g.screen.Fig.MmaskPic, 0, 0, g.screen.Fig.MarshPic, (g.run.NextBoxAttr & kTurntableBits) * 21,
               0);
}

}  // namespace ralvo

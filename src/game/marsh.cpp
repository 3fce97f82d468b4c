/*
 * Sinks the marsh part of the vehicle's current box once it passes its collapse point. A collapse
 * variant is chosen from the path id, the entry side and the cell's marsh attributes. The box gets
 * its own cell copy from MarkBoxAttr with that variant's mask, CollapseCell breaks the copy, and
 * DrawCollapse blits the variant's water overlay at its per-variant offset.
 */
#include "game/marsh.h"

#include "data/celldata.h"
#include "hazards/track_edits.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "render/layout.h"
#include "sound/sound.h"
#include "track/track.h"

namespace ralvo {
namespace {

constexpr int kOverlaySize = 40;
constexpr int16_t kMarshStraight = 14;
constexpr int16_t kMarshCurve15 = 15;
constexpr int16_t kMarshCurve16 = 16;

void InternalError(Game& g, int16_t cod) { ErrorStop(g, 9, cod); }

}  // namespace

void CollapseMarsh(Game& g) {
    PlaySplash(g);
    const BoxRec& box = g.board.WorkGame.Box[g.run.CurBoxX][g.run.CurBoxY];
    const int16_t c = box.Cell;
    if (!IsValidCell(g.tables, c)) {
        ErrorStop(g, 2, c);
        return;
    }
    const int m = g.tables.CellDim[static_cast<size_t>(c)].Cellattr & (kAttrMarshEW | kAttrMarshNS);
    const int r = box.Rot;
    const bool even = r % 2 == 0;
    // Ids above kFilePaths fold back, so 14 and kFilePaths+14 both select the straight case.
    const int q = g.run.CurPathId > kFilePaths ? g.run.CurPathId - kFilePaths : g.run.CurPathId;
    int v = 0;
    switch (q) {
        // A straight path sinking both ways uses variant 0; one sinking only east-west or only
        // north-south uses 1 or 2, swapped on odd rotations.
        case kMarshStraight:
            if (m == (kAttrMarshEW | kAttrMarshNS)) v = 0;
            else if (m == kAttrMarshEW) v = even ? 1 : 2;
            else if (m == kAttrMarshNS) v = even ? 2 : 1;
            else return InternalError(g, 171);
            break;
        // Curves use 3 plus a side index: path 16 uses the entry side itself, path 15 that side
        // advanced by three through Mod4.
        case kMarshCurve15: v = 3 + Mod4(g.run.CurEntDir + 3); break;
        case kMarshCurve16: v = 3 + g.run.CurEntDir; break;
        default: return InternalError(g, 173);
    }
    // n is the index of the box's own cell copy, which CollapseCell edits below.
    const int16_t n = MarkBoxAttr(g, g.run.CurBoxX, g.run.CurBoxY, g.tables.CollapseMask[static_cast<size_t>(v)]);
    // The variant was chosen by absolute sides; the copy is broken in its own frame, the
    // same way the data-set checker proves safe. Its checks have passed above.
    CollapseCell(g.tables.CellDim[static_cast<size_t>(n)], g.tables.PathDim, CellSide(g.run.CurEntDir, r), g.run.CurPathId);
    DrawCollapse(g.screen, g.tables, g.run.CurBoxX, g.run.CurBoxY, v);
}

void DrawCollapse(Screen& screen, const Tables& tables, int x, int y, int v) {
    const int px = BoxToPixelX(x) + tables.CollapseOffset[static_cast<size_t>(v)].PointX;
    const int py = BoxToPixelY(y) + tables.CollapseOffset[static_cast<size_t>(v)].PointY;
    // Variant v sits at x = 40*v in both the mask and the fall picture, so variant 3 reads columns
    // 120 to 159.
    DrawSprite(screen.BasePic, px, py, kOverlaySize, kOverlaySize, screen.Fig.FmskPic, kOverlaySize * v, 0, screen.Fig.FallPic,
               kOverlaySize * v, 0);
}

}  // namespace ralvo

/*
 * Draws board content into BasePic: cell pictures, turntable discs, warp and marker overlays, the
 * vehicle, centred message pictures and the key cursor. Each per-box drawer first checks the box
 * lies in the board array, then resolves its cell through ValidCellOf, which raises error 2 with
 * the cell number for an unknown cell. DrawVehicle records the vehicle's position and heading in
 * Run and hands SavePic to DrawSprite; EraseSprites copies SavePic back at that recorded position.
 */
#include "render/draw.h"

#include "data/celldata.h"
#include "data/rounding.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "render/gdi.h"
#include "render/layout.h"

namespace ralvo {
namespace {

// The bounds of the whole array, kMaxBoxX by kMaxBoxY, not of the board size in use.
bool OnBoardArray(int bx, int by) { return bx >= 0 && bx < kMaxBoxX && by >= 0 && by < kMaxBoxY; }

void CellNumberError(Game& g, int cid) {
    const int16_t cod = static_cast<int16_t>(cid);
    ErrorStop(g, 2, cod);
}

// The cell of a non-empty box, or 0 after the cell number error for an invalid one.
int ValidCellOf(Game& g, const BoxRec& box) {
    if (box.Cell == 0) return 0;
    if (!IsValidCell(g.tables, box.Cell)) {
        CellNumberError(g, box.Cell);
        return 0;
    }
    return box.Cell;
}

}  // namespace

void DrawCell(Game& g, int bx, int by) {
    if (!OnBoardArray(bx, by)) return;
    const BoxRec& box = g.board.WorkGame.Box[bx][by];
    const int cid = ValidCellOf(g, box);
    if (cid == 0) return;  // an empty box keeps what it shows
    const int picture = g.tables.CellDim[cid].CellId;
    // A cell whose picture is missing cannot be shown; that is a fault of the cell.
    if (picture < 1 || picture >= static_cast<int>(g.screen.Fig.CellPic.size()) ||
        g.screen.Fig.CellPic[picture].width() < kBoxSize) {
        CellNumberError(g, cid);
        return;
    }
    const Image& p = g.screen.Fig.CellPic[picture];
    // A picture strip holds one box-wide frame per rotation; Rot modulo the frame count picks one,
    // so in a 3-frame strip Rot 4 shows frame 1.
    const int frames = p.width() / kBoxSize;
    const int f = box.Rot % frames;
    BitBlt(g.screen.BasePic, BoxToPixelX(bx), BoxToPixelY(by), kBoxSize, kBoxSize, p, kBoxSize * f, 0, Rop::Copy);
}

void DrawPlacedDisc(Game& g, int bx, int by) {
    if (!OnBoardArray(bx, by)) return;
    BoxRec& box = g.board.WorkGame.Box[bx][by];
    const int cid = ValidCellOf(g, box);
    if (cid == 0 || (g.tables.CellDim[cid].Cellattr & kAttrTurntable) == 0) return;
    // Only the turntable bits take the next disc's value; all other attribute bits of the box are
    // kept.
    box.BoxAttr = (box.BoxAttr & ~kTurntableBits) | (g.run.NextBoxAttr & kTurntableBits);
    DrawDisc(g.screen, bx, by, g.run.NextBoxAttr);
}

void DrawDisc(Screen& screen, int bx, int by, int32_t frame) {
    // The 21 × 21 disc sits 30 pixels right and down from the box's corner; frame selects its
    // 21-pixel column in MarshPic.
    const int px = BoxToPixelX(bx) + 30, py = BoxToPixelY(by) + 30;
    DrawSprite(screen.BasePic, px, py, 21, 21, screen.Fig.MmaskPic, 0, 0, screen.Fig.MarshPic, 21 * frame, 0);
}

void DrawMarker(Game& g, int bx, int by) {
    if (!OnBoardArray(bx, by)) return;
    const BoxRec& box = g.board.WorkGame.Box[bx][by];
    const int cid = ValidCellOf(g, box);
    if (cid == 0) return;
    const int a = g.tables.CellDim[cid].Cellattr;
    if ((a & (kAttrWarpA | kAttrWarpB | kAttrStart | kAttrMarker)) == 0) return;
    // Warp A shows frame 1 at even Rot and frame 2 at odd Rot, warp B the reverse; a marker cell
    // overrides this with frame 7 + Rot.
    const int h = box.Rot % 2;
    int f = 0;
    switch (a & (kAttrWarpA | kAttrWarpB)) {
        case kAttrWarpA: f = h == 0 ? 1 : 2; break;
        case kAttrWarpB: f = h == 0 ? 2 : 1; break;
        default: f = 0; break;
    }
    if (a & kAttrStart) return;  // start cells carry no marker
    if (a & kAttrMarker) f = 7 + box.Rot;
    BitBlt(g.screen.BasePic, BoxToPixelX(bx) + 30, BoxToPixelY(by) + 30, 23, 23, g.screen.Fig.WarpPic, 23 * f, 0, Rop::Copy);
}

void DrawVehicle(Run& run, Screen& screen, int px, int py, int heading) {
    run.VehiX = static_cast<int16_t>(px);
    run.VehiY = static_cast<int16_t>(py);
    run.VehiAgl = static_cast<uint8_t>(heading);
    DrawSprite(screen.BasePic, px, py, 21, 21, screen.Fig.VmskPic, 21 * heading, 0, screen.Fig.VehiPic, 21 * heading, 0, &screen.SavePic);
}

void EraseSprites(const Hazards& hazards, const Run& run, Screen& screen) {
    if (hazards.PlaneMode != 0) BitBlt(screen.BasePic, hazards.PlaneX, hazards.PlaneY, 41, 41, screen.FsavePic, 0, 0, Rop::Copy);
    if (hazards.RockMode != 0) {
        // Reverse of the drawing order: where rocks overlap, the lower slot's background ends on top.
        for (int i = 9; i >= 0; --i) {
            const RockRec& r = hazards.CurRock[i];
            if (r.RockSts != 0) BitBlt(screen.BasePic, r.RollX, r.RollY, 21, 21, screen.RSavePic[i], 0, 0, Rop::Copy);
        }
    }
    // Restored last, at the position DrawVehicle recorded.
    BitBlt(screen.BasePic, run.VehiX, run.VehiY, 21, 21, screen.SavePic, 0, 0, Rop::Copy);
}

void ShowMessagePicture(Game& g, int n) {
    // An index outside MsgText draws nothing and refreshes nothing.
    if (n < 0 || n >= static_cast<int>(g.screen.Fig.MsgText.size())) return;
    const Image& pic = g.screen.Fig.MsgText[n];
    const int x = static_cast<int>(RoundEven((g.screen.BasePic.width() - pic.width()) / 2.0));
    const int y = static_cast<int>(RoundEven((g.screen.BasePic.height() - pic.height()) / 2.0));
    BitBlt(g.screen.BasePic, x, y, pic.width(), pic.height(), pic, 0, 0, Rop::Copy);
    g.plat.RefreshPicture(kBasePic);
}

void DrawKeyCursor(Game& g) {
    // The frame is inset 2 pixels inside the box and drawn with a 3-pixel white pen in XOR mode,
    // so a second call on the same box erases it. The old mix mode and pen are put back and the
    // pen deleted; any failing call stops the program with its own code.
    const int left = BoxToPixelX(g.run.KeyCurX) + 2;
    const int top = BoxToPixelY(g.run.KeyCurY) + 2;
    const int right = left + kBoxSize - 4;
    const int bottom = top + kBoxSize - 4;
    Dc dc(g.screen.BasePic);
    GdiObject pen;
    GdiCheck(g, CreatePen(g.plat, 3, MakeRgb(255, 255, 255), pen), GdiCall::CreatePen);
    GdiObject oldPen;
    GdiCheck(g, SelectObject(g.plat, dc, pen, oldPen), GdiCall::SelectObject);
    int oldRop = 0;
    GdiCheck(g, SetROP2(g.plat, dc, R2_XORPEN, oldRop), GdiCall::SetROP2);
    GdiCheck(g, Rectangle(g.plat, dc, left, top, right, bottom), GdiCall::Rectangle);
    int xorRop = 0;
    GdiCheck(g, SetROP2(g.plat, dc, oldRop, xorRop), GdiCall::SetROP2);
    GdiObject ourPen;
    GdiCheck(g, SelectObject(g.plat, dc, oldPen, ourPen), GdiCall::SelectObject);
    GdiCheck(g, DeleteObject(g.plat, ourPen), GdiCall::DeleteObject);
}

}  // namespace ralvo

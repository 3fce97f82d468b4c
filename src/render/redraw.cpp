/*
 * Rebuilds the whole play screen from nothing and sets the window caption. The board picture is
 * cleared to black, given a yellow grid, and framed with tiles cut from the figure pictures. The
 * side picture is cleared, given the score, total, time and next labels, and then the current
 * scores. RedrawScreen is the single entry point; each helper draws into one Image through a Dc
 * and selects, restores and deletes its GDI object around the drawing, with failures reported
 * through GdiCheck. RedrawScreen also clears TitleShown, which MenuLang_Click reads, and rebuilds
 * DebugInfo, which ShowWindowCaption appends to the caption.
 */
#include <string>

#include "model/state.h"
#include "render/counters.h"
#include "render/draw.h"
#include "render/gdi.h"
#include "render/layout.h"

namespace ralvo {
namespace {

constexpr Rgb kGridYellow = MakeRgb(255, 255, 0);

// Clears a whole picture to black with a solid brush.
void FillBlack(Game& g, Image& pic) {
    Dc dc(pic);
    GdiObject brush, previous, ours;
    GdiCheck(g, CreateSolidBrush(g.plat, kBlack, brush), GdiCall::CreateSolidBrush);
    GdiCheck(g, SelectObject(g.plat, dc, brush, previous), GdiCall::SelectObject);
    PatBlt(dc, 0, 0, pic.width(), pic.height());
    // PatBlt paints with whatever brush is selected, so the brush is selected first. The previous
    // object is selected back before DeleteObject, because GDI will not delete an object still
    // selected into a dc.
    GdiCheck(g, SelectObject(g.plat, dc, previous, ours), GdiCall::SelectObject);
    GdiCheck(g, DeleteObject(g.plat, brush), GdiCall::DeleteObject);
}

// Grid lines at the left and top edge of every box; the right and bottom edge of the
// board get none, the frame sits there.
void DrawGrid(Game& g) {
    Dc dc(g.screen.BasePic);
    GdiObject pen, previous, ours;
    GdiCheck(g, CreatePen(g.plat, 1, kGridYellow, pen), GdiCall::CreatePen);
    GdiCheck(g, SelectObject(g.plat, dc, pen, previous), GdiCall::SelectObject);
    // With MaxBoxX 10 this draws 10 vertical lines, at the left edges of boxes 0 to 9, each
    // running the full board height down to BoxToPixelY(MaxBoxY).
    for (int i = 0; i < g.board.MaxBoxX; ++i) {
        MoveTo(dc, BoxToPixelX(i), BoxToPixelY(0));
        LineTo(dc, BoxToPixelX(i), BoxToPixelY(g.board.MaxBoxY));
    }
    for (int j = 0; j < g.board.MaxBoxY; ++j) {
        MoveTo(dc, BoxToPixelX(0), BoxToPixelY(j));
        LineTo(dc, BoxToPixelX(g.board.MaxBoxX), BoxToPixelY(j));
    }
    GdiCheck(g, SelectObject(g.plat, dc, previous, ours), GdiCall::SelectObject);
    GdiCheck(g, DeleteObject(g.plat, pen), GdiCall::DeleteObject);
}

// SidePic holds three stacked kBoxSize-high pieces, picked by row modulo 3, and the right side is
// one piece ahead: row 2 takes piece 2 on the left and piece 0 on the right. NookPic holds the
// four 20x10 corners side by side at x 0, 20, 40 and 60: top left, top right, bottom left, bottom
// right.
void DrawFrame(const Board& board, Screen& screen) {
    Image& base = screen.BasePic;
    const Figure& fig = screen.Fig;
    const int right = BoxToPixelX(board.MaxBoxX), bottom = BoxToPixelY(board.MaxBoxY);
    for (int j = 0; j < board.MaxBoxY; ++j) {
        BitBlt(base, 0, BoxToPixelY(j), 20, kBoxSize, fig.SidePic, 0, kBoxSize * (j % 3), Rop::Copy);
        BitBlt(base, right, BoxToPixelY(j), 20, kBoxSize, fig.SidePic, 0, kBoxSize * ((j + 1) % 3), Rop::Copy);
    }
    for (int i = 0; i < board.MaxBoxX; ++i) {
        BitBlt(base, BoxToPixelX(i), 0, kBoxSize, 10, fig.TopbPic, 0, 0, Rop::Copy);
        BitBlt(base, BoxToPixelX(i), bottom, kBoxSize, 10, fig.TopbPic, 0, 0, Rop::Copy);
    }
    BitBlt(base, 0, 0, 20, 10, fig.NookPic, 0, 0, Rop::Copy);
    BitBlt(base, right, 0, 20, 10, fig.NookPic, 20, 0, Rop::Copy);
    BitBlt(base, 0, bottom, 20, 10, fig.NookPic, 40, 0, Rop::Copy);
    BitBlt(base, right, bottom, 20, 10, fig.NookPic, 60, 0, Rop::Copy);
}

void CopyWhole(Image& dst, int x, int y, const Image& src) {
    BitBlt(dst, x, y, src.width(), src.height(), src, 0, 0, Rop::Copy);
}

}  // namespace

// The caption is the translated name, a space, then DebugInfo, which is empty unless debug mode is
// on.
void ShowWindowCaption(Game& g) { g.plat.SetCaption(g.plat.Tr("Window", "ラルボ") + " " + g.screen.DebugInfo); }

void RedrawScreen(Game& g) {
    g.plat.SetPictureVisible(kBasePic, true);
    g.plat.SetPictureVisible(kNextPic, true);
    g.plat.HideLabel();
    g.plat.HideTitle();
    // Cleared here so that a later language switch does not draw the title over the board.
    g.screen.TitleShown = kFalse;

    FillBlack(g, g.screen.BasePic);
    DrawGrid(g);
    DrawFrame(g.board, g.screen);
    g.plat.RefreshPicture(kBasePic);

    FillBlack(g, g.screen.NextPic);
    // The three labels sit in box rows 0, 1 and 2, two pixels in from the left edge.
    CopyWhole(g.screen.NextPic, 2, BoxToPixelY(0), g.screen.Fig.TxtScore);
    CopyWhole(g.screen.NextPic, 2, BoxToPixelY(1), g.screen.Fig.TxtTotal);
    CopyWhole(g.screen.NextPic, 2, BoxToPixelY(2), g.screen.Fig.TxtTime);
    // The Next label is 81x27 and ends 4 pixels above the top of row 4, so y = BoxToPixelY(4) -
    // 31.
    BitBlt(g.screen.NextPic, 2, BoxToPixelY(4) - 27 - 4, 81, 27, g.screen.Fig.TxtNext, 0, 0, Rop::Copy);
    ShowScores(g);

    if (g.options.OptDebug != 0) {
        g.screen.DebugInfo = " mov=" + std::to_string(g.run.MoveTimer_Interval) + " tmo=" + std::to_string(g.run.TimeOutCount) +
                      " sgo=" + std::to_string(g.run.ScoreGoing) + " cps=" + std::to_string(g.run.ScoreCellPass) +
                      " con=" + std::to_string(g.run.ScoreCellOnto) + " tof=" + std::to_string(g.run.TakeOffRate) +
                      " bmb=" + std::to_string(g.run.BombRate) + " rck=" + std::to_string(g.run.RockRate) +
                      " rlm=" + std::to_string(g.run.RockLimit) + " hol=" + std::to_string(g.run.HoleRate) +
                      " wrp=" + std::to_string(g.run.WarpRate);
    } else {
        // Emptied when debug is off, so that a string left from an earlier redraw does not stay in
        // the caption.
        g.screen.DebugInfo.clear();
    }
    ShowWindowCaption(g);
}

}  // namespace ralvo

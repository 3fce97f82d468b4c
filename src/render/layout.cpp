#include "render/layout.h"

#include <algorithm>

#include "data/rounding.h"
#include "model/state.h"
#include "render/draw.h"

namespace ralvo {

void LayoutWindow(Game& g) {
    const int displayW = g.plat.DisplayWidth(), displayH = g.plat.DisplayHeight();

    // Step down to the largest size the display holds; row 0 when none does. Not saved.
    g.options.OptScreen = std::clamp(g.options.OptScreen, 0, static_cast<int>(g.tables.ScreenSize.size()) - 1);
    while (g.tables.ScreenSize[g.options.OptScreen][0] > displayW || g.tables.ScreenSize[g.options.OptScreen][1] > displayH) {
        if (--g.options.OptScreen < 0) {
            g.options.OptScreen = 0;
            break;
        }
    }
    const ParamRow& size = g.tables.ScreenSize[g.options.OptScreen];
    // The configuration reader rejects other sizes; the clamp keeps the board inside its array regardless.
    g.board.MaxBoxX = static_cast<int16_t>(std::clamp<int>(size[2], 1, kMaxBoxX));
    g.board.MaxBoxY = static_cast<int16_t>(std::clamp<int>(size[3], 1, kMaxBoxY));

    const int boardW = BoxToPixelX(g.board.MaxBoxX) + 20, boardH = BoxToPixelY(g.board.MaxBoxY) + 10;
    g.screen.BasePic.Reset(boardW, boardH);
    g.plat.SetPictureVisible(kBasePic, true);
    g.plat.HideLabel();
    g.screen.NextPic.Reset(kNextPicWidth, boardH);
    g.plat.SetPictureVisible(kNextPic, true);
    // The back end adds the frame and centres the window on the display.
    g.plat.SetClientSize(kNextPicWidth + boardW, boardH);

    g.run.ScoreTotal = 0;
    g.run.ScoreGoing = 0;
    g.run.TimeOutCount = 0;
    RedrawScreen(g);
    ShowTitle(g);
}

void ShowTitle(Game& g) {
    const Image& title = g.screen.Fig.TitlePic;
    const int clientW = kNextPicWidth + g.screen.BasePic.width(), clientH = g.screen.BasePic.height();
    const int x = static_cast<int>(RoundEven((clientW - title.width()) / 2.0 + 1));
    const int y = static_cast<int>(RoundEven((clientH - title.height()) / 2.0));
    // A newcomer learns the controls here, before any game (and without the help).
    g.plat.ShowTitle(title, x, y,
                     g.plat.Tr("Title", "Ctrl+G でスタート　クリックで線路を置く\n"
                                        "Enter か右ボタンでスパート　P で一時停止　F1 でヘルプ"));
    g.screen.TitleShown = kTrue;
}

}  // namespace ralvo

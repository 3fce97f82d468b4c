// The picture store: every bitmap the game draws from (filled by render/figure.h).
// Frames of a strip lie side by side from x = 0 (SidePic: stacked vertically).
#pragma once
#include <array>

#include "platform/image.h"

namespace ralvo {

struct Figure {
    std::array<Image, 51> CellPic;   // 81 x 81 per frame; 1, 2 or 4 rotation frames; [0] unused
    Image VehiPic, VmskPic;          // 336 x 21, 16 headings
    Image RockPic, RmskPic;          // 105 x 21, 5 frames
    Image PlanePic, PmaskPic;        // 82 x 41, 2 frames
    Image BombPic, BmskPic;          // 93 x 31, 3 frames
    Image CrashPic, CmaskPic;        // 124 x 31, 4 frames
    Image MarshPic, MmaskPic;        // 168 x 21 (8 frames); mask 21 x 21
    Image FallPic, FmskPic;          // 280 x 40, 7 frames
    Image WarpPic;                   // 253 x 23, 11 frames
    Image SidePic;                   // 20 x 243, 3 frames stacked
    Image TopbPic;                   // 81 x 10
    Image NookPic;                   // 80 x 10, 4 frames
    Image TxtScore, TxtTotal, TxtTime, TxtNext;  // 81 x 27
    Image TxtDigit;                  // 216 x 27, 12 glyphs
    std::array<Image, 4> MsgText;    // GOAL, GAME OVER, TIME UP, STOP
    Image TitlePic;                  // 240 x 120
};

}  // namespace ralvo

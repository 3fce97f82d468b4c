/*
 * Draws the side panel's counters into NextPic as glyphs cut from one digit strip. ShowScores
 * hands each run counter to ShowNumber, which splits it into four right-aligned places and passes
 * each glyph to DrawDigit; NextPic is refreshed once, after all three.
 */
#include "render/counters.h"

#include "model/state.h"
#include "platform/image.h"
#include "render/layout.h"

namespace ralvo {

namespace {
constexpr int kGlyphW = 18;
constexpr int kGlyphH = 27;
constexpr int16_t kGlyphMinus = 10;
constexpr int16_t kGlyphBlank = 11;

const Image& LineLabel(const Screen& screen, int line) {
    switch (line) {
        case 1: return screen.Fig.TxtScore;
        case 2: return screen.Fig.TxtTotal;
        default: return screen.Fig.TxtTime;
    }
}
}  // namespace

void ShowScores(Game& g) {
    ShowNumber(g, 1, g.run.ScoreGoing);
    ShowNumber(g, 2, g.run.ScoreTotal);
    ShowNumber(g, 3, g.run.TimeOutCount);
    g.plat.RefreshPicture(kNextPic);
}

void ShowNumber(Game& g, int16_t line, int32_t value) {
    // Wider than the value so that the most negative total still splits cleanly;
    // only the four lowest digits are ever shown.
    int64_t v = value;
    bool negative = v < 0;
    if (negative) v = -v;
    // A zero with nothing left above it is padding: the units place still shows 0, the first
    // padding place takes the minus sign and later ones are blank. For -7 this draws 7, minus,
    // blank, blank; for 10 it draws 0, then 1.
    for (int16_t i = 1; i <= 4; ++i) {
        auto d = static_cast<int16_t>(v % 10);
        v /= 10;
        if (d == 0 && v == 0) {
            if (i == 1) {
                DrawDigit(g, line, 0, i);
            } else if (negative) {
                DrawDigit(g, line, kGlyphMinus, i);
                negative = false;
            } else {
                DrawDigit(g, line, kGlyphBlank, i);
            }
        } else {
            DrawDigit(g, line, d, i);
        }
    }
}

void DrawDigit(Game& g, int16_t line, int16_t glyph, int16_t position) {
    // Position 1 lands at x 64 (3 × 18 + 10) and position 4 at x 10; the row starts 4 pixels below
    // that line's label, and the glyph is taken from x = glyph × 18 in the strip.
    int x = (4 - position) * kGlyphW + 10;
    int y = BoxToPixelY(line - 1) + LineLabel(g.screen, line).height() + 4;
    BitBlt(g.screen.NextPic, x, y, kGlyphW, kGlyphH, g.screen.Fig.TxtDigit, kGlyphW * glyph, 0, Rop::Copy);
}

}  // namespace ralvo

// The board label's pixel lettering: the glyph strip built into the program, the rendering, and
// the label choosing it over an ordinary font.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

#include "platform/qt/pixel_font.h"
#include "platform/qt/qt_platform.h"
#include "render/figure.h"

namespace ralvo {
namespace {

PixelFont BuiltInFont() {
    Image strip;
    EXPECT_TRUE(LoadLabelFont(strip));
    PixelFont font;
    EXPECT_TRUE(font.Load(strip));
    return font;
}

TEST(PixelFont, RejectsAStripOfAnotherSize) {
    PixelFont font;
    EXPECT_FALSE(font.Load(Image(95 * PixelFont::kPitch, 7)));
    EXPECT_FALSE(font.loaded());
    EXPECT_FALSE(font.Covers(QStringLiteral("Stage 0")));
}

TEST(PixelFont, CoversPrintableLatinOnly) {
    const PixelFont font = BuiltInFont();
    EXPECT_TRUE(font.Covers(QStringLiteral("Stage 12")));
    EXPECT_TRUE(font.Covers(QStringLiteral("GAME OVER!")));
    EXPECT_FALSE(font.Covers(QStringLiteral("ステージ 1")));
    EXPECT_FALSE(font.Covers(QStringLiteral("tab\there")));
    EXPECT_FALSE(font.Covers(QString()));
}

TEST(PixelFont, RendersGlyphsOnTheBaselineWithOutlineAndShadow) {
    const PixelFont font = BuiltInFont();
    constexpr int s = 4;
    constexpr QRgb white = 0xffffffffu;
    const QImage img = font.Render(QStringLiteral("Stage 3"), s, white);
    // S, t, a, g, e, blank, 3 are 5, 4, 5, 5, 5, 3, 5 font pixels wide with one between them;
    // seven rows above the baseline and two below, then the outline and the shadow.
    EXPECT_EQ(img.size(), QSize((32 + 6) * s + 3, 9 * s + 3));
    // Top row of S (".####"): ink from its second font column, outline left of it, clear beyond.
    EXPECT_EQ(img.pixel(1 + s, 1), white);
    EXPECT_EQ(img.pixel(1 + s - 1, 1), 0xff000000u);
    EXPECT_EQ(qAlpha(img.pixel(0, img.height() - 1)), 0);
    // Only the g hangs below the baseline: its tail, and nothing under the other letters.
    const int below = 1 + 8 * s;  // last font row
    const int gLeft = 1 + (5 + 1 + 4 + 1 + 5 + 1) * s;
    bool gTail = false, otherTail = false;
    for (int x = 0; x < img.width() - 3; ++x) {
        const bool ink = img.pixel(x, below) == white;
        (x >= gLeft && x < gLeft + 5 * s ? gTail : otherTail) |= ink;
    }
    EXPECT_TRUE(gTail);
    EXPECT_FALSE(otherTail);
    // The shadow lies two pixels down and right of the ink: here of the end of S's top row, in the
    // gap before the t.
    EXPECT_EQ(img.pixel(1 + 5 * s + 1, 1 + 2), qRgb(0x3c, 0x3c, 0x3c));
}

TEST(PixelFont, ScaleFollowsThePointSize) {
    EXPECT_EQ(PixelFontScale(30, 96), 4);  // a 40-pixel em: capitals 28 pixels high
    EXPECT_EQ(PixelFontScale(30, 72), 3);
    EXPECT_EQ(PixelFontScale(1, 96), 1);
}

TEST(QtBoardLabel, StageCaptionUsesThePixelLetteringOtherTextsAFont) {
    QtPlatform plat;
    Image strip;
    ASSERT_TRUE(LoadLabelFont(strip));
    plat.SetLabelFont(strip);
    plat.SetClientSize(772, 506);

    const auto [w, h] = plat.MeasureLabel("Stage 3", 30);
    const int s = PixelFontScale(30, plat.boardLabel()->logicalDpiY());
    EXPECT_EQ(std::make_pair(w, h), std::make_pair((32 + 6) * s + 3, 9 * s + 3));
    plat.ShowLabel("Stage 3", 30, MakeRgb(255, 255, 255), 0, 100, 200);
    EXPECT_EQ(plat.boardLabel()->geometry(), QRect(100, 200, w, h));
    EXPECT_FALSE(plat.boardLabel()->pixmap().isNull());
    EXPECT_FALSE(plat.boardLabel()->autoFillBackground());  // the board shows around the letters

    // A character the strip lacks: the ordinary font, and no picture left over from before.
    const auto [wj, hj] = plat.MeasureLabel("ステージ 3", 30);
    plat.ShowLabel("ステージ 3", 30, MakeRgb(255, 255, 255), 1, 10, 20);
    EXPECT_EQ(plat.boardLabel()->geometry(), QRect(10, 20, wj, hj));
    EXPECT_TRUE(plat.boardLabel()->pixmap().isNull());
    EXPECT_EQ(plat.boardLabel()->text(), QStringLiteral("ステージ 3"));
    EXPECT_TRUE(plat.boardLabel()->autoFillBackground());
}

}  // namespace
}  // namespace ralvo

#include "platform/window_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ralvo {
namespace {

// The 8 x 6 board with its side panel, and the largest board.
constexpr PixelSize kSmall{772, 506};
constexpr PixelSize kLarge{1582, 1073};
// Title bar, borders and menu bar of a window at scale 1, and as a desktop at 2 and 3 draws them.
constexpr PixelSize kFrame1{2, 40};
constexpr PixelSize kFrame2{4, 80};
constexpr PixelSize kFrame3{6, 120};

TEST(WindowZoom, LargestWholeZoomThatFitsNotAboveTheRoundedScale) {
    const struct {
        PixelSize available, frame;
        double scale;
        PixelSize client;
        int zoom;
    } cases[] = {
        {{1920, 1080}, kFrame1, 1.0, kSmall, 1},
        {{1920, 1080}, kFrame1, 1.25, kSmall, 1},   // rounds down to 1
        {{3840, 2160}, kFrame1, 1.25, kSmall, 1},   // room enough, but never above the rounded scale
        {{1920, 1080}, kFrame2, 1.5, kSmall, 1},    // 1012 + 80 runs off 1080
        {{1920, 1092}, kFrame2, 1.5, kSmall, 2},    // 1012 + 80 = 1092 fits to the pixel
        {{1920, 1091}, kFrame2, 1.5, kSmall, 1},
        {{3840, 2160}, kFrame2, 1.5, kSmall, 2},    // 1.5 rounds up to 2
        {{1920, 1080}, kFrame2, 2.0, kSmall, 1},
        {{2048, 1536}, kFrame2, 2.0, kSmall, 2},
        {{3840, 2160}, kFrame3, 3.0, kSmall, 3},
        {{2560, 1440}, kFrame3, 3.0, kSmall, 2},    // 3 does not fit, 2 does
        {{3840, 2160}, kFrame2, 2.0, kLarge, 1},    // 3164 wide fits, 2146 + 80 high does not
        {{1600, 1200}, kFrame1, 1.0, kLarge, 1},    // fits at 1
        {{1024, 768}, kFrame2, 2.0, kLarge, 1},     // fits at no zoom: still 1
        {{1543, 2000}, kFrame2, 2.0, kSmall, 1},    // too narrow by one pixel
        {{1548, 2000}, kFrame2, 2.0, kSmall, 2},
        {{4000, 4000}, kFrame1, 2.5, kSmall, 3},    // halves round up
        {{9000, 9000}, kFrame1, 0.0, kSmall, 1},    // a missing or broken factor counts as 1
        {{9000, 9000}, kFrame1, -2.0, kSmall, 1},
        {{9000, 9000}, kFrame1, std::nan(""), kSmall, 1},
        {{9000, 9000}, kFrame1, std::numeric_limits<double>::infinity(), kSmall, 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowZoom(c.available, c.frame, c.scale, c.client), c.zoom)
            << c.available.w << "x" << c.available.h << " at " << c.scale << ", client " << c.client.w << "x"
            << c.client.h;
}

TEST(WindowZoom, ClientAreaGrowsToWholeLogicalPixels) {
    // At scale 3 a logical pixel is 3 device pixels: 5 picture pixels at zoom 2 (10 device
    // pixels) take 4 logical ones, 12 device pixels.
    EXPECT_EQ(WindowZoom({300, 300}, {0, 0}, 3.0, {5, 5}), 3);
    EXPECT_EQ(WindowZoom({15, 300}, {0, 0}, 3.0, {5, 5}), 3);
    EXPECT_EQ(WindowZoom({14, 300}, {0, 0}, 3.0, {5, 5}), 2);
    EXPECT_EQ(WindowZoom({11, 300}, {0, 0}, 3.0, {5, 5}), 1);
}

TEST(FillZoom, LargestWholeZoomInsideTheArea) {
    const struct {
        PixelSize area, client;
        int zoom;
    } cases[] = {
        {{1920, 1044}, kSmall, 2},  // height decides: 3 x 506 > 1044
        {{3840, 2124}, kSmall, 4},
        {{1544, 1012}, kSmall, 2},  // exactly
        {{1543, 1012}, kSmall, 1},
        {{640, 480}, kSmall, 1},    // smaller than the pictures: still 1
        {{1920, 1080}, {0, 0}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillZoom(c.area, c.client), c.zoom) << c.area.w << "x" << c.area.h;
}

TEST(FitsOneScreen, WholeWindowWithinOneScreensArea) {
    // A 1920 x 1080 screen with a 40-pixel panel at the bottom, and a 1280 x 1024 one right of it.
    const std::vector<PixelRect> screens{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    const struct {
        PixelRect window;
        bool fits;
    } cases[] = {
        {{100, 100, 780, 560}, true},
        {{0, 0, 1920, 1040}, true},      // exactly the area
        {{-1, 0, 780, 560}, false},      // a pixel off the left
        {{1141, 0, 780, 560}, false},    // across the edge between the screens
        {{1140, 480, 780, 560}, true},   // touching the panel
        {{1140, 481, 780, 560}, false},  // on the panel
        {{2000, 400, 780, 560}, true},   // on the second screen
        {{2000, 500, 780, 560}, false},  // below the second screen's bottom
        {{5000, 5000, 780, 560}, false}, // where no screen is (it was unplugged)
        {{2147483000, 0, 780, 560}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitsOneScreen(c.window, screens), c.fits) << c.window.x << "," << c.window.y;
    EXPECT_FALSE(FitsOneScreen({0, 0, 10, 10}, {}));
}

}  // namespace
}  // namespace ralvo

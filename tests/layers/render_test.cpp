// The render layer alone: a failed drawing call reaches the shell with its error code.
#include <gtest/gtest.h>

#include "fake_shell.h"
#include "model/state.h"
#include "platform/headless/headless_platform.h"
#include "render/gdi.h"
#include "render/layout.h"

namespace ralvo {

TEST(RenderLayer, AFailedDrawingCallStopsWithItsCode) {
    HeadlessPlatform p;
    test::FakeShell shell;
    Game g(p, shell);
    GdiCheck(g, true, GdiCall::CreatePen);
    EXPECT_THROW(GdiCheck(g, false, GdiCall::CreatePen), test::Stopped);
    ASSERT_EQ(shell.errors.size(), 1u);
    EXPECT_EQ(shell.errors[0], std::make_pair(int16_t{14}, int16_t{0}));
}

TEST(RenderLayer, BoxesSitInsideTheFrame) {
    EXPECT_EQ(BoxToPixelX(0), 20);
    EXPECT_EQ(BoxToPixelY(0), 10);
    EXPECT_EQ(BoxToPixelX(17), 20 + 17 * 81);
    EXPECT_EQ(BoxToPixelY(12), 10 + 12 * 81);
}

}  // namespace ralvo

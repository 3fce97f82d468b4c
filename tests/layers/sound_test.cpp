// The sound layer alone: a wave that cannot be played is a sound error with its detail.
#include <gtest/gtest.h>

#include "fake_shell.h"
#include "model/state.h"
#include "platform/headless/headless_platform.h"
#include "sound/sound.h"

namespace ralvo {

TEST(SoundLayer, PlaysOnlyWhenOnAndReportsAFailure) {
    HeadlessPlatform p;
    test::FakeShell shell;
    Game g(p, shell);
    g.files.ClickFileName = "Click.wav";
    g.files.SoundDevice = kTrue;
    g.options.OptSound = 0;
    PlayClick(g);
    EXPECT_TRUE(p.Log().empty());

    g.options.OptSound = -1;
    p.SetPlayWaveFails(true);
    EXPECT_THROW(PlayClick(g), test::Stopped);
    ASSERT_EQ(shell.errors.size(), 1u);
    EXPECT_EQ(shell.errors[0], std::make_pair(int16_t{31}, int16_t{4}));
}

}  // namespace ralvo

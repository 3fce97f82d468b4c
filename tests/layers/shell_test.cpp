// The shell layer: the whole start-up on the committed data set, and a quit.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "shell/lifecycle.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {

TEST(ShellLayer, StartsUpAndQuits) {
    HeadlessPlatform p;
    ShellGame g(p, 1);
    g.files.AppDir = std::string(RALVO_SOURCE_DIR) + "/assets";
    test::TempDir user;
    g.files.UserDir = user.str();
    StartUp(g);
    EXPECT_TRUE(p.LogHas("window shown"));
    try {
        EndProgram(g);
        FAIL() << "EndProgram returned";
    } catch (const ProgramEnded& e) {
        EXPECT_EQ(e.exitCode, 0);
    }
}

}  // namespace ralvo

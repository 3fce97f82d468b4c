// The model layer alone: a game's ways out reach whatever shell it was built with.
#include <gtest/gtest.h>

#include "fake_shell.h"
#include "model/state.h"
#include "platform/headless/headless_platform.h"

namespace ralvo {

TEST(ModelLayer, ErrorsAndEndingsGoToTheGamesShell) {
    HeadlessPlatform p;
    test::FakeShell shell;
    Game g(p, shell);
    const int16_t cod = 7;
    EXPECT_THROW(ErrorStop(g, 9, cod), test::Stopped);
    EndGame(g);
    EXPECT_THROW(EndProgram(g, 1), int);
    ASSERT_EQ(shell.errors.size(), 1u);
    EXPECT_EQ(shell.errors[0], std::make_pair(int16_t{9}, int16_t{7}));
    EXPECT_EQ(shell.endGames, 1);
    EXPECT_TRUE(p.Log().empty());  // the model shows nothing itself
}

TEST(ModelLayer, WritableFilesGoToTheUserFolderWhenThereIsOne) {
    HeadlessPlatform p;
    test::FakeShell shell;
    Game g(p, shell);
    g.files.AppDir = "/data";
    EXPECT_EQ(WritableFolder(g.files), "/data");
    g.files.UserDir = "/home/u/.local/share/ralvo";
    EXPECT_EQ(WritableFolder(g.files), "/home/u/.local/share/ralvo");
}

}  // namespace ralvo

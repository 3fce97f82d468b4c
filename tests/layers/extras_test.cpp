// The extras layer alone: the score table goes to its file and comes back.
#include <gtest/gtest.h>

#include "extras/scores.h"
#include "fake_shell.h"
#include "model/state.h"
#include "platform/headless/headless_platform.h"
#include "test_support.h"

namespace ralvo {

TEST(ExtrasLayer, TheScoreTableSurvivesItsFile) {
    test::TempDir dir;
    HeadlessPlatform p;
    test::FakeShell shell;
    Game g(p, shell);
    g.files.AppDir = dir.str();
    g.files.ScoFileName = dir.file("Ralvo.SCO");
    LoadScore(g);
    DispScore(g, 1234, 2);
    ASSERT_EQ(g.scores.NewRank, 1);
    SaveScore(g);

    Game again(p, shell);
    again.files.ScoFileName = g.files.ScoFileName;
    LoadScore(again);
    EXPECT_EQ(again.scores.HiScore[1], 1234);
    EXPECT_EQ(again.scores.HiClear[1], 2);
    EXPECT_EQ(ScoreRank(again.scores, 1234), 2);  // an equal score goes below
    EXPECT_TRUE(shell.errors.empty());
}

}  // namespace ralvo

// The data layer alone: the loaders return their errors instead of showing them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/celldata.h"
#include "data/config.h"
#include "fake_shell.h"
#include "model/state.h"
#include "platform/headless/headless_platform.h"
#include "test_support.h"

namespace ralvo {

// Checks that LoadConfig and LoadPaths return their failures as values: the fake shell records no
// error and the headless platform logs nothing, so neither loader reported anything itself.
TEST(DataLayer, LoadersReportTheirErrorsToTheCaller) {
    HeadlessPlatform p;
    test::FakeShell shell;
    Game g(p, shell);
    g.files.CfgFileName = std::string(RALVO_SOURCE_DIR) + "/assets/Ralvo.CFG";
    // The committed asset configuration must load with result 0 and give at least one
    // stage-parameter row.
    EXPECT_EQ(LoadConfig(g.tables, g.files), 0);
    EXPECT_GT(g.tables.StageParamLine, 0);

    test::TempDir dir;
    dir.Write("Ralvo.CFG", "[Config]\r\nSkill00=1\r\n");
    g.files.CfgFileName = dir.file("Ralvo.CFG");
    EXPECT_EQ(LoadConfig(g.tables, g.files), 901);  // no Stage rows
    // The temporary folder holds only the configuration file written above, so LoadPaths returns a
    // message instead of an empty optional.
    g.files.AppDir = dir.str();
    EXPECT_EQ(LoadPaths(g.tables, g.files), std::optional<std::string>("パスファイル オープンエラー"));
    EXPECT_TRUE(shell.errors.empty());
    EXPECT_TRUE(p.Log().empty());
}

}  // namespace ralvo

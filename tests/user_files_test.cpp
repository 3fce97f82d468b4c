// The player's files: created on the first write, a failed write told once per file.
#include <gtest/gtest.h>

#include <filesystem>

#include "extras/scores.h"
#include "extras/user_files.h"
#include "platform/headless/headless_platform.h"
#include "platform/profile.h"
#include "render_support.h"
#include "shell/options.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;

// One Setup or Score value written as the game writes its own files.
bool WriteUserValue(Game& g, const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file) {
    return RewriteUserFile(g, file, [&](const std::string& old) { return EditProfileText(old, section, key, value); });
}

int Boxes(const HeadlessPlatform& p) {
    int n = 0;
    for (const std::string& line : p.Log()) n += line.starts_with("msgbox") ? 1 : 0;
    return n;
}

TEST(UserFiles, TheFolderIsMadeOnTheFirstWrite) {
    test::TempDir home;
    HeadlessPlatform p;
    ShellGame g(p);
    const std::string ini = home.file("share/ralvo/Ralvo.INI");
    EXPECT_TRUE(WriteUserValue(g, "Setup", "Skill", "1", ini));
    EXPECT_EQ(home.Read("share/ralvo/Ralvo.INI"), "[Setup]\r\nSkill=1\r\n");
    EXPECT_EQ(fs::status(home.file("share/ralvo")).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(Boxes(p), 0);
}

TEST(UserFiles, AFailedWriteIsToldOncePerFile) {
    test::TempDir dir;
    HeadlessPlatform p;
    ShellGame g(p);
    // A folder in the way fails even for root, who may write anywhere else.
    fs::create_directory(dir.file("Ralvo.INI"));
    dir.Write("blocker", "a file where a folder should be");
    const std::string ini = dir.file("Ralvo.INI");
    const std::string sco = dir.file("blocker/Ralvo.SCO");

    EXPECT_FALSE(WriteUserValue(g, "Setup", "Skill", "1", ini));
    EXPECT_FALSE(WriteUserValue(g, "Setup", "Sound", "0", ini));
    EXPECT_FALSE(WriteUserValue(g, "Score", "Score01", "100", sco));
    ReportWriteFailure(g, sco);
    ASSERT_EQ(Boxes(p), 2) << test::LogText(p);
    EXPECT_TRUE(p.LogHas("msgbox style=48 title=\"Ralvo\" text=\"ファイルに書き込めません。変更は保存されていません。"));
    EXPECT_TRUE(p.LogHas(ini + "\"")) << test::LogText(p);
    EXPECT_TRUE(p.LogHas(sco + "\"")) << test::LogText(p);
}

TEST(UserFiles, SavingOptionsIntoAnUnwritableFileWarnsOnceAndGoesOn) {
    testing::ScratchDir dir;
    HeadlessPlatform p;
    ShellGame g(p);
    g.files.IniFileName = dir.File("Ralvo.INI");
    g.files.DbgFileName = dir.File("Ralvo.DBG");
    fs::create_directory(g.files.IniFileName);
    MenuSkill_Click(g, 1);
    g.options.OptSound = 0;
    SaveOptions(g, kSetupSound);
    EXPECT_EQ(Boxes(p), 1) << test::LogText(p);
    EXPECT_TRUE(fs::is_directory(g.files.IniFileName));
    // Once the file can be written, the next change brings the lost ones along.
    fs::remove(g.files.IniFileName);
    MenuRhtClick_Click(g, 0);
    EXPECT_EQ(dir.Read("Ralvo.INI"), "[Setup]\r\nSound=0\r\nSkill=1\r\nRhtClick=0\r\nScreen=0\r\nUseKey=-1\r\n");
}

TEST(UserFiles, AScoreTableThatCannotBeSavedIsToldAndTheGameGoesOn) {
    testing::ScratchDir dir;
    HeadlessPlatform p;
    ShellGame g(p);
    g.files.ScoFileName = dir.File("Ralvo.SCO");
    fs::create_directory(g.files.ScoFileName);
    g.scores.HiScore[1] = 500;
    SaveScore(g);
    SaveScore(g);
    EXPECT_EQ(Boxes(p), 1) << test::LogText(p);
    EXPECT_TRUE(p.LogHas(g.files.ScoFileName + "\"")) << test::LogText(p);
}

}  // namespace
}  // namespace ralvo

// Where the game's files live: beside the executable, installed, or per user.
#include <gtest/gtest.h>

#include <filesystem>

#include "build_info.h"
#include "extras/dump.h"
#include "platform/headless/headless_platform.h"
#include "shell/lifecycle.h"
#include "shell/paths.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;

TEST(FileFolders, DataAndWritableFilesFollowTheFolders) {
    struct Case {
        const char* name;
        FolderFacts facts;
        FileFolders want;
    };
    auto facts = [](const char* dir, bool exeData, bool exeWritable, bool installedData) {
        return FolderFacts{dir, "/g/bin", exeData, exeWritable, "/g/share/ralvo", installedData, "/home/p/.local/share/ralvo"};
    };
    const Case cases[] = {
        {"--dir holds everything", facts("/d", true, true, true), {"/d", "/d"}},
        {"build tree or portable copy", facts("", true, true, true), {"/g/bin", "/g/bin"}},
        {"portable copy on a read-only medium", facts("", true, false, true), {"/g/bin", "/home/p/.local/share/ralvo"}},
        {"installed, read-only bin", facts("", false, false, true), {"/g/share/ralvo", "/home/p/.local/share/ralvo"}},
        {"installed, bin writable (root)", facts("", false, true, true), {"/g/share/ralvo", "/home/p/.local/share/ralvo"}},
        {"no data set anywhere", facts("", false, true, false), {"/g/bin", "/home/p/.local/share/ralvo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileFolders got = LocateFiles(c.facts);
        EXPECT_EQ(got.dataDir, c.want.dataDir);
        EXPECT_EQ(got.userDir, c.want.userDir);
    }
}

TEST(FileFolders, FactsComeFromTheFileSystem) {
    test::TempDir root;
    const fs::path bin = fs::path(root.str()) / "bin";
    const fs::path installed = bin / kDataFolderFromExecutable;
    fs::create_directories(bin);
    fs::create_directories(installed);
    for (const char* name : {"CELL.DAT", "PATH.DAT"}) std::ofstream(installed / name) << "x";

    FolderFacts f = ReadFolderFacts(bin.string(), "", "/u");
    EXPECT_FALSE(f.exeHoldsData);
    EXPECT_TRUE(f.exeWritable);
    EXPECT_FALSE(f.installedHoldsData) << "Ralvo.CFG is missing";
    std::ofstream(installed / "Ralvo.CFG") << "x";
    f = ReadFolderFacts(bin.string(), "", "/u");
    EXPECT_TRUE(f.installedHoldsData);
    EXPECT_EQ(f.installedDir, fs::canonical(installed).string());
    EXPECT_FALSE(ReadFolderFacts((bin / "missing").string(), "", "/u").exeWritable);
}

TEST(FileFolders, SettingsScoresDebugSwitchAndDumpGoToTheWritableFolder) {
    test::TempDir data, user;
    HeadlessPlatform p;
    ShellGame g(p);
    g.files.AppDir = data.str();
    g.files.UserDir = user.file("new/ralvo");
    InitPaths(g);
    EXPECT_EQ(g.files.CfgFileName, data.file("Ralvo.CFG"));
    EXPECT_EQ(g.files.HelpFileName, data.file("Ralvo.HLP"));
    EXPECT_EQ(g.files.ClickFileName, data.file("Click.wav"));
    EXPECT_EQ(g.files.IniFileName, user.file("new/ralvo/Ralvo.INI"));
    EXPECT_EQ(g.files.ScoFileName, user.file("new/ralvo/Ralvo.SCO"));
    EXPECT_EQ(g.files.DbgFileName, user.file("new/ralvo/Ralvo.DBG"));

    DumpAll(g, "Test");
    const std::string dump = user.Read("new/ralvo/Dump.Log");
    EXPECT_NE(dump.find("IniFileName = " + g.files.IniFileName), std::string::npos) << "the dump names the real files";
    EXPECT_FALSE(fs::exists(data.file("Dump.Log")));
}

}  // namespace
}  // namespace ralvo

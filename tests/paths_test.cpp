// Where the game's files live: beside the executable, installed, or per user.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "build_info.h"
#include "extras/dump.h"
#include "extras/scores.h"
#include "platform/folders.h"
#include "platform/headless/headless_platform.h"
#include "shell/options.h"
#include "shell/lifecycle.h"
#include "shell/paths.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;

// Each case builds its FolderFacts through the facts lambda, and all three chosen folders are
// compared. For example, a portable copy on a read-only medium (data beside the executable, folder
// not writable) keeps the data in "/g/bin" but writes to the per-user data and settings folders.
TEST(FileFolders, DataAndWritableFilesFollowTheFolders) {
    struct Case {
        const char* name;
        FolderFacts facts;
        FileFolders want;
    };
    // The per-user data and settings folders. Every case without --dir that cannot write beside
    // the executable, or that is installed, expects these two as userDir and configDir.
    const std::string data = "/home/p/.local/share/ralvo", config = "/home/p/.config/ralvo";
    // Only --dir and the three flags vary between cases. The executable folder "/g/bin" and the
    // installed folder "/g/share/ralvo" stay fixed, so each row's expectation can be read
    // directly.
    auto facts = [&](const char* dir, bool exeData, bool exeWritable, bool installedData) {
        return FolderFacts{dir, "/g/bin", exeData, exeWritable, "/g/share/ralvo", installedData, data, config};
    };
    // An installed data set wins over a writable executable folder, as in the root row. With no
    // data set anywhere, the data folder falls back to the executable's.
    const Case cases[] = {
        {"--dir holds everything", facts("/d", true, true, true), {"/d", "/d", "/d"}},
        {"build tree or portable copy", facts("", true, true, true), {"/g/bin", "/g/bin", "/g/bin"}},
        {"portable copy on a read-only medium", facts("", true, false, true), {"/g/bin", data, config}},
        {"installed, read-only bin", facts("", false, false, true), {"/g/share/ralvo", data, config}},
        {"installed, bin writable (root)", facts("", false, true, true), {"/g/share/ralvo", data, config}},
        {"no data set anywhere", facts("", false, true, false), {"/g/bin", data, config}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileFolders got = LocateFiles(c.facts);
        EXPECT_EQ(got.dataDir, c.want.dataDir);
        EXPECT_EQ(got.userDir, c.want.userDir);
        EXPECT_EQ(got.configDir, c.want.configDir);
    }
}

// ReadFolderFacts is run against a real temporary tree. The installed folder sits at
// kDataFolderFromExecutable relative to bin, and bin itself holds no data files.
TEST(FileFolders, FactsComeFromTheFileSystem) {
    test::TempDir root;
    const fs::path bin = fs::path(root.str()) / "bin";
    const fs::path installed = bin / kDataFolderFromExecutable;
    fs::create_directories(bin);
    fs::create_directories(installed);
    for (const char* name : {"CELL.DAT", "PATH.DAT"}) std::ofstream(installed / name) << "x";

    // The arguments are the executable folder, an empty --dir, and the per-user data and settings
    // folders.
    FolderFacts f = ReadFolderFacts(bin.string(), "", "/u", "/c");
    EXPECT_FALSE(f.exeHoldsData);
    EXPECT_TRUE(f.exeWritable);
    // CELL.DAT and PATH.DAT alone are not enough; the installed folder counts as holding data only
    // once Ralvo.CFG exists as well.
    EXPECT_FALSE(f.installedHoldsData) << "Ralvo.CFG is missing";
    std::ofstream(installed / "Ralvo.CFG") << "x";
    f = ReadFolderFacts(bin.string(), "", "/u", "/c");
    EXPECT_TRUE(f.installedHoldsData);
    // The installed folder is reported in canonical form, so the comparison resolves the path the
    // same way.
    EXPECT_EQ(f.installedDir, fs::canonical(installed).string());
    // A folder that does not exist counts as not writable.
    EXPECT_FALSE(ReadFolderFacts((bin / "missing").string(), "", "/u", "/c").exeWritable);
}

// The per-user folders are nested paths under an empty temporary folder, so the files' names are
// checked against folders that did not exist beforehand.
TEST(FileFolders, SettingsAndDebugSwitchGoToTheSettingsFolderScoresAndDumpToTheWritableOne) {
    test::TempDir data, user;
    HeadlessPlatform p;
    ShellGame g(p);
    g.files.AppDir = data.str();
    g.files.UserDir = user.file("new/ralvo");
    g.files.ConfigDir = user.file("config/ralvo");
    InitPaths(g);
    // The data set's files come from AppDir, INI and DBG from ConfigDir, and the scores from
    // UserDir.
    EXPECT_EQ(g.files.CfgFileName, data.file("Ralvo.CFG"));
    EXPECT_EQ(g.files.HelpFileName, data.file("Ralvo.HLP"));
    EXPECT_EQ(g.files.ClickFileName, data.file("Click.wav"));
    EXPECT_EQ(g.files.IniFileName, user.file("config/ralvo/Ralvo.INI"));
    EXPECT_EQ(g.files.ScoFileName, user.file("new/ralvo/Ralvo.SCO"));
    EXPECT_EQ(g.files.DbgFileName, user.file("config/ralvo/Ralvo.DBG"));

    // The dump goes to the writable folder and lists the file names in use. Nothing is written
    // beside the data set.
    DumpAll(g, "Test");
    const std::string dump = user.Read("new/ralvo/Dump.Log");
    EXPECT_NE(dump.find("IniFileName = " + g.files.IniFileName), std::string::npos) << "the dump names the real files";
    EXPECT_FALSE(fs::exists(data.file("Dump.Log")));
}

// Rules shown by the rows: an absolute XDG_DATA_HOME other than the root gets "/ralvo" added, with
// a trailing slash dropped. Otherwise an absolute HOME other than the root gets
// "/.local/share/ralvo". Otherwise the password database's home is used under the same rules. With
// none of these, the result is the empty string.
TEST(PerUserFolder, ComesFromAnAbsoluteXdgDataHomeElseAHomeFolderOtherThanTheRoot) {
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        const char* passwdHome;
        const char* want;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", "/x/data/", "/home/p", "/home/pw", "/x/data/ralvo"},
        {"XDG_DATA_HOME unset", nullptr, "/home/p", "/home/pw", "/home/p/.local/share/ralvo"},
        {"XDG_DATA_HOME relative is ignored", "data", "/home/p", "/home/pw", "/home/p/.local/share/ralvo"},
        {"XDG_DATA_HOME empty", "", "/home/p/", nullptr, "/home/p/.local/share/ralvo"},
        {"XDG_DATA_HOME the root", "/", "/home/p", nullptr, "/home/p/.local/share/ralvo"},
        {"HOME unset: the password database", nullptr, nullptr, "/home/pw", "/home/pw/.local/share/ralvo"},
        {"HOME empty: the password database", nullptr, "", "/home/pw", "/home/pw/.local/share/ralvo"},
        {"HOME relative: the password database", nullptr, "p", "/home/pw", "/home/pw/.local/share/ralvo"},
        {"HOME the root: the password database", nullptr, "//", "/home/pw", "/home/pw/.local/share/ralvo"},
        {"no home anywhere", nullptr, nullptr, nullptr, ""},
        {"the only home is the root", nullptr, "", "/", ""},
        {"a relative XDG_DATA_HOME does not save a missing home", "data", nullptr, "/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PerUserFolderFrom(c.xdg, c.home, c.passwdHome), c.want);
        // The settings folder follows the same rules from $XDG_CONFIG_HOME, with ~/.config.
        std::string config = c.want;
        // Replacing 13 characters keeps the trailing slash of "/.local/share/", so
        // "/home/p/.local/share/ralvo" becomes "/home/p/.config/ralvo". The XDG row has no match
        // and stays "/x/data/ralvo", because the first argument there plays $XDG_CONFIG_HOME. An
        // empty result stays empty.
        if (const size_t at = config.find("/.local/share/"); at != std::string::npos) config.replace(at, 13, "/.config");
        EXPECT_EQ(PerUserConfigFolderFrom(c.xdg, c.home, c.passwdHome), config);
    }
}

// Sets an environment variable (or unsets it, for nullopt) for the life of the object.
class ScopedEnv {
public:
    // The previous value is saved before the change, so the destructor can put it back. Only the
    // name pointer is kept, so it must outlive the object; string literals do.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was unset before, in which case the destructor unsets it again.
    std::optional<std::string> old_;
};

TEST(PerUserFolder, ReadsTheEnvironmentAndThePasswordDatabase) {
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    const std::string pwHome = pw->pw_dir;
    // A home made only of slashes is the root, which gives no folder, as in the table above.
    const std::string fromPasswd =
        pwHome.find_first_not_of('/') == std::string::npos ? "" : pwHome + "/.local/share/ralvo";
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home;
        std::string want;
    };
    const Case cases[] = {
        {"both set", "/x/data", "/home/p", "/x/data/ralvo"},
        {"XDG_DATA_HOME relative", "rel/data", "/home/p", "/home/p/.local/share/ralvo"},
        {"HOME unset", std::nullopt, std::nullopt, fromPasswd},
        {"HOME empty", "", "", fromPasswd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both objects are destroyed at the end of each pass, which restores the environment
        // before the next case.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(PerUserFolder(), c.want);
    }
    // Each folder reads its own variable.
    const ScopedEnv data("XDG_DATA_HOME", "/x/data"), config("XDG_CONFIG_HOME", "/x/config"), home("HOME", "/home/p");
    EXPECT_EQ(PerUserFolder(), "/x/data/ralvo");
    EXPECT_EQ(PerUserConfigFolder(), "/x/config/ralvo");
}

// With NoUserDir set, InitPaths leaves every writable file name empty while the data set's files
// are still named.
TEST(FileFolders, WithoutAHomeFolderNothingIsWrittenAndThePlayerIsToldOnce) {
    test::TempDir data;
    HeadlessPlatform p;
    ShellGame g(p);
    g.files.AppDir = data.str();
    g.files.NoUserDir = true;
    InitPaths(g);
    EXPECT_EQ(g.files.IniFileName, "");
    EXPECT_EQ(g.files.ScoFileName, "");
    EXPECT_EQ(g.files.DbgFileName, "");
    EXPECT_EQ(g.files.CfgFileName, data.file("Ralvo.CFG")) << "the data set is still read";

    g.options.OptSkill = 1;
    // Two settings saves, a score save and a dump together produce a single home-folder message
    // box and one note about the dump.
    SaveOptions(g, kSetupSkill);
    SaveOptions(g, kSetupSkill);
    SaveScore(g);
    DumpAll(g, "Test");
    EXPECT_EQ(test::LogText(p),
              "msgbox style=48 title=\"Ralvo\" text=\"ホームフォルダが見つかりません。変更は保存されていません。\"\n"
              "note text=\"Dump.Log could not be written\"\n");
    // The data folder stays empty, so no fallback writes land beside the data set.
    EXPECT_TRUE(fs::is_empty(data.str())) << "nothing beside the data set either";
}

}  // namespace
}  // namespace ralvo

// The player's files: created on the first write, a failed write told once per file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "extras/scores.h"
#include "extras/user_files.h"
#include "platform/headless/headless_platform.h"
#include "platform/profile.h"
#include "render_support.h"
#include "shell/lifecycle.h"
#include "shell/options.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;

// One Setup or Score value written as the game writes its own files.
bool WriteUserValue(Game& g, const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file) {
    // RewriteUserFile is handed a function from the file's old text to its new text;
    // EditProfileText sets the one key inside its section. The result tells whether the write
    // succeeded.
    return RewriteUserFile(g, file, [&](const std::string& old) { return EditProfileText(old, section, key, value); });
}

// Each message box shows in the headless log as a line starting with "msgbox", so counting those
// lines counts the boxes shown.
int Boxes(const HeadlessPlatform& p) {
    int n = 0;
    for (const std::string& line : p.Log()) n += line.starts_with("msgbox") ? 1 : 0;
    return n;
}

// Neither share nor share/ralvo exists beforehand, so the write has to create every missing
// folder. The new folder must be open to its owner only, and a successful write shows no box.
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
    // Reporting the score file again after its failure adds no box.
    ReportWriteFailure(g, sco);
    // Four failures over two files give exactly two boxes, one per file.
    ASSERT_EQ(Boxes(p), 2) << test::LogText(p);
    EXPECT_TRUE(p.LogHas("msgbox style=48 title=\"Ralvo\" text=\"ファイルに書き込めません。変更は保存されていません。"));
    // Each box names its own file, closed by the quote that ends the text.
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
    // The skill change saves at once and fails, which shows the one box. The sound save that
    // follows fails again without a second box.
    MenuSkill_Click(g, 1);
    g.options.OptSound = 0;
    SaveOptions(g, kSetupSound);
    EXPECT_EQ(Boxes(p), 1) << test::LogText(p);
    // A failed save leaves the directory in the way untouched rather than replacing it.
    EXPECT_TRUE(fs::is_directory(g.files.IniFileName));
    // Once the file can be written, the next change brings the lost ones along.
    fs::remove(g.files.IniFileName);
    MenuRhtClick_Click(g, 0);
    // The whole Setup section is written, so keys from both earlier failed saves appear next to
    // RhtClick.
    EXPECT_EQ(dir.Read("Ralvo.INI"), "[Setup]\r\nSound=0\r\nSkill=1\r\nRhtClick=0\r\nScreen=0\r\nUseKey=-1\r\n");
}

TEST(UserFiles, AScoreTableThatCannotBeSavedIsToldAndTheGameGoesOn) {
    testing::ScratchDir dir;
    HeadlessPlatform p;
    ShellGame g(p);
    g.files.ScoFileName = dir.File("Ralvo.SCO");
    fs::create_directory(g.files.ScoFileName);
    g.scores.HiScore[1] = 500;
    // Both saves fail on the directory, yet only the first is told.
    SaveScore(g);
    SaveScore(g);
    EXPECT_EQ(Boxes(p), 1) << test::LogText(p);
    EXPECT_TRUE(p.LogHas(g.files.ScoFileName + "\"")) << test::LogText(p);
}

// Makes the file impossible to remove for this process: its folder read-only, or for root,
// whom permissions do not stop, the file immutable. Undone by the destructor. Held() is
// false when neither works here (a file system without the attribute).
class Unremovable {
public:
    // Without root a folder of mode 0555 forbids removing its entries. Root ignores that, so the
    // file itself is made immutable instead.
    explicit Unremovable(const std::string& file) : file_(file), folder_(fs::path(file).parent_path().string()) {
        if (geteuid() != 0) {
            held_ = chmod(folder_.c_str(), 0555) == 0;
            return;
        }
        held_ = SetImmutable(true);
    }
    // Restores only what the constructor managed to change, so the temporary directory can then be
    // removed.
    ~Unremovable() {
        if (!held_) return;
        if (geteuid() != 0)
            chmod(folder_.c_str(), 0755);
        else
            SetImmutable(false);
    }
    // Copies are forbidden, because each copy would undo the protection in its own destructor.
    Unremovable(const Unremovable&) = delete;
    Unremovable& operator=(const Unremovable&) = delete;
    bool Held() const { return held_; }

private:
    // Reads the inode flags, sets or clears the immutable bit and writes them back. It fails when
    // the open or either ioctl fails, and the descriptor is closed in both cases.
    bool SetImmutable(bool on) const {
        const int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return ok;
    }
    std::string file_, folder_;
    bool held_ = false;
};

TEST(UserFiles, SettingsAndTheDebugSwitchMoveOnceFromTheDataFolderToTheSettingsFolder) {
    const std::string oldIni = "[Setup]\r\nSkill=2\r\n", newIni = "[Setup]\r\nSkill=1\r\n";
    const std::string oldDbg = "[Debug]\r\nDebug=1\r\n", newDbg = "[Debug]\r\nDebug=0\r\n";
    // The old files live in UserDir (data/ralvo) and the new ones in ConfigDir (config/ralvo). The
    // want fields give each file's content after the move.
    struct Case {
        const char* name;
        std::optional<std::string> oldIni, oldDbg, newIni, newDbg;  // before; nullopt: no file
        std::optional<std::string> wantOldIni, wantOldDbg, wantNewIni, wantNewDbg;
        bool settingsFromOld = false;  // the game goes on with the old files
        bool unremovable = false;      // the old settings file cannot be removed
        bool blocked = false;          // a file stands where the settings folder should be made
    };
    const std::nullopt_t none = std::nullopt;
    const Case cases[] = {
        {"only old: both move", oldIni, oldDbg, none, none, none, none, oldIni, oldDbg},
        {"only new: left as they are", none, none, newIni, newDbg, none, none, newIni, newDbg},
        {"both: the new ones win, the old ones stay", oldIni, oldDbg, newIni, newDbg, oldIni, oldDbg, newIni, newDbg},
        {"only the old debug switch moves", none, oldDbg, newIni, none, none, none, newIni, oldDbg},
        {"neither: nothing is made", none, none, none, none, none, none, none, none},
        {"no settings folder to be made: the old files are used", oldIni, oldDbg, none, none, oldIni, oldDbg, none, none,
         true, false, true},
        {"an old file that cannot be removed: copied, the new one used", oldIni, none, none, none, oldIni, none, oldIni,
         none, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir root;
        HeadlessPlatform p;
        ShellGame g(p);
        g.files.AppDir = root.file("share/ralvo");
        g.files.UserDir = root.file("data/ralvo");
        g.files.ConfigDir = root.file("config/ralvo");
        fs::create_directories(g.files.UserDir);
        // A plain file named config keeps ConfigDir from being created.
        if (c.blocked) root.Write("config", "a file where a folder should be");
        // The settings folder exists only when a new file has to be placed in it.
        if (c.newIni || c.newDbg) fs::create_directories(g.files.ConfigDir);
        auto put = [&](const char* name, const std::optional<std::string>& content) {
            if (content) root.Write(name, *content);
        };
        put("data/ralvo/Ralvo.INI", c.oldIni);
        put("data/ralvo/Ralvo.DBG", c.oldDbg);
        put("config/ralvo/Ralvo.INI", c.newIni);
        put("config/ralvo/Ralvo.DBG", c.newDbg);
        InitPaths(g);
        // Declared after root, so it is destroyed first and the protection is gone before the
        // temporary directory is removed.
        std::optional<Unremovable> stuck;
        // GTEST_SKIP ends the whole test, but the unremovable case is the last one, so no case
        // after it is lost.
        if (c.unremovable && !stuck.emplace(root.file("data/ralvo/Ralvo.INI")).Held())
            GTEST_SKIP() << "no way here to make a file that this process cannot remove";

        MoveOldSettings(g);

        // Gives nullopt for an absent file, so the expectations check absence as well as content.
        auto content = [&](const char* name) -> std::optional<std::string> {
            return fs::exists(root.file(name)) ? std::optional<std::string>(root.Read(name)) : std::nullopt;
        };
        EXPECT_EQ(content("data/ralvo/Ralvo.INI"), c.wantOldIni);
        EXPECT_EQ(content("data/ralvo/Ralvo.DBG"), c.wantOldDbg);
        EXPECT_EQ(content("config/ralvo/Ralvo.INI"), c.wantNewIni);
        EXPECT_EQ(content("config/ralvo/Ralvo.DBG"), c.wantNewDbg);
        // The paths the game goes on with must point to the old folder when the move could not
        // happen, and to the new folder otherwise.
        const std::string settings = c.settingsFromOld ? "data/ralvo" : "config/ralvo";
        EXPECT_EQ(g.files.IniFileName, root.file(settings + "/Ralvo.INI"));
        EXPECT_EQ(g.files.DbgFileName, root.file(settings + "/Ralvo.DBG"));
        if (!c.oldIni && !c.oldDbg && !c.newIni && !c.newDbg) {
            EXPECT_FALSE(fs::exists(root.file("config"))) << "a player without settings gets no folder";
        }
        // No case shows a box, not even the blocked or unremovable ones.
        EXPECT_EQ(Boxes(p), 0) << test::LogText(p);
    }
}

}  // namespace
}  // namespace ralvo

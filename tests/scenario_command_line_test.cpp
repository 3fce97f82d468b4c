// The real program against its surroundings: arguments, the environment, limits and
// files that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;
using test::CopyDataSet;
using test::RalvoPath;
using test::RunCommandInDir;
using test::RunInDir;

// No leftovers of an interrupted or failed rewrite in dir.
void ExpectNoTemporaries(const test::TempDir& dir) {
    // Any entry whose name contains ".~" counts as such a leftover; only the folder's top level is
    // looked at.
    for (const auto& e : fs::directory_iterator(dir.str()))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
}

TEST(CommandLine, ASeedIsPlainDigits) {
    test::TempDir dir;
    CopyDataSet(dir);
    // Each seed must be refused with exit code 2 and exactly this message: a space on either side,
    // a sign, hex, nothing at all, and 18446744073709551616, one past the largest 64-bit unsigned
    // value.
    for (const char* seed : {" -1", "-1", "+7", "7 ", "0x10", "", "18446744073709551616"}) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(RunInDir(dir, std::string("--dir . --seed '") + seed + "'"), 2);
        EXPECT_EQ(dir.Read("err.txt"), std::string("ralvo: --seed needs a whole number, not \"") + seed + "\"\n");
        EXPECT_EQ(dir.Read("out.txt"), "") << "the game did not start";
    }
    // The largest 64-bit unsigned value itself is accepted and the run ends with 0.
    EXPECT_EQ(RunInDir(dir, "--dir . --seed 18446744073709551615"), 0) << dir.Read("err.txt");
}

TEST(CommandLine, TheLogIsNeverTheScriptNorAFileOfTheGame) {
    test::TempDir dir;
    CopyDataSet(dir);
    const std::string script = "menu MenuStart\nwait 100\n";
    const std::string settings = "[Setup]\r\nSkill=1\r\n";
    dir.Write("script.txt", script);
    dir.Write("Ralvo.INI", settings);
    // link.txt is a symbolic link to the script, so the check has to look through the name to the
    // file it reaches.
    fs::create_symlink("script.txt", dir.file("link.txt"));
    const std::string config = dir.Read("Ralvo.CFG");
    const struct {
        const char* log;
        const char* message;
    } cases[] = {
        {"script.txt", "ralvo: the log file script.txt is the script itself\n"},
        {"link.txt", "ralvo: the log file link.txt is the script itself\n"},
        {"Ralvo.CFG", "ralvo: the log file Ralvo.CFG is the game's own file ./Ralvo.CFG\n"},
        {"Ralvo.INI", "ralvo: the log file Ralvo.INI is the game's own file ./Ralvo.INI\n"},
        {"Dump.Log", "ralvo: the log file Dump.Log is the game's own file ./Dump.Log\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        // Every bad log path is refused with exit code 2 before anything is written: the script,
        // configuration and settings keep their bytes, and Dump.Log, though absent, is refused as
        // the game's own file and never created.
        EXPECT_EQ(RunInDir(dir, std::string("--dir . --script script.txt --log ") + c.log), 2);
        EXPECT_EQ(dir.Read("err.txt"), c.message);
        EXPECT_EQ(dir.Read("script.txt"), script);
        EXPECT_EQ(dir.Read("Ralvo.CFG"), config);
        EXPECT_EQ(dir.Read("Ralvo.INI"), settings);
        EXPECT_FALSE(fs::exists(dir.file("Dump.Log"))) << "no log where the dump goes";
    }
}

TEST(CommandLine, ALogThatCannotBeWrittenFailsTheRun) {
    test::TempDir dir;
    CopyDataSet(dir);
    const struct {
        std::string command;
        const char* message;
    } cases[] = {
        {RalvoPath() + " --headless --dir . --log /dev/full", "ralvo: cannot write the log file /dev/full\n"},
        {"sh -c '\"$0\" --headless --dir . > /dev/full' " + RalvoPath(),
         "ralvo: cannot write the log to standard output\n"},
    };
    // /dev/full fails every write; the second case points standard output there with no --log, and
    // $0 carries the program path into sh -c. Both must end with exit code 1 and only the one
    // message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(RunCommandInDir(dir, c.command), 1);
        EXPECT_EQ(dir.Read("err.txt"), c.message);
    }
}

TEST(CommandLine, ASnapThatCannotBeWrittenLeavesNoFileAndFailsTheRun) {
    const struct {
        const char* name;
        const char* limit;
        int exitCode;
        bool written;
    } cases[] = {
        {"room enough", "", 0, true},
        {"a file-size limit below the picture's size", "ulimit -f 1; ", 1, false},
    };
    // The same script runs once without a limit and once under ulimit -f 1; exec keeps the limit
    // on the game itself. Under the limit there must be exit 1, no board.png and no temporary
    // left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        CopyDataSet(dir);
        dir.Write("script.txt", "menu MenuStart\nwait 4500\nsnap BasePic board.png\n");
        const std::string command = std::string("sh -c '") + c.limit + "exec \"$0\" \"$@\"' " + RalvoPath() +
                                    " --headless --dir . --seed 7 --script script.txt --log /dev/null";
        EXPECT_EQ(RunCommandInDir(dir, command), c.exitCode) << dir.Read("err.txt");
        EXPECT_EQ(fs::exists(dir.file("board.png")), c.written);
        if (c.written) {
            EXPECT_GT(fs::file_size(dir.file("board.png")), 512u) << "the limit would cut it";
        }
        EXPECT_EQ(dir.Read("err.txt"), c.written ? "" : "ralvo: cannot write the picture board.png\n");
        ExpectNoTemporaries(dir);
    }
}

TEST(CommandLine, AFileSizeLimitFailsTheWritesWithoutKillingTheGame) {
    test::TempDir dir;
    CopyDataSet(dir);
    // 32 KB allowed: the settings rewrite is larger, the dump's append crosses it.
    const std::string settings = "[Setup]\r\nSkill=0\r\n;" + std::string(40000, 'x') + "\r\n";
    const std::string dump = std::string(32000, 'd') + "\r\n";
    dir.Write("Ralvo.INI", settings);
    dir.Write("Dump.Log", dump);
    // MenuSkill 1 leads to a rewrite of Ralvo.INI and dump Limited appends to Dump.Log, already
    // 32002 bytes, so both writes cross the limit.
    dir.Write("script.txt", "menu MenuSkill 1\ndump Limited\n");
    const std::string command = "sh -c 'ulimit -f 64; exec \"$0\" \"$@\"' " + RalvoPath() +
                                " --headless --dir . --seed 7 --script script.txt --log effects.log";
    // Both failures show in the log, the settings one as a message naming ./Ralvo.INI and the dump
    // one as a note, yet the run exits 0 and both files keep their old bytes.
    EXPECT_EQ(RunCommandInDir(dir, command), 0) << dir.Read("err.txt");
    const std::string log = dir.Read("effects.log");
    EXPECT_NE(log.find("text=\"ファイルに書き込めません。変更は保存されていません。\\r\\n./Ralvo.INI\""), std::string::npos)
        << log;
    EXPECT_NE(log.find("note text=\"Dump.Log could not be written\""), std::string::npos) << log;
    EXPECT_EQ(dir.Read("Ralvo.INI"), settings);
    EXPECT_EQ(dir.Read("Dump.Log"), dump) << "no half dump";
    ExpectNoTemporaries(dir);
}

TEST(CommandLine, TheWindowWithoutADisplaySaysSo) {
    test::TempDir dir;
    CopyDataSet(dir);
    dir.Write("script.txt", "wait 10\n");
    const std::string noDisplay = "ralvo: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
    const struct {
        const char* name;
        const char* env;
        int exitCode;
    } cases[] = {
        {"no platform named", "-u QT_QPA_PLATFORM", 1},
        {"X11", "QT_QPA_PLATFORM=xcb", 1},
        {"Wayland, then X11", "'QT_QPA_PLATFORM=wayland;xcb'", 1},
        {"offscreen needs none", "QT_QPA_PLATFORM=offscreen", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // DISPLAY and WAYLAND_DISPLAY are both removed: xcb, wayland then xcb, and no platform
        // named must fail with exit 1, while offscreen runs the one-step script through.
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + c.env + " " + RalvoPath() +
                                    " --dir . --script script.txt";
        EXPECT_EQ(RunCommandInDir(dir, command), c.exitCode) << dir.Read("err.txt");
        // The no-display message appears exactly when the exit code is 1, so offscreen must not
        // print it.
        EXPECT_EQ(dir.Read("err.txt") == noDisplay, c.exitCode == 1) << dir.Read("err.txt");
    }
}

TEST(CommandLine, AFolderNameThatIsNoUtf8FindsTheDataSetAndNamesAMissingFile) {
    const struct {
        const char* name;
        const char* removed;
        int exitCode;
    } cases[] = {
        {"the data set beside the executable", nullptr, 0},
        {"CELL.DAT missing", "CELL.DAT", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir root;
        // The lone byte \xe9 is not valid UTF-8, so this folder name cannot be read as UTF-8 text.
        const std::string folder = root.file("lat\xe9");
        fs::create_directory(folder);
        // The executable and the data set are copied into that folder and no --dir is given, so
        // the data set must be found beside the executable.
        fs::copy_file(RalvoPath(), folder + "/ralvo");
        test::TempDir data;
        CopyDataSet(data);
        for (const auto& e : fs::directory_iterator(data.str()))
            if (!c.removed || e.path().filename() != c.removed) fs::copy_file(e.path(), fs::path(folder) / e.path().filename());
        // A folder without the data set sends the writable files to the per-user folder: keep that here too.
        const std::string command =
            "env XDG_DATA_HOME=" + root.str() + " '" + folder + "/ralvo' --headless --log effects.log";
        EXPECT_EQ(RunCommandInDir(root, command), c.exitCode) << root.Read("err.txt");
        const std::string log = root.Read("effects.log");
        EXPECT_EQ(log.find("構成ファイルエラー"), std::string::npos) << log;
        // Without CELL.DAT the run exits 1, the note gives the full path built from the non-UTF-8
        // folder, and the log shows the cell-file open error; the configuration error text must
        // appear in neither case.
        if (c.removed) {
            EXPECT_NE(log.find("note text=\"data file not found: " + folder + "/" + c.removed + "\""), std::string::npos)
                << log;
            EXPECT_NE(log.find("text=\"セルファイル オープンエラー\""), std::string::npos) << log;
        } else {
            // With the full data set, no message box is shown at all.
            EXPECT_EQ(log.find("msgbox"), std::string::npos) << log;
        }
    }
}

}  // namespace
}  // namespace ralvo

// Runs the real program in headless mode, as a player's script would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>

#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;
using test::CopyDataSet;
using test::RunHeadless;
using test::RunResult;
using test::RunInDir;

// Replaces a file of the folder by a FIFO that nobody ever writes to.
void MakeFifo(const test::TempDir& dir, const char* name) {
    // The existing file has to be removed first, because mkfifo fails on a path that already
    // exists.
    fs::remove(dir.file(name));
    // Opening a FIFO for reading blocks until a writer opens it, so a run that ends with the
    // expected message shows the loader did not wait on it.
    ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0644), 0);
}

TEST(EndToEnd, BrokenDataFilesShowTheirMessageAndFail) {
    struct Case {
        const char* name;
        void (*breakIt)(const test::TempDir&);
        const char* message;
        // The script defaults to empty because most cases fail while loading data, before any
        // script input matters.
        const char* script = "";
    };
    const Case cases[] = {
        {"no CELL.DAT", [](const test::TempDir& d) { fs::remove(d.file("CELL.DAT")); }, "セルファイル オープンエラー"},
        {"no PATH.DAT", [](const test::TempDir& d) { fs::remove(d.file("PATH.DAT")); }, "パスファイル オープンエラー"},
        {"CELL.DAT is a FIFO", [](const test::TempDir& d) { MakeFifo(d, "CELL.DAT"); }, "セルファイル オープンエラー"},
        {"PATH.DAT is a FIFO", [](const test::TempDir& d) { MakeFifo(d, "PATH.DAT"); }, "パスファイル オープンエラー"},
        {"Ralvo.CFG is a FIFO", [](const test::TempDir& d) { MakeFifo(d, "Ralvo.CFG"); }, "構成ファイルエラー 901"},
        {"PATH.DAT empty", [](const test::TempDir& d) { d.Write("PATH.DAT", ""); }, "パスファイル 読み込みエラー"},
        {"start path's start dot beyond its end",
         [](const test::TempDir& d) {
             std::string paths = d.Read("PATH.DAT");
             paths[502 + 10] = 120;  // PathMid of record 2
             paths[502 + 11] = 0;
             d.Write("PATH.DAT", paths);
         },
         "内部ロジックエラー 213", "menu MenuStart\nwait 5000\n"},
        {"wrong file check",
         [](const test::TempDir& d) {
             std::string cfg = d.Read("Ralvo.CFG");
             // The Check line holds the file-wide check value; putting a '1' in front of its value
             // makes the stored check wrong.
             const size_t at = cfg.find("Check=");
             // One character, not a string: GCC 12 warns falsely (-Wrestrict) on inserting a string.
             cfg.insert(cfg.begin() + static_cast<std::ptrdiff_t>(at + 6), '1');
             d.Write("Ralvo.CFG", cfg);
         },
         "構成ファイルエラー 909"},
    };
    // Each case gets a fresh copy of the data set, so one breakage can't carry over into the next
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        CopyDataSet(dir);
        c.breakIt(dir);
        const RunResult r = RunHeadless(dir, c.script);
        // Exit status 1 goes with the fatal message box here, while bad arguments exit with 2 in a
        // later test.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.log.find(std::string("msgbox style=16 title=\"Ralvo\" text=\"") + c.message + "\""),
                  std::string::npos)
            << r.log;
        // The log must also show that the program ended through its normal end path with code 1.
        EXPECT_NE(r.log.find("end code=1"), std::string::npos);
    }
}

// The configuration with every stage's move interval set to `interval`, its checks made good again.
std::string WithStageInterval(const std::string& cfg, int interval) {
    // The text is rebuilt line by line: recognised rows are re-parsed and rewritten, and every
    // other line is copied through unchanged.
    std::istringstream in(cfg);
    std::string out, line;
    int32_t checkSum = 0;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        // A line without '=' gets an empty key, matches no prefix and is copied through as it is.
        const std::string key = eq == std::string::npos ? "" : line.substr(0, eq);
        // The old Check line is dropped here, and a recomputed one is appended at the end.
        if (key == "Check") continue;
        // Rows with these prefixes hold comma-separated integers whose last value is the row's own
        // check; each of those checks feeds the file's Check.
        if (key.rfind("Stage", 0) == 0 || key.rfind("Skill", 0) == 0 || key.rfind("Screen", 0) == 0 ||
            key.rfind("Speed", 0) == 0 || key.rfind("Cell", 0) == 0) {
            std::vector<int32_t> v;
            std::istringstream fields(line.substr(eq + 1));
            // std::stoi throws on a field that isn't a number, which fails the test instead of
            // writing a broken file.
            for (std::string f; std::getline(fields, f, ',');) v.push_back(std::stoi(f));
            if (key.rfind("Stage", 0) == 0) {
                // Index 1 is the field replaced by the requested interval.
                v[1] = interval;
                int32_t sum = 0;
                for (size_t i = 0; i + 1 < v.size(); ++i) sum += v[i];
                // Row check is the sum of every field except the last, mod 255, plus 127. For
                // example, fields 10,20 give 30 % 255 + 127 = 157.
                v.back() = sum % 255 + 127;
            }
            line = key + "=";
            for (size_t i = 0; i < v.size(); ++i) line += (i ? "," : "") + std::to_string(v[i]);
            // Every recognised row's check, changed or not, is added to the file check.
            checkSum += v.back();
        }
        out += line + "\n";
    }
    // The file check uses the same formula over the row checks. For example, row checks 157 and
    // 200 give 357 % 255 + 127 = 229.
    return out + "Check=" + std::to_string(checkSum % 255 + 127) + "\n";
}

TEST(EndToEnd, NothingToMoveNeverStopsTheClock) {
    struct Case {
        const char* name;
        int stageInterval;  // -1: the committed configuration
        const char* script;
    };
    const Case cases[] = {
        {"spurt during the countdown", -1, "menu MenuStart\nwait 10\nkey 13\nwait 1\n"},
        {"spurt, then the run", -1, "menu MenuStart\nwait 10\nkey 13\nwait 20000\n"},
        {"stages whose interval is 0", 0, "menu MenuStart\nwait 20000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        CopyDataSet(dir);
        // Only the case with a non-negative interval rewrites the configuration; -1 keeps the
        // committed file.
        if (c.stageInterval >= 0) dir.Write("Ralvo.CFG", WithStageInterval(dir.Read("Ralvo.CFG"), c.stageInterval));
        const RunResult r = RunHeadless(dir, c.script);
        // Reaching the script's end with status 0 and no message box shows the game kept running
        // with nothing left to move.
        EXPECT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(r.log.find("end of script"), std::string::npos) << r.log;
        EXPECT_EQ(r.log.find("msgbox"), std::string::npos) << r.log;
    }
}

TEST(EndToEnd, StartUpWithoutScriptExitsCleanly) {
    test::TempDir dir;
    CopyDataSet(dir);
    // With an empty script the headless run exits right after start-up.
    const RunResult r = RunHeadless(dir, "");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.log.find("msgbox"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("caption text=\"ラルボ \""), std::string::npos) << r.log;
    EXPECT_FALSE(fs::exists(dir.file("Ralvo.INI"))) << "no settings file until an option changes";
}

TEST(EndToEnd, StartUpClearsWhatInterruptedWritesLeftAndReadsAFifoAsNoSettings) {
    test::TempDir dir;
    CopyDataSet(dir);
    // These names have the form of leftovers from interrupted writes: a file name, ".~", then two
    // numbers. Start-up must remove them.
    for (const char* name : {"Ralvo.INI.~4242.0", "Ralvo.SCO.~4242.3", "Ralvo.DBG.~17.0"}) dir.Write(name, "half");
    // A FIFO in place of the settings file must be read as having no settings, rather than
    // blocking or raising an error.
    MakeFifo(dir, "Ralvo.INI");
    const RunResult r = RunHeadless(dir, "");
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("msgbox"), std::string::npos) << r.log;
    // No file with ".~" in its name may remain in the folder afterwards.
    for (const auto& e : fs::directory_iterator(dir.str()))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
}

TEST(EndToEnd, FoldersAndScriptsThatAreNotWhatTheyClaimAreBadArguments) {
    test::TempDir dir;
    CopyDataSet(dir);
    // A real folder, to pass where a script file is expected.
    fs::create_directory(dir.file("folder"));
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--dir missing", "ralvo: the folder missing does not exist"},
        {"--dir CELL.DAT", "ralvo: the folder CELL.DAT is not a folder"},
        {"--dir ''", "ralvo: --dir needs a folder name"},
        {"--script folder", "ralvo: the script folder is a folder, not a file"},
        {"--script ''", "ralvo: --script needs a file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Status 2, an exact one-line message in err.txt and an empty out.txt show that the
        // arguments are checked before the game starts.
        EXPECT_EQ(RunInDir(dir, c.args), 2);
        EXPECT_EQ(dir.Read("err.txt"), std::string(c.message) + "\n");
        EXPECT_EQ(dir.Read("out.txt"), "") << "the game did not start";
    }
}

TEST(EndToEnd, BadScriptIsRejectedWithItsLine) {
    test::TempDir dir;
    CopyDataSet(dir);
    const RunResult r = RunHeadless(dir, "wait 10\nfly away\n");
    EXPECT_EQ(r.exitCode, 2);
    // The error report points at the script's second line, the unknown command, in file:line form.
    EXPECT_NE(dir.Read("err.txt").find(":2:"), std::string::npos) << dir.Read("err.txt");
}

TEST(EndToEnd, ScriptedGameIsReplayedExactly) {
    const std::string script =
        "open MenuGame\n"
        "menu MenuStart\n"
        "wait 4500\n"
        "mouse board 1 300 250\n"
        "wait 20000\n"
        "open MenuGame\n"
        "dump Scripted\n"
        "snap BasePic board.png\n";
    // The same script runs in two separate folders with identical data, so their logs must match
    // exactly.
    test::TempDir a, b;
    CopyDataSet(a);
    CopyDataSet(b);
    const RunResult ra = RunHeadless(a, script);
    const RunResult rb = RunHeadless(b, script);
    EXPECT_EQ(ra.exitCode, 0) << ra.log;
    EXPECT_NE(ra.log.find("label show text=\"Stage 0\""), std::string::npos) << ra.log;
    EXPECT_NE(ra.log.find("menuitem MenuStart caption=\"スタート(&G)\""), std::string::npos) << ra.log;
    EXPECT_NE(ra.log.find("end of script"), std::string::npos) << ra.log;
    EXPECT_EQ(ra.log, rb.log) << "the same seed and script replay the same game";
    // The script's dump and snap commands must leave their files in the first folder.
    EXPECT_TRUE(fs::exists(a.file("Dump.Log")));
    EXPECT_EQ(a.Read("board.png").empty(), false);
}

TEST(EndToEnd, HelpAndVersionPrintAndExit) {
    test::TempDir dir;
    // RALVO_BIN_DIR gives the folder of the built program.
    const std::string ralvo = std::string(RALVO_BIN_DIR) + "/ralvo";
    for (const char* arg : {"--help", "-h", "--version"}) {
        SCOPED_TRACE(arg);
        const int status = std::system((ralvo + " " + arg + " > " + dir.file("out.txt") + " 2>&1").c_str());
        // std::system returns a wait status; a run killed by a signal counts as -1, so it fails
        // the check.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
        const std::string out = dir.Read("out.txt");
        if (std::string(arg) == "--version") {
            EXPECT_EQ(out, "ralvo 2.0.0\n");
            continue;
        }
        // Help output must mention every option, the settings file, the data folder and the exit
        // statuses.
        for (const char* option : {"--headless", "--dir DIR", "--seed N", "--script FILE", "--log FILE", "--version",
                                   "Ralvo.INI", "~/.local/share/ralvo", "Exit status"})
            EXPECT_NE(out.find(option), std::string::npos) << option << "\n" << out;
    }
}

TEST(EndToEnd, AnUnwritableSettingsFileIsReportedOnceAndTheGameGoesOn) {
    test::TempDir dir;
    CopyDataSet(dir);
    // A folder in the place of the settings file makes every save of the settings fail.
    fs::create_directory(dir.file("Ralvo.INI"));
    // Two skill changes try to save twice, yet the warning must appear only once.
    const RunResult r = RunHeadless(dir, "menu MenuSkill 1\nmenu MenuSkill 2\nmenu MenuStart\nwait 1000\n");
    EXPECT_EQ(r.exitCode, 0) << r.log;
    // The box text continues past an escaped CRLF to the file name, which is checked separately
    // below.
    const std::string box = "msgbox style=48 title=\"Ralvo\" text=\"ファイルに書き込めません。変更は保存されていません。\\r\\n";
    const size_t at = r.log.find(box);
    ASSERT_NE(at, std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Ralvo.INI\"", at), std::string::npos) << r.log;
    // Searching again from one past the first match finds no second warning.
    EXPECT_EQ(r.log.find(box, at + 1), std::string::npos) << "told once per run";
    EXPECT_NE(r.log.find("label show text=\"Stage 0\""), std::string::npos) << r.log;
}

}  // namespace
}  // namespace ralvo

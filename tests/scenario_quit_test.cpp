// Quitting keeps a run: Esc, Game > Exit and closing the window end a game that has cleared
// a stage as Stop does, so its result gets its name and is saved, and then the program ends.
#include <gtest/gtest.h>

#include <string>

#include "platform/profile.h"
#include "test_support.h"

namespace ralvo {
namespace {

using test::CopyDataSet;
using test::RunHeadless;

std::string TwoStages() { return test::ReadFile(std::string(RALVO_SOURCE_DIR) + "/tests/scripts/two_stages_seed7.txt"); }

// Ten results of 1000 points: two cleared stages with 102 points do not enter.
std::string FullTable() {
    std::string table = "[Score]\r\n";
    for (int i = 1; i <= 10; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        table += "Score" + n + "=1000\r\nClear" + n + "=5\r\nGamer" + n + "=Best\r\n";
    }
    return table;
}

TEST(Quit, ARunWithClearedStagesIsNotThrownAway) {
    const struct {
        const char* way;
        const char* steps;
    } ways[] = {{"Esc", "key 27\n"}, {"Exit", "open MenuGame\nmenu MenuExit\n"}, {"close", "close\n"}};
    const std::string kDialog = "dialog name=\"Score\"";
    for (const auto& w : ways) {
        const struct {
            const char* name;
            std::string script;
            std::string table;    // the score file before, if any
            bool dialog;          // the name is asked for
            std::string entry;    // then the score file's first entry holds this name
        } cases[] = {
            {"nothing cleared", std::string("menu MenuStart\nwait 5000\n") + w.steps + "name Nobody\n", "", false, ""},
            {"cleared, good enough", TwoStages() + w.steps + "name Quitter\n", "", true, "Quitter"},
            {"cleared, not good enough", TwoStages() + w.steps, FullTable(), false, ""},
            {"after the game ended", TwoStages() + "open MenuGame\nmenu MenuStop\nname First\nwait 2000\n" + w.steps,
             "", true, "First"},
            {"the name dialog closed without OK", TwoStages() + w.steps + "dialog close\n", "",  true,
             Utf8ToCp932("ラルボ")},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.way) + ": " + c.name);
            test::TempDir dir;
            CopyDataSet(dir);
            if (!c.table.empty()) dir.Write("Ralvo.SCO", c.table);
            const test::RunResult r = RunHeadless(dir, c.script);
            EXPECT_EQ(r.exitCode, 0) << r.log;
            size_t dialogs = 0;
            for (size_t at = r.log.find(kDialog); at != std::string::npos; at = r.log.find(kDialog, at + 1)) ++dialogs;
            EXPECT_EQ(dialogs, c.dialog ? 1u : 0u) << r.log.substr(r.log.size() > 3000 ? r.log.size() - 3000 : 0);
            const std::string sco = dir.Read("Ralvo.SCO");
            if (!c.table.empty()) {
                EXPECT_EQ(sco, c.table) << "a result that does not enter leaves the table alone";
            } else if (c.entry.empty()) {
                EXPECT_EQ(sco, "") << "nothing to save";
            } else {
                EXPECT_NE(sco.find("Score01=102\r\nClear01=2\r\nGamer01=" + c.entry + "\r\n"), std::string::npos) << sco;
            }
        }
    }
}

}  // namespace
}  // namespace ralvo

// Two games running at once on one folder, as two processes: neither undoes what the
// other wrote to the score table or the settings.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "extras/scores.h"
#include "platform/headless/headless_platform.h"
#include "platform/menus.h"
#include "shell/commands.h"
#include "shell/options.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

// Two processes kept in step through two pipes: Meet() returns once the other process
// has called it as often (or has ended).
class Rendezvous {
public:
    Rendezvous() {
        if (pipe(toChild_) != 0 || pipe(toParent_) != 0) std::abort();
    }
    void Side(bool child) {
        close(child ? toChild_[1] : toChild_[0]);
        close(child ? toParent_[0] : toParent_[1]);
        out_ = child ? toParent_[1] : toChild_[1];
        in_ = child ? toChild_[0] : toParent_[0];
    }
    ~Rendezvous() {
        close(out_);
        close(in_);
    }
    void Meet() const {
        char c = 1;
        if (write(out_, &c, 1) != 1 || read(in_, &c, 1) != 1) {
            // The other process is gone; what it left is checked afterwards.
        }
    }

private:
    int toChild_[2] = {-1, -1}, toParent_[2] = {-1, -1};
    int out_ = -1, in_ = -1;
};

// Runs game(0) in this process and game(1) in a child at the same time; true when the
// child finished without an error.
bool RunTwoGames(const std::function<void(int, const Rendezvous&)>& game) {
    Rendezvous r;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        r.Side(true);
        try {
            game(1, r);
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    r.Side(false);
    game(0, r);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The score dialog names the entry and presses OK once whileOpen has returned.
class NamingPlatform : public HeadlessPlatform {
public:
    std::string name;
    std::function<void()> whileOpen = [] {};
    void ScoreDialog(const ScoreDialogView&, const ScoreDialogActions& actions) override {
        whileOpen();
        actions.ok(name);
    }
};

struct Entry {
    int32_t score;
    std::string gamer;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> TableOf(const test::TempDir& dir) {
    HeadlessPlatform p;
    ShellGame g(p);
    g.files.ScoFileName = dir.file("Ralvo.SCO");
    LoadScore(g);
    std::vector<Entry> table;
    for (int i = 1; i <= 10; ++i) table.push_back({g.scores.HiScore[i], g.scores.HiGamer[i]});
    return table;
}

// Both dialogs are open before either OK: the second OK merges into the table the first wrote.
TEST(TwoGames, EntriesNamedInBothGamesAtOnceBothStay) {
    test::TempDir dir;
    dir.Write("Ralvo.SCO", "[Score]\r\nScore01=100\r\nClear01=1\r\nGamer01=Old\r\n");
    const bool child = RunTwoGames([&](int me, const Rendezvous& r) {
        NamingPlatform p;
        ShellGame g(p);
        g.files.ScoFileName = dir.file("Ralvo.SCO");
        LoadScore(g);
        p.name = me == 0 ? "First" : "Second";
        p.whileOpen = [&] {
            r.Meet();               // both dialogs show the table without either entry
            if (me == 1) r.Meet();  // the first game's OK comes first
        };
        g.scores.NewScore = me == 0 ? 500 : 700;
        g.scores.NewClear = 1;
        OpenScoreDialog(g);
        if (me == 0) r.Meet();
    });
    EXPECT_TRUE(child);
    const std::vector<Entry> expected = {{700, "Second"}, {500, "First"}, {100, "Old"}, {0, "ラルボ"}, {0, "ラルボ"},
                                         {0, "ラルボ"},    {0, "ラルボ"},   {0, "ラルボ"}, {0, "ラルボ"}, {0, "ラルボ"}};
    EXPECT_EQ(TableOf(dir), expected);
}

// Saves at the same moment wait for each other's lock: no entry of either game is lost.
TEST(TwoGames, SavesAtTheSameTimeLoseNoEntry) {
    test::TempDir dir;
    const bool child = RunTwoGames([&](int me, const Rendezvous& r) {
        NamingPlatform p;
        ShellGame g(p);
        g.files.ScoFileName = dir.file("Ralvo.SCO");
        LoadScore(g);
        r.Meet();
        for (int k = 1; k <= 5; ++k) {
            p.name = std::string(1, static_cast<char>('A' + me)) + std::to_string(k);
            g.scores.NewScore = 100 * k + me;
            g.scores.NewClear = 1;
            OpenScoreDialog(g);
        }
    });
    EXPECT_TRUE(child);
    std::vector<Entry> expected;
    for (int k = 5; k >= 1; --k)
        for (int me = 1; me >= 0; --me)
            expected.push_back({100 * k + me, std::string(1, static_cast<char>('A' + me)) + std::to_string(k)});
    EXPECT_EQ(TableOf(dir), expected);
}

// Each game changes a different option; the later save keeps the earlier one's.
TEST(TwoGames, NeitherGameUndoesTheOthersOption) {
    test::TempDir dir;
    test::CopyDataSet(dir);
    const bool child = RunTwoGames([&](int me, const Rendezvous& r) {
        HeadlessPlatform p;
        ShellGame g(p);
        test::UseFolder(g.files, dir.str());
        LoadOptions(g);
        r.Meet();  // both started with the defaults
        if (me == 0) MenuSkill_Click(g, 2);
        r.Meet();
        if (me == 1) RunMenuCommand(g, MenuSound);
    });
    EXPECT_TRUE(child);
    EXPECT_EQ(dir.Read("Ralvo.INI"), "[Setup]\r\nSound=0\r\nSkill=2\r\nRhtClick=1\r\nScreen=0\r\nUseKey=-1\r\n");
}

}  // namespace
}  // namespace ralvo

/*
 * Plays the automatic player's games and turns them into tallies or a printed account.
 * CollectBalance walks every skill, strength and the two report screen sizes, playing a set number
 * of games per configuration, each seeded by GameSeed from the run seed, the configuration's index
 * and the game's number, and folds each game's stage records into a ConfigTally. RunPlay plays one
 * game with the run seed as given, prints it and can save its replay. Both take their game folder
 * from Scratch, and progress shows only on a terminal.
 */
#include "autoplay.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "player.h"

namespace ralvo::autoplay {

// The settings and scores of the games played go to a temporary folder, removed afterwards.
std::string Scratch(const QTemporaryDir& dir) {
    // Ends the program with exit code 2 instead of returning, so callers never receive the path of
    // an unusable folder.
    if (!dir.isValid()) {
        std::cerr << "ralvo-autoplay: cannot make a temporary folder\n";
        std::exit(2);
    }
    return dir.path().toStdString();
}

uint64_t GameSeed(uint64_t seed, int config, int game) {
    // The inputs are first combined linearly; the xor-shift and multiply rounds below then spread
    // every input bit over the result, so neighbouring games get unrelated seeds.
    uint64_t x = seed * 1000003ULL + static_cast<uint64_t>(config) * 7919ULL + static_cast<uint64_t>(game);
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    // Keeps the low 47 bits, so a seed is at most 140737488355327.
    return (x ^ (x >> 31)) & 0x7FFFFFFFFFFFULL;  // small enough to type as --seed
}

namespace {

// A bar on the terminal, redrawn in place; nothing when stderr is not a terminal.
class ProgressBar {
public:
    ProgressBar(const char* what, int total, bool on) : what_(what), total_(total), on_(on && isatty(2)) {}
    void Show(int done) {
        if (!on_) return;
        // For example, total 48 and done 12 give 40 * 12 / 48 = 10 '#' and 30 '.'; a total of 0
        // draws a full bar instead of dividing by zero.
        const int width = 40, filled = total_ > 0 ? width * done / total_ : width;
        std::fprintf(stderr, "\r%s [%s%s] %d/%d", what_, std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(width - filled), '.').c_str(), done, total_);
        if (done >= total_) std::fputc('\n', stderr);
        std::fflush(stderr);
    }

private:
    const char* what_;
    int total_;
    bool on_;
};

// The screen rows the report compares: the smallest and the largest.
const std::vector<int> kReportScreens = {0, 4};

}  // namespace

BalanceReport CollectBalance(const Options& o, int games, int stageCap) {
    BalanceReport report;
    report.seed = o.seed;
    report.gamesPerConfig = games;
    report.stageCap = stageCap;
    for (const Strength& s : Strengths()) report.strengthNames.push_back(s.name);
    const std::vector<int>& screens = kReportScreens;
    QTemporaryDir scratch;
    // Three skills times every strength times both report screens; with 4 strengths and 100 games
    // the bar counts to 2400.
    const int configs = 3 * static_cast<int>(Strengths().size()) * static_cast<int>(screens.size());
    ProgressBar bar("games", configs * games, o.progress);
    int done = 0;
    bar.Show(0);
    for (int skill = 0; skill < 3; ++skill)
        for (int strength = 0; strength < static_cast<int>(Strengths().size()); ++strength)
            for (int screen : screens) {
                ConfigTally t;
                t.skill = skill;
                t.strength = strength;
                t.screen = screen;
                // The position this tally will take once pushed, so every seed depends on the
                // skill, strength, screen loop order.
                const int index = static_cast<int>(report.configs.size());
                for (int i = 0; i < games; ++i) {
                    const GamePlayed played = PlayGame(
                        {o.dataDir, Scratch(scratch), skill, screen, strength, GameSeed(o.seed, index, i), stageCap, {}, 0});
                    // Each game overwrites the board size, so the last game's size is kept.
                    t.cols = played.cols;
                    t.rows = played.rows;
                    for (const StageRecord& s : played.stages) {
                        // Grows the list up to the record's stage number; skipped stages stay as
                        // zero tallies.
                        if (t.stages.size() <= static_cast<size_t>(s.stage)) t.stages.resize(static_cast<size_t>(s.stage) + 1);
                        StageTally& st = t.stages[static_cast<size_t>(s.stage)];
                        st.reached += 1;
                        if (s.cleared) {
                            st.cleared += 1;
                            st.timeUsedS += s.timeUsedS;
                            st.scoreLeft += s.scoreLeft;
                        }
                    }
                    t.games.push_back(played.result);
                    t.causes[static_cast<size_t>(played.result.cause)] += 1;
                    bar.Show(++done);
                }
                report.configs.push_back(std::move(t));
            }
    return report;
}

int RunPlay(const Options& o, int skill, int screen, int strength, int stageCap, const std::string& name,
            const std::string& scriptFile) {
    QTemporaryDir scratch;
    const GamePlayed played = PlayGame({o.dataDir, Scratch(scratch), skill, screen, strength, o.seed, stageCap, name, 0});
    for (const StageRecord& s : played.stages)
        std::cout << "stage " << s.stage << ": " << (s.cleared ? "cleared" : "lost") << " in " << s.timeUsedS
                  << " s, " << s.scoreLeft << " points left\n";
    std::cout << "stages cleared " << played.result.cleared << ", score " << played.result.score << ", end: "
              << RunEndName(played.result.cause) << "\n";
    for (const std::string& p : played.problems) std::cout << "problem: " << p << "\n";
    if (!scriptFile.empty()) {
        // A replay: `ralvo --headless --seed S --script FILE` runs it, `ralvo --replay FILE` checks it.
        std::ofstream f(scriptFile, std::ios::binary | std::ios::trunc);
        f << FormatReplay(played.replay);
        // A failed open or write shows up here, and exit code 2 then takes precedence over any
        // problems reported.
        if (!f.flush()) {
            std::cerr << "ralvo-autoplay: cannot write " << scriptFile << "\n";
            return 2;
        }
    }
    return played.problems.empty() ? 0 : 1;
}

}  // namespace ralvo::autoplay

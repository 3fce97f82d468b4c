// The three things ralvo-autoplay does, callable from tests and benchmarks.
#pragma once
#include <QTemporaryDir>
#include <cstdint>
#include <string>

#include "balance.h"
#include "session.h"

namespace ralvo::autoplay {

struct Options {
    std::string dataDir;
    uint64_t seed = 1;
    bool progress = true;  // a progress bar on a terminal
};

// The path of a temporary folder for the games' settings and scores; ends the program if
// none could be made.
std::string Scratch(const QTemporaryDir& dir);

// Plays games for every skill x strength x {smallest, largest} size.
BalanceReport CollectBalance(const Options& o, int games, int stageCap);
// Writes OUT/balance.md and OUT/balance.png; the exit code.
int RunReport(const Options& o, int games, int stageCap, const std::string& outDir);
// Plays stages with every hazard on until `stages` have been played; the exit code (1 on any problem).
int RunSoak(const Options& o, int stages);
// One game, told on stdout; with a script file, its steps are saved there for `ralvo --headless`.
int RunPlay(const Options& o, int skill, int screen, int strength, int stageCap, const std::string& name,
            const std::string& scriptFile);

// The seed of game `game` of configuration `config` in a run seeded with `seed`.
uint64_t GameSeed(uint64_t seed, int config, int game);

}  // namespace ralvo::autoplay

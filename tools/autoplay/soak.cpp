/*
 * Runs automatic games one after another with the game's Debug switch on, so that extra planes and
 * rocks arrive every four seconds, until the recorded stages reach the requested count. Each game
 * gets the next skill, size and strength in a fixed cycle and its own seed. It prints every
 * problem a game reports and a closing summary of stages, games, virtual time, bombs and marsh
 * collapses.
 */
#include <iostream>

#include "autoplay.h"
#include "platform/profile.h"
#include "player.h"

namespace ralvo::autoplay {

// Returns 2 when the debug switch cannot be written, 1 when any problem was seen, and 0 otherwise.
int RunSoak(const Options& o, int stages) {
    // The scratch folder serves as the user folder of every game, so the Debug file written into
    // it applies to all of them; QTemporaryDir removes it when the function returns.
    QTemporaryDir scratch;
    const std::string folder = Scratch(scratch);
    // The Debug menu sends planes and rocks on top of the stages' own.
    if (!WritePrivateProfileString("Debug", "Debug", "1", folder + "/Ralvo.DBG")) {
        std::cerr << "soak: cannot write the debug switch in " << folder << "\n";
        return 2;
    }
    int played = 0, games = 0, failures = 0, bombs = 0, collapses = 0;
    int64_t virtualMs = 0;
    while (played < stages) {
        // Every skill, size and strength in turn; the expert most, as it gets furthest.
        const GameSetup setup{o.dataDir, folder, games % 3, (games / 3) % 5, games % 4 == 3 ? 1 : 2,
                              GameSeed(o.seed, 0, games), stages - played, {}, 4};
        const GamePlayed game = PlayGame(setup);
        ++games;
        played += static_cast<int>(game.stages.size());
        virtualMs += game.virtualMs;
        bombs += game.bombs;
        collapses += game.collapses;
        for (const std::string& p : game.problems) {
            ++failures;
            std::cerr << "soak: game " << games << " (seed " << setup.seed << ", skill " << setup.skill << ", size "
                      << setup.screen << "): " << p << "\n";
        }
        // Without this stop, `played` would never grow and the loop would start failing games
        // forever.
        if (game.stages.empty()) {
            ++failures;
            std::cerr << "soak: game " << games << " (seed " << setup.seed << ") never started a stage\n";
            break;
        }
    }
    // Virtual time is shown in whole seconds.
    std::cout << "soak: " << played << " stages in " << games << " games, " << virtualMs / 1000
              << " s of game time, " << bombs << " bombs, " << collapses << " marsh collapses, " << failures
              << " problems\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace ralvo::autoplay

#include <unistd.h>

#include <fstream>
#include <iostream>

#include "autoplay.h"
#include "player.h"

namespace ralvo::autoplay {

int RunSoak(const Options& o, int stages) {
    ScratchFolder scratch;
    {
        // The Debug menu sends planes and rocks on top of the stages' own.
        std::ofstream dbg(scratch.path() + "/Ralvo.DBG");
        dbg << "[Debug]\nDebug=1\n";
    }
    int played = 0, games = 0, failures = 0, bombs = 0, collapses = 0;
    int64_t virtualMs = 0;
    while (played < stages) {
        // Every skill, size and strength in turn; the expert most, as it gets furthest.
        const GameSetup setup{o.dataDir, scratch.path(), games % 3, (games / 3) % 5, games % 4 == 3 ? 1 : 2,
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
        if (game.stages.empty()) {
            ++failures;
            std::cerr << "soak: game " << games << " (seed " << setup.seed << ") never started a stage\n";
            break;
        }
    }
    std::cout << "soak: " << played << " stages in " << games << " games, " << virtualMs / 1000
              << " s of game time, " << bombs << " bombs, " << collapses << " marsh collapses, " << failures
              << " problems\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace ralvo::autoplay

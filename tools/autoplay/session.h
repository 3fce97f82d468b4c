// One game played by the automatic player on the headless back end: the real game
// in-process, its clock virtual, every move a script step (so a game can be saved as
// a script and replayed by `ralvo --headless --seed S --script FILE`).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "balance.h"
#include "platform/replay.h"
#include "platform/script.h"

namespace ralvo::autoplay {

struct GameSetup {
    std::string dataDir;     // the data set (CELL.DAT, PATH.DAT, Ralvo.CFG, ...)
    std::string userDir;     // settings and scores go here
    int skill = 0;           // 0..2
    int screen = 0;          // size row
    int strength = 0;        // index into Strengths()
    uint64_t seed = 1;       // the game's generator; the player's own dice derive from it
    int stageCap = 20;       // the game is left after this many stages
    std::string name;        // typed into the score table when the game makes it; empty: closed unnamed
    int debugHazardsEverySec = 0;  // > 0: a Debug plane and rock this often (the soak)
};

struct StageRecord {
    int stage = 0;
    bool cleared = false;
    int timeUsedS = 0;
    int scoreLeft = 0;
};

struct GamePlayed {
    GameResult result;
    std::vector<StageRecord> stages;
    std::vector<ScriptStep> script;  // every step the player gave, replayable
    Replay replay;                   // the game as the game itself records it (`ralvo --replay`)
    std::vector<std::string> problems;  // message boxes and the like that a clean game never shows
    int64_t virtualMs = 0;
    int cols = 0, rows = 0;  // the board played on
    int bombs = 0, collapses = 0;  // bombs that went off, marsh track that sank
};

GamePlayed PlayGame(const GameSetup& setup);

// The folder holding the executable (for the default data set).
std::string ExecutableFolder();

}  // namespace ralvo::autoplay

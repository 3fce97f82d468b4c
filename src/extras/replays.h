// The player's replays: one file a game in the folder "replays" beside the score file,
// named STAMP-sSCORE-cCLEARS.replay (the date it ended, UTC). The 50 newest are kept, and
// with them every replay whose score and stages cleared match an entry of the score table,
// for as long as that entry stays. クリア removes them all.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/replay.h"

namespace ralvo {
struct Game;
struct GameFiles;
struct HighScores;

inline constexpr int kKeptReplays = 50;

// The settings as a replay's header gives them.
ReplaySettings CurrentSettings(Game& g);
// The next replay starts here: the generator, the settings and the table as they are now.
void BeginReplayPiece(Game& g);
// The settings just changed. When the input that changed them also ended a game (a change of
// size), the next replay holds no step of it, so it starts from the settings as they are now.
void ReplaySettingsChanged(Game& g);
// The replay of the piece so far with the game's result as it stands (end: a RunEnd token,
// "quit" or "none"). cut: the next piece starts now.
Replay ReplayOfPiece(Game& g, const std::string& end, bool cut);
// The result as it stands: the run's score, stages cleared and stage, end, and the board.
ReplayResult ResultNow(const Game& g, const std::string& end);
// A game has ended (end as above): recorded, or its result kept when a replay is checked.
void GameEnded(Game& g, const std::string& end);

// "replays" in the folder of the player's writable files; empty when there is none.
std::string ReplayFolder(const GameFiles& files);

// A replay file as its name tells it.
struct KeptReplay {
    std::string path;
    std::string stamp;  // YYYYMMDD-HHMMSS
    int32_t score = 0;
    int32_t clears = 0;
};
// The replays in the folder, newest first.
std::vector<KeptReplay> ListReplays(const std::string& folder);
// Which of them are to go: those after the newest `kept` that match no entry of the table.
std::vector<std::string> ReplaysToPrune(const std::vector<KeptReplay>& replays, const HighScores& table,
                                        int kept = kKeptReplays);
// Removes every replay file (クリア), under the score file's lock.
void RemoveAllReplays(Game& g);

}  // namespace ralvo

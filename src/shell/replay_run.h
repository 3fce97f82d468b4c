// Playing a replay back: the checks that come first, and the folder it plays in, which
// holds the settings and the table the replay began with, never the player's own files.
#pragma once
#include <string>

#include "platform/replay.h"

namespace ralvo {
struct Game;
struct GameFiles;
class HeadlessPlatform;

// Whether this game plays the replay as it was played: made by this version, on this data set.
enum class ReplayFit { Fits, OtherVersion, OtherData };
ReplayFit FitOfReplay(const ReplayHeader& header, const GameFiles& files);
// Why this game cannot play the replay, for the command line; empty when it can.
std::string ReplayRefusal(const ReplayHeader& header, const GameFiles& files);
// Writes the settings, the debug switch and the score table the replay began with into dir,
// with sound on or off as asked (it changes nothing in the game). False when a file could not
// be written.
bool PrepareReplayFolder(const std::string& dir, const ReplayHeader& header, bool sound = false);
// Sets g up to play the replay with its files in dir (prepared above): nothing is recorded,
// the generator starts where the replay's did, and the result of the game is kept.
void SetUpReplayGame(Game& g, const ReplayHeader& header, const std::string& dir);
// The result to compare: the game that ended, or the one still running.
ReplayResult ReplayedResult(const Game& g);
// Plays the replay to its end on the virtual clock: g runs on p with its data set chosen,
// and its own files in folder (prepared above). The exit code the run ended with; the
// result is then ReplayedResult(g).
int PlayReplay(HeadlessPlatform& p, Game& g, const Replay& replay, const std::string& folder);

}  // namespace ralvo

// Watching a kept replay in the window: ゲーム → リプレイ, or `ralvo --replay FILE`. The
// replay plays in a folder of its own with the settings and the table it began with, so
// the player's files are never written; nothing is recorded and no name is asked. When it
// is over (or stopped) the player's own settings, table and board come back.
#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"

namespace ralvo {
struct Game;

// The kept replays as the list shows them, the table's games first, then the newest; and
// the files they come from. Replays that cannot be read are left out.
struct ReplayList {
    std::vector<ReplayRowView> rows;
    std::vector<std::string> paths;
};
ReplayList KeptReplayList(Game& g);

// ゲーム → リプレイ: the list, then the replay chosen.
void MenuReplay_Click(Game& g);
// Starts watching the replay in the file; a file that cannot be played is told in a box.
// True when watching began.
bool WatchReplayFile(Game& g, const std::string& path);
// Ends watching (nothing when no replay is watched) and gives the player the game back.
void LeaveReplay(Game& g);

}  // namespace ralvo

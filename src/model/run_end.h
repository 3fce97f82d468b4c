// Why the vehicle's last run ended. The design keeps no such record; the automatic
// player's balance report counts the causes of game over with it.
#pragma once
#include <cstdint>
#include <string>

namespace ralvo {

enum class RunEnd : int16_t {
    None = 0,      // running, or no run yet
    Goal,          // stage cleared
    OffBoard,      // ran off the board
    EmptyBox,      // ran into an empty box
    NoPath,        // the next cell has no track from that side
    DeadEnd,       // a crash dot: buffer stop, hole, broken track
    Turntable,     // a turntable set across the vehicle's way
    GoalBelowZero, // reached the goal before the stage score was back at 0
    TimeUp,
    Rock,
    Bomb,          // hit by a bomb, or ran onto track a bomb had cut
    Marsh,         // ran onto marsh track that had sunk
    Stop,          // the Stop command or a change of size
};
constexpr int kRunEndCount = 13;

// A short English name for reports: "empty box", "time up", ...
const char* RunEndName(RunEnd e);
// The name as one word, for a replay's result line: "empty-box", "time-up", ...
std::string RunEndToken(RunEnd e);

// Why a crash dot on path pathId in a box with attribute word boxAttr ends a run: broken
// track is a sunk marsh or a bomb's work when the box carries their marks, and a twin path
// (beyond the file's paths) exists only where a bomb cut the way out; else a dead end.
RunEnd CrashDotCause(int32_t boxAttr, int pathId);

}  // namespace ralvo

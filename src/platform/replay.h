// Replays: a script (platform/script.h) whose comment lines at the top say what game it is,
// so that `ralvo --headless --seed S --script FILE` runs it like any script, and
// `ralvo --replay FILE` can check or show it. The header, one line each, in this order:
//
//   # ralvo-replay 1                       the format's version
//   # game 2.0.0                           the game that recorded it
//   # data fnv1a64:0123456789abcdef         the data set (PATH.DAT, CELL.DAT, Ralvo.CFG as read)
//   # seed 7 draws 0                       the start-up seed, and the numbers drawn before the
//                                          first step (the games of the run that came before)
//   # settings skill=0 screen=0 usekey=-1 rhtclick=1 debug=0 lang=ja display=1920x1080
//                                          what the settings and the display were at the first step
//   # table 0 0 0 0 0 0 0 0 0 0            the ten scores of the table then (no names)
//   # date 2026-12-13 02:37:37 UTC         when the game ended
//   # result score=120 clears=1 stage=1 skill=0 screen=0 end=time-up board=0123456789abcdef
//                                          the result claimed, with the skill and the board size
//                                          the game was played at: end is a run end (RunEnd), quit
//                                          (quitting a game with nothing cleared) or none (a game
//                                          still running when the recording ended); board a hash
//                                          of the board and the vehicle at the end, which every
//                                          cell laid and every number drawn changes
//   # steps 42 check 0123456789abcdef      the number of step lines and a check over every line
//                                          above but result, and every step line
//
// Step lines follow, `wait N` between them. The check finds truncated or edited files; the
// result is left out of it because it is what a replay is checked against.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/script.h"

namespace ralvo {

constexpr int kReplayFormat = 1;

struct ReplaySettings {
    int skill = 0;
    int screen = 0;  // the size row in use, after stepping down to the display
    int useKey = -1;
    int rhtClick = 1;
    int debug = 0;
    std::string lang = "ja";
    int displayW = 1920, displayH = 1080;
    bool operator==(const ReplaySettings&) const = default;
};

struct ReplayResult {
    int32_t score = 0;
    int32_t clears = 0;
    int32_t stage = 0;
    int skill = 0;
    int screen = 0;
    std::string end = "none";
    std::string board = "0";
    bool operator==(const ReplayResult&) const = default;
    // "score=N clears=N stage=N skill=S screen=I end=X board=H"
    std::string Describe() const;
};

struct ReplayHeader {
    int format = kReplayFormat;
    std::string game;
    std::string data;
    uint64_t seed = 0;
    uint64_t draws = 0;
    ReplaySettings settings;
    std::array<int32_t, 10> table{};
    std::string date;
    ReplayResult result;
};

struct Replay {
    ReplayHeader header;
    std::vector<ScriptStep> steps;
};

// The replay as text.
std::string FormatReplay(const Replay& replay);

struct ReplayParseResult {
    Replay replay;
    std::string error;  // empty when the text is a whole, unedited replay
    bool ok() const { return error.empty(); }
};
// Reads a replay; refuses a damaged, truncated or edited one, and one of another format.
ReplayParseResult ParseReplay(const std::string& text, const std::string& source = "replay");
ReplayParseResult LoadReplayFile(const std::string& path);

// A 64-bit FNV-1a hash, as 16 hex digits: for the data set's identity and the check line.
class Fnv64 {
public:
    void Add(const std::string& bytes);
    std::string Hex() const;

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

// Takes the inputs as they enter the game, each at a game millisecond, and keeps them as
// script steps with waits between, so that the script replays them at the same moments.
// A run is cut into pieces, one a game: each replays on its own from a fresh start-up.
//
// A script runner reports its own waits (Wait), so a replay keeps them as they were; an
// input that comes by itself (a player at the window) brings its millisecond (Input with
// ms) and gets a wait from the previous one.
class ReplayRecorder {
public:
    void Enable(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    // A piece starts at game millisecond ms.
    void Begin(uint32_t ms);
    // A script's wait ran at ms: the next inputs are due at dueMs.
    void Wait(uint32_t ms, uint32_t dueMs);
    // An input a script gave, run in the same pass as the steps before it unless a wait came between.
    void Input(const ScriptStep& step);
    // An input that entered at game millisecond ms, a wait after the one before unless both
    // entered at the same millisecond.
    void Input(const ScriptStep& step, uint32_t ms);
    // The input's handling returned at ms: a wait after it counts from there.
    void Settled(uint32_t ms);
    // An answer given to an input box while an input is handled: a script queues it before
    // that input.
    void Answer(const ScriptStep& step);
    // Ends the piece at ms and returns its steps; the next piece starts there.
    std::vector<ScriptStep> Cut(uint32_t ms);
    // The steps of the piece so far, as Cut would give them at ms, without cutting.
    std::vector<ScriptStep> Peek(uint32_t ms) const;
    // No input recorded in this piece yet.
    bool Empty() const { return steps_.empty(); }

    // Steps that are inputs a replay keeps (not snap or dump, which only look).
    static bool IsInput(StepKind kind);

private:
    void FlushWait();
    bool enabled_ = false;
    // Where the inputs being handled stand among the steps (a dialog one opened takes inputs
    // of its own).
    std::vector<size_t> handling_;
    std::vector<ScriptStep> steps_;
    uint32_t base_ = 0;               // a wait before the next input counts from here
    std::optional<uint32_t> due_;     // the next input is due then
};

}  // namespace ralvo

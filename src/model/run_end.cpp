/*
 * Gives each run-end cause a readable name and a one-word token. It also decides which cause a
 * crash dot stands for, from the box's attribute marks and the path id.
 */
#include "model/run_end.h"

#include "model/records.h"

namespace ralvo {

const char* RunEndName(RunEnd e) {
    switch (e) {
        case RunEnd::None: return "still running (stage cap)";
        case RunEnd::Goal: return "goal";
        case RunEnd::OffBoard: return "off the board";
        case RunEnd::EmptyBox: return "empty box";
        case RunEnd::NoPath: return "no path";
        case RunEnd::DeadEnd: return "dead end";
        case RunEnd::Turntable: return "turntable";
        case RunEnd::GoalBelowZero: return "goal below zero";
        case RunEnd::TimeUp: return "time up";
        case RunEnd::Rock: return "rock";
        case RunEnd::Bomb: return "bomb";
        case RunEnd::Marsh: return "marsh";
        case RunEnd::Stop: return "stop";
    }
    return "unknown";  // a value read from outside the enum's range
}

// Spaces become hyphens, so "goal below zero" gives "goal-below-zero".
std::string RunEndToken(RunEnd e) {
    // "still running (stage cap)" says more than a replay needs.
    if (e == RunEnd::None) return "none";
    std::string token = RunEndName(e);
    for (char& c : token)
        if (c == ' ') c = '-';
    return token;
}

RunEnd CrashDotCause(int32_t boxAttr, int pathId) {
    constexpr int32_t kCollapseMarks = 0x7F << 11;  // bits 11..17
    constexpr int32_t kCraterMarks = 0x1FFF << 18;  // bits 18..30
    // Collapse marks are tested first, so a box that carries both collapse and crater marks counts
    // as Marsh.
    if (boxAttr & kCollapseMarks) return RunEnd::Marsh;
    // A path id above kFilePaths (18), such as 19, gives Bomb even in an unmarked box.
    if ((boxAttr & kCraterMarks) || pathId > kFilePaths) return RunEnd::Bomb;
    return RunEnd::DeadEnd;
}

}  // namespace ralvo

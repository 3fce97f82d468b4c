/*
 * Geometry of a cell box whose coordinates run 0..80, with 16 headings per full turn, plus the
 * table that maps event names to dot codes in both directions.
 */
#include "track_terms.h"

#include <algorithm>

namespace ralvo::dataset {

const char* const kSideName[4] = {"east", "south", "west", "north"};

int StepHeading(int dx, int dy) {
    // Traced: east (1,0) gives table[2][1] = 0, south (0,1) gives 4, west (-1,0) gives 8 and north
    // (0,-1) gives 12; a zero step gives -1, and dx and dy must each lie in -1..1.
    static const int table[3][3] = {{10, 8, 6}, {12, -1, 4}, {14, 0, 2}};  // [dx+1][dy+1]
    return table[dx + 1][dy + 1];
}

int HeadingDiff(int a, int b) {
    // Adding 16 before the second modulo keeps a negative difference positive, so a=1 and b=15
    // give d=2 and a result of min(2,14) = 2.
    int d = ((a - b) % 16 + 16) % 16;
    return std::min(d, 16 - d);
}

DotRec Turn(const DotRec& d, int r) {
    DotRec t = d;
    int x = d.Xx, y = d.Yy;
    switch (Mod4(r)) {
        // One quarter turn maps (x,y) to (80-y,x), so the east midpoint (80,40) becomes the south
        // midpoint (40,80), matching SideMid.
        case 1: t.Xx = static_cast<uint8_t>(80 - y); t.Yy = static_cast<uint8_t>(x); break;
        case 2: t.Xx = static_cast<uint8_t>(80 - x); t.Yy = static_cast<uint8_t>(80 - y); break;
        case 3: t.Xx = static_cast<uint8_t>(y); t.Yy = static_cast<uint8_t>(80 - x); break;
        default: break;
    }
    // Each quarter turn adds 4 heading steps, wrapping at 16.
    t.Angle = static_cast<uint8_t>((d.Angle + 4 * r) % 16);
    return t;
}

std::pair<int, int> SideMid(int side) {
    switch (side) {
        case 0: return {80, 40};
        case 1: return {40, 80};
        case 2: return {0, 40};
        // Side 3 and any other value give the north midpoint.
        default: return {40, 0};
    }
}

// ---------------------------------------------------------------- event codes

namespace {

struct EventName {
    const char* name;
    int code;
};
const EventName kEvents[] = {{"crash", kDotCrash},          {"warp", kDotWarp},
                             {"cover", kDotCover},          {"tt-test", kDotTurntableTest},
                             {"none5", kDotInert5},         {"tt-bare", kDotTurntableBare},
                             {"tt-set", kDotTurntableSet},  {"tt-spin", kDotTurntableSpin},
                             {"crash9", kDotCrash9},        {"none12", kDotInert12},
                             {"collapse", kDotCollapse},    {"cover14", kDotCover14},
                             {"goal", kDotGoal}};

}  // namespace

int EventCode(const std::string& name) {
    for (const auto& e : kEvents)
        if (name == e.name) return e.code;
    return -1;
}

const char* EventLabel(int code) {
    for (const auto& e : kEvents)
        if (e.code == code) return e.name;
    return "unknown";
}

// A code counts as known when its label maps back to the same code; kDotNone is accepted even
// though it has no name in the table.
bool IsKnownEvent(int code) { return code == kDotNone || EventCode(EventLabel(code)) == code; }

}  // namespace ralvo::dataset

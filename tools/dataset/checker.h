// The rule checker of a data set: one object gathers, in plain words, every rule the files break.
#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dataset_lib.h"
#include "text.h"
#include "track_terms.h"

namespace ralvo::dataset {

// Cells the board generator places itself: start, goal, hole, warp.
constexpr int kBoardMadeCells[] = {4, 46, 33, 30};

// Holds the decoded tables and the config by reference, so both must outlive the checker. Each
// check method reports a broken rule through Bad, and proofSize holds the figures that the hazard
// checks fill in.
struct Checker {
    const Tables& t;
    const Config& c;
    // Messages in the order Bad received them.
    std::vector<std::string> v;
    HazardProofSize proofSize;

    void Bad(const std::string& s) { v.push_back(s); }

    int Len(int id) const { return t.path[id].PathLen; }
    const DotRec& Dot(int id, int i) const { return t.path[id].Dot[static_cast<size_t>(i)]; }
    bool HasEvent(int id, int code) const {
        if (!t.PathPresent(id)) return false;
        // The loop is clamped to 0..kMaxDots, so a corrupt PathLen can neither index past the dots
        // nor run a negative count. A length of -3 gives no iterations.
        for (int i = 0; i < std::clamp<int>(Len(id), 0, kMaxDots); ++i)
            if (Dot(id, i).Flag == code) return true;
        return false;
    }
    // Returns the index of the first dot with the flag in the clamped range, or -1. Unlike
    // HasEvent, it does not test whether the path is present.
    int FirstEvent(int id, int code) const {
        for (int i = 0; i < std::clamp<int>(Len(id), 0, kMaxDots); ++i)
            if (Dot(id, i).Flag == code) return i;
        return -1;
    }
    static int Base(int id) { return BasePath(id); }
    // Ids 1..kFilePaths need a present record with a sound length. Ids above that, up to
    // kMaxPaths, use the record at id - kFilePaths and need its PathDir to be other than -1. Any
    // other id is unusable.
    bool PathUsable(int id) const {
        if (id >= 1 && id <= kFilePaths) return t.PathPresent(id) && PathSound(id);
        if (id > kFilePaths && id <= kMaxPaths) return t.PathPresent(id - kFilePaths) && t.path[id - kFilePaths].PathDir != -1;
        return false;
    }
    bool PathSound(int id) const { return Len(id) >= 1 && Len(id) <= kMaxDots; }

    // Collects the coordinates of every dot of Base(id), not of id itself, after passing each dot
    // through Turn with side. Repeated points collapse into one entry, and an absent or unsound
    // base gives an empty set.
    std::set<std::pair<int, int>> Pixels(int id, int side) const {
        std::set<std::pair<int, int>> s;
        int b = Base(id);
        if (!t.PathPresent(b) || !PathSound(b)) return s;
        for (int i = 0; i < Len(b); ++i) {
            DotRec d = Turn(Dot(b, i), side);
            s.insert({d.Xx, d.Yy});
        }
        return s;
    }

    void CheckPaths();
    void CheckPathGeometry(int id);
    void CheckCells();
    void CheckConfig();
    void CheckBalance();
    void CheckHazards();

    // A Cell line whose weight is positive at some skill.
    static bool Offered(const ParamRow& r) {
        // The weight at skill s is r[0] + s * r[1]. For {-5, 3} the weights are -5, -2 and 1, so
        // the line counts as offered at skill 2.
        for (int skill = 0; skill < 3; ++skill)
            if (r[0] + skill * r[1] > 0) return true;
        return false;
    }
};

}  // namespace ralvo::dataset

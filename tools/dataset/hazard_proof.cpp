// Proof that bombs and marsh collapse can never stop the game with an internal error on this data
// set. Every cell that can lie on a board starts from its path table; every edit a stage can make to
// a box's private copy is applied in every order, with the game's own edit functions, until no new
// table appears, and each table reached is checked for what would stop the game.
//
// What the model leaves out, and why that loses nothing:
// - Rotation: it only decides which board side is which side of the cell. The edits below work on
//   the cell's own sides, and every side gets every edit, so all rotations are covered at once.
// - Turntable state (box bits 0..2), crater and collapse marks: no edit reads them. The state only
//   decides whether a vehicle crashes at a turntable test dot; the marks only stop a point from
//   being bombed twice, and a second identical edit changes nothing anyway.
// - The vehicle: it runs a path that was listed when it entered the box. A cut of its exit switches
//   it to that path's twin, which the table then lists too. A cut of its entry side lets it run on
//   a path the table no longer lists; a collapse on it then edits the same table as a collapse made
//   before that cut, since cuts and breaks commute (both treat a path and its twin alike).
//   Bombs never fall on the vehicle's box, so its cell attributes stay as they were when it entered.
#include <deque>
#include <map>

#include "checker.h"
#include "data/celldata.h"
#include "hazards/track_edits.h"

namespace ralvo::dataset {

namespace {

// A table no real cell comes near; past it the proof gives up rather than run for ever.
constexpr size_t kMostTables = 200000;

enum class EditKind { Cut, Inner, Centre, Collapse };

struct Edit {
    EditKind kind = EditKind::Cut;
    int side = 0;  // side of the unrotated cell
    int path = 0;  // the collapsing path
};

std::string Describe(const Edit& e) {
    switch (e.kind) {
        case EditKind::Cut: return Cat("a cut of the ", kSideName[e.side], " side");
        case EditKind::Inner: return Cat("a bomb between the ", kSideName[e.side], " and ", kSideName[Mod4(e.side + 1)], " sides");
        case EditKind::Centre: return "a bomb on the centre";
        case EditKind::Collapse: return Cat("the collapse of path ", e.path, " from the ", kSideName[e.side]);
    }
    return "";
}

// All a hazard can change in a cell: its attributes and path table.
using CellKey = std::array<int16_t, 17>;

CellKey KeyOf(const CellRec& c) {
    CellKey k{};
    k[0] = c.Cellattr;
    for (int s = 0; s < 4; ++s)
        for (int j = 0; j < 4; ++j) k[static_cast<size_t>(1 + 4 * s + j)] = c.PathType[s][j];
    return k;
}

bool ValidPath(const PathTable& paths, int id) {
    return id >= 1 && id <= kMaxPaths && paths[static_cast<size_t>(id)].PathHdr == kPathMagic;
}

bool HasCollapseDot(const PathRec& p) {
    for (int i = 0; i < std::clamp<int>(p.PathLen, 0, kMaxDots); ++i)
        if (p.Dot[static_cast<size_t>(i)].Flag == kDotCollapse) return true;
    return false;
}

// One report per kind of fault, however many cells show it: the first cell's, naming the others.
struct Finding {
    std::string key;
    int cell = 0;
    std::string text;
    std::vector<int> alsoIn;
};

// Breadth first, so each fault is shown with the shortest sequence of edits that reaches it.
class CellProof {
public:
    CellProof(const PathTable& paths, int id, const CellRec& cell, std::vector<Finding>& findings)
        : paths_(paths), id_(id), findings_(findings) {
        seen_.emplace(KeyOf(cell), Step{});
        queue_.push_back(cell);
    }

    // Returns whether every table was explored.
    bool Run() {
        while (!queue_.empty()) {
            CellRec cell = queue_.front();
            queue_.pop_front();
            Explore(cell);
            if (seen_.size() > kMostTables) return false;
        }
        return true;
    }
    size_t Tables() const { return seen_.size(); }

private:
    struct Step {
        bool root = true;
        CellKey from{};
        Edit edit;
    };

    void Explore(const CellRec& cell) {
        const bool fixed = (cell.Cellattr & kAttrFixed) != 0;  // never bombed, but cut from next door
        for (int k = 0; k < 4; ++k) {
            CellRec next = cell;
            const int16_t detail = CutCellSide(next, paths_, k);
            const Edit cut{EditKind::Cut, k, 0};
            if (detail != 0)
                Report(Cat("cut", detail), cell, Cat(Describe(cut), " stops the game with internal error ", detail,
                                                     ": a path leaving there has no dead-end twin"));
            else
                Reach(cell, next, cut);
        }
        for (int k = 0; k < 4 && !fixed; ++k) {
            CellRec next = cell;
            BreakInnerPoint(next, k, Mod4(k + 1));
            Reach(cell, next, Edit{EditKind::Inner, k, 0});
        }
        if (!fixed) {
            CellRec next = cell;
            BreakCellCentre(next);
            Reach(cell, next, Edit{EditKind::Centre, 0, 0});
        }
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j) {
                const int id = cell.PathType[k][j];
                if (!ValidPath(paths_, id)) continue;  // the path and cell checks name it
                const PathRec& p = paths_[static_cast<size_t>(id)];
                const std::string which = Cat("path ", id, " from the ", kSideName[k], " side");
                if (p.PathDir != -1) {
                    const TwinResult twin = DeadEndTwin(id);
                    if (twin.detail != 0)
                        Report(Cat("twin", id), cell, Cat(which, " has an exit but no dead-end twin, so a bomb cutting that exit ",
                                                          "(with the vehicle on the path or not) stops the game with internal error ", twin.detail));
                }
                if (!HasCollapseDot(p)) continue;
                CellRec next = cell;
                const int detail = CollapseCell(next, paths_, k, id);
                if (detail == 171)
                    Report(Cat("marsh", BasePath(id)), cell, Cat(which, " has a collapse dot (event 13) but the cell has no marsh bits (32, 64), ",
                                                       "so the collapse stops the game with internal error 171"));
                else if (detail != 0)
                    Report(Cat("collapse", BasePath(id)), cell, Cat(which, " has a collapse dot (event 13) but is no marsh path (14, 15, 16 or their twins), ",
                                                          "so the collapse stops the game with internal error ", detail));
                else
                    Reach(cell, next, Edit{EditKind::Collapse, k, id});
            }
    }

    void Reach(const CellRec& from, const CellRec& to, const Edit& edit) {
        const CellKey key = KeyOf(to);
        if (seen_.count(key)) return;
        seen_.emplace(key, Step{false, KeyOf(from), edit});
        queue_.push_back(to);
    }

    // The edits that first led to a table, in order.
    std::string History(const CellRec& cell) const {
        std::vector<std::string> edits;
        for (const Step* s = &seen_.at(KeyOf(cell)); !s->root; s = &seen_.at(s->from)) edits.push_back(Describe(s->edit));
        if (edits.empty()) return "as laid";
        std::string out = "after ";
        for (auto it = edits.rbegin(); it != edits.rend(); ++it) out += (it == edits.rbegin() ? "" : ", then ") + *it;
        return out;
    }

    void Report(const std::string& key, const CellRec& cell, const std::string& what) {
        for (Finding& f : findings_)
            if (f.key == key) {
                if (f.cell != id_ && (f.alsoIn.empty() || f.alsoIn.back() != id_)) f.alsoIn.push_back(id_);
                return;
            }
        findings_.push_back(Finding{key, id_, Cat("hazard proof: cell ", id_, " ", History(cell), ": ", what), {}});
    }

    const PathTable& paths_;
    const int id_;
    std::vector<Finding>& findings_;
    std::map<CellKey, Step> seen_;
    std::deque<CellRec> queue_;
};

}  // namespace

void Checker::CheckHazards() {
    PathTable paths{};
    for (int id = 1; id <= kFilePaths; ++id) paths[static_cast<size_t>(id)] = t.path[id];
    BuildDeadEndPaths(paths);

    std::set<int> cells(std::begin(kBoardMadeCells), std::end(kBoardMadeCells));
    for (size_t i = 0; i < c.cell.size(); ++i)
        if (Offered(c.cell[i].row)) cells.insert(static_cast<int>(i) + 1);

    std::vector<Finding> findings;
    for (int id : cells) {
        if (!t.CellPresent(id)) continue;  // reported as missing elsewhere
        CellProof proof(paths, id, t.cell[id], findings);
        if (!proof.Run()) Bad(Cat("hazard proof: cell ", id, " reaches more than ", kMostTables, " path tables under bombs and collapse; the proof gave up"));
        const long n = static_cast<long>(proof.Tables());
        proofSize.cells += 1;
        proofSize.tables += n;
        if (n > proofSize.largest) {
            proofSize.largest = static_cast<int>(n);
            proofSize.largestCell = id;
        }
    }
    for (const Finding& f : findings) {
        std::string also;
        for (int id : f.alsoIn) also += Cat(also.empty() ? "" : ", ", id);
        if (!also.empty()) also = Cat(" (also in cell", f.alsoIn.size() > 1 ? "s " : " ", also, ")");
        Bad(f.text + also);
    }
}

}  // namespace ralvo::dataset

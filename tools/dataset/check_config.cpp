// Checks of the configuration (its lines and whether every stage can be played) and the whole check.
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <iterator>

#include "checker.h"
#include "platform/platform.h"
#include "track/track.h"

namespace ralvo::dataset {

// Each fault goes to Bad and checking goes on, so one run lists every fault. Each line's own check
// value is checked first, then the file check, then the rules of each section.
void Checker::CheckConfig() {
    if (!c.hasSection) Bad("Ralvo.CFG has no [Config] section");
    // Reports every line whose stored check value failed, naming its key and first value.
    auto lines = [&](const std::vector<CfgLine>& ls) {
        for (const auto& l : ls)
            if (!l.good) Bad(Cat("Ralvo.CFG: line ", l.key, " fails its check value (", l.row[0], "...)"));
    };
    lines(c.stage);
    lines(c.skill);
    lines(c.screen);
    lines(c.speed);
    lines(c.cell);
    if (!c.hasCheck) Bad("Ralvo.CFG: the key Check is missing");
    else if (c.fileCheck != c.computedCheck) Bad(Cat("Ralvo.CFG: the file check is ", c.fileCheck, " but must be ", c.computedCheck));
    // unreadKeys holds keys in the file that the reader skips.
    for (const auto& k : c.unreadKeys) Bad("Ralvo.CFG: key " + k + " is never read (it follows a gap or means nothing)");

    if (c.stage.empty()) Bad("Ralvo.CFG: no Stage line");
    // Stage rows must start at strictly falling stages and end with one that starts at 0; for
    // example 20, 10, 0 passes and 10, 10 fails. The messages name the columns: first stage, move
    // interval, time, demand, pass score, cost, three rates, rock limit, then hole and warp
    // shares.
    for (size_t i = 0; i < c.stage.size(); ++i) {
        const auto& r = c.stage[i].row;
        const std::string& k = c.stage[i].key;
        if (i > 0 && r[0] >= c.stage[i - 1].row[0]) Bad(Cat("Ralvo.CFG: ", k, " starts at stage ", r[0], "; rows must go from the highest first stage down"));
        if (r[1] <= 0) Bad(Cat("Ralvo.CFG: ", k, ": move interval ", r[1], " must be positive"));
        if (r[2] <= 4) Bad(Cat("Ralvo.CFG: ", k, ": time ", r[2], " s is gone before the ready countdown ends"));
        if (r[3] < 0 || r[4] <= 0 || r[5] < 0) Bad(Cat("Ralvo.CFG: ", k, ": demand and cost must not be negative and the pass score must be positive"));
        if (r[6] < 0 || r[7] < 0 || r[8] < 0) Bad(Cat("Ralvo.CFG: ", k, ": take-off, bomb and rock rates must not be negative"));
        if (r[9] < 0 || r[9] > 10) Bad(Cat("Ralvo.CFG: ", k, ": rock limit ", r[9], " is not 0..10"));
        if (r[10] < 0 || r[11] < 0) Bad(Cat("Ralvo.CFG: ", k, ": hole and warp shares must not be negative"));
    }
    // The first test reports a last row that does not start at 0. Only a row that does start at 0
    // has its plane and rock rates checked.
    if (!c.stage.empty() && c.stage.back().row[0] != 0) Bad("Ralvo.CFG: the last Stage line must start at stage 0");
    if (!c.stage.empty() && c.stage.back().row[0] == 0) {
        const auto& r = c.stage.back().row;
        if (r[6] != 0 || r[8] != 0) Bad("Ralvo.CFG: stage 0 must have no aeroplanes and no rocks (a first game)");
    }
    // One Skill line for each skill 0..2. Their columns 1, 2 and 4 scale the move interval, time
    // and pass score in CheckBalance.
    if (c.skill.size() != 3) Bad(Cat("Ralvo.CFG: needs the three Skill lines, has ", c.skill.size()));
    for (const auto& l : c.skill)
        for (int col : {1, 2, 4})
            if (l.row[col] <= 0) Bad(Cat("Ralvo.CFG: ", l.key, ": column ", col, " must be a positive percentage"));
    if (c.screen.empty()) Bad("Ralvo.CFG: no Screen line");
    // The size menu's items map onto these lines in order.
    if (c.screen.size() > 5) Bad(Cat("Ralvo.CFG: ", c.screen.size(), " Screen lines; the size menu has five items"));
    for (size_t i = 0; i < c.screen.size(); ++i) {
        const auto& r = c.screen[i].row;
        const std::string& k = c.screen[i].key;
        if (r[2] < 4 || r[2] > kMaxBoxX) Bad(Cat("Ralvo.CFG: ", k, ": ", r[2], " columns is not 4..", kMaxBoxX));
        if (r[3] < 5 || r[3] > kMaxBoxY) Bad(Cat("Ralvo.CFG: ", k, ": ", r[3], " rows is not 5..", kMaxBoxY, " (the next-cell panel needs five rows)"));
        // The game compares the whole screen, panels included, with columns 0 and 1: the window
        // (board, side panel and a frame of 8 x 46) must fit on it beside a 40-pixel panel.
        const int w = kBoxSize * r[2] + 40 + kNextPicWidth + 8, h = kBoxSize * r[3] + 20 + 46, panel = 40;
        // The window is kBoxSize times columns plus 40, kNextPicWidth and 8 wide, and kBoxSize
        // times rows plus 66 high. The display must also fit a 40-pixel panel below it.
        if (r[0] < w || r[1] < h + panel) Bad(Cat("Ralvo.CFG: ", k, ": a ", r[2], " x ", r[3], " board needs a ", w, " x ", h + panel, " screen (a ", w, " x ", h, " window and a ", panel, "-pixel panel), more than the stated display ", r[0], " x ", r[1]));
        if (i > 0) {
            const auto& p = c.screen[i - 1].row;
            // Each size must be no smaller than the one before it in screen width, screen height
            // or number of boxes.
            if (r[0] < p[0] || r[1] < p[1] || r[2] * r[3] < p[2] * p[3]) Bad(Cat("Ralvo.CFG: ", k, " is smaller than the size before it; sizes go from the smallest up"));
        }
        // Column 4 scales the stage time and must be positive; columns 5 to 7 scale demand, holes
        // and warps.
        if (r[4] <= 0 || r[5] < 0 || r[6] < 0 || r[7] < 0) Bad(Cat("Ralvo.CFG: ", k, ": percentages must not be negative, time must be positive"));
    }
    if (c.speed.empty()) Bad("Ralvo.CFG: no Speed line");
    for (size_t i = 0; i < c.speed.size(); ++i) {
        const auto& r = c.speed[i].row;
        const std::string& k = c.speed[i].key;
        // Thresholds must fall strictly. CheckBalance takes the first band whose threshold is at
        // or below the move interval, so a last band of 0 catches any interval that is not
        // negative.
        if (i > 0 && r[0] >= c.speed[i - 1].row[0]) Bad(Cat("Ralvo.CFG: ", k, ": thresholds must fall from the slowest band down"));
        if (r[1] <= 0) Bad(Cat("Ralvo.CFG: ", k, ": divisor ", r[1], " must be positive"));
        if (r[2] < 1 || r[3] < 1 || r[4] < 1) Bad(Cat("Ralvo.CFG: ", k, ": vehicle, aeroplane and rocks must move at least one dot per step"));
    }
    if (!c.speed.empty() && c.speed.back().row[0] != 0) Bad("Ralvo.CFG: the last Speed line must have threshold 0 (the spurt uses it)");

    if (c.cell.empty()) Bad("Ralvo.CFG: no Cell line");
    // At each skill a cell's weight is row[0] + skill * row[1], with negatives counted as 0. A
    // base of 10 and a step of -6 gives 10, 4, and -2 taken as 0. The total must lie in 1..32767.
    for (int skill = 0; skill < 3; ++skill) {
        long total = 0;
        for (const auto& l : c.cell) total += std::max(0, l.row[0] + skill * l.row[1]);
        if (total <= 0) Bad(Cat("Ralvo.CFG: no cell can be offered at skill ", skill));
        if (total > 32767) Bad(Cat("Ralvo.CFG: cell weights add up to ", total, " at skill ", skill, "; at most 32767 can be drawn from"));
    }
    for (size_t i = 0; i < c.cell.size(); ++i) {
        // Cell numbers follow the order of the Cell lines, starting at 1.
        int id = static_cast<int>(i) + 1;
        const auto& r = c.cell[i].row;
        if (!Offered(r)) continue;
        if (id > 50) Bad(Cat("cell ", id, " is offered but only pictures 1..50 exist"));
        if (!t.CellPresent(id)) {
            Bad(Cat("cell ", id, " is offered but CELL.DAT has no such cell"));
            // The rest reads the cell's record, which is absent.
            continue;
        }
        if (t.cell[id].CellId != id) Bad(Cat("cell ", id, " is offered but its picture number (CellId) is ", t.cell[id].CellId, "; the offer panel would show another picture"));
        if (std::find(std::begin(kBoardMadeCells), std::end(kBoardMadeCells), id) != std::end(kBoardMadeCells)) Bad(Cat("cell ", id, " is placed by the board generator and must not be offered"));
        bool any = false;
        // Any nonzero entry in PathType counts as track.
        for (auto& row : t.cell[id].PathType)
            for (int16_t x : row) any = any || x != 0;
        if (!any) Bad(Cat("cell ", id, " is offered but has no track"));
    }
}

// Every stage must be clearable in time at every skill and size, and its board must have room.
void Checker::CheckBalance() {
    // The loops index three skill lines, the first speed line and the screen lines. When these are
    // missing, CheckConfig has already reported it.
    if (c.skill.size() != 3 || c.speed.empty() || c.screen.empty()) return;
    // Sets the rounding mode to nearest, which nearbyint follows and which stays set afterwards;
    // ties go to the even value, so 2.5 gives 2.
    auto rnd = [](double x) {
        std::fesetround(FE_TONEAREST);
        return static_cast<long>(std::nearbyint(x));
    };
    for (const auto& sl : c.stage)
        for (int skill = 0; skill < 3; ++skill)
            for (size_t z = 0; z < c.screen.size(); ++z) {
                const auto& S = sl.row;
                const auto& K = c.skill[static_cast<size_t>(skill)].row;
                const auto& C = c.screen[z].row;
                // Each stage value is scaled by its skill and size percentages. A move interval of
                // 200 at 75% gives 150.
                long mti = rnd(S[1] * (K[1] / 100.0));
                long time = rnd(S[2] * (K[2] / 100.0) * (C[4] / 100.0));
                long going = rnd(-S[3] * (K[3] / 100.0) * (C[5] / 100.0));
                long pass = rnd(S[4] * (K[4] / 100.0));
                long hole = rnd(S[10] * (K[10] / 100.0) * (C[6] / 100.0));
                long warp = rnd(S[11] * (K[11] / 100.0) * (C[7] / 100.0));
                // Falls back to the first band when no threshold is met.
                const ParamRow* band = &c.speed[0].row;
                for (const auto& l : c.speed)
                    if (mti >= l.row[0]) {
                        band = &l.row;
                        break;
                    }
                // Skips combinations that would divide by zero below.
                if ((*band)[1] <= 0 || (*band)[2] <= 0 || pass <= 0) continue;
                // Step time is the interval divided by the band's divisor, rounded down. A box is
                // 81 dots, run at the band's dots per step. With an interval of 150, a divisor of
                // 3 and 3 dots per step, a step takes 50 ms and a box 1.35 s.
                double stepMs = std::floor(static_cast<double>(mti) / (*band)[1]);
                double boxSec = stepMs * (81.0 / (*band)[2]) / 1000.0;
                // The demand is divided by the pass score and rounded up: 500 and 60 give 9 boxes.
                // The time needed is then 3 + 11 * 1.35 = 17.85 s, checked against the scaled
                // time.
                long boxes = (-going + pass - 1) / pass;
                double need = 3 + (boxes + 2) * boxSec;
                std::string where = Cat("stage ", S[0], " at skill ", skill, " on screen ", z);
                if (need > time)
                    Bad(Cat(where, ": ", boxes, " boxes at ", boxSec, " s take about ", std::lround(need), " s but only ", time, " s are given"));
                long boxesOnBoard = static_cast<long>(C[2]) * C[3];
                // Start and goal, plus 1.5 times the expected hole and warp boxes, may fill at
                // most a quarter of the board. On 48 boxes with hole 10 and warp 5 that is 2 + 7 +
                // 3 = 12, and 12 * 4 = 48 passes.
                long most = 2 + static_cast<long>(1.5 * hole / 100.0 * boxesOnBoard) + static_cast<long>(1.5 * warp / 100.0 * boxesOnBoard);
                if (most * 4 > boxesOnBoard)
                    Bad(Cat(where, ": up to ", most, " start, goal, hole and warp boxes on ", boxesOnBoard, " boxes; the board generator may run out of room"));
            }
}

// Decodes the tables and reads the configuration, then runs every check in turn into the checker's
// list of messages, which is returned. proofSize is written only when it is given.
std::vector<std::string> CheckFiles(const DataFiles& files, HazardProofSize* proofSize) {
    Tables t = DecodeTables(files);
    Config c = ReadConfig(files.cfg);
    Checker ck{t, c, {}, {}};
    // A remainder means the file ends partway through a record.
    if (files.pathDat.size() % kPathRecLen) ck.Bad(Cat("PATH.DAT is ", files.pathDat.size(), " bytes, not a whole number of ", kPathRecLen, "-byte records"));
    if (files.cellDat.size() % kCellRecLen) ck.Bad(Cat("CELL.DAT is ", files.cellDat.size(), " bytes, not a whole number of ", kCellRecLen, "-byte records"));
    ck.CheckPaths();
    ck.CheckCells();
    ck.CheckConfig();
    ck.CheckBalance();
    ck.CheckHazards();
    if (proofSize) *proofSize = ck.proofSize;
    return ck.v;
}

}  // namespace ralvo::dataset

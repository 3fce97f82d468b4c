// A readable listing of the data files: every table, path and cell, with small pictures of the track.
#include <algorithm>
#include <sstream>

#include "dataset_lib.h"
#include "text.h"
#include "track_terms.h"

namespace ralvo::dataset {

namespace {

// Draws dots on a 27 by 27 character grid, each character covering 3 by 3 pixels. Rows come from
// Yy and columns from Xx, and both indexes are capped at 26. For example, dot (40,40) lands at row
// 13, column 13, and any coordinate of 78 or more lands on the last row or column.
std::string Picture(const std::vector<std::pair<DotRec, int>>& dots) {
    // 27 x 27 characters, one per 3 x 3 pixels.
    std::vector<std::string> g(27, std::string(27, '.'));
    for (auto [d, mark] : dots) {
        char& ch = g[static_cast<size_t>(std::min(d.Yy / 3, 26))][static_cast<size_t>(std::min(d.Xx / 3, 26))];
        // An event dot always shows '*', even over an earlier mark. Other dots only fill a '.'
        // that is still empty, so the first mark in a cell stays.
        if (d.Flag) ch = '*';
        else if (ch == '.') ch = static_cast<char>(mark);
    }
    std::string out;
    // The six-space indent sets the picture under the path or cell line it belongs to.
    for (const auto& row : g) out += "      " + row + "\n";
    return out;
}

}  // namespace

// Decodes the path and cell tables and reads the config from the same files. It then writes three
// sections in order (config, paths, cells) into one string. Nothing here stops on bad data: wrong
// checks, bad turns and absent paths are printed as text.
std::string DumpFiles(const DataFiles& files) {
    Tables t = DecodeTables(files);
    Config c = ReadConfig(files.cfg);
    std::ostringstream o;
    // Pads the key to 9 characters and right-aligns each of the n numbers in 7 columns, with at
    // least one space before a longer number. Column n holds the stored check, shown with the
    // line's good flag. So every line must carry n+1 values. For example, key "Stage1" gets 3
    // spaces, and 250 prints as "    250".
    auto row = [&](const CfgLine& l, int n) {
        o << "  " << l.key;
        for (size_t k = l.key.size(); k < 9; ++k) o << ' ';
        for (int i = 0; i < n; ++i) {
            std::string s = std::to_string(l.row[i]);
            o << std::string(s.size() < 7 ? 7 - s.size() : 1, ' ') << s;
        }
        o << "   check " << l.row[n] << (l.good ? " ok" : " WRONG") << "\n";
    };
    o << "==== Ralvo.CFG ====\n";
    o << "Stage rows:       first  interval  time  demand  pass  onto  takeoff  bomb  rock  rocks  hole%  warp%\n";
    o << "                  (stage, ms per straight box, s, points, points per box, points per overlay, 1 in N per s, 1 in N per point, 1 in N per s, at most, % of boxes)\n";
    for (const auto& l : c.stage) row(l, 12);
    o << "Skill rows (percent of the stage columns: -, interval, time, demand, pass, onto, takeoff, bomb, rock, rocks, hole, warp):\n";
    for (const auto& l : c.skill) row(l, 12);
    o << "Screen rows (display width, height, columns, rows, time%, demand%, hole%, warp%):\n";
    for (const auto& l : c.screen) row(l, 8);
    o << "Speed rows (least interval, steps per interval, vehicle dots, plane dots, rock pixels per step):\n";
    for (const auto& l : c.speed) row(l, 5);
    o << "Cell weights (base, per skill) and the weight at beginner / normal / advanced:\n";
    // Running totals of the weights at beginner, normal and advanced.
    long tot[3] = {0, 0, 0};
    for (const auto& l : c.cell) {
        int w[3];
        // The weight at skill s is base + s * per-skill, floored at 0. For example, base 10 and
        // per-skill -4 give 10 / 6 / 2, and base 2 and per-skill -3 give 2 / 0 / 0.
        for (int s = 0; s < 3; ++s) tot[s] += w[s] = std::max(0, l.row[0] + s * l.row[1]);
        // A line whose three weights are all 0 adds nothing to the totals, so skipping it keeps
        // the sums right.
        if (!w[0] && !w[1] && !w[2]) continue;
        o << "  " << l.key << "  " << l.row[0] << ", " << l.row[1] << "  ->  " << w[0] << " / " << w[1] << " / " << w[2] << (l.good ? "" : "   check WRONG") << "\n";
    }
    o << "  totals " << tot[0] << " / " << tot[1] << " / " << tot[2] << "  (" << c.cell.size() << " Cell lines; lines with weight 0 not shown)\n";
    // Shows " ok" only when the file has a check and it equals the computed one.
    o << "File check " << c.fileCheck << (c.hasCheck && c.fileCheck == c.computedCheck ? " ok" : " WRONG") << "\n\n";

    o << "==== PATH.DAT (" << t.pathRecords << " records) ====\n";
    o << "Dots are in the frame of a vehicle entering through the east side. Headings: 0 east, 4 south, 8 west, 12 north.\n";
    for (int id = 1; id <= kFilePaths; ++id) {
        if (!t.PathPresent(id)) {
            o << "path " << id << ": absent\n";
            continue;
        }
        const PathRec& p = t.path[id];
        static const char* turn[] = {"back out east", "exit south", "exit west (straight on)", "exit north"};
        // PathDir -1 means a dead end, and 0..3 index the turn names. Any other value prints as
        // BAD TURN instead of reading past the array.
        o << "path " << id << ": " << (p.PathDir == -1 ? "dead end" : (p.PathDir >= 0 && p.PathDir <= 3 ? turn[p.PathDir] : "BAD TURN")) << ", "
          << p.PathLen << " dots, middle dot " << p.PathMid << "\n";
        // A PathLen below 0 or above kMaxDots is clamped, so the loops never index outside Dot.
        int n = std::clamp<int>(p.PathLen, 0, kMaxDots);
        // Runs of dots with the same step and heading and no event.
        int i = 0;
        // Groups dots i..j that share flag and heading. From the second pair on, each pair must
        // also keep the step set by dots i and i+1. For example, (80,40), (79,40), (78,40) at
        // heading 8 print as "dots 0-2: (80,40) .. (78,40) heading 8".
        while (i < n) {
            int j = i;
            auto step = [&](int k) { return std::make_pair(p.Dot[k + 1].Xx - p.Dot[k].Xx, p.Dot[k + 1].Yy - p.Dot[k].Yy); };
            while (j + 1 < n && p.Dot[j + 1].Flag == p.Dot[i].Flag && p.Dot[j + 1].Angle == p.Dot[i].Angle && (j == i || step(j) == step(i))) ++j;
            const DotRec& a = p.Dot[i];
            const DotRec& b = p.Dot[j];
            o << "    " << (j > i ? Cat("dots ", i, "-", j) : Cat("dot ", i)) << ": (" << int(a.Xx) << "," << int(a.Yy) << ")";
            if (j > i) o << " .. (" << int(b.Xx) << "," << int(b.Yy) << ")";
            o << " heading " << int(a.Angle);
            if (a.Flag) o << "   EVENT " << int(a.Flag) << " " << EventLabel(a.Flag);
            o << "\n";
            i = j + 1;
        }
        std::vector<std::pair<DotRec, int>> pic;
        for (int k = 0; k < n; ++k) pic.push_back({p.Dot[k], 'o'});
        o << Picture(pic);
    }
    o << "\n==== CELL.DAT (" << t.cellRecords << " records) ====\n";
    o << "Paths by the side of the unrotated cell a vehicle enters through.\n";
    // Attribute bits with a name. Set bits are joined with '+', for example "fixed+start".
    static const std::pair<int, const char*> bits[] = {{1, "fixed"},    {2, "turntable"}, {4, "warpA"},  {8, "warpB"},
                                                       {32, "marshEW"}, {64, "marshNS"},  {128, "start"}, {256, "marker"}};
    for (int id = 1; id <= kFileCells; ++id) {
        if (!t.CellPresent(id)) continue;
        const CellRec& cr = t.cell[id];
        o << "cell " << id << ": picture " << cr.CellId << ", attributes " << cr.Cellattr;
        std::string names;
        for (auto [b, name] : bits)
            if (cr.Cellattr & b) names += names.empty() ? name : std::string("+") + name;
        if (!names.empty()) o << " (" << names << ")";
        o << "\n   ";
        // For each entry side, lists the non-zero path ids in its four slots, or '-' when there
        // are none.
        for (int k = 0; k < 4; ++k) {
            o << " " << kSideName[k] << ":";
            bool any = false;
            for (int j = 0; j < 4; ++j)
                if (cr.PathType[k][j]) o << (any ? "," : " ") << cr.PathType[k][j], any = true;
            if (!any) o << " -";
        }
        o << "\n";
        std::vector<std::pair<DotRec, int>> pic;
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j) {
                int pid = cr.PathType[k][j];
                // Ids above kFilePaths are drawn with the dots of path id - kFilePaths. Slots
                // whose resulting path is not present are skipped.
                int b = pid > kFilePaths ? pid - kFilePaths : pid;
                if (!t.PathPresent(b)) continue;
                // Each dot goes through Turn with entry side k, and the paths from all four sides
                // are drawn into one shared picture.
                for (int i = 0; i < std::clamp<int>(t.path[b].PathLen, 0, kMaxDots); ++i) pic.push_back({Turn(t.path[b].Dot[i], k), 'o'});
            }
        o << Picture(pic);
    }
    return o.str();
}

}  // namespace ralvo::dataset

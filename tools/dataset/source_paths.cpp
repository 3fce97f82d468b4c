/*
 * Turns a text description of track paths into PathRec tables. ParsePaths splits the file into
 * blocks that each start with a "path" line, keeping the shape and keep lines apart from the exit,
 * mid and event lines. It rejects repeated ids and hands each block to BuildPath. BuildPath starts
 * every path at (80,40) heading 8, lays out the shapes in order, then applies the exit and mid
 * lines, and only then the events. ResolvePoint turns named points and offsets into dot indexes,
 * and ArcSouth and ArcNorth supply the fixed quarter arcs.
 */
#include "source_paths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "text.h"
#include "track_terms.h"

namespace ralvo::dataset {
namespace fs = std::filesystem;

namespace {

// Quarter arc of radius 40 round (80,80) from (80,40) to (40,80), heading west to south.
// The half up to the diagonal is traced pixel by pixel and mirrored, so the arc is the same
// track whichever way it is run.
std::vector<DotRec> ArcSouth() {
    // err is how far a pixel lies from the circle of radius 40. Each step tries west, south-west
    // and south, and a later candidate wins only if it is strictly closer. The trace stops before
    // crossing the diagonal x == y.
    auto err = [](int x, int y) { return std::fabs(std::hypot(x - 80.0, y - 80.0) - 40.0); };
    std::vector<std::pair<int, int>> half{{80, 40}};
    for (;;) {
        auto [x, y] = half.back();
        std::pair<int, int> cand[3] = {{x - 1, y}, {x - 1, y + 1}, {x, y + 1}};
        auto best = cand[0];
        for (const auto& c : cand)
            if (err(c.first, c.second) < err(best.first, best.second) - 1e-9) best = c;
        if (best.first <= best.second) break;
        half.push_back(best);
    }
    std::vector<std::pair<int, int>> pts = half;
    auto [a, b] = half.back();
    // Swapping x and y mirrors the half across the diagonal through (80,80). If the last traced
    // point is two off the diagonal, the diagonal point between is added so the halves join
    // without a gap. For example, (52,50) gets (51,51) before the mirrored (50,52).
    if (a - b == 2) pts.push_back({a - 1, b + 1});
    for (auto it = half.rbegin(); it != half.rend(); ++it) pts.push_back({it->second, it->first});
    std::vector<DotRec> dots;
    for (auto [x, y] : pts) {
        // The heading is the tangent, 90 degrees behind the radius, rounded to the nearest of 16
        // steps of 22.5 degrees and kept in 0..15. For example, at (80,40) phi is -90, so the
        // heading is -180, which gives 8 (west). At (40,80) phi is 180, which gives 4 (south).
        double phi = std::atan2(y - 80.0, x - 80.0) * 180.0 / M_PI;  // radius direction
        double heading = phi - 90.0;
        int h = static_cast<int>(std::floor(heading / 22.5 + 0.5));
        dots.push_back(DotRec{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(((h % 16) + 16) % 16), 0});
    }
    return dots;
}

// Reflects the south arc across y = 40. (80,40) stays put, (40,80) becomes (40,0), and headings
// are negated mod 16, so west 8 stays 8 and south 4 becomes 12 (north).
std::vector<DotRec> ArcNorth() {
    std::vector<DotRec> d = ArcSouth();
    for (auto& p : d) {
        p.Yy = static_cast<uint8_t>(80 - p.Yy);
        p.Angle = static_cast<uint8_t>((16 - p.Angle) % 16);
    }
    return d;
}

// A point of a path: a base with an offset.
bool ResolvePoint(const std::vector<std::string>& tok, size_t& i, const std::vector<DotRec>& dots, int mid,
                  int& index, std::string& err) {
    // Reads one point from tok[i] and advances i past every token it uses. Accepted forms are "dot
    // N", "x=V" or "y=V" (the first dot with that coordinate), and "start", "end", "middle" or
    // "centre" (the first dot at (40,40)). Each may carry a +k or -k offset. For example, "end-2"
    // on 41 dots gives 38.
    if (i >= tok.size()) {
        err = "point missing";
        return false;
    }
    std::string t = tok[i++];
    std::string base = t;
    int offset = 0;
    // The search for the sign starts at from, which is 2 for "x=" and "y=" points, so the prefix
    // is never split.
    auto splitOffset = [&](size_t from) {
        size_t p = t.find_first_of("+-", from);
        if (p == std::string::npos) return true;
        base = t.substr(0, p);
        int v;
        if (!ParseInt(t.substr(p + 1), v)) return false;
        offset = t[p] == '-' ? -v : v;
        return true;
    };
    int n = static_cast<int>(dots.size());
    if (t == "dot") {
        if (i >= tok.size()) {
            err = "dot number missing";
            return false;
        }
        t = tok[i++];
        base = t;
        if (!splitOffset(0) || !ParseInt(base, index)) {
            err = "bad dot number '" + t + "'";
            return false;
        }
        index += offset;
    } else if (t.rfind("x=", 0) == 0 || t.rfind("y=", 0) == 0) {
        if (!splitOffset(2)) {
            err = "bad point '" + t + "'";
            return false;
        }
        int v;
        if (!ParseInt(base.substr(2), v)) {
            err = "bad point '" + t + "'";
            return false;
        }
        index = -1;
        for (int k = 0; k < n; ++k)
            if ((t[0] == 'x' ? dots[k].Xx : dots[k].Yy) == v) {
                index = k;
                break;
            }
        if (index < 0) {
            err = "no dot has " + base;
            return false;
        }
        index += offset;
    } else {
        if (!splitOffset(0)) {
            err = "bad point '" + t + "'";
            return false;
        }
        if (base == "start") index = 0;
        else if (base == "end") index = n - 1;
        else if (base == "middle") index = mid;
        else if (base == "centre") {
            index = -1;
            for (int k = 0; k < n; ++k)
                if (dots[k].Xx == 40 && dots[k].Yy == 40) {
                    index = k;
                    break;
                }
            if (index < 0) {
                err = "the path does not reach the centre";
                return false;
            }
        } else {
            err = "unknown point '" + base + "'";
            return false;
        }
        index += offset;
    }
    // Checked after the offset, which can push a valid base outside the path.
    if (index < 0 || index >= n) {
        err = Cat("point '", t, "' lies outside the path (dots 0..", n - 1, ")");
        return false;
    }
    return true;
}

// Holds the lines of one path block, each with its source line number for error messages.
struct PathSource {
    int id = 0;
    std::string name;
    int line = 0;
    std::vector<std::pair<int, std::vector<std::string>>> shapes;  // line, tokens
    std::vector<std::pair<int, std::vector<std::string>>> rest;    // exit, mid, event lines
};

// Each failure appends "file:line: path id: ..." and returns false, so a path reports only its
// first problem. Dot 0 is the east entry (80,40) facing west.
bool BuildPath(const PathSource& src, const std::string& file, PathRec& rec, std::vector<std::string>& errors) {
    auto fail = [&](int line, const std::string& what) {
        errors.push_back(Cat(file, ":", line, ": path ", src.id, ": ", what));
        return false;
    };
    std::vector<DotRec> dots{DotRec{80, 40, 8, 0}};
    int x = 80, y = 40, h = 8;
    bool first = true;
    for (const auto& [line, tok] : src.shapes) {
        const std::string& kw = tok[0];
        if (kw == "shape" && tok.size() >= 3 && tok[1] == "line") {
            int tx, ty;
            size_t c = tok[2].find(',');
            if (c == std::string::npos || !ParseInt(tok[2].substr(0, c), tx) || !ParseInt(tok[2].substr(c + 1), ty))
                return fail(line, "line needs a target X,Y");
            int ax = std::abs(tx - x), ay = std::abs(ty - y);
            // Steps must be whole pixels along an axis or a 45-degree diagonal. For example, from
            // (80,40) to (40,40) with dx = -1 adds 40 dots at one heading.
            if ((ax && ay && ax != ay) || (!ax && !ay)) return fail(line, "a line must run straight or diagonal and go somewhere");
            int dx = (tx > x) - (tx < x), dy = (ty > y) - (ty < y);
            h = StepHeading(dx, dy);
            while (x != tx || y != ty) {
                x += dx;
                y += dy;
                dots.push_back(DotRec{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(h), 0});
            }
        } else if (kw == "shape" && tok.size() == 3 && tok[1] == "arc") {
            // The arc replaces all dots. It begins at (80,40) like the default first dot, so
            // nothing before it is lost.
            if (!first) return fail(line, "an arc must be the first shape");
            std::vector<DotRec> arc;
            if (tok[2] == "south") arc = ArcSouth();
            else if (tok[2] == "north") arc = ArcNorth();
            else return fail(line, "arc goes south or north");
            dots.assign(arc.begin(), arc.end());
            x = dots.back().Xx;
            y = dots.back().Yy;
            h = dots.back().Angle;
        } else if (kw == "shape" && tok.size() == 4 && tok[1] == "pivot") {
            int target, per;
            if (!ParseInt(tok[2], target) || !ParseInt(tok[3], per) || target < 0 || target > 15 || per < 1)
                return fail(line, "pivot needs a heading 0..15 and a number of dots per step");
            // Turns on the spot the shorter way, and a half turn of 8 goes upward. Each heading
            // passed is repeated per times. For example, from 8 to 4 the difference is 12, so the
            // headings run 7, 6, 5, 4.
            int diff = ((target - h) % 16 + 16) % 16;
            int step = diff <= 8 ? 1 : -1;
            while (h != target) {
                h = ((h + step) % 16 + 16) % 16;
                for (int k = 0; k < per; ++k)
                    dots.push_back(DotRec{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(h), 0});
            }
        } else if (kw == "keep" && tok.size() == 2) {
            int n;
            if (!ParseInt(tok[1], n) || n < 1 || n > static_cast<int>(dots.size()))
                return fail(line, Cat("keep needs 1..", dots.size(), " dots"));
            // Cuts the path down to its first n dots. Shapes after this continue from the last x,
            // y and h, not from the new last dot.
            dots.resize(static_cast<size_t>(n));
        } else {
            return fail(line, "unknown shape line");
        }
        first = false;
    }
    // Checked after all shapes, since keep may shorten a path that grew too long.
    if (dots.size() > static_cast<size_t>(kMaxDots)) return fail(src.line, Cat("has ", dots.size(), " dots, at most ", kMaxDots, " fit"));

    // -2 marks "no exit line yet". A later exit line replaces an earlier one.
    int dir = -2;
    // Defaults to half the dot count, for example 20 for 41 dots. A "middle" in a mid line means
    // the mid value at that point.
    int mid = static_cast<int>(dots.size()) / 2;
    for (const auto& [line, tok] : src.rest) {
        if (tok[0] == "exit" && tok.size() == 2) {
            static const std::map<std::string, int> exits{{"east", 0}, {"south", 1}, {"west", 2}, {"north", 3}, {"none", -1}};
            auto it = exits.find(tok[1]);
            if (it == exits.end()) return fail(line, "exit is east, south, west, north or none");
            dir = it->second;
        } else if (tok[0] == "mid") {
            size_t i = 1;
            std::string err;
            int m;
            if (!ResolvePoint(tok, i, dots, mid, m, err) || i != tok.size()) return fail(line, err.empty() ? "bad mid" : err);
            mid = m;
        }
    }
    if (dir == -2) return fail(src.line, "has no exit line");
    // Events are placed after all exit and mid lines, so "middle" in an event always means the
    // final mid.
    for (const auto& [line, tok] : src.rest) {
        if (tok[0] != "event") continue;
        if (tok.size() < 4) return fail(line, "event NAME at POINT | event NAME from POINT to POINT");
        int code = EventCode(tok[1]);
        if (code < 0) return fail(line, "unknown event '" + tok[1] + "'");
        size_t i = 3;
        std::string err;
        int a, b;
        if (tok[2] == "at") {
            if (!ResolvePoint(tok, i, dots, mid, a, err)) return fail(line, err);
            b = a;
        } else if (tok[2] == "from") {
            if (!ResolvePoint(tok, i, dots, mid, a, err)) return fail(line, err);
            if (i >= tok.size() || tok[i] != "to") return fail(line, "'to' missing");
            ++i;
            if (!ResolvePoint(tok, i, dots, mid, b, err)) return fail(line, err);
            // A reversed range is accepted and swapped. Each dot may hold only one event, so
            // overlapping ranges fail.
            if (b < a) std::swap(a, b);
        } else {
            return fail(line, "event NAME at POINT | event NAME from POINT to POINT");
        }
        if (i != tok.size()) return fail(line, "extra words after the point");
        for (int k = a; k <= b; ++k) {
            if (dots[k].Flag != kDotNone) return fail(line, Cat("dot ", k, " already carries event ", EventLabel(dots[k].Flag)));
            dots[k].Flag = static_cast<uint8_t>(code);
        }
    }
    // rec is reset to a fresh PathRec, so fields past the copied dots come from that default and
    // not from what rec held before.
    rec = PathRec{};
    rec.PathHdr = kPathMagic;
    rec.PathId = static_cast<int16_t>(src.id);
    rec.PathDir = static_cast<int16_t>(dir);
    rec.PathLen = static_cast<int16_t>(dots.size());
    rec.PathMid = static_cast<int16_t>(mid);
    std::copy(dots.begin(), dots.end(), rec.Dot.begin());
    return true;
}

}  // namespace

// Returns true only if this file added no errors. Errors already in the list before the call do
// not count.
bool ParsePaths(const fs::path& file, Tables& t, std::vector<std::string>& errors) {
    std::string text;
    if (!ReadText(file, text)) {
        errors.push_back("cannot read " + file.string());
        return false;
    }
    std::vector<PathSource> srcs;
    int ln = 0;
    size_t before = errors.size();
    for (const std::string& raw : Lines(text)) {
        ++ln;
        std::string line = StripComment(raw);
        if (line.empty()) continue;
        auto tok = Tokens(line);
        // "path ID [NAME]" opens a block, and the other lines belong to the latest opened block.
        if (tok[0] == "path") {
            PathSource s;
            if (tok.size() < 2 || !ParseInt(tok[1], s.id) || s.id < 1 || s.id > kFilePaths) {
                errors.push_back(Cat(file.string(), ":", ln, ": path id must be 1..", kFilePaths));
                continue;
            }
            s.name = tok.size() > 2 ? tok[2] : "";
            s.line = ln;
            srcs.push_back(s);
        } else if (srcs.empty()) {
            errors.push_back(Cat(file.string(), ":", ln, ": line outside a path block"));
        } else if (tok[0] == "shape" || tok[0] == "keep") {
            srcs.back().shapes.push_back({ln, tok});
        } else if (tok[0] == "exit" || tok[0] == "mid" || tok[0] == "event") {
            srcs.back().rest.push_back({ln, tok});
        } else {
            errors.push_back(Cat(file.string(), ":", ln, ": unknown keyword '", tok[0], "'"));
        }
    }
    std::set<int> seen;
    for (const auto& s : srcs) {
        // The first definition of an id is kept and each later one is reported.
        if (!seen.insert(s.id).second) {
            errors.push_back(Cat(file.string(), ":", s.line, ": path ", s.id, " is defined twice"));
            continue;
        }
        BuildPath(s, file.string(), t.path[s.id], errors);
    }
    // Records the highest id defined, not how many paths there are. For example, ids 1, 2 and 5
    // give 5, and no paths give 0.
    t.pathRecords = seen.empty() ? 0 : *seen.rbegin();
    return errors.size() == before;
}

}  // namespace ralvo::dataset

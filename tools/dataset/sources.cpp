// cells.txt and config.txt, and the whole build from the three sources.
#include <algorithm>
#include <map>
#include <sstream>

#include "dataset_lib.h"
#include "source_paths.h"
#include "text.h"

namespace ralvo::dataset {
namespace fs = std::filesystem;

namespace {

bool ParseCells(const fs::path& file, Tables& t, std::vector<std::string>& errors) {
    std::string text;
    if (!ReadText(file, text)) {
        errors.push_back("cannot read " + file.string());
        return false;
    }
    static const std::map<std::string, int> attrs{{"fixed", 1},     {"turntable", 2}, {"warpA", 4},  {"warpB", 8},
                                                  {"marshEW", 32},  {"marshNS", 64},  {"start", 128}, {"marker", 256}};
    size_t before = errors.size();
    int ln = 0;
    for (const std::string& raw : Lines(text)) {
        ++ln;
        std::string line = StripComment(raw);
        if (line.empty()) continue;
        auto tok = Tokens(line);
        auto fail = [&](const std::string& what) { errors.push_back(Cat(file.string(), ":", ln, ": ", what)); };
        int id, pic;
        if (tok.size() < 7 || !ParseInt(tok[0], id) || !ParseInt(tok[1], pic)) {
            fail("a cell row is: ID PICTURE ATTRIBUTES EAST SOUTH WEST NORTH NAME");
            continue;
        }
        if (id < 1 || id > kFileCells) {
            fail(Cat("cell id ", id, " is not 1..", kFileCells));
            continue;
        }
        if (t.CellPresent(id)) {
            fail(Cat("cell ", id, " is defined twice"));
            continue;
        }
        CellRec c;
        c.CellHdr = kCellMagic;
        c.CellId = static_cast<int16_t>(pic);
        int a = 0;
        if (tok[2] != "-") {
            std::string rest = tok[2];
            size_t p = 0;
            bool ok = true;
            while (p <= rest.size()) {
                size_t q = rest.find('+', p);
                std::string name = rest.substr(p, q == std::string::npos ? std::string::npos : q - p);
                auto it = attrs.find(name);
                if (it == attrs.end()) {
                    fail("unknown attribute '" + name + "'");
                    ok = false;
                    break;
                }
                a |= it->second;
                if (q == std::string::npos) break;
                p = q + 1;
            }
            if (!ok) continue;
        }
        c.Cellattr = static_cast<int16_t>(a);
        bool ok = true;
        for (int k = 0; k < 4 && ok; ++k) {
            if (tok[3 + k] == "-") continue;
            std::string list = tok[3 + k];
            int j = 0;
            size_t p = 0;
            while (ok) {
                size_t q = list.find(',', p);
                int pid;
                if (!ParseInt(list.substr(p, q == std::string::npos ? std::string::npos : q - p), pid) || pid < 1) {
                    fail("bad path list '" + list + "'");
                    ok = false;
                } else if (j >= 4) {
                    fail("at most four paths per side");
                    ok = false;
                } else {
                    c.PathType[k][j++] = static_cast<int16_t>(pid);
                }
                if (q == std::string::npos) break;
                p = q + 1;
            }
        }
        if (!ok) continue;
        t.cell[id] = c;
        t.cellRecords = std::max(t.cellRecords, id);
    }
    return errors.size() == before;
}

// ---------------------------------------------------------------- config source

struct ConfigSource {
    std::vector<ParamRow> stage, skill, screen, speed;
    std::map<int, std::pair<int, int>> dice;  // id -> base, per skill
};

bool ParseConfig(const fs::path& file, ConfigSource& cs, std::vector<std::string>& errors) {
    std::string text;
    if (!ReadText(file, text)) {
        errors.push_back("cannot read " + file.string());
        return false;
    }
    size_t before = errors.size();
    std::string section;
    int ln = 0;
    for (const std::string& raw : Lines(text)) {
        ++ln;
        std::string line = StripComment(raw);
        if (line.empty()) continue;
        auto fail = [&](const std::string& what) { errors.push_back(Cat(file.string(), ":", ln, ": ", what)); };
        if (line.front() == '[') {
            section = line;
            if (section != "[stage]" && section != "[skill]" && section != "[screen]" && section != "[speed]" && section != "[cells]")
                fail("unknown section " + section);
            continue;
        }
        auto tok = Tokens(line);
        std::vector<int> v;
        for (const auto& s : tok) {
            int x;
            if (!ParseInt(s, x) || x < -32768 || x > 32767) {
                fail("'" + s + "' is not a 16-bit whole number");
                v.clear();
                break;
            }
            v.push_back(x);
        }
        if (v.empty()) continue;
        auto row = [&](size_t n, std::vector<ParamRow>& into) {
            if (v.size() != n) return fail(Cat("a ", section, " row has ", n, " numbers, this one ", v.size()));
            ParamRow r{};
            for (size_t i = 0; i < n; ++i) r[i] = static_cast<int16_t>(v[i]);
            into.push_back(r);
        };
        if (section == "[stage]") row(12, cs.stage);
        else if (section == "[skill]") row(12, cs.skill);
        else if (section == "[screen]") row(8, cs.screen);
        else if (section == "[speed]") row(5, cs.speed);
        else if (section == "[cells]") {
            if (v.size() != 3) fail("a [cells] row is: ID BASE PERSKILL");
            else if (v[0] < 1 || v[0] > 100) fail("cell rows are 1..100");
            else if (!cs.dice.emplace(v[0], std::make_pair(v[1], v[2])).second) fail(Cat("cell ", v[0], " is listed twice"));
        } else fail("row outside a section");
    }
    auto count = [&](const std::vector<ParamRow>& r, const char* name, size_t lo, size_t hi) {
        if (r.size() < lo || r.size() > hi) errors.push_back(Cat(file.string(), ": [", name, "] needs ", lo, "..", hi, " rows, has ", r.size()));
    };
    count(cs.stage, "stage", 1, 10);
    count(cs.skill, "skill", 3, 3);
    count(cs.screen, "screen", 1, 10);
    count(cs.speed, "speed", 1, 10);
    if (cs.dice.empty()) errors.push_back(file.string() + ": [cells] has no rows");
    return errors.size() == before;
}

std::string FormatLine(const std::string& key, const ParamRow& r, int n) {
    std::ostringstream o;
    o << key << '=';
    for (int i = 0; i < n; ++i) o << r[i] << ", ";
    o << LineCheck(r, n) << '\n';
    return o.str();
}

std::string MakeCfg(const ConfigSource& cs) {
    std::ostringstream o;
    int sum = 0;
    auto put = [&](const std::string& key, const ParamRow& r, int n) {
        o << FormatLine(key, r, n);
        sum += LineCheck(r, n);
    };
    auto key2 = [](const char* g, int i) {
        std::ostringstream k;
        k << g << (i < 10 ? "0" : "") << i;
        return k.str();
    };
    o << "; Ralvo game configuration, made by ralvo-dataset from dataset/config.txt. Do not edit: rebuild.\n";
    o << "[Config]\n";
    for (size_t i = 0; i < cs.stage.size(); ++i) put(key2("Stage", static_cast<int>(i)), cs.stage[i], 12);
    for (size_t i = 0; i < cs.skill.size(); ++i) put(key2("Skill", static_cast<int>(i)), cs.skill[i], 12);
    for (size_t i = 0; i < cs.screen.size(); ++i) put(key2("Screen", static_cast<int>(i)), cs.screen[i], 8);
    for (size_t i = 0; i < cs.speed.size(); ++i) put(key2("Speed", static_cast<int>(i)), cs.speed[i], 5);
    int last = cs.dice.empty() ? 0 : cs.dice.rbegin()->first;
    for (int id = 1; id <= last; ++id) {
        ParamRow r{};
        auto it = cs.dice.find(id);
        if (it != cs.dice.end()) {
            r[0] = static_cast<int16_t>(it->second.first);
            r[1] = static_cast<int16_t>(it->second.second);
        }
        put(key2("Cell", id), r, 2);
    }
    o << "Check=" << (sum % 255 + 127) << '\n';
    return o.str();
}

}  // namespace

bool BuildFromSources(const fs::path& srcDir, DataFiles& out, std::vector<std::string>& errors) {
    Tables t;
    ConfigSource cs;
    bool ok = ParsePaths(srcDir / "paths.txt", t, errors);
    ok = ParseCells(srcDir / "cells.txt", t, errors) && ok;
    ok = ParseConfig(srcDir / "config.txt", cs, errors) && ok;
    if (!ok) return false;
    out.pathDat = EncodePaths(t);
    out.cellDat = EncodeCells(t);
    out.cfg = MakeCfg(cs);
    return true;
}

}  // namespace ralvo::dataset

// Ralvo.CFG read as the game reads it: keys, groups, line and file check values.
#include <cfenv>
#include <cmath>
#include <map>
#include <set>

#include "dataset_lib.h"
#include "text.h"

namespace ralvo::dataset {

namespace {

// One field: blanks ignored, the longest number at the front, rounded half to even.
bool FieldValue(const std::string& field, int16_t& out) {
    // Removing blanks and tabs everywhere joins split digits, so " 1 0 " reads as 10.
    std::string s;
    for (char c : field)
        if (c != ' ' && c != '\t') s += c;
    size_t i = 0;
    std::string num;
    // The number is an optional sign, digits and an optional fraction. digits is set by any digit
    // on either side of the point, so ".5" counts and "." alone does not.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], digits = true;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], digits = true;
    }
    // An exponent is taken only after a digit, and only if it has digits itself. "1e1" reads as
    // 10, while "1e" stops before the e and reads as 1.
    if (digits && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex += s[j++];
        bool ed = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ex += s[j++], ed = true;
        if (ed) num += ex;
    }
    // A field with no digits, such as "abc" or "-", reads as 0.
    double v = digits ? std::strtod(num.c_str(), nullptr) : 0.0;
    // Sets round-to-nearest so that nearbyint rounds halves to even: 2.5 becomes 2 and 3.5 becomes
    // 4.
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(v);
    // A value outside the 16-bit range stores 0 and returns false.
    if (r < -32768.0 || r > 32767.0) {
        out = 0;
        return false;
    }
    out = static_cast<int16_t>(r);
    return true;
}

}  // namespace

// C++ % keeps the sign of the sum, so -10 gives -10 + 127 = 117, and 12 gives 139. The result
// always lies in -127..381.
int16_t LineCheck(const ParamRow& row, int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += row[i];
    return static_cast<int16_t>(sum % 255 + 127);
}

// Zeroes the row first, then fills at most 15 comma-separated fields. Columns past the end of the
// text stay 0, so a missing check column compares 0 against the computed check.
bool SplitParamLine(const std::string& text, ParamRow& row, int n) {
    row.fill(0);
    std::string rest = text;
    for (int col = 0; col < 15 && !rest.empty(); ++col) {
        size_t c = rest.find(',');
        std::string field = c == std::string::npos ? rest : rest.substr(0, c);
        rest = c == std::string::npos ? "" : rest.substr(c + 1);
        FieldValue(field, row[col]);
    }
    return row[n] == LineCheck(row, n);
}

Config ReadConfig(const std::string& text) {
    Config cfg;
    std::map<std::string, std::string> keys;  // lower-case key -> value; the first one counts
    bool inConfig = false;
    for (const std::string& raw : Lines(text)) {
        std::string line = Trim(raw);
        // Blank lines and lines starting with ';' are skipped.
        if (line.empty() || line[0] == ';') continue;
        // The section name is trimmed and compared case-insensitively; without a ']' the rest of
        // the line is the name. hasSection stays true once any config section has been seen.
        if (line[0] == '[') {
            size_t e = line.find(']');
            inConfig = Lower(Trim(line.substr(1, e == std::string::npos ? std::string::npos : e - 1))) == "config";
            cfg.hasSection = cfg.hasSection || inConfig;
            continue;
        }
        size_t eq = line.find('=');
        if (!inConfig || eq == std::string::npos) continue;
        // emplace does not overwrite, so the first of two duplicate keys is kept.
        keys.emplace(Lower(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1)));
    }
    std::set<std::string> used;
    // Marks a key as used even when it is absent. A value of "EOL" counts as missing, and values
    // are cut to 199 characters.
    auto get = [&](const std::string& key, std::string& value) {
        auto it = keys.find(Lower(key));
        used.insert(Lower(key));
        if (it == keys.end() || it->second == "EOL") return false;
        value = it->second.substr(0, 199);
        return true;
    };
    int sum = 0;
    // Builds two-digit names below 10, so Cell1 becomes "Cell01" and Cell100 becomes "Cell100".
    // The group stops at its first missing key. Each line's check column is added to sum even when
    // that line fails its check.
    auto group = [&](const char* g, int first, int last, int n, std::vector<CfgLine>& into) {
        for (int i = first; i <= last; ++i) {
            std::ostringstream k;
            k << g << (i < 10 ? "0" : "") << i;
            std::string v;
            if (!get(k.str(), v)) break;
            CfgLine l;
            l.key = k.str();
            l.good = SplitParamLine(v, l.row, n);
            sum += l.row[n];
            into.push_back(l);
        }
    };
    group("Stage", 0, 9, 12, cfg.stage);
    group("Skill", 0, 2, 12, cfg.skill);
    group("Screen", 0, 9, 8, cfg.screen);
    group("Speed", 0, 9, 5, cfg.speed);
    group("Cell", 1, 100, 2, cfg.cell);
    std::string v;
    // Reads Check as a one-value line and uses only its first column.
    if (get("Check", v)) {
        ParamRow r;
        SplitParamLine(v, r, 1);
        cfg.hasCheck = true;
        cfg.fileCheck = r[0];
    }
    // Applies the LineCheck formula to the sum of the line check columns.
    cfg.computedCheck = sum % 255 + 127;
    // Reports every key that get never asked for. These include keys after a gap and keys that
    // belong to no group, listed in the map's lower-case alphabetical order.
    for (const auto& [k, val] : keys)
        if (!used.count(k)) cfg.unreadKeys.push_back(k);
    return cfg;
}

}  // namespace ralvo::dataset

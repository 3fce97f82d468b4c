/*
 * Reads the configuration file's five parameter groups into Tables and checks them. LoadConfigFrom
 * reads the Stage, Skill, Screen, Speed and Cell groups in that order through ReadGroup. ReadGroup
 * looks up numbered keys in the Config section, splits each line with ReadParamLine and adds every
 * line's check column to one running sum, which the Check key must match at the end. ReadParamLine
 * turns each comma-separated field into a 16-bit integer through ReadFieldNumber and RoundEven.
 * ApplySkillToDice derives each cell's weight for the chosen skill from the Cell rows
 * LoadConfigFrom read.
 */
#include "data/config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "data/rounding.h"
#include "model/state.h"
#include "platform/profile.h"

namespace ralvo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A value from_chars could not hold: tiny ones are 0, the rest are infinitely large,
// told apart by the decimal position of the first significant digit.
double OutOfRangeValue(const std::string& mantissa, long long exponent, bool negative) {
    const size_t point = mantissa.find('.');
    const size_t intDigits = point == std::string::npos ? mantissa.size() : point;
    // firstPower is the power of ten of the first nonzero digit: in "0.0012" the 1 stands at index
    // 4 after the point at index 1, giving -3; in "123" it is 2.
    long long firstPower = 0;
    bool found = false;
    for (size_t k = 0; k < mantissa.size() && !found; ++k) {
        if (mantissa[k] == '.' || mantissa[k] == '0') continue;
        firstPower = k < intDigits ? static_cast<long long>(intDigits - k - 1)
                                   : -static_cast<long long>(k - intDigits);
        found = true;
    }
    // An all-zero mantissa, or a first digit whose power plus the exponent is below 0, was an
    // underflow: "0.0012" with exponent -400 gives -403, so 0; with exponent 400 it gives 397, so
    // infinity.
    if (!found || firstPower + exponent < 0) return 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// Strips blanks and tabs at both ends; a text of only those gives an empty string.
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

struct GroupSpec {
    const char* name;
    int first;       // first row number (0, or 1 for cells)
    int last;        // last row number
    int values;      // values per line
    int checkBase;   // detail of a failed check is checkBase + row number
};

// Reads the group's keys up to the first missing one. Returns the error's detail, or 0.
int16_t ReadGroup(const ProfileFile& cfg, const GroupSpec& spec, ParamRow* rows, int& count,
               int32_t& checkSum) {
    count = 0;
    for (int i = spec.first; i <= spec.last; ++i) {
        char key[16];
        // Keys are the group name plus a row number of at least two digits, such as Stage03, or
        // Cell100 for the last cell row.
        std::snprintf(key, sizeof key, "%s%02d", spec.name, i);
        // A missing key reads as "EOL", so the first missing row ends the group and later rows are
        // never read; a value that is literally EOL ends it too.
        const std::string text = Trim(cfg.GetString("Config", key, "EOL"));
        if (text == "EOL") break;
        // Rows are stored at their own row number, so Cell rows start at index 1 and index 0 is
        // not written.
        ParamRow& row = rows[i];
        switch (ReadParamLine(text, row, spec.values)) {
            case ParamLineStatus::Good:
                break;
            case ParamLineStatus::BadCheck:
                // A wrong check value gives checkBase + row, such as 1003 for Stage03; a value
                // outside 16 bits adds kCfgUnusableValue, giving 11003.
                return static_cast<int16_t>(spec.checkBase + i);
            case ParamLineStatus::OutOfRange:
                return static_cast<int16_t>(kCfgUnusableValue + spec.checkBase + i);
        }
        // Column spec.values holds the line's check value; every group adds to the same checkSum,
        // which the Check key verifies once all groups are read.
        checkSum += row[spec.values];
        // count is the number of rows read so far; on an error return it keeps the count from
        // before the failing row.
        count = i - spec.first + 1;
    }
    return 0;
}

}  // namespace

double ReadFieldNumber(const std::string& field) {
    std::string s;
    // Blanks and tabs are dropped everywhere first, so "1 2" reads as 12.
    for (char c : field)
        if (c != ' ' && c != '\t') s += c;

    size_t i = 0;
    bool negative = false;
    // from_chars takes no plus sign, so the sign is kept as a flag and only a minus is written
    // back.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string mantissa;
    int digits = 0;
    while (i < s.size() && IsDigit(s[i])) { mantissa += s[i++]; ++digits; }
    if (i < s.size() && s[i] == '.') {
        mantissa += s[i++];
        while (i < s.size() && IsDigit(s[i])) { mantissa += s[i++]; ++digits; }
    }
    // No digit before or after the point, as in "." or "-abc", gives 0.
    if (digits == 0) return 0.0;

    long long exponent = 0;
    std::string expText;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        // An e with no digit after it is not part of the number: "5e" and "5e+" read as 5.
        if (j < s.size() && IsDigit(s[j])) {
            expText = expNegative ? "e-" : "e";
            for (; j < s.size() && IsDigit(s[j]); ++j) {
                expText += s[j];
                // The exponent's size is capped at 10^9 so it cannot overflow; it is only used by
                // OutOfRangeValue, while expText keeps every digit for from_chars.
                exponent = std::min<long long>(exponent * 10 + (s[j] - '0'), 1000000000LL);
            }
            if (expNegative) exponent = -exponent;
        }
    }

    // Example: " 1 2.5E3x" becomes "12.5e3" and reads as 12500.
    const std::string number = (negative ? "-" : "") + mantissa + expText;
    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) return OutOfRangeValue(mantissa, exponent, negative);
    if (res.ec != std::errc()) return 0.0;
    return value;
}

ParamLineStatus ReadParamLine(const std::string& text, ParamRow& row, int n) {
    // Columns the line does not reach stay 0.
    row.fill(0);
    size_t pos = 0;
    // Each comma-separated field fills the next column; fields past the row's last column are
    // ignored, and a trailing comma leaves the rest 0.
    for (size_t col = 0; col < row.size() && pos < text.size(); ++col) {
        const size_t comma = text.find(',', pos);
        const std::string field = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        const double v = RoundEven(ReadFieldNumber(field));
        // The negated test also rejects NaN; 32767.4 rounds to 32767 and passes, while 32767.6
        // rounds to 32768 and fails.
        if (!(v >= -32768.0 && v <= 32767.0)) return ParamLineStatus::OutOfRange;
        row[col] = static_cast<int16_t>(v);
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    // Example with n = 2: "100,200,172" sums to 300, 300 % 255 = 45, plus 127 is 172, so Good. An
    // empty line leaves the check column 0 against 127, so BadCheck.
    int32_t sum = 0;
    for (int c = 0; c < n; ++c) sum += row[c];
    // % keeps the sign of the sum: -10 gives -10, so the check is 117.
    return row[n] == sum % 255 + 127 ? ParamLineStatus::Good : ParamLineStatus::BadCheck;
}

bool SplitParamLine(const std::string& text, ParamRow& row, int n) {
    return ReadParamLine(text, row, n) == ParamLineStatus::Good;
}

int16_t LoadConfig(Tables& tables, const GameFiles& files) {
    // The file is read once; every key is looked up in what was read.
    return LoadConfigFrom(tables, ProfileFile(files.CfgFileName));
}

int16_t LoadConfigFrom(Tables& tables, const ProfileFile& cfg) {
    // Every table and line count is cleared first, so after an error return the tables hold only
    // what was read before it, and the failing group's line count stays 0.
    tables.StageParam = {};
    tables.SkillParam = {};
    tables.ScreenSize = {};
    tables.SpeedParam = {};
    tables.CellDice = {};
    tables.StageParamLine = tables.ScreenSizeLine = tables.SpeedParamLine = tables.CellDiceLine = 0;

    // checkSum runs over the groups in this order; the Check key at the end must equal its value
    // mod 255 plus 127.
    int32_t checkSum = 0;
    int count = 0;

    // Stage rows 0..9 carry 12 values with the check in column 12.
    if (const int16_t e = ReadGroup(cfg, {"Stage", 0, 9, 12, 1000}, tables.StageParam.data(), count, checkSum)) return e;
    tables.StageParamLine = static_cast<int16_t>(count);
    if (count == 0) return 901;
    // Stage numbers start at 0, so a row starting at 0 or below must exist or stage 0 has no row.
    if (std::none_of(tables.StageParam.begin(), tables.StageParam.begin() + count, [](const ParamRow& r) { return r[0] <= 0; }))
        return kCfgNoStageRow;

    if (const int16_t e = ReadGroup(cfg, {"Skill", 0, 2, 12, 2000}, tables.SkillParam.data(), count, checkSum)) return e;
    // Skill needs all three rows 0, 1 and 2; its count is not stored.
    if (count != 3) return 902;

    if (const int16_t e = ReadGroup(cfg, {"Screen", 0, 9, 8, 3000}, tables.ScreenSize.data(), count, checkSum)) return e;
    tables.ScreenSizeLine = static_cast<int16_t>(count);
    if (count == 0) return 903;
    // The board array holds at most kMaxBoxX x kMaxBoxY boxes.
    for (int i = 0; i < count; ++i) {
        const ParamRow& r = tables.ScreenSize[i];
        // Columns 2 and 3 are the board's width and height in boxes; a bad row i gives 13000 + i.
        if (r[2] < 1 || r[2] > kMaxBoxX || r[3] < 1 || r[3] > kMaxBoxY) return static_cast<int16_t>(kCfgUnusableValue + 3000 + i);
    }

    if (const int16_t e = ReadGroup(cfg, {"Speed", 0, 9, 5, 4000}, tables.SpeedParam.data(), count, checkSum)) return e;
    tables.SpeedParamLine = static_cast<int16_t>(count);
    if (count == 0) return 904;
    // Column 1 divides the move interval.
    for (int i = 0; i < count; ++i)
        if (tables.SpeedParam[i][1] < 1) return static_cast<int16_t>(kCfgUnusableValue + 4000 + i);

    // Cell rows run from 1 to 100 with a base weight in column 0 and a per-skill step in column 1.
    if (const int16_t e = ReadGroup(cfg, {"Cell", 1, 100, 2, 5000}, tables.CellDice.data(), count, checkSum)) return e;
    tables.CellDiceLine = static_cast<int16_t>(count);
    if (count == 0) return 905;
    // The next-cell draw works in 16 bits: the weights must add up to at most 32767 at every skill.
    for (int skill = 0; skill <= 2; ++skill) {
        int32_t total = 0;
        // Negative weights count as 0, matching the clamp in ApplySkillToDice; base 10 with step
        // -4 adds 10, 6 and 2 at skills 0, 1 and 2.
        for (int i = 1; i <= count; ++i)
            total += std::max(0, tables.CellDice[i][0] + skill * tables.CellDice[i][1]);
        if (total > 32767) return kCfgDiceTooHeavy;
    }

    const std::string check = Trim(cfg.GetString("Config", "Check", "EOL"));
    if (check == "EOL") return 908;
    // Example: check values totalling 300 need a Check of 172; the Check text is read and rounded
    // like any field.
    if (RoundEven(ReadFieldNumber(check)) != checkSum % 255 + 127) return 909;
    return 0;
}

void ApplySkillToDice(Tables& tables, const Options& options) {
    tables.CellDiceTotal = 0;
    // Uses CellDiceLine from LoadConfigFrom, so the configuration must be loaded first.
    for (int i = 1; i <= tables.CellDiceLine; ++i) {
        ParamRow& row = tables.CellDice[i];
        // The weight is formed in 64 bits so no OptSkill value can overflow, then clamped to
        // 0..32767: base 10 with step -4 gives 2 at skill 2 and 0 at skill 3.
        int64_t w = row[0] + static_cast<int64_t>(options.OptSkill) * row[1];
        w = std::clamp<int64_t>(w, 0, 32767);
        // Column 9 holds the weight for the current skill, and CellDiceTotal the sum of those
        // weights.
        row[9] = static_cast<int16_t>(w);
        tables.CellDiceTotal += static_cast<int32_t>(w);
    }
}

}  // namespace ralvo

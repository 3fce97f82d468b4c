// What the Markdown report and the chart both name and measure.
#pragma once
#include <string>

#include "balance.h"

namespace ralvo::autoplay {

inline std::string SkillName(int skill) {
    static const char* const kNames[] = {"beginner", "intermediate", "advanced"};
    if (skill >= 0 && skill < 3) return kNames[skill];
    return "skill " + std::to_string(skill);
}

inline std::string StrengthName(const BalanceReport& r, int strength) {
    if (strength >= 0 && static_cast<size_t>(strength) < r.strengthNames.size()) return r.strengthNames[strength];
    return "strength " + std::to_string(strength);
}

// "8 × 6": columns by rows, as the size menu shows a board.
inline std::string SizeName(const ConfigTally& c) {
    return std::to_string(c.cols) + " \u00d7 " + std::to_string(c.rows);
}

// The highest stage any game of the configuration started; -1 when none did.
inline int LastStageReached(const ConfigTally& c) {
    for (size_t s = c.stages.size(); s-- > 0;)
        if (c.stages[s].reached > 0) return static_cast<int>(s);
    return -1;
}

}  // namespace ralvo::autoplay

// balance.md: per configuration a table by stage, a summary of the games and why they
// ended. Numbers are formatted from integers, never through the locale, so the same
// tallies always give the same bytes.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <locale>
#include <sstream>
#include <tuple>

#include "balance.h"
#include "balance_shared.h"

namespace ralvo::autoplay {
namespace {

// num / den with one decimal, halves rounded away from zero; "-" when den is 0.
std::string Fixed1(int64_t num, int64_t den) {
    // A zero denominator means there is nothing to average, e.g. no game cleared the stage.
    if (den == 0) return "-";
    // Moves the sign onto num, so only the numerator's sign decides the output.
    if (den < 0) num = -num, den = -den;
    const bool negative = num < 0;
    // Negating in unsigned arithmetic keeps the most negative int64_t from overflowing.
    const uint64_t n = negative ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    const uint64_t d = static_cast<uint64_t>(den);
    // Whole part times ten, plus floor(20·remainder/d) rounded to tenths. For 7/4: 10 + (15+1)/2 =
    // 18, giving "1.8". For 24/25: 0 + (19+1)/2 = 10, which carries into "1.0".
    const uint64_t tenths = n / d * 10 + (n % d * 20 / d + 1) / 2;
    // A result that rounds to zero gets no minus sign, e.g. −1/100 prints "0.0", not "-0.0".
    std::string s = negative && tenths > 0 ? "-" : "";
    return s + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Echoes the command line that reproduces the report, built from the same games count and seed.
void WriteHeader(std::ostream& os, const BalanceReport& r) {
    os << "# Balance report\n\n"
       << "The automatic player's results: " << r.gamesPerConfig
       << (r.gamesPerConfig == 1 ? " game" : " games")
       << " for every skill level, player strength and screen size, seed " << r.seed
       << ", each game stopped after " << r.stageCap << " stages. To make this report and its chart again:\n\n"
       << "    ralvo-autoplay report --games " << r.gamesPerConfig << " --seed " << r.seed << " OUT\n\n"
       << "![Clear rate by stage: one panel per skill level, one line per player strength, "
          "one line style per screen size](balance.png)\n\n"
       << "Mean time used and mean stage score left are taken over the games that cleared the stage.\n\n";
}

// Runs every goal check once, counts the met ones, and prints unmet goals in bold.
void WriteGoals(std::ostream& os, const BalanceReport& r) {
    const std::vector<GoalCheck> goals = CheckGoals(r);
    int met = 0;
    for (const GoalCheck& g : goals) met += g.met;
    os << "## Goals\n\n" << met << " of " << goals.size() << " goals met.\n\n| goal | met | figures |\n|---|---|---|\n";
    for (const GoalCheck& g : goals) os << "| " << g.goal << " | " << (g.met ? "yes" : "**no**") << " | " << g.figures << " |\n";
    os << "\n";
}

void WriteStageTable(std::ostream& os, const ConfigTally& c) {
    // A configuration in which no game started any stage gets no table at all.
    const int last = LastStageReached(c);
    if (last < 0) return;
    os << "| stage | reached | cleared | clear rate % | mean time used s | mean stage score left |\n"
       << "|---:|---:|---:|---:|---:|---:|\n";
    for (int s = 0; s <= last; ++s) {
        const StageTally& t = c.stages[s];
        if (t.reached == 0) continue;  // a level that starts later than stage 0
        // The clear rate is 100·cleared/reached, e.g. 9 of 12 gives 75.0. Time and score are
        // averaged over cleared games only, and show "-" when none cleared.
        os << "| " << s << " | " << t.reached << " | " << t.cleared << " | " << Fixed1(100LL * t.cleared, t.reached)
           << " | " << Fixed1(t.timeUsedS, t.cleared) << " | " << Fixed1(t.scoreLeft, t.cleared) << " |\n";
    }
    os << "\n";
}

void WriteGameSummary(std::ostream& os, const ConfigTally& c) {
    const int64_t n = static_cast<int64_t>(c.games.size());
    if (n == 0) {
        os << "No games were played.\n\n";
        return;
    }
    std::vector<int> cleared;
    int64_t clearedSum = 0, scoreSum = 0;
    // Starting from the first game rather than 0 keeps an all-negative set of scores correct.
    int32_t best = c.games.front().score;
    for (const GameResult& g : c.games) {
        cleared.push_back(g.cleared);
        clearedSum += g.cleared;
        scoreSum += g.score;
        best = std::max(best, g.score);
    }
    std::sort(cleared.begin(), cleared.end());
    // Index (n-1)/2 and n/2 coincide for odd n. Halving through Fixed1 gives the median, e.g.
    // 1,2,4,5 gives (2+4)/2 = "3.0".
    const int64_t middleSum = cleared[(n - 1) / 2] + cleared[n / 2];  // both halves of an even count
    os << "Stages cleared per game: mean " << Fixed1(clearedSum, n) << ", median " << Fixed1(middleSum, 2)
       << ". Final score: mean " << Fixed1(scoreSum, n) << ", best " << best << ".\n\n"
       << "Games by stages cleared (stages\u00d7games): ";
    // Run-length counts over the sorted values, e.g. 1,1,3 prints "1×2, 3×1".
    for (size_t i = 0; i < cleared.size();) {
        size_t j = i;
        while (j < cleared.size() && cleared[j] == cleared[i]) ++j;
        os << (i > 0 ? ", " : "") << cleared[i] << "\u00d7" << (j - i);
        i = j;
    }
    os << "\n\n";
}

void WriteCauses(std::ostream& os, const ConfigTally& c) {
    int64_t total = 0;
    std::vector<int> order;
    // The total covers every cause, while order keeps only the causes that occurred.
    for (int e = 0; e < kRunEndCount; ++e) {
        total += c.causes[e];
        if (c.causes[e] > 0) order.push_back(e);
    }
    if (order.empty()) return;
    // Most frequent cause first; stable sorting keeps ties in enum order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return c.causes[a] > c.causes[b]; });
    os << "| game over by | games | % |\n|---|---:|---:|\n";
    for (int e : order)
        os << "| " << RunEndName(static_cast<RunEnd>(e)) << " | " << c.causes[e] << " | "
           << Fixed1(100LL * c.causes[e], total) << " |\n";
    os << "\n";
}

std::string BalanceMarkdown(const BalanceReport& r) {
    std::ostringstream os;
    // The classic locale prints integers without digit grouping, whatever the user's locale.
    os.imbue(std::locale::classic());
    WriteHeader(os, r);
    WriteGoals(os, r);

    std::vector<const ConfigTally*> configs;
    for (const ConfigTally& c : r.configs) configs.push_back(&c);
    // Sorted by skill, then screen, then strength, so the heading changes below fall on group
    // boundaries; equal keys keep report order.
    std::stable_sort(configs.begin(), configs.end(), [](const ConfigTally* a, const ConfigTally* b) {
        return std::tie(a->skill, a->screen, a->strength) < std::tie(b->skill, b->screen, b->strength);
    });
    const ConfigTally* prev = nullptr;
    for (const ConfigTally* c : configs) {
        // A new skill heading also forces a new screen heading, even when the screen index
        // repeats.
        if (!prev || prev->skill != c->skill) os << "## " << SkillName(c->skill) << "\n\n";
        if (!prev || prev->skill != c->skill || prev->screen != c->screen)
            os << "### " << SkillName(c->skill) << ", " << SizeName(*c) << "\n\n";
        os << "#### " << SkillName(c->skill) << ", " << SizeName(*c) << ", " << StrengthName(r, c->strength)
           << "\n\n";
        WriteStageTable(os, *c);
        WriteGameSummary(os, *c);
        WriteCauses(os, *c);
        prev = c;
    }
    return os.str();
}

}  // namespace

bool WriteBalanceMarkdown(const BalanceReport& report, const std::string& path) {
    const std::string text = BalanceMarkdown(report);
    // Binary mode stops newline translation, so the file bytes match the string.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the check makes a failed final flush show up as an error.
    out.close();
    if (!out) {
        std::cerr << "ralvo-autoplay: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace ralvo::autoplay

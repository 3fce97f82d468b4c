/*
 * Runs the balance report. It makes the output folder, plays the games through CollectBalance, and
 * writes balance.md and balance.png there. Then it prints each unmet goal to stdout. The function
 * returns 2 if the folder cannot be made or either file fails to write, and 0 otherwise; unmet
 * goals are printed but leave the exit code at 0.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "autoplay.h"
#include "player.h"

namespace ralvo::autoplay {

int RunReport(const Options& o, int games, int stageCap, const std::string& outDir) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "ralvo-autoplay: cannot make the folder " << outDir << ": " << ec.message() << "\n";
        return 2;
    }
    const BalanceReport report = CollectBalance(o, games, stageCap);
    if (!WriteBalanceMarkdown(report, outDir + "/balance.md") || !DrawBalanceChart(report, outDir + "/balance.png"))
        return 2;
    // The goals again on the terminal, for whoever is tuning the data set.
    for (const GoalCheck& g : CheckGoals(report))
        if (!g.met) std::cout << "goal not met: " << g.goal << " (" << g.figures << ")\n";
    return 0;
}

}  // namespace ralvo::autoplay

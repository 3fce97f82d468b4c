// ralvo-autoplay: the game played by a model player, for balance reports, soaks and replays.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "autoplay.h"
#include "player.h"
#include "session.h"

namespace {

// Printed after every argument error.
const char* kUsage =
    "usage: ralvo-autoplay report [--games N] [--seed S] [--stages CAP] [--data DIR] OUT\n"
    "       ralvo-autoplay soak [--stages N] [--seed S] [--data DIR]\n"
    "       ralvo-autoplay play [--skill 0|1|2] [--screen I] [--strength novice|average|expert]\n"
    "                           [--seed S] [--stages CAP] [--name NAME] [--script FILE] [--data DIR]\n";

// Exit status 2 for bad usage.
int Fail(const std::string& message) {
    std::cerr << "ralvo-autoplay: " << message << "\n" << kUsage;
    return 2;
}

bool ToNumber(const std::string& text, uint64_t& out) {
    // Digits only, no sign, and at most 18 of them, so stoull cannot throw or exceed uint64_t.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return false;
    out = std::stoull(text);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("say what to do");
    const std::string command = argv[1];
    std::map<std::string, std::string> opts;
    std::vector<std::string> rest;
    // Each "--key" takes the next argument as its value even if that starts with "--". A repeated
    // key keeps the last value, and other arguments go to rest.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argc) return Fail(a + " needs a value");
            opts[a.substr(2)] = argv[++i];
        } else {
            rest.push_back(a);
        }
    }
    // Sets out to the fallback first. It returns true when the key is absent or parses, and false
    // on bad text, leaving the fallback in place.
    auto number = [&](const std::string& key, uint64_t fallback, uint64_t& out) {
        out = fallback;
        const auto it = opts.find(key);
        return it == opts.end() || ToNumber(it->second, out);
    };
    // Unknown keys are rejected for every command, but a known key that a command does not use is
    // silently accepted.
    for (const auto& [key, value] : opts) {
        static const std::vector<std::string> known = {"games", "seed", "stages", "data", "skill", "screen",
                                                       "strength", "name", "script"};
        if (std::find(known.begin(), known.end(), key) == known.end()) return Fail("unknown option --" + key);
    }
    ralvo::autoplay::Options o;
    // The data folder defaults to the executable's folder and must hold Ralvo.CFG before any
    // command runs.
    o.dataDir = opts.count("data") ? opts["data"] : ralvo::autoplay::ExecutableFolder();
    if (!std::filesystem::exists(o.dataDir + "/Ralvo.CFG")) return Fail("no data set in " + o.dataDir);
    uint64_t seed = 0, games = 0, stages = 0, skill = 0, screen = 0;
    if (!number("seed", 1, seed)) return Fail("--seed needs a whole number");
    o.seed = seed;

    if (command == "report") {
        // Games are limited to 1–100000 and stages to 1–1000 for reports.
        if (!number("games", 20, games) || games == 0 || games > 100000) return Fail("--games needs a number from 1");
        if (!number("stages", 20, stages) || stages == 0 || stages > 1000) return Fail("--stages needs a number from 1");
        if (rest.size() != 1) return Fail("report needs one output folder");
        // The chart is drawn with QPainter; no window is needed for that.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt takes argc by reference. Passing 1 shows Qt only the program name, and the
        // application must live until RunReport returns.
        int qtArgc = 1;
        QGuiApplication app(qtArgc, argv);
        return ralvo::autoplay::RunReport(o, static_cast<int>(games), static_cast<int>(stages), rest[0]);
    }
    if (command == "soak") {
        // Soak has a default of 200 stages and no upper limit.
        if (!number("stages", 200, stages) || stages == 0) return Fail("--stages needs a number from 1");
        return ralvo::autoplay::RunSoak(o, static_cast<int>(stages));
    }
    if (command == "play") {
        if (!number("skill", 0, skill) || skill > 2) return Fail("--skill is 0, 1 or 2");
        if (!number("screen", 0, screen) || screen > 4) return Fail("--screen is a size row, 0..4");
        if (!number("stages", 20, stages) || stages == 0) return Fail("--stages needs a number from 1");
        // Defaults to index 2; a given name must exactly match a Strengths() entry.
        int strength = 2;
        if (opts.count("strength")) {
            strength = -1;
            for (size_t i = 0; i < ralvo::autoplay::Strengths().size(); ++i)
                if (ralvo::autoplay::Strengths()[i].name == opts["strength"]) strength = static_cast<int>(i);
            if (strength < 0) return Fail("--strength is novice, average or expert");
        }
        // An absent name or script becomes an empty string through operator[].
        return ralvo::autoplay::RunPlay(o, static_cast<int>(skill), static_cast<int>(screen), strength,
                                        static_cast<int>(stages), opts["name"], opts["script"]);
    }
    return Fail("unknown command " + command);
}

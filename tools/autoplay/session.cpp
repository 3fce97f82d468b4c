/*
 * Plays one whole game of the real game in-process on the headless platform, with the automatic
 * player answering through a script feeder. The platform calls the feeder whenever it needs more
 * steps. Its first call queues the menu commands that pick skill and size and start the game.
 * Later calls ask the player for a move while a stage is ready or running, and once the game is
 * over the feeder types the score-table name. PlayGame runs the main loop itself and watches the
 * run state after each pass to keep one record per stage. After the loop it gathers the script,
 * replay, board size and counts taken from the log into a GamePlayed.
 */
#include "session.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "board_view.h"
#include "extras/replays.h"
#include "game/timing.h"
#include "platform/headless/headless_platform.h"
#include "platform/menus.h"
#include "player.h"
#include "render/layout.h"
#include "shell/events.h"
#include "shell/lifecycle.h"
#include "shell/shell_game.h"

namespace ralvo::autoplay {

namespace {

// A step that chooses item `id` from a menu; skill and size items are given as offsets from their
// first item.
ScriptStep MenuStep(int id) {
    ScriptStep s;
    s.kind = StepKind::Menu;
    s.menuId = id;
    return s;
}

// A step of kind Open for menu `id`, queued before the items chosen from that menu.
ScriptStep OpenStep(int id) {
    ScriptStep s;
    s.kind = StepKind::Open;
    s.menuId = id;
    return s;
}

// A pause of `ms` virtual milliseconds; each batch the feeder queues ends with one, so the player
// acts at its reaction pace.
ScriptStep WaitStep(int ms) {
    ScriptStep s;
    s.kind = StepKind::Wait;
    s.ms = ms;
    return s;
}

// Turns board box (x, y) into a left click on the board, 40 pixels right of and below the pixel
// BoxToPixelX/Y give for the box.
ScriptStep ClickStep(int x, int y) {
    ScriptStep s;
    s.kind = StepKind::Mouse;
    s.onBoard = true;
    s.button = 1;
    s.x = BoxToPixelX(x) + 40;
    s.y = BoxToPixelY(y) + 40;
    return s;
}

// A step that types `name`, used for the score table at the end of a game.
ScriptStep NameStep(const std::string& name) {
    ScriptStep s;
    s.kind = StepKind::Name;
    s.text = name;
    return s;
}

// Mixes a number into a seed (splitmix64), for the player's own dice.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

// Reads the /proc/self/exe link, so this works only where that link exists; on any error it
// returns "." and the current folder is used.
std::string ExecutableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

GamePlayed PlayGame(const GameSetup& setup) {
    GamePlayed out;
    HeadlessPlatform plat;
    plat.SetDisplaySize(1920, 1200);  // every board size can be chosen
    ShellGame g(plat);
    g.files.AppDir = setup.dataDir;
    g.files.UserDir = setup.userDir;
    // The game's generator takes the seed directly, while the player's dice take Mix(seed), so
    // both follow from the one number but are not the same sequence.
    g.files.SeedOverride = setup.seed;
    GameEvents events(g);
    plat.SetEventSink(&events);
    // Recorded as a game at the window is, but kept here rather than written to a folder.
    plat.Recorder().Enable(true);
    bool over = false;
    // Strengths().at throws std::out_of_range for a strength index outside the table, before the
    // game starts.
    Player player(Strengths().at(static_cast<size_t>(setup.strength)), Mix(setup.seed));
    const int reaction = player.strength().reactionMs;

    bool begun = false;         // the start commands have been given
    bool running = false;       // a stage has been seen in play
    // Virtual time of the last Debug hazard; starting at 0 means the first one comes once
    // debugHazardsEverySec seconds of virtual time have passed.
    int64_t lastHazard = 0;
    // Captures by reference, so every call sees the live run state and the flags below. A call
    // that ends up with no steps (game over, no name) appends an empty list.
    plat.SetScriptFeeder([&] {
        std::vector<ScriptStep> steps;
        if (!begun) {
            begun = true;
            steps = {OpenStep(MenuGame), MenuStep(MenuSkill0 + setup.skill), OpenStep(MenuResize),
                     MenuStep(MenuSize0 + setup.screen)};
            if (setup.debugHazardsEverySec > 0) steps.push_back(OpenStep(MenuDebug));
            steps.push_back(MenuStep(MenuStart));
            steps.push_back(WaitStep(reaction));
        } else if (running && g.run.GameMode == kModeIdle && !g.run.MoveTimer_Enabled && g.run.LoadNextGame == 0) {
            // The game is over; the score table, if it opened, gets the name or is closed.
            if (!setup.name.empty()) steps.push_back(NameStep(setup.name));
        } else {
            // In any other mode, such as between stages, only the wait is queued, so the feeder is
            // called again after `reaction` ms.
            if (g.run.GameMode == kModeReady || g.run.GameMode == kModeRunning) {
                // LookAt builds the player's view from tables, board and run state; a move whose
                // `place` is false queues no click.
                const Move m = player.Decide(LookAt(g.tables, g.board, g.run));
                if (m.place) steps.push_back(ClickStep(m.x, m.y));
                // The rate is checked only when the feeder runs. With every 4 s, a plane and a
                // rock follow at least 4000 ms apart, and possibly up to one reaction wait later
                // than that.
                if (setup.debugHazardsEverySec > 0 && g.run.GameMode == kModeRunning &&
                    plat.Now() - lastHazard >= setup.debugHazardsEverySec * 1000) {
                    lastHazard = plat.Now();
                    steps.push_back(MenuStep(MenuDebugFlight));
                    steps.push_back(MenuStep(MenuDebugRock));
                }
            }
            steps.push_back(WaitStep(reaction));
        }
        plat.AppendSteps(steps);
    });

    // INT_MIN makes the first CurStage seen count as a new stage. clears, total and limit keep the
    // values at the last clear or stage start, so differences give per-stage figures.
    int stage = INT_MIN;
    int32_t clears = 0, total = 0, limit = 0;
    try {
        StartUp(g);
        auto observe = [&] {
            // A rise in ClearCount marks the newest record cleared. Time used is the stage's
            // starting TimeOutCount minus what is left: 90 at the start and 35 now gives 55.
            // scoreLeft is the score gained since the last clear.
            if (g.run.ClearCount > clears && !out.stages.empty()) {
                StageRecord& s = out.stages.back();
                s.cleared = true;
                s.timeUsedS = limit - g.run.TimeOutCount;
                s.scoreLeft = g.run.ScoreTotal - total;
                clears = g.run.ClearCount;
                total = g.run.ScoreTotal;
            }
            // Stages numbered at or past stageCap get no record; the loop leaves as soon as one
            // begins.
            if (g.run.GameMode != kModeIdle && g.run.CurStage != stage) {
                stage = g.run.CurStage;
                running = true;
                limit = g.run.TimeOutCount;
                if (stage < setup.stageCap) out.stages.push_back({stage, false, 0, 0});
            }
        };
        for (;;) {
            // The main loop's pass, looked at between the step and the next stage's set-up.
            RunEventsAndStep(g);
            observe();
            LoadRequestedStage(g);
            observe();
            if (stage >= setup.stageCap) break;
            // The same end condition the feeder tests, so the name is typed before this pass sees
            // the game as over.
            if (running && g.run.GameMode == kModeIdle && !g.run.MoveTimer_Enabled && g.run.LoadNextGame == 0) {
                over = true;
                out.result.cause = g.run.LastRunEnd;
                // A stage lost keeps cleared false but still gets the time it used.
                if (!out.stages.empty() && !out.stages.back().cleared) out.stages.back().timeUsedS = limit - g.run.TimeOutCount;
                break;
            }
            // When LoadNextGame is 1, the next stage loads at once with no wait; otherwise the
            // platform waits until the next step is due.
            plat.WaitForEvents(g.run.LoadNextGame == 1 ? 0 : StepDueInMs(g));
        }
    } catch (const ProgramEnded& end) {
        out.problems.push_back("the program ended with code " + std::to_string(end.exitCode));
    }
    out.result.cleared = g.run.ClearCount;
    out.result.score = g.run.ScoreTotal;
    out.script = plat.Steps();
    // The replay's end token is the last run end only when the game ended by itself; reaching the
    // stage cap or an exit gives "none".
    out.replay = ReplayOfPiece(g, over ? RunEndToken(g.run.LastRunEnd) : "none", false);
    out.virtualMs = plat.Now();
    out.cols = g.board.MaxBoxX;
    out.rows = g.board.MaxBoxY;
    // rfind(prefix, 0) == 0 is a starts-with test. Message box and dialog lines become problems,
    // and the lines naming the bomb and splash sounds are counted.
    for (const std::string& line : plat.Log())
        if (line.rfind("msgbox", 0) == 0 || line.rfind("dialog blocks", 0) == 0 || line.rfind("dialog has no", 0) == 0 ||
            line.rfind("menu unavailable", 0) == 0)
            out.problems.push_back(line);
        else if (line.find("\"Bomb.wav\"") != std::string::npos)
            ++out.bombs;
        else if (line.find("\"Splash.wav\"") != std::string::npos)
            ++out.collapses;
    return out;
}

}  // namespace ralvo::autoplay

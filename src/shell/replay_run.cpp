/*
 * Checks whether a replay may be played, then prepares it and plays it headless. FitOfReplay and
 * ReplayRefusal judge the replay's header against this build and data set. PrepareReplayFolder
 * writes the settings and score table the replay began with. PlayReplay points the game at that
 * folder through SetUpReplayGame, runs StartUp and MainLoop on the scripted steps, and returns the
 * exit code; ReplayedResult is then read from the same Game. The window's watch also uses
 * SetUpReplayGame.
 */
#include "shell/replay_run.h"

#include <fstream>

#include "build_info.h"
#include "extras/replays.h"
#include "model/state.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "shell/events.h"
#include "shell/lifecycle.h"
#include "shell/paths.h"

namespace ralvo {

namespace {

bool WriteText(const std::string& path, const std::string& text) {
    // The file's old contents are ignored: the lambda returns text as the whole new content.
    return RewriteFile(path, [&](const std::string&) { return text; });
}

}  // namespace

ReplayFit FitOfReplay(const ReplayHeader& header, const GameFiles& files) {
    // The version is checked first, so a replay from another version on another data set reports
    // OtherVersion.
    if (header.game != kVersion) return ReplayFit::OtherVersion;
    if (header.data != DataSetIdentity(files)) return ReplayFit::OtherData;
    return ReplayFit::Fits;
}

std::string ReplayRefusal(const ReplayHeader& header, const GameFiles& files) {
    switch (FitOfReplay(header, files)) {
        case ReplayFit::OtherVersion:
            return "the replay was made by ralvo " + header.game + "; this is ralvo " + kVersion;
        case ReplayFit::OtherData: return "the replay was made with another data set than the one in " + files.AppDir;
        case ReplayFit::Fits: break;
    }
    return {};
}

bool PrepareReplayFolder(const std::string& dir, const ReplayHeader& header, bool sound) {
    const ReplaySettings& s = header.settings;
    const std::string ini = "[Setup]\r\nSound=" + std::string(sound ? "-1" : "0") + "\r\nSkill=" + std::to_string(s.skill) +
                            "\r\nRhtClick=" + std::to_string(s.rhtClick) + "\r\nScreen=" + std::to_string(s.screen) +
                            "\r\nUseKey=" + std::to_string(s.useKey) + "\r\nLanguage=" + s.lang + "\r\n";
    // Only the scores decide whether a game enters the table.
    std::string sco = "[Score]\r\n";
    for (size_t i = 0; i < header.table.size(); ++i) {
        // Places are padded to two digits: index 0 writes Score01 and index 9 writes Score10.
        const std::string place = (i < 9 ? "0" : "") + std::to_string(i + 1);
        sco += "Score" + place + "=" + std::to_string(header.table[i]) + "\r\n";
    }
    bool ok = WriteText(dir + "/" + kBaseName + ".INI", ini) && WriteText(dir + "/" + kBaseName + ".SCO", sco);
    // A zero switch writes no debug file at all.
    if (s.debug != 0)
        ok = ok && WriteText(dir + "/" + kBaseName + ".DBG", "[Debug]\r\nDebug=" + std::to_string(s.debug) + "\r\n");
    return ok;
}

void SetUpReplayGame(Game& g, const ReplayHeader& header, const std::string& dir) {
    g.files.UserDir = dir;
    g.files.ConfigDir.clear();  // the settings too
    g.files.NoUserDir = false;
    // StartUp seeds the generator with this and then skips SkipDraws draws, so the generator
    // resumes where the recorded game's began.
    g.files.SeedOverride = header.seed;
    g.replay.SkipDraws = header.draws;
    g.replay.Mode = ReplayMode::Check;
    g.replay.Ended.reset();
    g.options.LanguageOverride.reset();
    g.options.LocaleLanguage.reset();
    g.plat.Recorder().Enable(false);
}

int PlayReplay(HeadlessPlatform& p, Game& g, const Replay& replay, const std::string& folder) {
    // The display it was played on, so that the same sizes can be chosen.
    p.SetDisplaySize(replay.header.settings.displayW, replay.header.settings.displayH);
    SetUpReplayGame(g, replay.header, folder);
    p.LoadScript(replay.steps);
    GameEvents events(g);
    p.SetEventSink(&events);
    int exitCode = 0;
    try {
        // MainLoop never returns, so the run ends only through a thrown ProgramEnded, whose code
        // becomes the result.
        StartUp(g);
        MainLoop(g);
    } catch (const ProgramEnded& end) {
        exitCode = end.exitCode;
    }
    p.SetEventSink(nullptr);
    return exitCode;
}

ReplayResult ReplayedResult(const Game& g) {
    if (g.replay.Ended) return *g.replay.Ended;
    return ResultNow(g, "none");
}

}  // namespace ralvo

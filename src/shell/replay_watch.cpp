/*
 * Lets the player watch a kept replay in the window without touching their own files.
 * KeptReplayList builds the chooser's rows. WatchReplayFile checks the replay and makes a private
 * temporary folder. It saves the player's files, options, scores, generator and replay mode into
 * g.replay.Watching, then switches g to the folder and starts the platform's playback. LeaveReplay
 * runs when playback finishes or fails to start: it restores that saved state and deletes the
 * folder.
 */
#include "shell/replay_watch.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "extras/replays.h"
#include "extras/scores.h"
#include "game/pause.h"
#include "model/state.h"
#include "render/draw.h"
#include "render/layout.h"
#include "shell/lifecycle.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "shell/replay_run.h"

namespace ralvo {

namespace {

constexpr const char* kSkillNames[] = {RALVO_TEXT("Menu", "初級"), RALVO_TEXT("Menu", "中級"),
                                       RALVO_TEXT("Menu", "上級")};

// Folder names are this prefix, the creating pid, a dash and six characters from mkdtemp. For
// example, ralvo-replay-4321-a1B2c3 yields pid 4321 in RemoveOrphanFolders.
constexpr std::string_view kFolderPrefix = "ralvo-replay-";

// Folders left by a watch whose process was killed: their process is gone.
void RemoveOrphanFolders(const std::filesystem::path& temp) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0) continue;
        const std::string rest = name.substr(kFolderPrefix.size());
        const size_t dash = rest.find('-');
        // Skips names whose part before the first dash is empty or not all digits.
        if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash) continue;
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        // Signal 0 only tests whether the process exists. A folder is removed only when kill fails
        // with ESRCH, so this process's folders and those of live processes, even ones that may
        // not be signalled, are kept.
        if (pid <= 0 || pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::filesystem::remove_all(entry.path(), ec);
    }
}

// A new private folder for the replay's files, named after this process; empty when none
// could be made.
std::string MakeReplayFolder() {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    RemoveOrphanFolders(temp);
    std::string pattern = (temp / (std::string(kFolderPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    // mkdtemp fills in the XXXXXX of pattern in place and creates the folder with mode 0700; an
    // empty string tells the caller it failed.
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

ReplayRowView RowOf(Game& g, const ReplayHeader& h, bool inTable) {
    ReplayRowView row;
    row.date = h.date;
    // The skill and the board the game was played at, which may not be those it began with.
    const int skill = h.result.skill;
    // Skill 0 to 2 gets its translated name; any other value is shown as a number.
    row.skill = skill >= 0 && skill <= 2 ? g.plat.Tr("Menu", kSkillNames[skill]) : std::to_string(skill);
    const int screen = h.result.screen;
    if (screen >= 0 && screen < g.tables.ScreenSizeLine)
        row.size = std::to_string(g.tables.ScreenSize[screen][2]) + " × " + std::to_string(g.tables.ScreenSize[screen][3]);
    row.score = FormatScore(h.result.score, g.plat.ThousandsSeparator());
    row.clears = std::to_string(h.result.clears);
    row.inTable = inTable;
    return row;
}

// The board the replay was played on fits this display.
bool BoardFits(Game& g, const ReplayHeader& h) {
    // Uses the size the replay began with, not the one it ended at, and compares columns 0 and 1
    // of its row with the display.
    const int screen = h.settings.screen;
    return screen >= 0 && screen < g.tables.ScreenSizeLine &&
           g.tables.ScreenSize[screen][0] <= g.plat.DisplayWidth() &&
           g.tables.ScreenSize[screen][1] <= g.plat.DisplayHeight();
}

void TellCannotPlay(Game& g, const std::string& why, const std::string& path) {
    g.plat.MessageBox(why + "\r\n" + path, kBaseName, kMsgExclamation);
}

// Settings, table, language and board as the files in use hold them.
void ReadPlayersFiles(Game& g) {
    // Must run after g.files is switched: in WatchReplayFile it reads the replay folder, in
    // LeaveReplay the player's own files.
    NameFiles(g.files);
    LoadOptions(g);
    LayoutWindow(g);
    ShowWindowCaption(g);
}

}  // namespace

ReplayList KeptReplayList(Game& g) {
    // Reloaded first so the in-table marks below match the table as stored now.
    ReloadScore(g);
    struct Found {
        std::string path;
        ReplayHeader header;
        bool inTable = false;
    };
    std::vector<Found> found;
    for (const KeptReplay& kept : ListReplays(ReplayFolder(g.files))) {
        const ReplayParseResult parsed = LoadReplayFile(kept.path);
        if (!parsed.ok()) continue;
        bool inTable = false;
        // A replay is marked when any used slot 1 to 10 (clears above 0) has its score and clears,
        // so two replays with the same result are both marked.
        for (int i = 1; i <= 10; ++i)
            inTable = inTable || (g.scores.HiClear[i] > 0 && g.scores.HiScore[i] == parsed.replay.header.result.score &&
                                  g.scores.HiClear[i] == parsed.replay.header.result.clears);
        found.push_back({kept.path, parsed.replay.header, inTable});
    }
    // The table's games first, best first; the others stay newest first.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // In-table games go first, ordered by falling score. For any other pair the comparator
        // never reports less, so stable_sort keeps the order ListReplays gave.
        if (a.inTable != b.inTable) return a.inTable;
        return a.inTable && a.header.result.score > b.header.result.score;
    });
    ReplayList list;
    for (const Found& f : found) {
        list.rows.push_back(RowOf(g, f.header, f.inTable));
        list.paths.push_back(f.path);
    }
    return list;
}

void MenuReplay_Click(Game& g) {
    // A replay being checked or watched plays its own game, not the list.
    if (g.run.GameMode != kModeIdle || g.replay.Mode == ReplayMode::Check || g.replay.Watching) return;
    const ReplayList list = KeptReplayList(g);
    const int chosen = g.plat.ReplayDialog(list.rows);
    // A negative or too large index watches nothing.
    if (chosen >= 0 && chosen < static_cast<int>(list.paths.size())) WatchReplayFile(g, list.paths[static_cast<size_t>(chosen)]);
}

bool WatchReplayFile(Game& g, const std::string& path) {
    if (g.replay.Watching) return false;
    const ReplayParseResult parsed = LoadReplayFile(path);
    if (!parsed.ok()) {
        TellCannotPlay(g, g.plat.Tr("Message", "リプレイが壊れているか、書き換えられています。"), path);
        return false;
    }
    const ReplayHeader& header = parsed.replay.header;
    switch (FitOfReplay(header, g.files)) {
        case ReplayFit::OtherVersion:
            TellCannotPlay(g, g.plat.Tr("Message", "このリプレイはほかのバージョンのラルボで記録されました。"), path);
            return false;
        case ReplayFit::OtherData:
            TellCannotPlay(g, g.plat.Tr("Message", "このリプレイはほかのデータで記録されました。"), path);
            return false;
        case ReplayFit::Fits: break;
    }
    if (!BoardFits(g, header)) {
        TellCannotPlay(g, g.plat.Tr("Message", "このリプレイの盤面は画面に入りません。"), path);
        return false;
    }
    const std::string folder = MakeReplayFolder();
    // Heard as the player hears the game.
    if (folder.empty() || !PrepareReplayFolder(folder, header, g.options.OptSound != 0)) {
        // A folder that was made but not filled is removed before the message.
        if (!folder.empty()) std::filesystem::remove_all(folder);
        TellCannotPlay(g, g.plat.Tr("Message", "リプレイを再生するための一時フォルダを作れません。"), path);
        return false;
    }

    ReplayState::Own own;
    own.Folder = folder;
    own.Files = g.files;
    own.LanguageOverride = g.options.LanguageOverride;
    own.LocaleLanguage = g.options.LocaleLanguage;
    own.Scores = g.scores;
    own.Generator = g.rng;
    own.Seed = g.replay.Seed;
    own.Mode = g.replay.Mode;
    own.Recording = g.plat.Recorder().Enabled();
    // Set before g is switched to the replay, so the LeaveReplay on the failure path below finds
    // the saved state.
    g.replay.Watching = std::move(own);
    SetUpReplayGame(g, header, folder);
    // SetUpReplayGame chose Check; EndGame tests for Watch to skip the name dialog.
    g.replay.Mode = ReplayMode::Watch;
    ReadPlayersFiles(g);
    // StartUp does not run for a watch, so the generator is seeded and advanced here the same way.
    g.rng.Seed(header.seed);
    g.rng.Skip(header.draws);
    WatchHooks hooks;
    hooks.paused = [&g] { return g.run.Paused != 0; };
    // The hooks hold g by reference; when playback finishes, the player's state comes back through
    // LeaveReplay.
    hooks.finished = [&g] { LeaveReplay(g); };
    if (g.plat.WatchReplay(parsed.replay.steps, std::move(hooks))) return true;
    LeaveReplay(g);
    return false;
}

void LeaveReplay(Game& g) {
    if (!g.replay.Watching) return;
    // Taken out and cleared before any other step, so a call to LeaveReplay from the steps below
    // returns at once.
    const ReplayState::Own own = std::move(*g.replay.Watching);
    g.replay.Watching.reset();
    g.plat.StopWatching();
    StopGame(g);
    // Drops a stage load requested by the watched game, so MainLoop does not apply it to the
    // player's game.
    g.run.LoadNextGame = 0;
    g.files = own.Files;
    g.options.LanguageOverride = own.LanguageOverride;
    g.options.LocaleLanguage = own.LocaleLanguage;
    g.replay.Mode = own.Mode;
    // Draws skipped for the replay must not carry over to the player's next start.
    g.replay.SkipDraws = 0;
    g.replay.Ended.reset();
    g.plat.Recorder().Enable(own.Recording);
    ReadPlayersFiles(g);
    // The table as the file holds it now, with the player's entries not yet written.
    g.scores = own.Scores;
    ReloadScore(g);
    std::error_code ec;
    std::filesystem::remove_all(own.Folder, ec);
    // The player's run goes on as if nothing had been watched; its next replay starts here.
    g.rng = own.Generator;
    g.replay.Seed = own.Seed;
    BeginReplayPiece(g);
}

}  // namespace ralvo

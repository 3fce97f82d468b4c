/*
 * Records each finished game as a replay file whose name carries the end time in UTC, the score
 * and the stages cleared, and prunes the folder after each write. BeginReplayPiece takes the
 * generator draw count, settings and score table that the next replay's header needs. In record
 * mode GameEnded builds the replay from that with ReplayOfPiece, writes it and begins the next
 * piece; in check mode it only keeps the result. Pruning lists the folder newest first from the
 * parsed names and, under the score file's lock, removes files past the newest kept ones whose
 * score and clears pair matches no table entry.
 */
#include "extras/replays.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <set>
#include <utility>

#include "extras/scores.h"
#include "model/state.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace ralvo {

namespace {

constexpr const char* kReplayExt = ".replay";

// Uses UTC, so file names and header dates do not depend on the player's time zone.
std::tm Utc(int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

std::string Stamp(int64_t seconds, const char* format) {
    const std::tm tm = Utc(seconds);
    char out[32];
    // strftime returns 0 when the text does not fit the 32-byte buffer, and the stamp is then
    // empty.
    return std::strftime(out, sizeof out, format, &tm) > 0 ? out : "";
}

bool ParseNumber(const std::string& s, int32_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // Accepts only a whole nonempty decimal that fits int32: "120" gives 120, while "12a", "" and
    // a value beyond the int32 range fail.
    return !s.empty() && ec == std::errc() && p == end;
}

// STAMP-sSCORE-cCLEARS[-N].replay, where STAMP is YYYYMMDD-HHMMSS.
bool ParseReplayName(const std::string& name, KeptReplay& out) {
    const size_t extAt = name.size() - std::string(kReplayExt).size();
    // A name must be longer than the 15-character stamp, one more character and the extension, and
    // must end in the extension.
    if (name.size() <= 16 + std::string(kReplayExt).size() || name.compare(extAt, std::string::npos, kReplayExt) != 0)
        return false;
    // The stamp's characters are not checked; only score and clears are parsed as numbers.
    out.stamp = name.substr(0, 15);
    const std::string rest = name.substr(15, extAt - 15);  // -sSCORE-cCLEARS[-N]
    if (rest.rfind("-s", 0) != 0) return false;
    const size_t c = rest.find("-c", 2);
    if (c == std::string::npos) return false;
    const size_t n = rest.find('-', c + 2);
    // For "-s1200-c3-2", c is 6 and n is 9, giving score "1200" and clears "3"; without the -N
    // suffix, n is npos and clears run to the end.
    return ParseNumber(rest.substr(2, c - 2), out.score) &&
           ParseNumber(rest.substr(c + 2, n == std::string::npos ? std::string::npos : n - c - 2), out.clears);
}

void TellReplayLost(Game& g, const std::string& path) {
    // Once a run: every later game would fail the same way.
    if (!g.files.WriteFailureShown.insert(ReplayFolder(g.files)).second) return;
    g.plat.MessageBox(g.plat.Tr("Message", "リプレイを保存できません。このゲームのリプレイは残りません。") + "\r\n" + path,
                      kBaseName, kMsgExclamation);
}

// Removes what the table no longer needs, under the score file's lock so that a game
// writing the table meanwhile is waited for.
void PruneReplays(Game& g, const std::string& folder) {
    const FileLock lock(g.files.ScoFileName);
    HighScores table;
    // Includes this run's unsaved entries, so a replay matching an entry not yet written is spared
    // too.
    ReadCurrentTable(g, table);
    std::error_code ec;
    // Removal errors land in ec and are ignored; a file that stays is a candidate again at the
    // next prune.
    for (const std::string& path : ReplaysToPrune(ListReplays(folder), table)) std::filesystem::remove(path, ec);
}

void WriteReplay(Game& g, const Replay& replay) {
    const std::string folder = ReplayFolder(g.files);
    const ReplayResult& r = replay.header.result;
    // A game ending with 1200 points and 3 stages cleared gives folder/STAMP-s1200-c3.
    const std::string base = folder + "/" + Stamp(g.plat.UnixTime(), "%Y%m%d-%H%M%S") + "-s" +
                             std::to_string(r.score) + "-c" + std::to_string(r.clears);
    std::string path = base + kReplayExt;
    // Two games ending in the same second (two running games) keep both.
    for (int n = 2; FileExists(path); ++n) path = base + "-" + std::to_string(n) + kReplayExt;
    const std::string text = FormatReplay(replay);
    // An empty folder means there is no writable folder; the message then names no path.
    if (folder.empty() || !MakeFolder(folder) || !RewriteFile(path, [&](const std::string&) { return text; })) {
        TellReplayLost(g, folder.empty() ? std::string() : path);
        return;
    }
    // Pruning follows the write, so the new file counts among the newest kept.
    PruneReplays(g, folder);
}

}  // namespace

ReplayResult ResultNow(const Game& g, const std::string& end) {
    // Every box in play and where the vehicle stands: a replay that went another way shows here
    // even when the scores happen to agree.
    Fnv64 board;
    // The comma after each value keeps neighbours apart: 1 then 23 and 12 then 3 hash differently.
    auto add = [&board](int64_t v) { board.Add(std::to_string(v) + ","); };
    add(g.board.MaxBoxX);
    add(g.board.MaxBoxY);
    for (int x = 0; x < g.board.MaxBoxX; ++x)
        for (int y = 0; y < g.board.MaxBoxY; ++y) {
            const BoxRec& box = g.board.WorkGame.Box[x][y];
            add(box.Cell), add(box.Rot), add(box.BoxAttr);
        }
    for (int64_t v : {g.run.CurBoxX, g.run.CurBoxY, g.run.VehiX, g.run.VehiY, int16_t{g.run.VehiAgl}}) add(v);
    return {g.run.ScoreTotal, g.run.ClearCount, g.run.CurStage, g.options.OptSkill, g.options.OptScreen, end,
            board.Hex()};
}

ReplaySettings CurrentSettings(Game& g) {
    ReplaySettings s;
    s.skill = g.options.OptSkill;
    s.screen = g.options.OptScreen;
    s.useKey = g.options.OptUseKey;
    s.rhtClick = g.options.OptRhtClick;
    s.debug = g.options.OptDebug;
    s.lang = LanguageCode(static_cast<Language>(g.options.OptLanguage));
    s.displayW = g.plat.DisplayWidth();
    s.displayH = g.plat.DisplayHeight();
    return s;
}

void BeginReplayPiece(Game& g) {
    g.replay.StartDraws = g.rng.Draws();
    g.replay.StartSettings = CurrentSettings(g);
    // The table is 1-based: StartTable[i] holds place i+1.
    for (size_t i = 0; i < g.replay.StartTable.size(); ++i) g.replay.StartTable[i] = g.scores.HiScore[i + 1];
    g.plat.Recorder().Begin(g.plat.TickCount());
}

void ReplaySettingsChanged(Game& g) {
    // Only while the piece has no steps; once a step is recorded, its start settings stay.
    if (g.plat.Recorder().Empty()) g.replay.StartSettings = CurrentSettings(g);
}

Replay ReplayOfPiece(Game& g, const std::string& end, bool cut) {
    Replay replay;
    ReplayHeader& h = replay.header;
    h.game = g.replay.GameVersion;
    h.data = g.replay.DataId;
    h.seed = g.replay.Seed;
    h.draws = g.replay.StartDraws;
    h.settings = g.replay.StartSettings;
    h.table = g.replay.StartTable;
    h.date = Stamp(g.plat.UnixTime(), "%Y-%m-%d %H:%M:%S UTC");
    h.result = ResultNow(g, end);
    const uint32_t now = g.plat.TickCount();
    // Cut begins the next piece at now; Peek leaves the running piece as it is.
    replay.steps = cut ? g.plat.Recorder().Cut(now) : g.plat.Recorder().Peek(now);
    return replay;
}

void GameEnded(Game& g, const std::string& end) {
    switch (g.replay.Mode) {
        case ReplayMode::Check:
            g.replay.Ended = ResultNow(g, end);
            return;
        case ReplayMode::Record:
            // With the recorder disabled nothing is written and no new piece is begun.
            if (!g.plat.Recorder().Enabled()) return;
            WriteReplay(g, ReplayOfPiece(g, end, true));
            // The next game's replay starts from the state right after this end.
            BeginReplayPiece(g);
            return;
        case ReplayMode::Off:
        case ReplayMode::Watch: return;
    }
}

std::string ReplayFolder(const GameFiles& files) {
    const std::string dir = WritableFolder(files);
    // WriteReplay and RemoveAllReplays treat an empty result as nowhere to go.
    return dir.empty() ? dir : dir + "/replays";
}

std::vector<KeptReplay> ListReplays(const std::string& folder) {
    std::vector<KeptReplay> found;
    std::error_code ec;
    // A missing or unreadable folder sets ec and yields no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        KeptReplay r;
        if (!entry.is_regular_file(ec) || !ParseReplayName(entry.path().filename().string(), r)) continue;
        r.path = entry.path().string();
        found.push_back(std::move(r));
    }
    // The stamp leads the name, so the names sort by date.
    std::sort(found.begin(), found.end(), [](const KeptReplay& a, const KeptReplay& b) { return a.path > b.path; });
    return found;
}

std::vector<std::string> ReplaysToPrune(const std::vector<KeptReplay>& replays, const HighScores& table, int kept) {
    // Only places with stages cleared spare replays, so an emptied place with HiClear 0 keeps
    // none.
    std::set<std::pair<int32_t, int32_t>> entries;
    for (int i = 1; i <= 10; ++i)
        if (table.HiClear[i] > 0) entries.insert({table.HiScore[i], table.HiClear[i]});
    std::vector<std::string> gone;
    // A negative kept counts as 0; with kept 50 and 60 files, only indices 50 to 59 can go.
    for (size_t i = static_cast<size_t>(std::max(kept, 0)); i < replays.size(); ++i)
        if (!entries.count({replays[i].score, replays[i].clears})) gone.push_back(replays[i].path);
    return gone;
}

void RemoveAllReplays(Game& g) {
    const std::string folder = ReplayFolder(g.files);
    if (folder.empty()) return;
    // The same lock as PruneReplays, so a prune in another running game does not overlap this
    // removal.
    const FileLock lock(g.files.ScoFileName);
    std::error_code ec;
    for (const KeptReplay& r : ListReplays(folder)) std::filesystem::remove(r.path, ec);
}

}  // namespace ralvo

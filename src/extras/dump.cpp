/*
 * Writes a snapshot of the game state to Dump.Log for diagnosis. DumpLines formats file names,
 * options, run and hazard values, the parameter tables, every board box, and every cell and path
 * record into text lines. Small helpers keep each number in a fixed form: a sign place, the digits
 * and one trailing blank. AppendDump joins those lines with CRLF line ends and appends them to
 * Dump.Log in the writable folder, and DumpAll chains the two.
 */
#include "extras/dump.h"

#include <ctime>

#include "data/celldata.h"
#include "model/state.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace ralvo {
namespace {

// Numbers in the dump's format: a sign place
// (blank or "-"), the digits, and one trailing blank.
std::string N(long long v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }
// Any nonzero value is True, not only 1.
std::string B(int16_t v) { return v != 0 ? "True" : "False"; }
// Pads to two digits: 7 gives 07, and 12 stays 12.
std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

template <size_t W>
std::string Fixed(const std::array<char, W>& text) {
    std::string s(text.begin(), text.end());
    for (char& c : s)
        if (c == '\0') c = ' ';
    return s;
}

std::string Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's own tm; the 19-character stamp strftime writes fits well
    // within buf.
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    return buf;
}

std::string DotLine(int index, const DotRec& d) {
    return "  Dot(" + Two(index) + ") = Xx = " + N(d.Xx) + " Yy = " + N(d.Yy) + " Angle = " + N(d.Angle) +
           " Flag = " + N(d.Flag);
}

// One line per table row first..last, never past the table's last row.
void Rows(std::vector<std::string>& o, const char* name, const ParamRow* rows, int first, int last, int maxRow) {
    // maxRow stops a stored line count larger than the table from reading past it; a count of 0
    // gives a last row of -1 and prints nothing.
    for (int i = first; i <= last && i <= maxRow; ++i)
        o.push_back(std::string(name) + "(" + Two(i) + ") = " + DumpRow(rows[i]));
}

}  // namespace

std::string DumpRow(const ParamRow& row) {
    std::string text;
    for (int16_t v : row) {
        const std::string s = std::to_string(v);
        // Numbers shorter than 4 characters are padded on the left; longer ones take their full
        // width and shift the columns: 7 gives "   7 ", and -32768 gives "-32768 ".
        if (s.size() < 4) text.append(4 - s.size(), ' ');
        text += s + " ";
    }
    return text;
}

std::vector<std::string> DumpLines(const Game& g, const std::string& title) {
    std::vector<std::string> o;
    const std::string bar(20, '-');
    // The dump opens with a row of 60 asterisks and closes with 60 slashes, so dumps appended one
    // after another can be told apart.
    o.push_back(std::string(60, '*'));
    o.push_back(title + " dump at " + Now());
    o.push_back(bar);
    o.push_back("IniFileName = " + g.files.IniFileName);
    o.push_back("CfgFileName = " + g.files.CfgFileName);
    o.push_back("ScoFileName = " + g.files.ScoFileName);
    o.push_back("DbgFileName = " + g.files.DbgFileName);
    o.push_back("SoundDevice = " + B(g.files.SoundDevice));
    // Option values go through N, so each carries a sign place and a trailing blank.
    o.push_back("OptSkill = " + N(g.options.OptSkill) + " OptDebug = " + N(g.options.OptDebug));
    o.push_back("OptSkipSoundError = " + N(g.options.OptSkipSoundError));
    o.push_back("OptSkipPCValidate = " + N(g.options.OptSkipPCValidate));
    o.push_back("OptRhtClick = " + N(g.options.OptRhtClick));
    o.push_back("OptScreen = " + N(g.options.OptScreen));
    o.push_back("OptUseKey = " + N(g.options.OptUseKey));
    o.push_back(bar);
    o.push_back("NextCid = " + N(g.run.NextCid) + " NextRot = " + N(g.run.NextRot));
    o.push_back("NextBoxAttr = " + N(g.run.NextBoxAttr));
    o.push_back("MaxBoxX = " + N(g.board.MaxBoxX) + " MaxBoxY = " + N(g.board.MaxBoxY));
    o.push_back("LoadNextGame = " + N(g.run.LoadNextGame));
    o.push_back("PrevTick = " + N(g.run.PrevTick) + " TickCount = " + N(g.run.TickCount));
    o.push_back("TotalTick = " + N(g.run.TotalTick) + " IntvlTick = " + N(g.run.IntvlTick));
    o.push_back("DispSlow = " + B(g.run.DispSlow));
    o.push_back(bar);
    o.push_back("CurStage = " + N(g.run.CurStage));
    o.push_back("ScoreTotal = " + N(g.run.ScoreTotal) + " ClearCount = " + N(g.run.ClearCount));
    o.push_back("ScoreGoing = " + N(g.run.ScoreGoing));
    o.push_back("ScoreCellPass = " + N(g.run.ScoreCellPass) + " ScoreCellOnto = " + N(g.run.ScoreCellOnto));
    o.push_back(bar);
    o.push_back("MoveTimer_Interval = " + N(g.run.MoveTimer_Interval));
    o.push_back("MoveTimer_Enabled = " + B(g.run.MoveTimer_Enabled));
    o.push_back("TimeOutCount = " + N(g.run.TimeOutCount));
    o.push_back(bar);
    o.push_back("VehiX = " + N(g.run.VehiX) + " VehiY = " + N(g.run.VehiY));
    o.push_back("CurBoxX = " + N(g.run.CurBoxX) + " CurBoxY = " + N(g.run.CurBoxY));
    o.push_back("CurEntDir = " + N(g.run.CurEntDir) + " CurPathId = " + N(g.run.CurPathId));
    o.push_back("CurRunDot = " + N(g.run.CurRunDot) + " VehiAgl = " + N(g.run.VehiAgl));
    o.push_back(bar);
    o.push_back("PlaneMode = " + N(g.hazards.PlaneMode) + " FlyMiddle = " + N(g.hazards.FlyMiddle));
    o.push_back("CurFlyX = " + N(g.hazards.CurFlyX) + " CurFlyY = " + N(g.hazards.CurFlyY));
    o.push_back("CurFlyDot = " + N(g.hazards.CurFlyDot));
    o.push_back("PlaneX = " + N(g.hazards.PlaneX) + " PlaneY = " + N(g.hazards.PlaneY));
    o.push_back("TakeOffRate = " + N(g.run.TakeOffRate));
    o.push_back(bar);
    o.push_back("BombRate = " + N(g.run.BombRate) + " BombGoOn = " + N(g.hazards.BombGoOn));
    o.push_back("CurBombPoint = " + N(g.hazards.CurBombPoint));
    o.push_back("BombX = " + N(g.hazards.BombX) + " BombY = " + N(g.hazards.BombY));
    o.push_back(bar);
    o.push_back("RockMode = " + N(g.hazards.RockMode));
    o.push_back("RockRate = " + N(g.run.RockRate) + " RockLimit = " + N(g.run.RockLimit));
    // All 10 rock slots are listed, whatever RockMode holds.
    for (int r = 0; r < 10; ++r) {
        const RockRec& k = g.hazards.CurRock[r];
        o.push_back("CurRock(" + std::to_string(r) + ")");
        o.push_back("  RockSts = " + N(k.RockSts));
        o.push_back("  RollX = " + N(k.RollX) + " RollY = " + N(k.RollY));
        o.push_back("  RdifX = " + N(k.RdifX) + " RdifY = " + N(k.RdifY));
    }
    o.push_back(bar);
    o.push_back("KeyCurX = " + N(g.run.KeyCurX) + " KeyCurY = " + N(g.run.KeyCurY));
    o.push_back("KeyDone = " + N(g.run.KeyDone));
    o.push_back(bar);
    o.push_back("HoleRate = " + N(g.run.HoleRate) + " WarpRate = " + N(g.run.WarpRate));
    o.push_back(bar);
    o.push_back("ScoreTotal = " + N(g.run.ScoreTotal) + " ScoreGoing = " + N(g.run.ScoreGoing));
    o.push_back("ClearCount = " + N(g.run.ClearCount));
    o.push_back("ScoreCellPass = " + N(g.run.ScoreCellPass) + " ScoreCellOnto = " + N(g.run.ScoreCellOnto));
    o.push_back(bar);
    o.push_back("StageParamLine = " + N(g.tables.StageParamLine));
    // Line counts become last row numbers; Cell rows start at 1, so its count is itself the last
    // row.
    Rows(o, "StageParam", g.tables.StageParam.data(), 0, g.tables.StageParamLine - 1, 9);
    o.push_back(bar);
    Rows(o, "SkillParam", g.tables.SkillParam.data(), 0, 2, 2);
    o.push_back(bar);
    o.push_back("SpeedParamLine = " + N(g.tables.SpeedParamLine) + " CurSpeedIndex = " + N(g.run.CurSpeedIndex));
    Rows(o, "SpeedParam", g.tables.SpeedParam.data(), 0, g.tables.SpeedParamLine - 1, 9);
    o.push_back(bar);
    o.push_back("ScreenSizeLine = " + N(g.tables.ScreenSizeLine));
    Rows(o, "ScreenSize", g.tables.ScreenSize.data(), 0, g.tables.ScreenSizeLine - 1, 9);
    o.push_back(bar);
    o.push_back("CellDiceLine = " + N(g.tables.CellDiceLine));
    Rows(o, "CellDice", g.tables.CellDice.data(), 1, g.tables.CellDiceLine, 100);
    o.push_back(bar);
    o.push_back("WorkGame");
    // The game header and title are fixed-width character arrays, printed at full width through
    // Fixed.
    o.push_back("  GameHdr = " + Fixed(g.board.WorkGame.GameHdr) + " GameId = " + N(g.board.WorkGame.GameId));
    o.push_back("  GameTitle = " + Fixed(g.board.WorkGame.GameTitle));
    // Every box of the board array is listed, x outer and y inner, not only the MaxBoxX by MaxBoxY
    // boxes in use.
    for (int x = 0; x < kMaxBoxX; ++x)
        for (int y = 0; y < kMaxBoxY; ++y) {
            const BoxRec& b = g.board.WorkGame.Box[x][y];
            o.push_back("  Box(" + std::to_string(x) + "," + std::to_string(y) + ") = Cell = " + N(b.Cell) +
                        " Rot = " + N(b.Rot) + " BoxAttr = " + N(b.BoxAttr));
        }
    o.push_back(bar);
    o.push_back("SaveNumCellDim = " + N(g.tables.SaveNumCellDim));
    o.push_back("NextNumCellDim = " + N(g.tables.NextNumCellDim));
    // Each cell record prints its header; the id, attribute and 4 by 4 PathType grid follow only
    // when IsValidCell accepts it, with a slash after each group of four.
    for (int i = 1; i <= kMaxCells; ++i) {
        const CellRec& c = g.tables.CellDim[i];
        o.push_back(std::string(10, '-'));
        o.push_back("CellDim(" + std::to_string(i) + ")  CellHdr = " + Fixed(c.CellHdr));
        if (!IsValidCell(g.tables, i)) continue;
        o.push_back("  CellId = " + N(c.CellId) + " Cellattr = " + N(c.Cellattr));
        std::string types = "  PathType(*,*) = ";
        for (int k = 0; k < 4; ++k) {
            for (int j = 0; j < 4; ++j) types += std::to_string(c.PathType[k][j]) + " ";
            types += "/ ";
        }
        o.push_back(types);
    }
    // Paths are handled the same way through IsValidPath, adding the first and last dot of each
    // valid path.
    for (int i = 1; i <= kMaxPaths; ++i) {
        const PathRec& p = g.tables.PathDim[i];
        o.push_back(std::string(10, '-'));
        o.push_back("PathDim(" + std::to_string(i) + ")  PathHdr = " + Fixed(p.PathHdr));
        if (!IsValidPath(g.tables, i)) continue;
        o.push_back("  PathId = " + N(p.PathId) + " PathDir = " + N(p.PathDir));
        o.push_back("  PathLen = " + N(p.PathLen) + " PathMid = " + N(p.PathMid));
        // A path of one dot shows it once; an empty or corrupt length shows no dot.
        const int last = p.PathLen - 1;
        if (last >= 0 && last < kMaxDots) {
            o.push_back(DotLine(0, p.Dot[0]));
            if (last > 0) o.push_back(DotLine(last, p.Dot[last]));
        }
    }
    o.push_back(std::string(60, '/'));
    return o;
}

void AppendDump(Game& g, const std::vector<std::string>& lines) {
    std::string text;
    // Lines are joined with CRLF, the last line included.
    for (const std::string& line : lines) text += line + "\r\n";
    // The rest of the program does not depend on the dump: a failed write is skipped.
    const std::string folder = WritableFolder(g.files);
    // MakeFolder runs first; if it fails, the append is not tried, and either failure is only
    // passed to plat.Note.
    if (!MakeFolder(folder) || !AppendTextFile(folder + "/Dump.Log", text)) g.plat.Note("Dump.Log could not be written");
}

// Builds the lines and appends them in one step; DumpLines only reads g.
void DumpAll(Game& g, const std::string& title) { AppendDump(g, DumpLines(g, title)); }

}  // namespace ralvo

// The cell and path data files on any bytes, and a game played on whatever they load:
// the vehicle runs, cells are laid ahead of it, games follow each other, with the
// committed configuration and pictures. Input: two bytes (little-endian) giving the
// length of PATH.DAT, then PATH.DAT, then CELL.DAT.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "data/celldata.h"
#include "data/config.h"
#include "data/tables.h"
#include "extras/dump.h"
#include "game/stage.h"
#include "game/timing.h"
#include "game/vehicle.h"
#include "model/state.h"
#include "placement/input.h"
#include "platform/headless/headless_platform.h"
#include "platform/profile.h"
#include "render/figure.h"
#include "render/layout.h"
#include "shell/errors.h"
#include "shell/lifecycle.h"
#include "shell/shell_game.h"
#include "track/track.h"

namespace {

namespace fs = std::filesystem;

// What every run shares: a folder for the data files, the configuration and the pictures.
struct Shared {
    std::string dir;
    ralvo::ProfileFile config = ralvo::ProfileFile::FromBytes("");
    ralvo::Figure figure;

    Shared() {
        char pattern[] = "/tmp/ralvo-fuzz-XXXXXX";
        dir = mkdtemp(pattern);
        config = ralvo::ProfileFile(std::string(RALVO_ASSETS_DIR) + "/Ralvo.CFG");
        ralvo::LoadFigure(figure);
    }
    ~Shared() { fs::remove_all(dir); }
};

Shared& Common() {
    static Shared shared;
    return shared;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

// The box beyond the exit of the vehicle's path, if its path has one and it lies on the board.
bool BoxAhead(ralvo::Game& g, int& x, int& y) {
    if (!ralvo::IsValidPath(g.tables, g.run.CurPathId)) return false;
    const int d = ralvo::ExitSide(g.tables, g.run.CurEntDir, g.run.CurPathId);
    if (d < 0) return false;
    x = g.run.CurBoxX + ralvo::StepX(d);
    y = g.run.CurBoxY + ralvo::StepY(d);
    return x >= 0 && y >= 0 && x < g.board.MaxBoxX && y < g.board.MaxBoxY;
}

void Play(ralvo::Game& g) {
    ralvo::MenuStart_Click(g.run);
    for (int pass = 0; pass < 1000; ++pass) {
        ralvo::MainLoopPass(g);
        if (g.run.GameMode == ralvo::kModeIdle && !g.run.MoveTimer_Enabled && g.run.LoadNextGame == 0) ralvo::MenuStart_Click(g.run);
        int x = 0, y = 0;
        if (pass % 7 == 0 && g.run.GameMode != ralvo::kModeIdle && BoxAhead(g, x, y))
            ralvo::BoardMouseDown(g, pass % 3 == 0 ? 2 : 1, ralvo::BoxToPixelX(x) + 40, ralvo::BoxToPixelY(y) + 40);
        g.plat.WaitForEvents(g.run.LoadNextGame == 1 ? 0 : ralvo::StepDueInMs(g));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Shared& shared = Common();
    const size_t pathBytes = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
    WriteFile(shared.dir + "/PATH.DAT", data + 2, pathBytes);
    WriteFile(shared.dir + "/CELL.DAT", data + 2 + pathBytes, size - 2 - pathBytes);
    fs::remove(shared.dir + "/Dump.Log");

    ralvo::HeadlessPlatform p;
    ralvo::ShellGame g(p, 7);
    g.files.AppDir = shared.dir;
    g.options.OptSound = 0;
    g.options.OptSkill = 1;
    g.options.OptUseKey = -1;
    // The pictures are lent to this run and given back however it ends.
    std::swap(g.screen.Fig, shared.figure);
    try {
        if (const int16_t cod = ralvo::LoadConfigFrom(g.tables, shared.config)) ralvo::ErrorStop(g, 21, cod);
        ralvo::ApplySkillToDice(g.tables, g.options);
        if (const auto error = ralvo::LoadPaths(g.tables, g.files)) ralvo::DataFileError(g, *error);
        if (const auto error = ralvo::LoadCells(g.tables, g.files)) ralvo::DataFileError(g, *error);
        g.tables.SaveNumCellDim = g.tables.NumCellDim;
        ralvo::LayoutWindow(g);
        g.tables.NumPathDim = ralvo::BuildDeadEndPaths(g.tables.PathDim);
        ralvo::FillBuiltInTables(g.tables);
        ralvo::DumpLines(g, "fuzz");
        Play(g);
    } catch (const ralvo::ProgramEnded&) {
        // A data error ends the program through its message: the expected way out.
    }
    std::swap(g.screen.Fig, shared.figure);
    return 0;
}

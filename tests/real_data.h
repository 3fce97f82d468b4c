// The committed data set, loaded the way start-up loads it but without a window.
#pragma once
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/celldata.h"
#include "data/config.h"
#include "data/tables.h"
#include "game/vehicle.h"
#include "model/state.h"
#include "render/draw.h"
#include "track/track.h"

namespace ralvo {

inline void LoadRealDataSet(Game& g, int32_t skill) {
    g.files.AppDir = std::string(RALVO_SOURCE_DIR) + "/assets";
    g.files.CfgFileName = g.files.AppDir + "/Ralvo.CFG";
    // The committed data set loads without an error; a test that finds one fails on it.
    if (LoadConfig(g.tables, g.files) != 0 || LoadPaths(g.tables, g.files) || LoadCells(g.tables, g.files)) throw std::runtime_error("the data set does not load");
    g.options.OptSkill = skill;
    ApplySkillToDice(g.tables, g.options);
    g.tables.SaveNumCellDim = g.tables.NumCellDim;
    g.tables.NumPathDim = BuildDeadEndPaths(g.tables.PathDim);
    FillBuiltInTables(g.tables);
}

// The absolute exit side of a cell entered through side entry on its first path, or -1.
inline int ExitOfCell(const Game& g, int16_t cell, int16_t rot, int entry) {
    const int16_t pid = OfferedPaths(g.tables.CellDim[cell], rot, entry)[0];
    if (pid == 0) return -1;
    return PathExit(entry, g.tables.PathDim[pid].PathDir);
}

// Lays a closed ring of the real straight (1) and curve (2) round columns x0..x1 and
// rows y0..y1, run clockwise, and puts the vehicle running on its first dot in (x0, y0).
// Draw the board's background first: the vehicle saves what lies under it.
// `special` may replace a box's cell by another that runs the same way (for example a marsh straight).
inline void LayRing(Game& g, int x0, int y0, int x1, int y1, std::pair<int, int> specialBox = {-1, -1},
                    int16_t special = 0) {
    std::vector<std::pair<int, int>> boxes;
    for (int x = x0; x <= x1; ++x) boxes.push_back({x, y0});
    for (int y = y0 + 1; y <= y1; ++y) boxes.push_back({x1, y});
    for (int x = x1 - 1; x >= x0; --x) boxes.push_back({x, y1});
    for (int y = y1 - 1; y > y0; --y) boxes.push_back({x0, y});
    const auto side = [](std::pair<int, int> a, std::pair<int, int> b) {
        return b.first > a.first ? 0 : b.second > a.second ? 1 : b.first < a.first ? 2 : 3;
    };
    const size_t n = boxes.size();
    for (size_t i = 0; i < n; ++i) {
        const int entry = Opposite(side(boxes[(i + n - 1) % n], boxes[i]));
        const int exit = side(boxes[i], boxes[(i + 1) % n]);
        const bool isSpecial = boxes[i] == specialBox;
        const std::vector<int16_t> cells = isSpecial ? std::vector<int16_t>{special} : std::vector<int16_t>{1, 2};
        for (int16_t cell : cells)
            for (int16_t rot = 0; rot < 4; ++rot)
                if (ExitOfCell(g, cell, rot, entry) == exit) g.board.WorkGame.Box[boxes[i].first][boxes[i].second] = {cell, rot, 0};
        DrawCell(g, boxes[i].first, boxes[i].second);
        DrawMarker(g, boxes[i].first, boxes[i].second);
    }
    const BoxRec& b = g.board.WorkGame.Box[x0][y0];
    g.run.CurBoxX = static_cast<int16_t>(x0);
    g.run.CurBoxY = static_cast<int16_t>(y0);
    g.run.CurEntDir = static_cast<int16_t>(Opposite(side(boxes[n - 1], boxes[0])));
    g.run.CurPathId = OfferedPaths(g.tables.CellDim[b.Cell], b.Rot, g.run.CurEntDir)[0];
    g.run.CurRunDot = 0;
    g.run.GameMode = kModeRunning;
    g.run.MoveTimer_Enabled = kTrue;
    int16_t result = kRunGoOn;
    RunDot(g, 0, result);  // draws the vehicle there, saving what lies under it
}

}  // namespace ralvo

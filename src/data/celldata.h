// Cell and path tables: loading, validity, rotation, dead-end twins, private copies.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/records.h"

namespace ralvo {
struct Game;

// The message of a data file that could not be opened, read or closed; the caller shows it
// and ends the program.
using DataFileResult = std::optional<std::string>;

[[nodiscard]] DataFileResult LoadPaths(Game& g);
[[nodiscard]] DataFileResult LoadCells(Game& g);
bool IsValidCell(const Game& g, int cid);
bool IsValidPath(const Game& g, int pid);
DotRec RotateDot(const DotRec& dot, int r);
// Makes path i + 18 from every path i with an exit; returns the last id filled.
int16_t BuildDeadEndPaths(Game& g);
// The same on a bare path table (ids 1..36), for tools that check a data set without a game.
int16_t BuildDeadEndPaths(std::array<PathRec, kMaxPaths + 1>& paths);
// Gives box (x, y) a private copy of its cell (once) and ors mask into its BoxAttr.
// Returns the copy's id.
int16_t MarkBoxAttr(Game& g, int x, int y, int32_t mask);

}  // namespace ralvo

// Cell and path tables: loading, validity, rotation, dead-end twins, private copies.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/records.h"

namespace ralvo {
struct Game;
struct GameFiles;
struct Tables;

// The message of a data file that could not be opened, read or closed (or, for the path
// file, held no path at all); the caller shows it and ends the program.
using DataFileResult = std::optional<std::string>;

[[nodiscard]] DataFileResult LoadPaths(Tables& tables, const GameFiles& files);
[[nodiscard]] DataFileResult LoadCells(Tables& tables, const GameFiles& files);
bool IsValidCell(const Tables& tables, int cid);
bool IsValidPath(const Tables& tables, int pid);
DotRec RotateDot(const DotRec& dot, int r);
// Makes path i + 18 from every path i with an exit in the path table (ids 1..36); returns
// the last id filled.
int16_t BuildDeadEndPaths(std::array<PathRec, kMaxPaths + 1>& paths);
// Gives box (x, y) a private copy of its cell (once) and ors mask into its BoxAttr.
// Returns the copy's id.
int16_t MarkBoxAttr(Game& g, int x, int y, int32_t mask);

}  // namespace ralvo

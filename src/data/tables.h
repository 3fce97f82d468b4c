#pragma once

namespace ralvo {
struct Game;
struct Tables;

// Fills FlyStep, BombMask, BombPoint, CollapseMask, CollapseOffset.
void FillBuiltInTables(Tables& tables);

}  // namespace ralvo

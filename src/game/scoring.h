// Stage score and game total (the counters are drawn by render/counters.h).
#pragma once
#include <cstdint>

namespace ralvo {
struct Game;

// Counts what is left of the stage score into the total, visibly, and counts the stage as cleared.
void TransferStageScore(Game& g);

}  // namespace ralvo

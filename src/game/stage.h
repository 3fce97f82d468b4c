// Game menu commands, stage start, the random board and the vehicle's start.
#pragma once
#include <cstdint>
#include <string>

#include "platform/image.h"

namespace ralvo {
struct Game;
struct Options;
struct Run;

// Game menu opened: Start/Stop and skill items follow GameMode and OptSkill.
void MenuGame_Click(Options& options, const Run& run);
void MenuStart_Click(Run& run);
void MenuStop_Click(Game& g);

// Sets the stage variables for CurStage from its stage row, the skill and the screen size.
// False after a configuration file error (no row for the stage, a value out of range).
bool SetStageVariables(Game& g);
// Advances CurStage, sets the stage variables and starts the stage.
void ApplyStageParams(Game& g);

// Starts stage CurStage; called by ApplyStageParams once the stage variables are set.
void StartStage(Game& g);
void InitBoard(Game& g);
void ReserveNeighbours(Game& g, int x, int y);
void PlaceVehicle(Game& g);
// The caption label centred over the board's middle row.
void ShowBoardMessage(Game& g, const std::string& text, int16_t size, Rgb colour, int16_t style);

}  // namespace ralvo

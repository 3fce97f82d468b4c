// The ways out of the simulation. An error shows a box, ends the program and may
// append a dump; ending a game may open the score dialog. Those live in the shell, above
// everything that finds an error or ends a run, so the layers below reach them through
// this interface, which the shell implements (shell/shell_game.h).
#pragma once
#include <cstdint>

namespace ralvo {
struct Game;

class ShellHooks {
public:
    virtual ~ShellHooks() = default;
    virtual void ErrorStop(Game& g, int16_t err, int16_t cod) const = 0;
    virtual void EndGame(Game& g) const = 0;
    [[noreturn]] virtual void EndProgram(Game& g, int exitCode) const = 0;
    [[noreturn]] virtual void Quit(Game& g) const = 0;
};

// Shows the error and ends the program. Returns only for a sound error (31)
// while OptSkipSoundError is on.
void ErrorStop(Game& g, int16_t err, const int16_t& cod);
// Ends the game in progress; a result good enough for the table asks for a name.
void EndGame(Game& g);
// exitCode is 0 for a normal end; a fatal error ends with 1 so a script or shell sees it failed.
[[noreturn]] void EndProgram(Game& g, int exitCode = 0);
// The player quits (Esc, the Exit command, closing the window): a run that has cleared a
// stage ends first as Stop ends it, so that its result is not lost; then EndProgram.
[[noreturn]] void QuitProgram(Game& g);

}  // namespace ralvo

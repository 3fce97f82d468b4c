// The shell's answer to the simulation's ways out (model/shell_hooks.h), and a game
// wired to it: what the program, the tools and the tests of whole games build.
#pragma once
#include <cstdint>

#include "model/state.h"

namespace ralvo {

class Shell final : public ShellHooks {
public:
    void ErrorStop(Game& g, int16_t err, int16_t cod) const override;
    void EndGame(Game& g) const override;
    [[noreturn]] void EndProgram(Game& g, int exitCode) const override;
    [[noreturn]] void Quit(Game& g) const override;
};

// The one Shell; it holds nothing, so every game may share it.
const Shell& TheShell();

struct ShellGame : Game {
    explicit ShellGame(Platform& platform, uint64_t seed = 1) : Game(platform, TheShell(), seed) {}
};

}  // namespace ralvo

// A stand-in for the shell, for the layers below it: records what reaches it and
// unwinds where the real shell would end the program.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "model/shell_hooks.h"

namespace ralvo::test {

struct Stopped {
    int16_t err = 0;
    int16_t cod = 0;
};

class FakeShell final : public ShellHooks {
public:
    void ErrorStop(Game&, int16_t err, int16_t cod) const override {
        errors.emplace_back(err, cod);
        throw Stopped{err, cod};
    }
    void EndGame(Game&) const override { ++endGames; }
    [[noreturn]] void EndProgram(Game&, int exitCode) const override { throw exitCode; }
    [[noreturn]] void Quit(Game&) const override { throw 0; }

    mutable std::vector<std::pair<int16_t, int16_t>> errors;
    mutable int endGames = 0;
};

}  // namespace ralvo::test

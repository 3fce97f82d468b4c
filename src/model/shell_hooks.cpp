#include "model/shell_hooks.h"

#include <cstdlib>

#include "model/state.h"

namespace ralvo {

void ErrorStop(Game& g, int16_t err, const int16_t& cod) { g.shell.ErrorStop(g, err, cod); }
void EndGame(Game& g) { g.shell.EndGame(g); }
void EndProgram(Game& g, int exitCode) {
    g.shell.EndProgram(g, exitCode);
    std::abort();  // a shell whose EndProgram returned is broken
}
void QuitProgram(Game& g) {
    g.shell.Quit(g);
    std::abort();
}

}  // namespace ralvo

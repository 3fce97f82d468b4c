/*
 * Plays the five effects, each through Play with its own detail number.
 */
#include "sound/sound.h"

#include "model/shell_hooks.h"
#include "model/state.h"

namespace ralvo {
namespace {

void Play(Game& g, const std::string& file, int16_t detail) {
    // Silent unless OptSound and SoundDevice share a set bit.
    if ((g.options.OptSound & static_cast<int32_t>(g.files.SoundDevice)) == 0) return;
    // A failed wave stops with error 31, detail 1 to 5 naming the effect.
    if (!g.plat.PlayWave(file)) ErrorStop(g, 31, detail);
}

}  // namespace

void PlayCrash(Game& g) { Play(g, g.files.CrashFileName, 1); }
void PlayBomb(Game& g) { Play(g, g.files.BombFileName, 2); }
void PlaySplash(Game& g) { Play(g, g.files.SplashFileName, 3); }
void PlayClick(Game& g) { Play(g, g.files.ClickFileName, 4); }
void PlayGoal(Game& g) { Play(g, g.files.GoalFileName, 5); }

}  // namespace ralvo

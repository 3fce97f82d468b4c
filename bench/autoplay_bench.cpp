// The automatic player's cost: whole stages played by the expert, start-up included,
// so the balance report's running time can be read off it.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>

#include "session.h"

namespace ralvo::autoplay {
namespace {

// One game per iteration, the expert on the given skill and size, left after five stages.
void BM_ExpertStage(benchmark::State& state) {
    QTemporaryDir user;
    int64_t stages = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        GameSetup setup;
        setup.dataDir = RALVO_BIN_DIR;
        setup.userDir = user.path().toStdString();
        setup.skill = static_cast<int>(state.range(0));
        setup.screen = static_cast<int>(state.range(1));
        setup.strength = 2;
        setup.seed = seed++;
        setup.stageCap = 5;
        const GamePlayed game = PlayGame(setup);
        stages += static_cast<int64_t>(game.stages.size());
        benchmark::DoNotOptimize(game.result.score);
    }
    // CPU seconds per stage played.
    state.counters["per_stage"] =
        benchmark::Counter(static_cast<double>(stages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExpertStage)->Args({0, 0})->Args({1, 4})->Args({2, 4})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace ralvo::autoplay

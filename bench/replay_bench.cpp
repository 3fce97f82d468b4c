// Checking a replay: an expert's game of five stages read back and played again on the
// virtual clock, as `ralvo --headless --replay` does.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/replay.h"
#include "recorded_game.h"
#include "shell/replay_run.h"
#include "shell/shell_game.h"

namespace ralvo::autoplay {
namespace {

void BM_CheckReplay(benchmark::State& state) {
    const std::string text = RecordedGame(2, 4, 5);
    for (auto _ : state) {
        QTemporaryDir folder;
        const ReplayParseResult parsed = ParseReplay(text);
        PrepareReplayFolder(folder.path().toStdString(), parsed.replay.header);
        HeadlessPlatform plat;
        ShellGame g(plat);
        g.files.AppDir = RALVO_BIN_DIR;
        PlayReplay(plat, g, parsed.replay, folder.path().toStdString());
        benchmark::DoNotOptimize(ReplayedResult(g) == parsed.replay.header.result);
    }
}
BENCHMARK(BM_CheckReplay)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace ralvo::autoplay

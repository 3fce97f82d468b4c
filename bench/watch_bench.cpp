// Watching a replay in the window (offscreen) at 1×, 2× and 4×: the same game in real time, in
// half of it and in a quarter. The counter game_per_real says how many game milliseconds passed
// in a real one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "game/timing.h"
#include "platform/qt/qt_platform.h"
#include "platform/replay.h"
#include "recorded_game.h"
#include "shell/events.h"
#include "shell/lifecycle.h"
#include "shell/paths.h"
#include "shell/replay_watch.h"
#include "shell/shell_game.h"

namespace ralvo::autoplay {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "ralvo_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A folder holding the data set, to play in.
void CopyDataSet(const QString& to) {
    const QDir bin(QStringLiteral(RALVO_BIN_DIR));
    for (const QString& file : bin.entryList({"*.DAT", "*.CFG", "*.wav"}, QDir::Files))
        QFile::copy(bin.filePath(file), QDir(to).filePath(file));
}

void BM_WatchReplay(benchmark::State& state) {
    App();
    // An average player's first stage, recorded.
    static QTemporaryDir kept;
    static const std::string path = [] {
        const std::string file = kept.filePath(QStringLiteral("game.replay")).toStdString();
        std::ofstream(file) << RecordedGame(1, 4, 1);
        return file;
    }();
    const int speed = static_cast<int>(state.range(0));
    double gameMs = 0, realMs = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        CopyDataSet(folder.path());
        QtPlatform plat;
        ShellGame g(plat);
        ChooseFolders(g.files, folder.path().toStdString());
        GameEvents events(g);
        plat.SetEventSink(&events);
        StartUp(g);
        if (!WatchReplayFile(g, path)) {
            state.SkipWithError("the replay was refused");
            return;
        }
        plat.SetSpeed(speed);
        QElapsedTimer real;
        real.start();
        const uint32_t began = plat.TickCount();
        while (plat.Watching()) {
            MainLoopPass(g);
            plat.WaitForEvents(g.run.LoadNextGame == 1 ? 0 : StepDueInMs(g));
        }
        gameMs += plat.TickCount() - began;
        realMs += static_cast<double>(real.elapsed());
    }
    state.counters["game_per_real"] = gameMs / realMs;
}
BENCHMARK(BM_WatchReplay)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace ralvo::autoplay

// Saving into a settings or score file of a million lines: one クリア, one named entry
// with a million sections before [Score], one option. Target: well under a second each,
// growing with the file's length alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "extras/scores.h"
#include "platform/headless/headless_platform.h"
#include "shell/options.h"
#include "shell/shell_game.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;

constexpr int kLines = 1000 * 1000;

// The values are both the benchmark argument and the index into kSaveNames, so the two lists must
// stay in the same order.
enum Save : int { kClearScores, kNameAnEntry, kChangeAnOption };
const char* const kSaveNames[] = {"クリア, a million keys in [Score]", "an entry, a million sections before [Score]",
                                  "an option, a million keys in [Setup]"};

// Builds kLines CRLF lines: section headers such as "[S12]\r\n" when naming an entry, keys such as
// "Junk12=1\r\n" otherwise, for i = 12.
std::string Padding(Save save) {
    std::string text;
    text.reserve(static_cast<size_t>(kLines) * 16);
    for (int i = 0; i < kLines; ++i)
        text += save == kNameAnEntry ? "[S" + std::to_string(i) + "]\r\n" : "Junk" + std::to_string(i) + "=1\r\n";
    return text;
}

void BM_SaveIntoAHugeFile(benchmark::State& state) {
    const auto save = static_cast<Save>(state.range(0));
    // The folder is named by process id and cleared first, so leftovers from an earlier run do not
    // change the result.
    const fs::path dir = fs::temp_directory_path() / ("ralvo-save-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string padding = Padding(save);
    const std::string file = (dir / (save == kChangeAnOption ? "Ralvo.INI" : "Ralvo.SCO")).string();
    // Naming an entry puts the padding ahead of a [Score] section holding one entry, Score10=-5;
    // clearing puts the padding as keys inside [Score]; changing an option puts them inside
    // [Setup].
    const std::string before = save == kNameAnEntry ? padding + "[Score]\r\nScore10=-5\r\n"
                               : save == kClearScores ? "[Score]\r\n" + padding
                                                      : "[Setup]\r\n" + padding;
    for (auto _ : state) {
        // Each save changes the file, so every iteration writes it back and reloads the scores
        // with the timer paused; only the save itself is timed.
        state.PauseTiming();
        std::ofstream(file, std::ios::binary) << before;
        HeadlessPlatform p;
        ShellGame g(p);
        g.files.ScoFileName = (dir / "Ralvo.SCO").string();
        g.files.IniFileName = (dir / "Ralvo.INI").string();
        g.files.DbgFileName = (dir / "Ralvo.DBG").string();
        g.tables.ScreenSizeLine = 1;
        LoadScore(g);
        state.ResumeTiming();
        switch (save) {
            case kClearScores: ClearButton_Click(g); break;
            case kNameAnEntry:
                // The entry is named after the score display: DispScore is called with 100 first,
                // then the OK click gives the name.
                DispScore(g, 100, 1);
                OkButton_Click(g, "たろう");
                break;
            case kChangeAnOption: MenuSkill_Click(g, 1); break;
        }
    }
    fs::remove_all(dir);
    state.SetLabel(kSaveNames[save]);
}
// A fixed three iterations, since each one rewrites a file of about a million lines.
BENCHMARK(BM_SaveIntoAHugeFile)
    ->Arg(kClearScores)
    ->Arg(kNameAnEntry)
    ->Arg(kChangeAnOption)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace ralvo

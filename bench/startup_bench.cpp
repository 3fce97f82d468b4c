// Start-up with a 10 MB configuration or settings file. Target: under 0.2 s each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/lifecycle.h"
#include "shell/shell_game.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;

// The least number of bytes of padding Bloat adds; the key shapes may go past it by one line.
constexpr size_t kBigFile = 10 * 1000 * 1000;

// The values are the benchmark's second argument and the index into kShapeNames, so the two lists
// must stay in the same order.
enum Shape : int { kKeysInItsSection, kKeysInAnotherSection, kOneLongLine, kEmptyLines };
const char* const kShapeNames[] = {"keys in its own section", "keys in another section", "one long line",
                                   "empty lines"};

// The file's own text with about 10 MB of the given shape added in front of its keys.
std::string Bloat(const std::string& section, const std::string& keys, Shape shape) {
    std::string junk;
    junk.reserve(kBigFile + 64);
    switch (shape) {
        case kKeysInItsSection:
        case kKeysInAnotherSection:
            // Lines such as "Junk0=1, 2, 3\r\n" (15 bytes) are added until the size reaches
            // kBigFile, so the last line can cross it; the extra 64 reserved bytes cover that.
            for (int i = 0; junk.size() < kBigFile; ++i) junk += "Junk" + std::to_string(i) + "=1, 2, 3\r\n";
            break;
        case kOneLongLine: junk = "Junk=" + std::string(kBigFile, '7') + "\r\n"; break;
        // Bare "\n" bytes with no "\r", unlike the other shapes.
        case kEmptyLines: junk.assign(kBigFile, '\n'); break;
    }
    // For this shape the padding sits in its own [Junk] section ahead of the real header; for
    // every other shape it lies inside the real section, ahead of its keys.
    if (shape == kKeysInAnotherSection) return "[Junk]\r\n" + junk + "[" + section + "]\r\n" + keys;
    return "[" + section + "]\r\n" + junk + keys;
}

// A game folder with the committed data set; the settings file or the configuration is 10 MB.
struct BigFolder {
    fs::path dir;
    BigFolder(bool bigConfig, Shape shape) {
        dir = fs::temp_directory_path() / ("ralvo-bench-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* name : {"CELL.DAT", "PATH.DAT", "Ralvo.CFG"})
            fs::copy_file(fs::path(RALVO_BIN_DIR) / name, dir / name);
        const std::string settings = "Sound=0\r\nSkill=1\r\nScreen=2\r\n";
        if (bigConfig) {
            std::ifstream in(dir / "Ralvo.CFG", std::ios::binary);
            std::string cfg(std::istreambuf_iterator<char>(in), {});
            // Keeps only the text after the "[Config]" header (8 characters), since Bloat writes
            // the header again.
            cfg = cfg.substr(cfg.find("[Config]") + 8);
            std::ofstream(dir / "Ralvo.CFG", std::ios::binary) << Bloat("Config", cfg, shape);
            // With the configuration bloated, the settings file stays small, and the other way
            // round.
            std::ofstream(dir / "Ralvo.INI", std::ios::binary) << "[Setup]\r\n" << settings;
        } else {
            std::ofstream(dir / "Ralvo.INI", std::ios::binary) << Bloat("Setup", settings, shape);
        }
    }
    ~BigFolder() { fs::remove_all(dir); }
};

void BM_StartUpWithBigFile(benchmark::State& state) {
    // Argument 0 bloats Ralvo.CFG; argument 1 bloats Ralvo.INI.
    const bool bigConfig = state.range(0) == 0;
    const auto shape = static_cast<Shape>(state.range(1));
    BigFolder folder(bigConfig, shape);
    for (auto _ : state) {
        HeadlessPlatform p;
        ShellGame g(p);
        g.files.AppDir = folder.dir.string();
        g.files.SeedOverride = 7;
        StartUp(g);
        // Screen=2 comes only from the settings file and a nonzero ScreenSizeLine comes from the
        // configuration, so together they show that both files were read past the padding.
        if (g.options.OptScreen != 2 || g.tables.ScreenSizeLine == 0) state.SkipWithError("the files were not read");
    }
    state.SetLabel(std::string(bigConfig ? "Ralvo.CFG" : "Ralvo.INI") + ", " + kShapeNames[shape]);
}
// Two files times four shapes gives eight cases, each held to five start-ups.
BENCHMARK(BM_StartUpWithBigFile)
    ->ArgsProduct({{0, 1}, {kKeysInItsSection, kKeysInAnotherSection, kOneLongLine, kEmptyLines}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace ralvo

// Ralvo: the real window, or the headless harness with --headless.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "build_info.h"
#include "extras/dump.h"
#include "model/state.h"
#include "platform/folders.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/high_dpi.h"
#include "platform/qt/qt_platform.h"
#include "platform/script.h"
#include "platform/texts.h"
#include "render/figure.h"
#include "shell/events.h"
#include "shell/lifecycle.h"
#include "shell/paths.h"
#include "shell/replay_run.h"
#include "shell/replay_watch.h"
#include "shell/shell_game.h"
#include "shell/usage.h"

namespace {

struct Options {
    bool headless = false;
    std::string dir;
    bool dirGiven = false;
    std::optional<uint64_t> seed;
    std::string script;
    bool scriptGiven = false;
    std::string log;
    std::optional<ralvo::Language> lang;
    bool record = false;
    std::string replay;
    bool replayGiven = false;
};

using ralvo::kUsage;

// Parses the command line; prints the problem and returns nullopt on bad input.
std::optional<Options> ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--record") {
            o.record = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            std::cout << ralvo::HelpText();
            std::exit(0);
        }
        if (a == "--version") {
            std::cout << ralvo::VersionText();
            std::exit(0);
        }
        if (a != "--dir" && a != "--seed" && a != "--script" && a != "--log" && a != "--lang" && a != "--replay") {
            std::cerr << "ralvo: unknown argument: " << a << "\n" << kUsage;
            return std::nullopt;
        }
        if (!(v = value())) {
            std::cerr << "ralvo: " << a << " needs a value\n" << kUsage;
            return std::nullopt;
        }
        if (a == "--dir") o.dir = *v, o.dirGiven = true;
        if (a == "--script") o.script = *v, o.scriptGiven = true;
        if (a == "--log") o.log = *v;
        if (a == "--replay") o.replay = *v, o.replayGiven = true;
        if (a == "--lang" && !(o.lang = ralvo::LanguageFromCode(*v))) {
            std::cerr << "ralvo: --lang needs ja (Japanese) or en (English), not \"" << *v << "\"\n";
            return std::nullopt;
        }
        if (a == "--seed") {
            // Digits alone: no blanks, no sign (strtoull would wrap " -1" round to the largest number).
            uint64_t n = 0;
            const char* end = v->data() + v->size();
            const auto [p, ec] = std::from_chars(v->data(), end, n);
            if (ec != std::errc() || p != end) {
                std::cerr << "ralvo: --seed needs a whole number, not \"" << *v << "\"\n";
                return std::nullopt;
            }
            o.seed = n;
        }
    }
    // A replay brings its own seed and steps, and records nothing.
    if (o.replayGiven && (o.seed || o.scriptGiven || o.record || o.lang)) {
        std::cerr << "ralvo: --replay takes neither --seed, --script, --record nor --lang\n" << kUsage;
        return std::nullopt;
    }
    if (o.record && !o.headless) {
        std::cerr << "ralvo: --record is for --headless runs; the window records by itself\n" << kUsage;
        return std::nullopt;
    }
    return o;
}

// The folder and script named on the command line must be what they claim to be;
// prints the problem and returns false otherwise.
bool CheckPaths(const Options& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (o.dirGiven && o.dir.empty()) {
        std::cerr << "ralvo: --dir needs a folder name\n";
        return false;
    }
    if (!o.dir.empty() && !fs::is_directory(o.dir, ec)) {
        std::cerr << "ralvo: the folder " << o.dir
                  << (fs::exists(o.dir, ec) ? " is not a folder\n" : " does not exist\n");
        return false;
    }
    if (o.scriptGiven && o.script.empty()) {
        std::cerr << "ralvo: --script needs a file name\n";
        return false;
    }
    if (!o.script.empty() && fs::is_directory(o.script, ec)) {
        std::cerr << "ralvo: the script " << o.script << " is a folder, not a file\n";
        return false;
    }
    if (o.replayGiven && (o.replay.empty() || fs::is_directory(o.replay, ec))) {
        std::cerr << "ralvo: --replay needs a replay file\n";
        return false;
    }
    return true;
}

std::optional<std::vector<ralvo::ScriptStep>> LoadSteps(const std::string& path) {
    auto result = ralvo::LoadScriptFile(path);
    if (!result.ok()) {
        std::cerr << "ralvo: " << result.error << "\n";
        return std::nullopt;
    }
    return std::move(result.steps);
}

// The log is opened for writing, so it must be neither the script nor a file of the game in
// the folders chosen; prints the problem and returns false otherwise.
bool CheckLogTarget(const Options& o, const ralvo::GameFiles& chosen) {
    if (o.log.empty()) return true;
    if (!o.script.empty() && ralvo::SameFile(o.log, o.script)) {
        std::cerr << "ralvo: the log file " << o.log << " is the script itself\n";
        return false;
    }
    if (!o.replay.empty() && ralvo::SameFile(o.log, o.replay)) {
        std::cerr << "ralvo: the log file " << o.log << " is the replay itself\n";
        return false;
    }
    ralvo::GameFiles files = chosen;
    ralvo::NameFiles(files);
    for (const std::string& name : ralvo::GameFileNames(files)) {
        if (!ralvo::SameFile(o.log, name)) continue;
        std::cerr << "ralvo: the log file " << o.log << " is the game's own file " << name << "\n";
        return false;
    }
    return true;
}

// Qt aborts when its platform finds no display: say so instead. An explicit platform
// other than X11 or Wayland (offscreen, vnc, ...) needs none, so Qt is left to try it.
bool DisplayFound() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
    const std::string platforms = set("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    // Platforms to try in turn, separated by ';', each with its options after ':'.
    for (size_t start = 0; start < platforms.size();) {
        size_t end = platforms.find(';', start);
        if (end == std::string::npos) end = platforms.size();
        const std::string name = platforms.substr(start, std::min(end, platforms.find(':', start)) - start);
        if (!name.empty() && name != "xcb" && name.rfind("wayland", 0) != 0) return true;
        start = end + 1;
    }
    return false;
}

void SetUpGame(ralvo::Game& g, const Options& o) {
    ralvo::ChooseFolders(g.files, o.dir);
    g.files.SeedOverride = o.seed;
    g.options.LanguageOverride = o.lang;
}

int RunHeadless(const Options& o, std::optional<std::vector<ralvo::ScriptStep>> steps) {
    ralvo::HeadlessPlatform platform;
    ralvo::ShellGame g(platform);
    SetUpGame(g, o);
    if (!CheckLogTarget(o, g.files)) return 2;
    if (!o.log.empty() && !platform.SetLogFile(o.log)) {
        std::cerr << "ralvo: cannot write the log file " << o.log << "\n";
        return 2;
    }
    if (steps) platform.LoadScript(std::move(*steps));
    if (o.record) {
        g.replay.Mode = ralvo::ReplayMode::Record;
        platform.Recorder().Enable(true);
    }
    ralvo::GameEvents events(g);
    platform.SetEventSink(&events);
    platform.onDump = [&g](const std::string& title) { ralvo::DumpAll(g, title); };
    int exitCode = 0;
    try {
        ralvo::StartUp(g);
        if (!steps) ralvo::EndProgram(g);
        ralvo::MainLoop(g);
    } catch (const ralvo::ProgramEnded& end) {
        exitCode = end.exitCode;
    }
    bool logWritten = platform.CloseLogFile();
    if (o.log.empty()) {
        for (const std::string& line : platform.Log()) std::cout << line << "\n";
        logWritten = static_cast<bool>(std::cout.flush());
    }
    for (const std::string& file : platform.FailedSnaps())
        std::cerr << "ralvo: cannot write the picture " << file << "\n";
    if (logWritten) return exitCode;
    std::cerr << "ralvo: cannot write the log " << (o.log.empty() ? "to standard output" : "file " + o.log) << "\n";
    return 1;
}

// Plays a replay on the virtual clock in a folder of its own and compares the result:
// 0 the same, 3 another, 2 a file that is no whole replay or not of this game, 1 a fatal error.
int CheckReplay(const Options& o) {
    const ralvo::ReplayParseResult parsed = ralvo::LoadReplayFile(o.replay);
    if (!parsed.ok()) {
        std::cerr << "ralvo: " << parsed.error << "\n";
        return 2;
    }
    const ralvo::ReplayHeader& header = parsed.replay.header;
    ralvo::HeadlessPlatform platform;
    ralvo::ShellGame g(platform);
    SetUpGame(g, o);
    if (const std::string refusal = ralvo::ReplayRefusal(header, g.files); !refusal.empty()) {
        std::cerr << "ralvo: " << o.replay << ": " << refusal << "\n";
        return 2;
    }
    QTemporaryDir folder;
    if (!folder.isValid() || !ralvo::PrepareReplayFolder(folder.path().toStdString(), header)) {
        std::cerr << "ralvo: cannot make a folder to play the replay in\n";
        return 1;
    }
    if (!CheckLogTarget(o, g.files)) return 2;
    if (!o.log.empty() && !platform.SetLogFile(o.log)) {
        std::cerr << "ralvo: cannot write the log file " << o.log << "\n";
        return 2;
    }
    const int exitCode = ralvo::PlayReplay(platform, g, parsed.replay, folder.path().toStdString());
    if (!platform.CloseLogFile()) {
        std::cerr << "ralvo: cannot write the log file " << o.log << "\n";
        return 1;
    }
    if (exitCode != 0) return 1;
    const ralvo::ReplayResult result = ralvo::ReplayedResult(g);
    std::cout << "replayed: " << result.Describe() << "\n";
    if (result == header.result) {
        std::cout << "the same as recorded\n";
        return 0;
    }
    std::cout << "recorded: " << header.result.Describe() << "\n";
    return 3;
}

int RunWindow(int argc, char** argv, const Options& o, std::optional<std::vector<ralvo::ScriptStep>> steps) {
    ralvo::UseWholeScaleFactors();
    // The window's class (WM_CLASS) comes from the application's name: fixed, so that the
    // desktop entry's StartupWMClass matches however the program was started.
    QCoreApplication::setApplicationName(QStringLiteral("ralvo"));
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ralvo::kDesktopFileId));
    ralvo::InstallJapanese(app);
    ralvo::QtPlatform platform;
    if (ralvo::Image icon; ralvo::LoadProgramIcon(icon)) platform.SetWindowIcon(icon);
    if (ralvo::Image glyphs; ralvo::LoadLabelFont(glyphs)) platform.SetLabelFont(glyphs);
    ralvo::ShellGame g(platform);
    SetUpGame(g, o);
    // A player at the window gets the locale's language; a scripted run plays the same
    // whatever the machine's locale.
    if (!steps) g.options.LocaleLanguage = ralvo::LocaleLanguage([](const char* name) { return std::getenv(name); });
    // Every game a player plays in the window is recorded.
    if (!steps && !o.replayGiven) {
        g.replay.Mode = ralvo::ReplayMode::Record;
        platform.Recorder().Enable(true);
    }
    ralvo::GameEvents events(g);
    platform.SetEventSink(&events);
    platform.onDump = [&g](const std::string& title) { ralvo::DumpAll(g, title); };
    if (steps) platform.RunScript(std::move(*steps));
    if (o.replayGiven) {
        // Refused before the window opens, as a check would refuse it.
        const ralvo::ReplayParseResult parsed = ralvo::LoadReplayFile(o.replay);
        const std::string problem = parsed.ok() ? ralvo::ReplayRefusal(parsed.replay.header, g.files) : parsed.error;
        if (!problem.empty()) {
            std::cerr << "ralvo: " << (parsed.ok() ? o.replay + ": " : std::string()) << problem << "\n";
            return 2;
        }
    }
    ralvo::StartUp(g);
    if (o.replayGiven) ralvo::WatchReplayFile(g, o.replay);
    ralvo::MainLoop(g);
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit must fail the write, which every writer handles, not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
    const auto options = ParseArgs(argc, argv);
    if (!options || !CheckPaths(*options)) return 2;
    // The script is read before any file is opened for writing, so none can spoil it.
    std::optional<std::vector<ralvo::ScriptStep>> steps;
    if (!options->script.empty() && !(steps = LoadSteps(options->script))) return 2;
    if (options->headless) {
        // QImage needs an application object for its image plugins, not a display.
        QCoreApplication app(argc, argv);
        if (options->replayGiven) return CheckReplay(*options);
        return RunHeadless(*options, std::move(steps));
    }
    if (!DisplayFound()) {
        std::cerr << "ralvo: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
        return 1;
    }
    return RunWindow(argc, argv, *options, std::move(steps));
}

// Small helpers shared by the tests: temporary directories and the effect log.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "model/state.h"
#include "platform/headless/headless_platform.h"

namespace ralvo::test {

// A fresh empty directory, removed when the object goes.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("ralvo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path path_;
    static inline int counter_ = 0;
};

inline bool LogHas(const HeadlessPlatform& p, const std::string& needle) {
    for (const std::string& line : p.Log())
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

inline std::string LogText(const HeadlessPlatform& p) {
    std::string all;
    for (const std::string& line : p.Log()) all += line + "\n";
    return all;
}

struct RunResult {
    int exitCode = -1;
    std::string log;
};

// The game's executable in the build tree.
inline std::string RalvoPath() { return std::string(RALVO_BIN_DIR) + "/ralvo"; }

// Runs a shell command line in dir; standard output and error go to its files out.txt and
// err.txt. Returns the exit code; a run that hangs ends with the exit code of timeout (124)
// instead of stopping the tests.
inline int RunCommandInDir(const TempDir& dir, const std::string& command) {
    const std::string cmd = "cd " + dir.str() + " && timeout 60 " + command + " > out.txt 2> err.txt";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs ralvo --headless with args in dir, as RunCommandInDir does.
inline int RunInDir(const TempDir& dir, const std::string& args) {
    return RunCommandInDir(dir, RalvoPath() + " --headless " + args);
}

// Runs the game in dir with the given script text; returns the exit code and the effect log.
inline RunResult RunHeadless(const TempDir& dir, const std::string& script, const std::string& extra = "--seed 7") {
    const std::string scriptFile = dir.file("script.txt");
    std::ofstream(scriptFile) << script;
    RunResult r;
    r.exitCode = RunInDir(dir, "--dir . " + extra + (script.empty() ? "" : " --script " + scriptFile) + " --log " +
                                   dir.file("effects.log"));
    r.log = dir.Read("effects.log");
    return r;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether a UTF-8 text holds Japanese: kana, CJK ideographs, Japanese punctuation or
// full-width forms.
inline bool HasJapanese(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0x3F >> (len - 1));
        for (int k = 1; k < len && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
            (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF))
            return true;
        i += static_cast<size_t>(len);
    }
    return false;
}

// A game folder holding the committed data set, as the build lays it out.
inline void CopyDataSet(const TempDir& dir) {
    for (const char* name : {"CELL.DAT", "PATH.DAT", "Ralvo.CFG", "Ralvo.HLP", "Ralvo.en.HLP", "Click.wav", "Crash.wav", "Bomb.wav",
                             "Splash.wav", "Goal.wav"})
        std::filesystem::copy_file(std::filesystem::path(RALVO_BIN_DIR) / name, dir.file(name));
}

// Points the settings, the configuration, the debug switch and the score file into dir.
inline void UseFolder(GameFiles& files, const std::string& dir) {
    files.IniFileName = dir + "/Ralvo.INI";
    files.CfgFileName = dir + "/Ralvo.CFG";
    files.DbgFileName = dir + "/Ralvo.DBG";
    files.ScoFileName = dir + "/Ralvo.SCO";
}

}  // namespace ralvo::test

// All game state: plain parts with the design's names and integer widths, gathered in
// Game with the platform, the shell and the random generator. Truth values are
// integers, True = -1, False = 0.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/figure.h"
#include "model/records.h"
#include "model/run_end.h"
#include "model/shell_hooks.h"
#include "platform/image.h"
#include "platform/menus.h"
#include "platform/platform.h"
#include "platform/random.h"

namespace ralvo {

constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// The base name of the game's own files and the title of its message boxes.
constexpr const char* kBaseName = "Ralvo";

// GameMode: what the game is doing, which every handler asks first.
constexpr int16_t kModeIdle = 0;     // no stage in play
constexpr int16_t kModeReady = 1;    // the ready countdown after a stage is laid out
constexpr int16_t kModeRunning = 2;  // the vehicle runs
constexpr int16_t kModeDialog = 3;   // a modal dialog opened from the menu

struct RockRec {
    int16_t RockSts = 0;  // 0 free, 1 rolling, 2..4 breaking up
    int16_t RollX = 0;
    int16_t RollY = 0;
    int16_t RdifX = 0;
    int16_t RdifY = 0;
};

struct FlyStepRec {
    int16_t DropCheck = 0;
    int16_t DropNew = 0;
    int16_t BombFrame = 0;
    int16_t BombKeep = 0;
    int16_t PointDiag1 = 0;
    int16_t PointDiag2 = 0;
    int16_t PointMid1 = 0;
    int16_t PointMid2 = 0;
};

struct PointRec {
    int16_t PointX = 0;
    int16_t PointY = 0;
};

struct GameRec {
    std::array<char, 4> GameHdr{' ', ' ', ' ', ' '};
    int16_t GameId = 0;
    std::array<char, 40> GameTitle{};
    BoxRec Box[kMaxBoxX][kMaxBoxY]{};  // column first
};

// Where the game finds its files, chosen at start-up.
struct GameFiles {
    std::optional<uint64_t> SeedOverride;  // replaces the clock seed at start-up
    std::string AppDir;                    // the read-only data set lives here
    std::string UserDir;                   // the writable files; empty: AppDir (shell/paths.h)
    bool NoUserDir = false;                // no home folder for them: they are not written at all
    std::string ConfigDir;                 // settings and the debug switch; empty: with the others
    std::set<std::string> WriteFailureShown;  // files whose failed write was reported this run
    int16_t SoundDevice = kFalse;
    std::string ClickFileName, CrashFileName, BombFileName, SplashFileName, GoalFileName;
    std::string IniFileName, CfgFileName, ScoFileName, DbgFileName, HelpFileName;
};

// The settings file's options and the menus that show them.
struct Options {
    int32_t OptSound = -1;
    int32_t OptSkill = 0;
    int32_t OptRhtClick = 1;
    int32_t OptSkipSoundError = 0;
    int32_t OptSkipPCValidate = 0;
    int32_t OptScreen = 0;
    int32_t OptUseKey = -1;
    int32_t OptDebug = 0;
    int32_t OptLanguage = kLangJapanese;  // the language chosen (shown once its texts are found)
    // Chosen at start-up: --lang for this run, and for a window run without a script the
    // locale's language, which the settings file's Language key comes before.
    std::optional<Language> LanguageOverride, LocaleLanguage;
    // Where the player left the window (WindowX, WindowY); only when the file holds both keys.
    std::optional<WindowPoint> WindowPos;
    std::array<MenuItemState, kMenuCount> Menu{};
    // Setup keys changed in this run and not yet written (a failed write), one bit each
    // in the order the keys are written (SetupKey, shell/options.h).
    uint32_t UnsavedSetup = 0;
};

// What is read once at start-up: the configuration rows, the cells and paths (with the
// private copies a stage makes, ids 101..300) and the built-in tables.
struct Tables {
    std::array<ParamRow, 10> StageParam{};
    std::array<ParamRow, 3> SkillParam{};
    std::array<ParamRow, 10> ScreenSize{};
    std::array<ParamRow, 10> SpeedParam{};
    std::array<ParamRow, 101> CellDice{};  // rows 1..100
    int16_t StageParamLine = 0;
    int16_t ScreenSizeLine = 0;
    int16_t SpeedParamLine = 0;
    int16_t CellDiceLine = 0;
    int32_t CellDiceTotal = 0;

    std::array<CellRec, kMaxCells + 1> CellDim{};  // ids 1..300
    std::array<PathRec, kMaxPaths + 1> PathDim{};  // ids 1..36
    int16_t NumCellDim = 0;
    int16_t NumPathDim = 0;
    int16_t SaveNumCellDim = 0;
    int16_t NextNumCellDim = 101;
    int32_t CellRecCount = 0;
    int32_t PathRecCount = 0;
    int16_t CellReadFailed = kFalse;
    int16_t PathReadFailed = kFalse;

    std::array<FlyStepRec, 81> FlyStep{};
    std::array<int32_t, 13> BombMask{};
    std::array<PointRec, 13> BombPoint{};
    std::array<int32_t, 7> CollapseMask{};
    std::array<PointRec, 7> CollapseOffset{};
};

struct Board {
    GameRec WorkGame;
    int16_t MaxBoxX = 8;
    int16_t MaxBoxY = 6;
};

// The game in progress: its mode and stage, the clocks, the stage variables, the key
// cursor, the vehicle, the scores and the offered cell.
struct Run {
    int16_t GameMode = 0;  // kModeIdle, kModeReady, kModeRunning, kModeDialog
    int16_t CurStage = 0;
    int16_t LoadNextGame = 0;
    int16_t MoveTimer_Enabled = kFalse;
    int16_t DispSlow = kFalse;

    // Stage variables
    int32_t MoveTimer_Interval = 0;
    int32_t TimeOutCount = 0;
    int32_t ScoreGoing = 0;
    int32_t ScoreCellPass = 0;
    int32_t ScoreCellOnto = 0;
    int16_t TakeOffRate = 0;
    int16_t BombRate = 0;
    int16_t RockRate = 0;
    int16_t RockLimit = 0;
    int16_t HoleRate = 0;
    int16_t WarpRate = 0;

    // Stage set-up and timing
    int32_t ReadyCount = 0;
    int16_t KeyCurX = 0;
    int16_t KeyCurY = 0;
    int16_t CurSpeedIndex = 0;
    int32_t PrevTick = 0;
    // The player's pause (game/pause.h): the clocks stand still from PauseTick on.
    int16_t Paused = kFalse;
    uint32_t PauseTick = 0;
    int32_t TotalTick = 0;
    int32_t IntvlTick = 0;
    int16_t TickCount = 0;
    int16_t KeyDone = kFalse;

    // Vehicle
    int16_t CurBoxX = 0;
    int16_t CurBoxY = 0;
    int16_t CurEntDir = 0;
    int16_t CurPathId = 0;
    int16_t CurRunDot = 0;
    int16_t VehiX = 0;
    int16_t VehiY = 0;
    uint8_t VehiAgl = 0;
    RunEnd LastRunEnd = RunEnd::None;  // why the last run ended (for reports)

    // Scores of this game
    int32_t ScoreTotal = 0;
    int32_t ClearCount = 0;

    // Next cell offer
    int16_t NextCid = 0;
    int16_t NextRot = 0;
    int32_t NextBoxAttr = 0;
};

// An entry of this run not yet in the score file: one left unnamed (gamer empty), or
// one whose write failed.
struct UnsavedScore {
    int32_t score = 0;
    int32_t clear = 0;
    std::string gamer;
};

// The high-score table and the score dialog.
struct HighScores {
    int32_t NewScore = 0;
    int32_t NewClear = 0;
    std::array<int32_t, 11> HiScore{};  // places 1..10
    std::array<int32_t, 11> HiClear{};
    std::array<std::string, 11> HiGamer{};
    int16_t NewRank = 11;       // place of the last insertion
    ScoreDialogView ScoreForm;  // what the dialog shows
    // The table is the score file's with these put in again, oldest first, each time it is
    // read or written; after a クリア whose write failed, an empty table's.
    std::vector<UnsavedScore> Unsaved;
    bool ClearUnsaved = false;
};

// Replays (platform/replay.h): what this run does with them, and where the piece of the
// run that the next replay holds began.
enum class ReplayMode : int8_t {
    Off,     // nothing recorded
    Record,  // each game that ends is written into the replays folder
    Check,   // a replay is played: nothing recorded, its result kept for comparing
    Watch,   // a replay is shown in the window: nothing recorded
};

struct ReplayState {
    ReplayMode Mode = ReplayMode::Off;
    std::string GameVersion;
    std::string DataId;  // the data set as read at start-up
    uint64_t Seed = 0;   // the generator's seed at start-up
    // As they were when the piece began: the next replay's header.
    uint64_t StartDraws = 0;
    ReplaySettings StartSettings;
    std::array<int32_t, 10> StartTable{};
    // Numbers drawn unseen after seeding at start-up (a replay of a run's later game).
    uint64_t SkipDraws = 0;
    // The result of the last game that ended (Check).
    std::optional<ReplayResult> Ended;
    // While a replay is watched: the folder it plays in, and what the player's own run had.
    struct Own {
        std::string Folder;
        GameFiles Files;
        std::optional<Language> LanguageOverride, LocaleLanguage;
        HighScores Scores;  // with the entries not yet written
        Rng Generator;
        uint64_t Seed = 0;
        ReplayMode Mode = ReplayMode::Off;
        bool Recording = false;
    };
    std::optional<Own> Watching;
};

struct Hazards {
    // Rocks
    std::array<RockRec, 10> CurRock{};
    int16_t RockMode = 0;

    // Aeroplane and bombs
    int16_t PlaneMode = 0;
    int16_t FlyMiddle = 0;
    int16_t CurFlyX = 0;
    int16_t CurFlyY = 0;
    int16_t CurFlyDot = 0;
    int16_t PlaneX = 0;
    int16_t PlaneY = 0;
    int16_t BombGoOn = kFalse;
    int16_t CurBombPoint = 0;
    int16_t BombX = 0;
    int16_t BombY = 0;
};

// The pictures: the store, the board and side panel, and the sprites' save-under buffers.
struct Screen {
    Figure Fig;
    Image BasePic, NextPic;
    Image SavePic{21, 21};
    std::array<Image, 10> RSavePic{Image(21, 21)};  // 1..9 are created at start-up
    Image FsavePic{41, 41};
    Image CsavePic{31, 31};
    std::string DebugInfo;
    int16_t TitleShown = kFalse;  // the title picture and its key hints are up (no game runs)
};

// The whole game: the world it talks to and its state in parts. A function takes the
// parts it uses; one that needs the world or several parts takes the Game.
struct Game {
    Game(Platform& platform, const ShellHooks& shellHooks, uint64_t seed = 1)
        : plat(platform), shell(shellHooks), rng(seed) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform& plat;
    const ShellHooks& shell;
    Rng rng;

    GameFiles files;
    Options options;
    Tables tables;
    Board board;
    Run run;
    HighScores scores;
    Hazards hazards;
    Screen screen;
    ReplayState replay;
};

// The folder of the writable files: UserDir, or AppDir when none was chosen; empty when
// there is no place for them.
inline std::string WritableFolder(const GameFiles& f) {
    return f.NoUserDir ? std::string() : f.UserDir.empty() ? f.AppDir : f.UserDir;
}

// The folder of the settings and the debug switch: ConfigDir, or the writable folder when
// they have none of their own.
inline std::string SettingsFolder(const GameFiles& f) { return f.ConfigDir.empty() ? WritableFolder(f) : f.ConfigDir; }

// True = -1 as the game stores it.
constexpr int16_t Bool16(bool b) { return b ? kTrue : kFalse; }

}  // namespace ralvo

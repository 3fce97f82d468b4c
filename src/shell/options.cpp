#include "shell/options.h"

#include <string>

#include "data/config.h"
#include "extras/scores.h"
#include "extras/user_files.h"
#include "model/state.h"
#include "placement/input.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/profile.h"
#include "shell/commands.h"

namespace ralvo {
namespace {

constexpr int kFlightItems[] = {MenuRhtClickFlight0, MenuRhtClickFlight1, MenuRhtClickFlight2, MenuRhtClickFlight3};

void SetItemVisible(Game& g, int id, bool visible, bool enabled) {
    g.options.Menu[id].visible = visible;
    g.options.Menu[id].enabled = enabled;
    ApplyMenuItem(g, id);
}

}  // namespace

void LoadOptions(Game& g) {
    if (const int16_t cod = LoadConfig(g.tables, g.files)) ErrorStop(g, 21, cod);
    // Each file is read once for all its keys.
    const ProfileFile ini(g.files.IniFileName);

    g.options.OptSound = ini.GetInt("Setup", "Sound", -1);
    g.options.OptSkill = ini.GetInt("Setup", "Skill", 0);
    if (g.options.OptSkill < 0 || g.options.OptSkill > 2) g.options.OptSkill = 0;
    ApplySkillToDice(g.tables, g.options);
    g.options.OptRhtClick = ini.GetInt("Setup", "RhtClick", 1);
    g.options.OptSkipSoundError = ini.GetInt("Setup", "SkipSoundError", 0);
    g.options.OptSkipPCValidate = ini.GetInt("Setup", "SkipPCValidate", 0);
    g.options.OptScreen = ini.GetInt("Setup", "Screen", 0);
    if (g.options.OptScreen < 0 || g.options.OptScreen >= g.tables.ScreenSizeLine) g.options.OptScreen = 0;
    g.options.OptUseKey = ini.GetInt("Setup", "UseKey", -1);
    g.options.OptDebug = FileExists(g.files.DbgFileName) ? ProfileFile(g.files.DbgFileName).GetInt("Debug", "Debug", 0) : 0;

    const bool debug = g.options.OptDebug != 0;
    // The flight modes of the right button exist for debugging only.
    if (!debug && g.options.OptRhtClick != 0 && g.options.OptRhtClick != 1) g.options.OptRhtClick = 0;
    SetItemVisible(g, MenuDebug, debug, debug);
    for (int id : kFlightItems) SetItemVisible(g, id, debug, g.options.Menu[id].enabled);

    LoadScore(g);
}

void SaveOptions(Game& g) {
    const std::string& ini = g.files.IniFileName;
    // One rewrite of the file for all five keys (the bytes of five single writes). A failed
    // write is told to the player (once): the options would revert at the next start.
    WriteUserProfileStrings(g, "Setup",
                            {{"Sound", std::to_string(g.options.OptSound)},
                             {"Skill", std::to_string(g.options.OptSkill)},
                             {"RhtClick", std::to_string(g.options.OptRhtClick)},
                             {"Screen", std::to_string(g.options.OptScreen)},
                             {"UseKey", std::to_string(g.options.OptUseKey)}},
                            ini);
    // The debug switch file is never created here, only kept up to date; it is a developer's
    // file, so a failure to update it is not worth a box.
    if (FileExists(g.files.DbgFileName))
        WritePrivateProfileString("Debug", "Debug", std::to_string(g.options.OptDebug), g.files.DbgFileName);
}

void MenuSkill_Click(Game& g, int index) {
    if (g.run.GameMode != kModeIdle) return;
    g.options.OptSkill = index;
    SaveOptions(g);
    ApplySkillToDice(g.tables, g.options);
}

void MenuUseKey_Click(Game& g) {
    g.run.KeyDone = kFalse;
    if (g.options.OptUseKey != 0) {
        MoveKeyCursor(g, 0, 0, true, false);
        g.options.OptUseKey = 0;
    } else {
        g.options.OptUseKey = -1;
        MoveKeyCursor(g, 0, 0, false, true);
    }
    SaveOptions(g);
}

void MenuRhtClick_Click(Game& g, int value) {
    g.options.OptRhtClick = value;
    SaveOptions(g);
}

}  // namespace ralvo

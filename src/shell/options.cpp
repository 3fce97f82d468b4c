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
    g.Menu[id].visible = visible;
    g.Menu[id].enabled = enabled;
    ApplyMenuItem(g, id);
}

}  // namespace

void LoadOptions(Game& g) {
    if (const int16_t cod = LoadConfig(g)) ErrorStop(g, 21, cod);
    // Each file is read once for all its keys.
    const ProfileFile ini(g.IniFileName);

    g.OptSound = ini.GetInt("Setup", "Sound", -1);
    g.OptSkill = ini.GetInt("Setup", "Skill", 0);
    if (g.OptSkill < 0 || g.OptSkill > 2) g.OptSkill = 0;
    ApplySkillToDice(g);
    g.OptRhtClick = ini.GetInt("Setup", "RhtClick", 1);
    g.OptSkipSoundError = ini.GetInt("Setup", "SkipSoundError", 0);
    g.OptSkipPCValidate = ini.GetInt("Setup", "SkipPCValidate", 0);
    g.OptScreen = ini.GetInt("Setup", "Screen", 0);
    if (g.OptScreen < 0 || g.OptScreen >= g.ScreenSizeLine) g.OptScreen = 0;
    g.OptUseKey = ini.GetInt("Setup", "UseKey", -1);
    g.OptDebug = FileExists(g.DbgFileName) ? ProfileFile(g.DbgFileName).GetInt("Debug", "Debug", 0) : 0;

    const bool debug = g.OptDebug != 0;
    // The flight modes of the right button exist for debugging only.
    if (!debug && g.OptRhtClick != 0 && g.OptRhtClick != 1) g.OptRhtClick = 0;
    SetItemVisible(g, MenuDebug, debug, debug);
    for (int id : kFlightItems) SetItemVisible(g, id, debug, g.Menu[id].enabled);

    LoadScore(g);
}

void SaveOptions(Game& g) {
    const std::string& ini = g.IniFileName;
    // One rewrite of the file for all five keys (the bytes of five single writes). A failed
    // write is told to the player (once): the options would revert at the next start.
    WriteUserProfileStrings(g, "Setup",
                            {{"Sound", std::to_string(g.OptSound)},
                             {"Skill", std::to_string(g.OptSkill)},
                             {"RhtClick", std::to_string(g.OptRhtClick)},
                             {"Screen", std::to_string(g.OptScreen)},
                             {"UseKey", std::to_string(g.OptUseKey)}},
                            ini);
    // The debug switch file is never created here, only kept up to date; it is a developer's
    // file, so a failure to update it is not worth a box.
    if (FileExists(g.DbgFileName))
        WritePrivateProfileString("Debug", "Debug", std::to_string(g.OptDebug), g.DbgFileName);
}

void MenuSkill_Click(Game& g, int index) {
    if (g.GameMode != kModeIdle) return;
    g.OptSkill = index;
    SaveOptions(g);
    ApplySkillToDice(g);
}

void MenuUseKey_Click(Game& g) {
    g.KeyDone = kFalse;
    if (g.OptUseKey != 0) {
        MoveKeyCursor(g, 0, 0, true, false);
        g.OptUseKey = 0;
    } else {
        g.OptUseKey = -1;
        MoveKeyCursor(g, 0, 0, false, true);
    }
    SaveOptions(g);
}

void MenuRhtClick_Click(Game& g, int value) {
    g.OptRhtClick = value;
    SaveOptions(g);
}

}  // namespace ralvo

#include "shell/options.h"

#include <string>
#include <vector>

#include "data/config.h"
#include "extras/scores.h"
#include "extras/user_files.h"
#include "model/state.h"
#include "placement/input.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/profile.h"
#include "render/draw.h"
#include "render/layout.h"
#include "shell/commands.h"
#include "shell/paths.h"

namespace ralvo {
namespace {

constexpr int kFlightItems[] = {MenuRhtClickFlight0, MenuRhtClickFlight1, MenuRhtClickFlight2, MenuRhtClickFlight3};

void SetItemVisible(Game& g, int id, bool visible, bool enabled) {
    g.options.Menu[id].visible = visible;
    g.options.Menu[id].enabled = enabled;
    ApplyMenuItem(g, id);
}

struct SetupOption {
    const char* key;
    int32_t defaultValue;
    int32_t Options::*option;
};
// In SetupKey's order.
constexpr SetupOption kSetup[] = {{"Sound", -1, &Options::OptSound},
                                  {"Skill", 0, &Options::OptSkill},
                                  {"RhtClick", 1, &Options::OptRhtClick},
                                  {"Screen", 0, &Options::OptScreen},
                                  {"UseKey", -1, &Options::OptUseKey}};

// A Setup value as the game uses it: out of range it is corrected (the file keeps its text
// until the next save). The right button's modes depend on OptDebug, read before.
int32_t SetupValue(const Game& g, const ProfileFile& ini, SetupKey key) {
    const int32_t v = ini.GetInt("Setup", kSetup[key].key, kSetup[key].defaultValue);
    switch (key) {
        case kSetupSkill: return v < 0 || v > 2 ? 0 : v;
        case kSetupRhtClick: return g.options.OptDebug == 0 && v != 0 && v != 1 ? 0 : v;
        case kSetupScreen: return v < 0 || v >= g.tables.ScreenSizeLine ? 0 : v;
        default: return v;
    }
}

}  // namespace

void LoadOptions(Game& g) {
    // Each file is read once for all its keys.
    const ProfileFile ini(g.files.IniFileName);
    // First, so that even the configuration's error box is in the player's language.
    g.options.OptLanguage = StartLanguage(g.options.LanguageOverride,
                                          LanguageFromCode(ini.GetString("Setup", "Language", "")),
                                          g.options.LocaleLanguage);
    ApplyLanguage(g);
    if (const int16_t cod = LoadConfig(g.tables, g.files)) ErrorStop(g, 21, cod);

    g.options.OptSound = SetupValue(g, ini, kSetupSound);
    g.options.OptSkill = SetupValue(g, ini, kSetupSkill);
    ApplySkillToDice(g.tables, g.options);
    g.options.OptSkipSoundError = ini.GetInt("Setup", "SkipSoundError", 0);
    g.options.OptSkipPCValidate = ini.GetInt("Setup", "SkipPCValidate", 0);
    g.options.OptScreen = SetupValue(g, ini, kSetupScreen);
    g.options.OptUseKey = SetupValue(g, ini, kSetupUseKey);
    if (!ini.GetString("Setup", "WindowX", "").empty() && !ini.GetString("Setup", "WindowY", "").empty())
        g.options.WindowPos = WindowPoint{ini.GetInt("Setup", "WindowX", 0), ini.GetInt("Setup", "WindowY", 0)};
    g.options.OptDebug =
        FileExists(g.files.DbgFileName) ? ProfileFile(g.files.DbgFileName).GetInt("Debug", "Debug", 0) : 0;
    // The flight modes of the right button exist for debugging only.
    g.options.OptRhtClick = SetupValue(g, ini, kSetupRhtClick);

    const bool debug = g.options.OptDebug != 0;
    SetItemVisible(g, MenuDebug, debug, debug);
    for (int id : kFlightItems) SetItemVisible(g, id, debug, g.options.Menu[id].enabled);

    LoadScore(g);
}

namespace {

bool RewriteSettings(Game& g, bool tellFailure) {
    // One rewrite of the file for all its keys (the bytes of as many single writes).
    return RewriteUserFile(g, g.files.IniFileName, [&](const std::string& old) {
        const ProfileFile file = ProfileFile::FromBytes(old);
        std::vector<ProfileEntry> entries;
        for (const SetupKey key : {kSetupSound, kSetupSkill, kSetupRhtClick, kSetupScreen, kSetupUseKey}) {
            const bool mine = (g.options.UnsavedSetup & (1u << key)) != 0;
            entries.emplace_back(kSetup[key].key, std::to_string(mine ? g.options.*kSetup[key].option
                                                                       : SetupValue(g, file, key)));
        }
        if (g.options.UnsavedSetup & (1u << kSetupLanguage))
            entries.emplace_back("Language", LanguageCode(static_cast<Language>(g.options.OptLanguage)));
        if ((g.options.UnsavedSetup & (1u << kSetupWindow)) && g.options.WindowPos) {
            entries.emplace_back("WindowX", std::to_string(g.options.WindowPos->X));
            entries.emplace_back("WindowY", std::to_string(g.options.WindowPos->Y));
        }
        return EditProfileText(old, "Setup", entries);
    }, tellFailure);
}

}  // namespace

void SaveOptions(Game& g, SetupKey changed) {
    g.options.UnsavedSetup |= 1u << changed;
    // A failed write is told to the player (once): the options would revert at the next start.
    if (RewriteSettings(g, true)) g.options.UnsavedSetup = 0;
    // The debug switch file is never created here, only kept up to date; it is a developer's
    // file, so a failure to update it is not worth a box.
    if (FileExists(g.files.DbgFileName))
        WritePrivateProfileString("Debug", "Debug", std::to_string(g.options.OptDebug), g.files.DbgFileName);
}

void SaveWindowPosition(Game& g) {
    const std::optional<WindowPoint> moved = g.plat.MovedWindowPosition();
    if (!moved) return;
    g.options.WindowPos = moved;
    g.options.UnsavedSetup |= 1u << kSetupWindow;
    if (RewriteSettings(g, false)) g.options.UnsavedSetup = 0;
}

void MenuSkill_Click(Game& g, int index) {
    if (g.run.GameMode != kModeIdle) return;
    g.options.OptSkill = index;
    SaveOptions(g, kSetupSkill);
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
    SaveOptions(g, kSetupUseKey);
}

void MenuRhtClick_Click(Game& g, int value) {
    g.options.OptRhtClick = value;
    SaveOptions(g, kSetupRhtClick);
}

Language StartLanguage(std::optional<Language> override, std::optional<Language> key,
                       std::optional<Language> locale) {
    return override.value_or(key.value_or(locale.value_or(kLangJapanese)));
}

void ApplyLanguage(Game& g) {
    const auto lang = static_cast<Language>(g.options.OptLanguage);
    if (lang == kLangEnglish && !g.plat.texts().EnglishLoaded()) {
        const std::string file = CatalogueFileName(g.files);
        if (!g.plat.LoadEnglish(file)) g.plat.Note("the English texts are missing or damaged, so Japanese is shown: " + file);
    }
    const Language shown = g.plat.SetLanguage(lang);
    g.files.HelpFileName = HelpFileName(g.files, shown);
    for (const MenuItemDef& item : MenuTree()) {
        // Separators and the Size menu's items (set when it opens) keep their captions.
        if (item.caption.empty() || item.caption == "-") continue;
        g.options.Menu[item.id].caption = g.plat.Tr("Menu", item.caption);
    }
    g.options.Menu[MenuLang0].checked = shown == kLangJapanese;
    g.options.Menu[MenuLang1].checked = shown == kLangEnglish;
    for (const MenuItemDef& item : MenuTree()) ApplyMenuItem(g, item.id);
}

void MenuLang_Click(Game& g, int index) {
    g.options.OptLanguage = index == 0 ? kLangJapanese : kLangEnglish;
    SaveOptions(g, kSetupLanguage);
    ApplyLanguage(g);
    ShowWindowCaption(g);
    if (g.screen.TitleShown != 0) ShowTitle(g);
}

}  // namespace ralvo

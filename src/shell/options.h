#pragma once
#include <optional>

#include "platform/texts.h"

namespace ralvo {
struct Game;

// Reads the configuration, the settings and the debug switch, sets the menus, loads the scores.
void LoadOptions(Game& g);

// The Setup keys the program writes, in the order it writes them.
// Language is written only once the player has chosen one, the window's position (WindowX
// and WindowY) only once the player has moved the window.
enum SetupKey : unsigned {
    kSetupSound, kSetupSkill, kSetupRhtClick, kSetupScreen, kSetupUseKey, kSetupLanguage, kSetupWindow
};
// Writes the key the player just changed, under the settings file's lock; every other key
// is written as the file holds it at that moment (corrected as at start-up), so that two
// running games never undo each other's option. A key whose write failed is written again
// with the next change.
void SaveOptions(Game& g, SetupKey changed);
// At a normal end: saves where the player moved the window to, if they did. Without a box
// on failure: a lost position is not worth holding up the end.
void SaveWindowPosition(Game& g);

// The option commands of the Game and Setup menus; each saves the options.
void MenuSkill_Click(Game& g, int index);
void MenuUseKey_Click(Game& g);
// value 0 ignore, 1 spurt, 2..5 launch a plane (debug mode).
void MenuRhtClick_Click(Game& g, int value);

// The language at start-up: --lang, else the settings file's Language key, else the
// locale's language when it counts, else Japanese.
Language StartLanguage(std::optional<Language> override, std::optional<Language> key,
                       std::optional<Language> locale);
// Shows g.options.OptLanguage: texts, menu captions and checks, the help file. English
// without its catalogue stays Japanese, with a note.
void ApplyLanguage(Game& g);
// The language menu: index 0 Japanese, 1 English. The window is relabelled at once, the
// game goes on, and the choice is saved.
void MenuLang_Click(Game& g, int index);

}  // namespace ralvo

/*
 * Holds the whole menu bar as one table, built on the first call to MenuTree and kept for the
 * program's life, and maps between numeric ids and the script names in it. The table's order is
 * display order, which differs from the order of the MenuId enum; MenuPause, for one, is listed
 * under Game though it comes late in the enum. An item's position in the table is therefore not
 * its id. Both lookups scan the table linearly and return the first match.
 */
#include "platform/menus.h"

namespace ralvo {

const std::vector<MenuItemDef>& MenuTree() {
    // A function-local static is initialised once, on first use, and C++ makes that initialisation
    // thread-safe. Indexed items carry their index in their names as "Name(n)", and each separator
    // has a name of its own, so every row, separators included, can be found by name.
    static const std::vector<MenuItemDef> tree = {
        {MenuGame, -1, "MenuGame", RALVO_TEXT("Menu", "ゲーム(&F)"), ""},
        {MenuStart, MenuGame, "MenuStart", RALVO_TEXT("Menu", "スタート(&G)"), "Ctrl+G"},
        {MenuStop, MenuGame, "MenuStop", RALVO_TEXT("Menu", "ストップ(&S)"), "Ctrl+S"},
        // The P and Pause keys toggle it too; a shortcut here would take P from the game.
        {MenuPause, MenuGame, "MenuPause", RALVO_TEXT("Menu", "一時停止(&P)"), ""},
        {MenuBar11, MenuGame, "MenuBar11", "-", ""},
        {MenuSkill0, MenuGame, "MenuSkill(0)", RALVO_TEXT("Menu", "初級"), ""},
        {MenuSkill1, MenuGame, "MenuSkill(1)", RALVO_TEXT("Menu", "中級"), ""},
        {MenuSkill2, MenuGame, "MenuSkill(2)", RALVO_TEXT("Menu", "上級"), ""},
        {MenuBar15, MenuGame, "MenuBar15", "-", ""},
        {MenuScore, MenuGame, "MenuScore", RALVO_TEXT("Menu", "スコア"), ""},
        {MenuReplay, MenuGame, "MenuReplay", RALVO_TEXT("Menu", "リプレイ"), ""},
        {MenuBar16, MenuGame, "MenuBar16", "-", ""},
        {MenuExit, MenuGame, "MenuExit", RALVO_TEXT("Menu", "おわり(&E)"), "Ctrl+E"},
        {MenuSetup, -1, "MenuSetup", RALVO_TEXT("Menu", "セットアップ"), ""},
        {MenuSound, MenuSetup, "MenuSound", RALVO_TEXT("Menu", "サウンド"), ""},
        {MenuBar21, MenuSetup, "MenuBar21", "-", ""},
        {MenuUseKey, MenuSetup, "MenuUseKey", RALVO_TEXT("Menu", "矢印キーを使う"), ""},
        {MenuBar22, MenuSetup, "MenuBar22", "-", ""},
        {MenuRhtClickIgnore, MenuSetup, "MenuRhtClickIgnore", RALVO_TEXT("Menu", "右クリックを無視"), ""},
        {MenuRhtClickSpurt, MenuSetup, "MenuRhtClickSpurt", RALVO_TEXT("Menu", "右クリックでスパート"), ""},
        {MenuRhtClickFlight0, MenuSetup, "MenuRhtClickFlight(0)", RALVO_TEXT("Menu", "右クリックで右飛行（対角）"), ""},
        {MenuRhtClickFlight1, MenuSetup, "MenuRhtClickFlight(1)", RALVO_TEXT("Menu", "右クリックで左飛行（対角）"), ""},
        {MenuRhtClickFlight2, MenuSetup, "MenuRhtClickFlight(2)", RALVO_TEXT("Menu", "右クリックで右飛行（境界）"), ""},
        {MenuRhtClickFlight3, MenuSetup, "MenuRhtClickFlight(3)", RALVO_TEXT("Menu", "右クリックで左飛行（境界）"), ""},
        // Named in both languages, so that a player who reads only one of them finds it.
        {MenuBar23, MenuSetup, "MenuBar23", "-", ""},
        {MenuLanguage, MenuSetup, "MenuLanguage", "言語 / Language", ""},
        {MenuLang0, MenuLanguage, "MenuLang(0)", "日本語", ""},
        {MenuLang1, MenuLanguage, "MenuLang(1)", "English", ""},
        {MenuResize, -1, "MenuResize", RALVO_TEXT("Menu", "サイズ"), ""},
        {MenuSize0, MenuResize, "MenuSize(0)", "", ""},
        {MenuSize1, MenuResize, "MenuSize(1)", "", ""},
        {MenuSize2, MenuResize, "MenuSize(2)", "", ""},
        {MenuSize3, MenuResize, "MenuSize(3)", "", ""},
        {MenuSize4, MenuResize, "MenuSize(4)", "", ""},
        {MenuBar31, MenuResize, "MenuBar31", "-", ""},
        {MenuFullScreen, MenuResize, "MenuFullScreen", RALVO_TEXT("Menu", "全画面"), "F11"},
        {MenuHelp, -1, "MenuHelp", RALVO_TEXT("Menu", "ヘルプ"), ""},
        {MenuHowto, MenuHelp, "MenuHowto", RALVO_TEXT("Menu", "あそびかた(&P)"), "F1"},
        {MenuAbout, MenuHelp, "MenuAbout", RALVO_TEXT("Menu", "バージョン情報(&A)"), ""},
        {MenuDebug, -1, "MenuDebug", RALVO_TEXT("Menu", "デバッグ"), ""},
        {MenuDebugFlight, MenuDebug, "MenuDebugFlight", RALVO_TEXT("Menu", "飛行機"), ""},
        {MenuDebugRock, MenuDebug, "MenuDebugRock", RALVO_TEXT("Menu", "転がる岩"), ""},
        {MenuDebugTimeUp, MenuDebug, "MenuDebugTimeUp", RALVO_TEXT("Menu", "タイムアップ"), ""},
        {MenuDebugThatGame, MenuDebug, "MenuDebugThatGame", RALVO_TEXT("Menu", "指定ゲーム"), ""},
        {MenuDumpAll, MenuDebug, "MenuDumpAll", RALVO_TEXT("Menu", "変数ダンプ"), ""},
    };
    return tree;
}

int MenuIdFromName(const std::string& name, int index) {
    // With index 1 and name "MenuSkill", the key is "MenuSkill(1)", which finds MenuSkill1. A
    // negative index uses the name as given, so "MenuSkill" alone finds nothing. Unknown names
    // give -1.
    const std::string key = index >= 0 ? name + "(" + std::to_string(index) + ")" : name;
    for (const auto& item : MenuTree())
        if (item.name == key) return item.id;
    return -1;
}

// The inverse of MenuIdFromName for indexed items: MenuSkill1 gives "MenuSkill(1)". An id not in
// the table gives "?".
std::string MenuScriptName(int id) {
    for (const auto& item : MenuTree())
        if (item.id == id) return item.name;
    return "?";
}

}  // namespace ralvo

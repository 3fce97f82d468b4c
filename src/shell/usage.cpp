/*
 * Builds the text printed for --help and --version. HelpText appends to kUsage a fixed description
 * of every option, where the files live, how the language is chosen and what each exit status
 * means.
 */
#include "shell/usage.h"

#include "build_info.h"

namespace ralvo {

// Each option description starts after 17 characters of name and padding, and wrapped lines such
// as the second line of --replay are indented by 17 spaces. A new option must keep that alignment
// by hand, since nothing formats these lines.
std::string HelpText() {
    return std::string(kUsage) +
           "\n"
           "Ralvo (ラルボ): lay track ahead of a self-driving maintenance vehicle.\n"
           "\n"
           "Options:\n"
           "  --headless     run without a window on a virtual clock and log every effect\n"
           "  --dir DIR      read and write every file in DIR\n"
           "  --seed N       replace the clock seed, so a seed and a script replay exactly\n"
           "  --script FILE  play the steps of FILE (headless, or in the window in real time)\n"
           "  --record       with --headless: write each game's replay into replays/ beside the scores\n"
           "  --replay FILE  with --headless: play the replay on the virtual clock and compare its\n"
           "                 result; without: watch it in the window (keys 1, 2, 4 speed; Esc stops)\n"
           "  --log FILE     write the effect log of --headless to FILE (default: standard output)\n"
           "  --lang ja|en   show Japanese or English for this run (not saved)\n"
           "  -h, --help     show this text and exit\n"
           "  --version      show the version and exit\n"
           "\n"
           "Files: the data set (CELL.DAT, PATH.DAT, Ralvo.CFG, the waves, the helps Ralvo.HLP and\n"
           "Ralvo.en.HLP, the English texts ralvo_en.qm) is read from\n"
           "the executable's folder, else from the installed share/ralvo. Settings (Ralvo.INI),\n"
           "scores (Ralvo.SCO), replays (replays/), the debug switch (Ralvo.DBG) and Dump.Log live\n"
           "beside the executable when that folder holds the data set and is writable. Otherwise\n"
           "the settings and the debug switch live in $XDG_CONFIG_HOME/ralvo (normally\n"
           "~/.config/ralvo), the scores, replays and Dump.Log in $XDG_DATA_HOME/ralvo (normally\n"
           "~/.local/share/ralvo); a relative $XDG_CONFIG_HOME or $XDG_DATA_HOME is ignored,\n"
           "and settings left in the data folder by earlier versions are moved once. Without\n"
           "a home folder they are not written.\n"
           "\n"
           "Language: Setup > Language (セットアップ > 言語) chooses and saves it. Until then a\n"
           "window run follows the locale (LC_ALL, LC_MESSAGES, LANG, then LANGUAGE): Japanese\n"
           "for ja and for C, POSIX or none, English for any other. Headless and scripted runs\n"
           "show Japanese unless the settings or --lang say otherwise.\n"
           "\n"
           "Exit status: 0 normal end, or a replay that gave its recorded result; 1 fatal error,\n"
           "no display, or a log or snap picture that could not be written; 2 bad arguments or\n"
           "script, or a replay that is damaged or not of this game; 3 a replay that gave another\n"
           "result.\n";
}

// kVersion is the value FitOfReplay compares with a replay header's game field and StartUp stores
// for new replays. The version printed here is therefore the one a replay must have been made with
// to be played.
std::string VersionText() { return std::string("ralvo ") + kVersion + "\n"; }

}  // namespace ralvo

// Where the game's files live. The read-only data set (CELL.DAT, PATH.DAT, Ralvo.CFG,
// the waves, the help) is taken from the executable's folder when it is there, else from
// the installed share/ralvo. The writable files (Ralvo.INI, Ralvo.SCO, Dump.Log, and the
// debug switch Ralvo.DBG) stay beside the executable when that folder holds the data set
// and may be written (a portable game, and the build tree); otherwise they go to the
// player's per-user folders, created on the first write: the settings and the debug switch
// to the configuration folder, the scores and the dump to the data folder. --dir puts
// everything in one folder.
#pragma once
#include <string>
#include <vector>

#include "platform/texts.h"

namespace ralvo {
struct Game;
struct GameFiles;

struct FileFolders {
    std::string dataDir;    // the read-only data set
    std::string userDir;    // the writable files; empty when there is no place for them
    std::string configDir;  // the settings and the debug switch; empty: none of their own
};

// What the choice depends on.
struct FolderFacts {
    std::string dirOption;    // the --dir value, or empty
    std::string exeDir;       // the executable's folder
    bool exeHoldsData = false;
    bool exeWritable = false;
    std::string installedDir;  // the installed share/ralvo
    bool installedHoldsData = false;
    std::string perUserDir;  // the player's own folder for the game (need not exist); empty: none
    std::string perUserConfigDir;  // the player's own folder for its settings, as perUserDir
};

FileFolders LocateFiles(const FolderFacts& f);

// The facts as the file system tells them.
FolderFacts ReadFolderFacts(const std::string& exeDir, const std::string& dirOption, const std::string& perUserDir,
                            const std::string& perUserConfigDir);

// The installed data folder as seen from the executable's folder.
std::string InstalledDataFolder(const std::string& exeDir);

// Sets g.files.AppDir, g.files.UserDir (or NoUserDir) and g.files.ConfigDir for this
// process (the executable's folder, the per-user folders and dirOption).
void ChooseFolders(GameFiles& files, const std::string& dirOption);

// Names the data set's and the player's files in the chosen folders (the file names of
// GameFiles). Without a place for the player's files their names stay empty.
// The settings folder: ConfigDir, else the folder of the other writable files.
void NameFiles(GameFiles& files);

// The help file for a language, in the data set's folder.
std::string HelpFileName(const GameFiles& files, Language lang);
// The English catalogue: the one in the data set's folder, else the one beside the
// executable, else the installed one (so --dir needs no copy of it).
std::string CatalogueFileName(const GameFiles& files);

// The data files the game cannot start without that are not there at all (not merely
// unreadable), with their folder.
std::vector<std::string> MissingDataFiles(const GameFiles& files);

// The data set's identity for a replay: a hash of PATH.DAT, CELL.DAT and Ralvo.CFG,
// "fnv1a64:" and 16 hex digits.
std::string DataSetIdentity(const GameFiles& files);

// Every file the game reads or writes once NameFiles has run: the data set, settings,
// scores, the debug switch and the dump.
std::vector<std::string> GameFileNames(const GameFiles& files);

}  // namespace ralvo

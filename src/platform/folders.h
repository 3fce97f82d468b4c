// The folders the game needs to know besides the one it is told: its own and the
// player's per-user folder.
#pragma once
#include <string>

namespace ralvo {

// The folder that holds the running executable (symbolic links resolved), in the bytes the
// file system holds, whatever the locale makes of them.
std::string ExecutableFolder();
// The player's own folder for the game's data (scores, the dump): "ralvo" under
// $XDG_DATA_HOME (normally ~/.local/share/ralvo). It may not exist yet. Empty when the
// player has no home folder to keep it in.
std::string PerUserFolder();
// The player's own folder for the game's settings (and the debug switch): "ralvo" under
// $XDG_CONFIG_HOME (normally ~/.config/ralvo). It may not exist yet; empty as above.
std::string PerUserConfigFolder();
// PerUserFolder from what it depends on: $XDG_DATA_HOME, $HOME and the home folder of the
// password database, each null when unset. A value that is relative, or the root itself,
// counts as unset; the password database stands in for $HOME.
std::string PerUserFolderFrom(const char* xdgDataHome, const char* home, const char* passwdHome);
// PerUserConfigFolder in the same way, from $XDG_CONFIG_HOME.
std::string PerUserConfigFolderFrom(const char* xdgConfigHome, const char* home, const char* passwdHome);
// True for an existing folder in which this process may create files.
bool IsWritableFolder(const std::string& path);
// Creates the folder and any missing parents (new ones private to the user, as the
// per-user folders should be). True when the folder exists afterwards.
bool MakeFolder(const std::string& path);
// True when both paths name the same file: the same device and inode when both exist
// (through links), otherwise the same place once links and dots are resolved.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace ralvo

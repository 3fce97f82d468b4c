// The folders the game needs to know besides the one it is told: its own and the
// player's per-user folder.
#pragma once
#include <string>

namespace ralvo {

// The folder that holds the running executable (symbolic links resolved).
std::string ExecutableFolder();
// The player's own folder for the game's writable files: "ralvo" under $XDG_DATA_HOME
// (normally ~/.local/share/ralvo). It may not exist yet.
std::string PerUserFolder();
// True for an existing folder in which this process may create files.
bool IsWritableFolder(const std::string& path);
// Creates the folder and any missing parents (new ones private to the user, as the
// per-user folders should be). True when the folder exists afterwards.
bool MakeFolder(const std::string& path);

}  // namespace ralvo

// Writing the player's own files (settings, scores): the folder is created on the first
// write, a write is made under the file's lock so that running games never undo each
// other's changes, and a failed write is told to the player instead of losing the change
// silently.
#pragma once
#include <functional>
#include <string>

namespace ralvo {
struct Game;

// Rewrites the file (RewriteFile in platform/files.h) under its FileLock, first creating its
// folder: edit receives the content as the file holds it at that moment, so whatever
// another game wrote meanwhile is there to be kept. On failure the player is told once
// (ReportWriteFailure) unless tellFailure is false. True when written.
bool RewriteUserFile(Game& g, const std::string& fileName,
                     const std::function<std::string(const std::string&)>& edit, bool tellFailure = true);

// Settings and the debug switch used to live with the scores in the per-user data folder;
// each found there while its file in the settings folder does not exist yet is moved
// across once, by a copy and then the removal of the old file, under the settings lock.
// Where both exist the new one is used and the old one left alone. A settings file that
// cannot be copied stays where it is and is used from there for this run (the names in
// g.files follow it). Nothing happens unless the settings have a folder of their own.
void MoveOldSettings(Game& g);

// An exclamation box naming the file that could not be written; at most once per run
// for each file, so a read-only folder does not nag at every change.
void ReportWriteFailure(Game& g, const std::string& fileName);

}  // namespace ralvo

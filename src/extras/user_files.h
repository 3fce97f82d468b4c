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

// An exclamation box naming the file that could not be written; at most once per run
// for each file, so a read-only folder does not nag at every change.
void ReportWriteFailure(Game& g, const std::string& fileName);

}  // namespace ralvo

#include "extras/user_files.h"

#include <cstdio>
#include <utility>

#include "model/shell_hooks.h"
#include "model/state.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace ralvo {

bool RewriteUserFile(Game& g, const std::string& fileName,
                     const std::function<std::string(const std::string&)>& edit, bool tellFailure) {
    // A missing folder is created here, not at start-up: a player who never changes
    // anything leaves no trace.
    // A file without a name has nowhere to go: there is no home folder.
    const size_t slash = fileName.find_last_of('/');
    bool ok = !fileName.empty() &&
              (slash == std::string::npos || slash == 0 || MakeFolder(fileName.substr(0, slash)));
    if (ok) {
        // Unlocked when the lock cannot be had: the write goes on as it did before locks.
        const FileLock lock(fileName);
        ok = RewriteFile(fileName, edit);
    }
    if (!ok && tellFailure) ReportWriteFailure(g, fileName);
    return ok;
}

namespace {

// Moves the file from to the name to (which may be there already); false when it stays
// where it is because it could not be copied.
bool MoveFile(Game& g, const std::string& from, const std::string& to) {
    std::string content;
    bool copied = false;
    const bool written = ReadWholeFile(from, content) == ReadResult::Ok &&
                         RewriteFile(to, [&](const std::string& present) {
                             // A game that could not have the lock may have made it meanwhile: it wins.
                             if (FileExists(to)) return present;
                             copied = true;
                             return content;
                         });
    if (!written) {
        g.plat.Note("could not move " + from + " to " + to + "; it is used where it is");
        return false;
    }
    // A copy whose old file cannot be removed is harmless: from now on the new one wins.
    if (copied && std::remove(from.c_str()) != 0)
        g.plat.Note("could not remove " + from + " after copying it to " + to);
    return true;
}

}  // namespace

void MoveOldSettings(Game& g) {
    const std::string oldDir = WritableFolder(g.files), newDir = SettingsFolder(g.files);
    if (oldDir.empty() || newDir.empty() || SameFile(oldDir, newDir)) return;
    const std::pair<std::string*, std::string> files[] = {{&g.files.IniFileName, oldDir + "/" + kBaseName + ".INI"},
                                                          {&g.files.DbgFileName, oldDir + "/" + kBaseName + ".DBG"}};
    // A player without old files gets no new folder either.
    if (!FileExists(files[0].second) && !FileExists(files[1].second)) return;
    MakeFolder(newDir);
    const FileLock lock(g.files.IniFileName);
    for (const auto& [name, old] : files)
        if (FileExists(old) && !FileExists(*name) && !MoveFile(g, old, *name)) *name = old;
}

void ReportWriteFailure(Game& g, const std::string& fileName) {
    if (!g.files.WriteFailureShown.insert(fileName).second) return;
    // A file without a name has no folder to go to: there is no home folder.
    g.plat.MessageBox(fileName.empty()
                          ? g.plat.Tr("Message", "ホームフォルダが見つかりません。変更は保存されていません。")
                          : g.plat.Tr("Message", "ファイルに書き込めません。変更は保存されていません。") + "\r\n" + fileName,
                      kBaseName, kMsgExclamation);
}

}  // namespace ralvo

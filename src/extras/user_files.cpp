#include "extras/user_files.h"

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

void ReportWriteFailure(Game& g, const std::string& fileName) {
    if (!g.files.WriteFailureShown.insert(fileName).second) return;
    // A file without a name has no folder to go to: there is no home folder.
    g.plat.MessageBox(fileName.empty()
                          ? g.plat.Tr("Message", "ホームフォルダが見つかりません。変更は保存されていません。")
                          : g.plat.Tr("Message", "ファイルに書き込めません。変更は保存されていません。") + "\r\n" + fileName,
                      kBaseName, kMsgExclamation);
}

}  // namespace ralvo

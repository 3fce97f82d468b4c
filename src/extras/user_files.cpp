#include "extras/user_files.h"

#include "model/shell_hooks.h"
#include "model/state.h"
#include "platform/folders.h"
#include "platform/profile.h"

namespace ralvo {

bool WriteUserProfileString(Game& g, const std::string& section, const std::string& key, const std::string& value,
                            const std::string& fileName) {
    return WriteUserProfileStrings(g, section, {{key, value}}, fileName);
}

bool WriteUserProfileStrings(Game& g, const std::string& section, const std::vector<ProfileEntry>& entries,
                             const std::string& fileName) {
    // A missing folder is created here, not at start-up: a player who never changes
    // anything leaves no trace.
    const size_t slash = fileName.find_last_of('/');
    const bool folder =
        !fileName.empty() && (slash == std::string::npos || slash == 0 || MakeFolder(fileName.substr(0, slash)));
    const bool ok = folder && WritePrivateProfileStrings(section, entries, fileName);
    if (!ok) ReportWriteFailure(g, fileName);
    return ok;
}

void ReportWriteFailure(Game& g, const std::string& fileName) {
    if (!g.files.WriteFailureShown.insert(fileName).second) return;
    // A file without a name has no folder to go to: there is no home folder.
    g.plat.MessageBox(fileName.empty() ? "ホームフォルダが見つかりません。変更は保存されていません。"
                                       : "ファイルに書き込めません。変更は保存されていません。\r\n" + fileName,
                      kBaseName, kMsgExclamation);
}

}  // namespace ralvo

#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <cerrno>

namespace ralvo {

namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string ExecutableFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

std::string PerUserFolder() {
    // The generic location, not the application's: the folder must not move when the
    // executable is renamed or an organisation name is set.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() + "/ralvo";
}

bool IsWritableFolder(const std::string& path) {
    return !path.empty() && IsFolder(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

bool MakeFolder(const std::string& path) {
    if (path.empty()) return false;
    for (size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1)) {
        const std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) break;
    }
    return IsFolder(path);
}

}  // namespace ralvo

#include "platform/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace ralvo {

namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An absolute folder other than the root: the game never writes into the root.
bool UsableBase(const char* path) {
    if (path == nullptr || path[0] != '/') return false;
    for (const char* p = path; *p; ++p)
        if (*p != '/') return true;
    return false;
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string ExecutableFolder() {
    // Qt's path would go through the locale's encoding, which turns a byte it cannot
    // decode into a different name.
    std::string exe(PATH_MAX, '\0');
    const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
    if (n <= 0 || static_cast<size_t>(n) >= exe.size())
        return QCoreApplication::applicationDirPath().toStdString();  // no /proc
    exe.resize(static_cast<size_t>(n));
    const size_t slash = exe.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : exe.substr(0, slash);
}

namespace {

// "ralvo" under the XDG base folder xdgHome, or under its default inside the home folder.
std::string XdgFolder(const char* xdgHome, const char* inHome, const char* home, const char* passwdHome) {
    // The generic location, not the application's: the folder must not move when the
    // executable is renamed.
    if (UsableBase(xdgHome)) return WithoutTrailingSlashes(xdgHome) + "/ralvo";
    const char* base = UsableBase(home) ? home : UsableBase(passwdHome) ? passwdHome : nullptr;
    return base ? WithoutTrailingSlashes(base) + inHome + "/ralvo" : std::string();
}

std::string XdgFolder(const char* variable, const char* inHome) {
    const char* home = std::getenv("HOME");
    const passwd* pw = UsableBase(home) ? nullptr : getpwuid(getuid());
    return XdgFolder(std::getenv(variable), inHome, home, pw ? pw->pw_dir : nullptr);
}

}  // namespace

std::string PerUserFolderFrom(const char* xdgDataHome, const char* home, const char* passwdHome) {
    return XdgFolder(xdgDataHome, "/.local/share", home, passwdHome);
}

std::string PerUserConfigFolderFrom(const char* xdgConfigHome, const char* home, const char* passwdHome) {
    return XdgFolder(xdgConfigHome, "/.config", home, passwdHome);
}

std::string PerUserFolder() { return XdgFolder("XDG_DATA_HOME", "/.local/share"); }

std::string PerUserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", "/.config"); }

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

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // weakly_canonical leaves a relative path relative when no part of it exists yet.
    auto resolved = [](const std::string& path, std::error_code& ec) {
        const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        return ec ? absolute : std::filesystem::weakly_canonical(absolute, ec);
    };
    std::error_code ea, eb;
    const std::filesystem::path ca = resolved(a, ea), cb = resolved(b, eb);
    return !ea && !eb && ca == cb;
}

}  // namespace ralvo

#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <thread>

#include "platform/profile.h"

namespace ralvo {

namespace {

// Opening with O_NONBLOCK never waits for the other end of a FIFO; for regular files
// the flag changes nothing.
int OpenNoWait(const std::string& path, int flags, mode_t mode = 0) {
    return open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
}

// Some write permission must be there at all (so a file made read-only stays so even
// for root, like a read-only file on Windows), and the system must grant it.
bool MayWrite(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) != 0 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string DirOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names once symbolic links are followed; the path itself when it is
// no link. A link to a file that does not exist yet gives the path it points to.
std::string FollowLinks(const std::string& path) {
    std::string p = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string target(static_cast<size_t>(std::max<off_t>(st.st_size, 0)) + 256, '\0');
        const ssize_t n = readlink(p.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return p;
        target.resize(static_cast<size_t>(n));
        p = target[0] == '/' ? target : DirOf(p) + "/" + target;
    }
    return p;  // a loop of links: opening it fails later
}

ReadResult ReadRegular(const std::string& path, std::string& out, struct stat& st) {
    out.clear();
    const int fd = OpenNoWait(path, O_RDONLY);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return ReadResult::Failed;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t r = read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            close(fd);
            return ReadResult::Failed;
        }
        if (r == 0) break;
        out.append(buf, static_cast<size_t>(r));
    }
    close(fd);
    return ReadResult::Ok;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

// Temporary files of a rewrite are named after the file, the process and a counter:
// "Ralvo.INI.~1234.0".
bool IsTemporaryOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".~";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    const size_t dot = rest.find('.');
    auto digits = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dot != std::string::npos && digits(rest.substr(0, dot)) && digits(rest.substr(dot + 1));
}

void RemoveStaleTemporariesOf(const std::string& target) {
    DIR* dir = opendir(DirOf(target).c_str());
    if (!dir) return;
    const std::string base = BaseOf(target);
    std::vector<std::string> names;
    while (const dirent* e = readdir(dir))
        if (IsTemporaryOf(e->d_name, base)) names.emplace_back(e->d_name);
    const int dfd = dirfd(dir);
    for (const std::string& name : names) {
        const int fd = openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A rewrite in progress holds a lock on its temporary file until the rename.
        struct stat held {}, named {};
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            fstatat(dfd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev)
            unlinkat(dfd, name.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}

// Makes and locks a fresh temporary file next to target; -1 on failure.
int CreateTemporary(const std::string& target, std::string& tmp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = target + ".~" + std::to_string(getpid()) + "." + std::to_string(attempt);
        const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        // A cleaner that got in between the creation and the lock has removed the name.
        struct stat st {};
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        close(fd);
    }
    return -1;
}

// What a rewritten file keeps of the file it replaces.
struct Kept {
    mode_t mode;
    uid_t owner;
    gid_t group;
};

// Gives the new file the old one's owner and group where the writer may: root keeps both,
// another user at least a group of theirs; otherwise the file becomes the writer's, as a
// new file would. Before the mode, because a change of owner clears the set-id bits.
void KeepOwner(int fd, const Kept& kept) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || (st.st_uid == kept.owner && st.st_gid == kept.group)) return;
    if (fchown(fd, kept.owner, kept.group) == 0 || st.st_gid == kept.group) return;
    if (fchown(fd, static_cast<uid_t>(-1), kept.group) != 0) {
        // Not a group of the writer's: the writer's own stays.
    }
}

// Replaces target's content through a temporary file in the same directory, so that
// the file is either wholly old or wholly new. A file with other hard links is not written
// in place to keep them: an interrupted write in place would leave half a file, so the
// rename gives this name a file of its own and the other names keep the old content.
bool ReplaceContent(const std::string& target, const std::string& bytes, const std::optional<Kept>& kept) {
    std::string tmp;
    const int fd = CreateTemporary(target, tmp);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    if (ok && kept) {
        KeepOwner(fd, *kept);
        ok = fchmod(fd, kept->mode) == 0;
    }
    if (ok) ok = fsync(fd) == 0;
    // The lock is held until the rename is done, so no cleaner takes the file meanwhile.
    if (ok) ok = rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) unlink(tmp.c_str());
    if (close(fd) != 0) ok = false;
    if (!ok) return false;
    // Make the rename itself durable; the file is already complete either way.
    const int dfd = open(DirOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

}  // namespace

RecordFile::~RecordFile() { Close(); }

bool RecordFile::Open(const std::string& path, int recordLength) {
    Close();
    if (recordLength <= 0) return false;
    const int fd = OpenNoWait(path, O_RDONLY);
    if (fd < 0) return false;
    struct stat st {};
    std::FILE* f = nullptr;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(f = fdopen(fd, "rb"))) {
        close(fd);
        return false;
    }
    f_ = f;
    recordLength_ = recordLength;
    length_ = st.st_size;
    return true;
}

bool RecordFile::Read(int64_t n, std::vector<uint8_t>& out) {
    if (!f_ || n < 1) return false;
    out.assign(static_cast<size_t>(recordLength_), 0);
    const int64_t offset = (n - 1) * recordLength_;
    if (offset >= length_) return true;  // wholly past the end: all zeros
    if (fseeko(f_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    const size_t want = static_cast<size_t>(std::min<int64_t>(recordLength_, length_ - offset));
    const size_t got = std::fread(out.data(), 1, want, f_);
    // A file that shrank since it was opened reads short without an error; the rest stays zero.
    return got == want || !std::ferror(f_);
}

bool RecordFile::Close() {
    if (!f_) return true;
    const bool ok = std::fclose(f_) == 0;
    f_ = nullptr;
    recordLength_ = 0;
    length_ = 0;
    return ok;
}

ReadResult ReadWholeFile(const std::string& path, std::string& out) {
    struct stat st {};
    return ReadRegular(path, out, st);
}

bool RewriteFile(const std::string& path, const std::function<std::string(const std::string&)>& edit) {
    const std::string target = FollowLinks(path);
    RemoveStaleTemporariesOf(target);
    std::string old;
    struct stat st {};
    const ReadResult read = ReadRegular(target, old, st);
    if (read == ReadResult::Failed) return false;
    std::optional<Kept> kept;
    if (read == ReadResult::Ok) {
        if (!MayWrite(target, st)) return false;
        kept = Kept{static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
    }
    return ReplaceContent(target, edit(old), kept);
}

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) {
    if (path.empty()) return;
    const std::string lockPath = FollowLinks(path) + ".lock";
    int fd = OpenNoWait(lockPath, O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
    // Another user's lock file: a lock needs no write permission.
    if (fd < 0 && errno == EACCES) fd = OpenNoWait(lockPath, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    close(fd);
}

FileLock::~FileLock() {
    if (fd_ >= 0) close(fd_);  // closing lets the lock go
}

void RemoveStaleTemporaries(const std::string& path) { RemoveStaleTemporariesOf(FollowLinks(path)); }

bool AppendTextFile(const std::string& path, const std::string& text) {
    // Lines end in CR LF on disk; a bare LF from the caller is widened.
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf += '\r';
        crlf += text[i];
    }
    const std::string bytes = Utf8ToCp932(crlf);
    const int fd = OpenNoWait(path, O_WRONLY | O_APPEND | O_CREAT, 0666);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) {
        close(fd);
        return false;
    }
    // On a full disk the part already written is cut off again.
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    if (!ok && ftruncate(fd, st.st_size) != 0) ok = false;
    return close(fd) == 0 && ok;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace ralvo

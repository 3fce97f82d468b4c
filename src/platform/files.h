// Plain file services: fixed-length record files, whole-file reads, safe rewrites
// and appending text files. None of them ever blocks on a FIFO or a device: such a
// file is treated like one that cannot be read or written.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace ralvo {

// A read-only file of fixed-length records, numbered from 1.
class RecordFile {
public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // False unless path is a regular file that can be read.
    bool Open(const std::string& path, int recordLength);
    bool IsOpen() const { return f_ != nullptr; }
    int64_t Length() const { return length_; }
    // Reads record n (1-based) into out (recordLength bytes). A record that runs past
    // the end of the file is read as far as it goes and zero-filled. False on an I/O error.
    bool Read(int64_t n, std::vector<uint8_t>& out);
    bool Close();

private:
    std::FILE* f_ = nullptr;
    int recordLength_ = 0;
    int64_t length_ = 0;
};

enum class ReadResult { Ok, Missing, Failed };

// Reads a whole regular file. Missing when it (or its folder) does not exist; Failed
// for anything else that is not a regular file, and on an I/O error.
ReadResult ReadWholeFile(const std::string& path, std::string& out);

// Rewrites the file path names, following symbolic links to the file they point to:
// edit receives the present content (empty for a missing file) and returns the new one,
// which goes through one temporary file in the same folder and a rename, so the file
// is either wholly old or wholly new. Fails, changing nothing, when the file exists but
// is not a regular file, cannot be read, or may not be written; a file without any
// write permission is read-only even for root. An existing file keeps its mode, and its
// owner and group as far as the writer may set them. A file with several hard links
// comes out as a file of its own under this name: the other names keep the old content.
bool RewriteFile(const std::string& path, const std::function<std::string(const std::string&)>& edit);

// An exclusive lock between processes around a read-modify-write of a file (RewriteFile).
// It is taken on a companion "FILE.lock" beside the file (links followed), made when
// missing and never removed: a rewrite replaces the file itself, and a lock on the old
// file would go with it. Another holder is waited for up to `wait`; when the lock cannot
// be had by then, or the companion cannot be made (a read-only folder), Held() is false
// and the caller goes on unlocked, as before there were locks: a game must never hang.
class FileLock {
public:
    explicit FileLock(const std::string& path, std::chrono::milliseconds wait = std::chrono::seconds(5));
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Removes the temporary files that rewrites of path left behind when they were
// interrupted (the process killed, the machine stopped). A rewrite in progress in
// another process keeps its own.
void RemoveStaleTemporaries(const std::string& path);

// Appends text (UTF-8, converted to CP932) to a file, creating it. Either all of the
// text is appended or the file is left as it was. False on failure.
bool AppendTextFile(const std::string& path, const std::string& text);

bool FileExists(const std::string& path);

}  // namespace ralvo

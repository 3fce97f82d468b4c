/*
 * Checks the low-level file helpers in the gtest temporary folder. RecordFile reads numbered
 * fixed-size records and fills with zeros whatever lies past the end of the file. AppendTextFile
 * converts text to CP932 with CRLF line ends and either appends all of it or leaves the file as it
 * was. FileLock takes a lock file beside its target with a bounded wait, and FileExists accepts
 * only regular files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;

std::string TestPath(const std::string& name) { return (fs::path(::testing::TempDir()) / name).string(); }

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RecordFile, ReadsRecordsAndZeroFillsWhatLiesPastTheEnd) {
    // 100 bytes with 40-byte records: two whole records and half of a third.
    const std::string path = TestPath("records.dat");
    std::string bytes;
    // Byte i holds i + 1, so record n starts with 40(n-1) + 1. For example, record 3 starts with
    // 81 and has only 20 bytes left in the file.
    for (int i = 0; i < 100; ++i) bytes += static_cast<char>(i + 1);
    std::ofstream(path, std::ios::binary) << bytes;

    RecordFile f;
    ASSERT_TRUE(f.Open(path, 40));
    EXPECT_EQ(f.Length(), 100);
    struct Case {
        int64_t n;
        bool ok;
        int firstByte;   // value of byte 0 of the record
        int validBytes;  // bytes from the file; the rest must be zero
    } cases[] = {
        {1, true, 1, 40}, {2, true, 41, 40}, {3, true, 81, 20}, {4, true, 0, 0}, {1000, true, 0, 0},
        {0, false, 0, 0}, {-1, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The buffer starts at the wrong size and filled with 0xee, so the test shows that Read
        // resizes it to the record length and overwrites every byte.
        std::vector<uint8_t> rec(3, 0xee);
        // Records count from 1: 0 and negative numbers fail, while any number past the end
        // succeeds and reads as zeros.
        EXPECT_EQ(f.Read(c.n, rec), c.ok) << c.n;
        if (!c.ok) continue;
        ASSERT_EQ(rec.size(), 40u) << c.n;
        for (int i = 0; i < 40; ++i) {
            const int expected = i < c.validBytes ? c.firstByte + i : 0;
            ASSERT_EQ(rec[i], expected) << "record " << c.n << " byte " << i;
        }
    }
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.IsOpen());
    std::vector<uint8_t> rec;
    // Reading from a closed file fails.
    EXPECT_FALSE(f.Read(1, rec));
}

TEST(RecordFile, OpenFailsOnMissingFilesAndDirectories) {
    RecordFile f;
    EXPECT_FALSE(f.Open(TestPath("no-such.dat"), 40));
    // Opening a directory fails just as a missing file does.
    EXPECT_FALSE(f.Open(::testing::TempDir(), 40));
    const std::string empty = TestPath("empty.dat");
    std::ofstream(empty, std::ios::binary).close();
    // An empty file does open, and record 1 reads as a full record of zeros.
    ASSERT_TRUE(f.Open(empty, 502));
    EXPECT_EQ(f.Length(), 0);
    std::vector<uint8_t> rec;
    EXPECT_TRUE(f.Read(1, rec));
    EXPECT_EQ(rec, std::vector<uint8_t>(502, 0));
}

TEST(AppendTextFile, CreatesThenAppendsCp932WithCrLf) {
    const std::string path = TestPath("Dump.Log");
    fs::remove(path);
    ASSERT_TRUE(AppendTextFile(path, "ラルボ\n"));
    ASSERT_TRUE(AppendTextFile(path, "a\r\nb€\n"));
    // The Japanese text turns into its CP932 bytes, a lone \n becomes \r\n, an existing \r\n is
    // kept as it is, and the euro sign comes out as '?'.
    EXPECT_EQ(ReadBytes(path), "\x83\x89\x83\x8b\x83\x7b\r\na\r\nb?\r\n");
    EXPECT_FALSE(AppendTextFile(::testing::TempDir(), "x"));
    // A path whose parent folders don't exist can't be created, so the append fails.
    EXPECT_FALSE(AppendTextFile(TestPath("no/dir/Dump.Log"), "x"));
}

TEST(AppendTextFile, AFullDiskLeavesTheFileAsItWas) {
    const std::string path = TestPath("Full.Log");
    fs::remove(path);
    ASSERT_TRUE(AppendTextFile(path, "first dump\n"));
    const std::string before = ReadBytes(path);
    // A file size limit fails the write partway, as a full disk does.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The limit leaves room for 1000 more bytes, too few for the 5000-byte line.
    const rlimit small{static_cast<rlim_t>(before.size() + 1000), old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool appended = AppendTextFile(path, std::string(5000, 'x') + "\n");
    // The old limit is restored before any assertion can end the test early.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(appended);
    EXPECT_EQ(ReadBytes(path), before) << "no half dump";
    // A later append still works after the failed one and lands right after the old content.
    ASSERT_TRUE(AppendTextFile(path, "second dump\n"));
    EXPECT_EQ(ReadBytes(path), before + "second dump\r\n");
}

// The lock of one writer keeps a second waiting for as long as it may, then lets it go on
// without; a lock that cannot be made at all is not held either.
TEST(FileLock, ASecondHolderWaitsBoundedlyAndGetsTheLockOnceItIsFree) {
    const std::string path = TestPath("locked.ini");
    using std::chrono::milliseconds;
    {
        const FileLock first(path);
        ASSERT_TRUE(first.Held());
        EXPECT_TRUE(FileExists(path + ".lock")) << "beside the file, which need not exist";
        const auto start = std::chrono::steady_clock::now();
        // The second lock waits out its 200 ms and then gives up without holding the lock.
        const FileLock second(path, milliseconds(200));
        EXPECT_FALSE(second.Held());
        EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(200));
    }
    // With a zero wait the lock is held only if it is free at once, as it is here because first
    // was released at the end of its scope.
    EXPECT_TRUE(FileLock(path, milliseconds(0)).Held()) << "let go with its holder";
    const std::string blocker = TestPath("blocker");
    std::ofstream(blocker) << "a file where a folder should be";
    // A regular file in the place of the parent folder makes the lock file impossible to create,
    // so the lock is reported as not held.
    EXPECT_FALSE(FileLock(blocker + "/Ralvo.SCO", milliseconds(0)).Held());
}

TEST(FileExists, OnlyForRegularFiles) {
    const std::string path = TestPath("exists.txt");
    std::ofstream(path) << "x";
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(TestPath("missing.txt")));
    EXPECT_FALSE(FileExists(::testing::TempDir()));
    // An empty path counts as not existing.
    EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace ralvo

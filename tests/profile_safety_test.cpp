// The settings and score writers on a file system that is not as expected: links,
// read-only and special files, and writes cut short by a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/profile.h"
#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;

// Temporary files of rewrites lying in dir.
std::vector<std::string> Temporaries(const test::TempDir& dir) {
    // Temporaries of rewrites are recognised by ".~" in their names, as in "Ralvo.INI.~<n>.<n>"
    // below.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.str()))
        if (e.path().filename().string().find(".~") != std::string::npos) names.push_back(e.path().filename());
    return names;
}

// A call that would block for ever ends the test process instead of hanging the run.
struct Watchdog {
    // If the test blocks, SIGALRM's default action ends the process after 20 seconds; the
    // destructor cancels the alarm.
    Watchdog() { alarm(20); }
    ~Watchdog() { alarm(0); }
};

// A write goes through a link to its target and leaves the link a link. A dangling link gets its
// target created.
TEST(ProfileSafety, ALinkIsFollowedAndStaysALink) {
    test::TempDir dir;
    fs::create_directory(dir.file("shared"));
    dir.Write("shared/settings.ini", "[Setup]\r\nSound=-1\r\n");
    fs::create_symlink("shared/settings.ini", dir.file("Ralvo.INI"));
    fs::create_symlink("shared/new.ini", dir.file("New.INI"));  // its file does not exist yet

    ASSERT_TRUE(WritePrivateProfileString("Setup", "Sound", "0", dir.file("Ralvo.INI")));
    ASSERT_TRUE(WritePrivateProfileString("Setup", "Skill", "2", dir.file("New.INI")));
    EXPECT_TRUE(fs::is_symlink(dir.file("Ralvo.INI")));
    EXPECT_EQ(dir.Read("shared/settings.ini"), "[Setup]\r\nSound=0\r\n");
    EXPECT_TRUE(fs::is_symlink(dir.file("New.INI")));
    EXPECT_EQ(dir.Read("shared/new.ini"), "[Setup]\r\nSkill=2\r\n");
    // Exactly the two targets remain in "shared", so no temporary or backup is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("shared")), fs::directory_iterator()), 2);
}

TEST(ProfileSafety, AFileTheUserMayNotWriteIsNeverReplaced) {
    test::TempDir dir;
    const std::string ini = dir.file("Ralvo.INI");
    dir.Write("Ralvo.INI", "[Setup]\r\nSound=-1\r\n");
    // Without any write permission the file is read-only, for root as well.
    fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    // The write fails, and the contents, the mode and the folder stay as they were, with no
    // temporary left behind.
    EXPECT_FALSE(WritePrivateProfileString("Setup", "Sound", "0", ini));
    EXPECT_EQ(dir.Read("Ralvo.INI"), "[Setup]\r\nSound=-1\r\n");
    EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(Temporaries(dir).empty());
    // Through a link too.
    fs::create_symlink("Ralvo.INI", dir.file("Link.INI"));
    EXPECT_FALSE(WritePrivateProfileString("Setup", "Sound", "0", dir.file("Link.INI")));
    EXPECT_EQ(dir.Read("Ralvo.INI"), "[Setup]\r\nSound=-1\r\n");
}

// Root saving another user's file leaves it theirs (and the mode with it).
TEST(ProfileSafety, ARewriteKeepsTheOwnerAndGroup) {
    // Only root can hand the file to other ids, so the test is skipped for anyone else.
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    test::TempDir dir;
    const std::string ini = dir.file("Ralvo.INI");
    dir.Write("Ralvo.INI", "[Setup]\r\nSound=-1\r\n");
    ASSERT_EQ(chown(ini.c_str(), 12345, 23456), 0);
    ASSERT_EQ(chmod(ini.c_str(), 0640), 0);
    ASSERT_TRUE(WritePrivateProfileString("Setup", "Sound", "0", ini));
    struct stat st {};
    ASSERT_EQ(stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 23456u);
    // Masking with 07777 compares every permission bit, including setuid, setgid and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Read("Ralvo.INI"), "[Setup]\r\nSound=0\r\n");
}

TEST(ProfileSafety, SpecialFilesAreNeitherWaitedForNorReplaced) {
    Watchdog watchdog;
    test::TempDir dir;
    // Opening a FIFO for reading without a writer can block. The Watchdog turns that into a failed
    // run instead of a hang.
    ASSERT_EQ(mkfifo(dir.file("Ralvo.INI").c_str(), 0644), 0);
    for (const std::string& path : {dir.file("Ralvo.INI"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        // Reads from a FIFO or from /dev/null give the caller's default, a failure, or "does not
        // exist".
        EXPECT_EQ(GetPrivateProfileInt("Setup", "Sound", -1, path), -1);
        EXPECT_EQ(ProfileFile(path).GetString("Setup", "Sound", "none"), "none");
        std::string bytes;
        EXPECT_EQ(ReadWholeFile(path, bytes), ReadResult::Failed);
        RecordFile records;
        EXPECT_FALSE(records.Open(path, 40));
        EXPECT_FALSE(FileExists(path));
    }
    EXPECT_FALSE(WritePrivateProfileString("Setup", "Sound", "0", dir.file("Ralvo.INI")));
    EXPECT_FALSE(AppendTextFile(dir.file("Ralvo.INI"), "dump\n"));
    struct stat st {};
    // lstat inspects the path itself, so the check sees that the FIFO was not replaced by a
    // regular file.
    ASSERT_EQ(lstat(dir.file("Ralvo.INI").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left as it was";
    EXPECT_TRUE(Temporaries(dir).empty());
}

TEST(ProfileSafety, StaleTemporariesAreRemovedButNotThoseOfAWriteUnderWay) {
    test::TempDir dir;
    const std::string ini = dir.file("Ralvo.INI");
    // These are expected to be removed: one named with the pid 99999 and one with this process's
    // own pid.
    const std::vector<std::string> stale = {"Ralvo.INI.~99999.0", "Ralvo.INI.~" + std::to_string(getpid()) + ".1"};
    // These are expected to stay: a name without the pid-and-number form, a backup, another file's
    // temporary, and a name missing its final number.
    const std::vector<std::string> kept = {"Ralvo.INI.~abc", "Ralvo.INI.bak", "Other.INI.~5.0", "Ralvo.INI.~7."};
    for (const auto& name : stale) dir.Write(name, "half a file");
    for (const auto& name : kept) dir.Write(name, "not ours");
    // Another process's write under way holds a lock on its temporary file.
    dir.Write("Ralvo.INI.~1.0", "being written");
    const int busy = open(dir.file("Ralvo.INI.~1.0").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    // The exclusive lock held on this open file marks the temporary as belonging to a write still
    // under way.
    ASSERT_EQ(flock(busy, LOCK_EX), 0);

    RemoveStaleTemporaries(ini);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.file(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.file(name))) << name;
    EXPECT_TRUE(fs::exists(dir.file("Ralvo.INI.~1.0")));

    // Every write clears them away as well.
    for (const auto& name : stale) dir.Write(name, "half a file");
    ASSERT_TRUE(WritePrivateProfileString("Setup", "Sound", "0", ini));
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.file(name))) << name;
    // Closing the descriptor releases the lock at the end.
    close(busy);
}

// Forty children each loop writing the file until killed at varying moments. After each kill at
// most one temporary may be left, and the file must stay whole.
TEST(ProfileSafety, WritesKilledHalfwayLeaveAtMostOneTemporaryAndAWholeFile) {
    test::TempDir dir;
    const std::string ini = dir.file("Ralvo.INI");
    const std::string value(200000, 'x');  // long writes, so that many kills land inside one
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, and SIGKILL ends it, so no test code runs in the
            // child after the fork.
            for (int i = 0;; ++i) WritePrivateProfileString("Setup", "Name" + std::to_string(i % 3), value, ini);
        }
        // The expression groups as 1000 + ((997 * kill) % 9000), a delay of 1000 to 9999
        // microseconds. For example, kill 10 gives 9970 % 9000 = 970, so 1970 µs.
        usleep(static_cast<useconds_t>(1000 + 997 * kill % 9000));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child is reaped before its temporaries are counted.
        waitpid(child, &status, 0);
        EXPECT_LE(Temporaries(dir).size(), 1u) << "after kill " << kill;
    }
    const std::string text = dir.Read("Ralvo.INI");
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // the section header.
    EXPECT_EQ(text.rfind("[Setup]\r\n", 0), 0u);
    EXPECT_EQ(text.back(), '\n') << "never half written";
    // The temporary left by the last kill is cleared.
    RemoveStaleTemporaries(ini);
    EXPECT_TRUE(Temporaries(dir).empty());
}

}  // namespace
}  // namespace ralvo

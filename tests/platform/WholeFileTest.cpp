// Files replaced whole, as scenarios and pictures are written: what stays of the old file and of
// the files around it, the mode, the leftovers of a killed writer, and every refusal with its
// reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/WholeFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FileText.h"
#include "tests/support/TempTree.h"

// The mode of each file whose mode is set while `watchingModes` is on, as it was before: a file
// made to replace a private one must be private from the moment it exists.
std::vector<mode_t> modesBefore;
bool watchingModes = false;

extern "C" int fchmod(int fd, mode_t mode) noexcept {
    struct stat status;
    if (watchingModes && fstat(fd, &status) == 0) {
        modesBefore.push_back(status.st_mode & 07777);
    }
    return static_cast<int>(syscall(SYS_fchmod, fd, mode));
}

namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
protected:
    std::string PathOf(const std::string& relative) const { return tree.Path() + "/" + relative; }

    std::vector<std::string> FilesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(PathOf(folder))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Writes `content` to the file `relative` of the tree; the reason when it fails.
    std::string Write(const std::string& relative, const std::string& content) const {
        std::string why;
        return QERN::platform::WriteFileWhole(PathOf(relative), content, why) ? "" : why;
    }

    TempTree tree;
};

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(WholeFile, ReplacesTheTargetKeepingItsModeAndTouchesNoOtherFile) {
    tree.Write("Files/Mine", "old\n");
    tree.Write("Files/Mine.part", "the user's own\n");
    tree.Write("Files/.Mine.partial-x", "the user's too\n");
    tree.Write("Elsewhere/Aimed", "the link's file\n");
    tree.Write("Elsewhere/Planted", "a planted link's file\n");
    // Links planted at the first names this process would give its new file are never opened.
    const std::string planted = ".Mine.partial-" + std::to_string(getpid()) + "-";
    for (const char* n : {"1", "2"}) {
        fs::create_symlink("../Elsewhere/Planted", PathOf("Files/" + planted + n));
    }
    fs::create_symlink("../Elsewhere/Aimed", PathOf("Files/Link"));
    fs::permissions(PathOf("Files/Mine"), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_EQ(Write("Files/Mine", "new\n"), "");
    EXPECT_EQ(Write("Files/Link", "through the link\n"), "");
    EXPECT_EQ(Write("Files/New", "made\n"), "");
    EXPECT_EQ(ReadFileText(PathOf("Files/Mine")), "new\n");
    EXPECT_EQ(fs::status(PathOf("Files/Mine")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFileText(PathOf("Files/Mine.part")), "the user's own\n");
    EXPECT_EQ(ReadFileText(PathOf("Files/.Mine.partial-x")), "the user's too\n");
    EXPECT_TRUE(fs::is_symlink(PathOf("Files/Link")));
    EXPECT_EQ(ReadFileText(PathOf("Elsewhere/Aimed")), "through the link\n");
    EXPECT_EQ(ReadFileText(PathOf("Elsewhere/Planted")), "a planted link's file\n");
    // A new file gets the mode the process gives new files.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(PathOf("Files/New")).permissions()), 0666 & ~mask);
    EXPECT_EQ(FilesIn("Files"),
              (std::vector<std::string>{planted + "1", planted + "2", ".Mine.partial-x", "Link",
                                        "Mine", "Mine.part", "New"}));
}

// Another user who opens the new file before it takes a private file's mode could read it once
// written: it is the writer's alone from the start.
TEST_F(WholeFile, AFileReplacingAPrivateOneIsPrivateFromTheStart) {
    tree.Write("Files/Private", "old\n");
    fs::permissions(PathOf("Files/Private"), fs::perms::owner_read | fs::perms::owner_write);
    const mode_t mask = umask(022);
    modesBefore.clear();
    watchingModes = true;
    const std::string why = Write("Files/Private", "new\n");
    watchingModes = false;
    umask(mask);
    EXPECT_EQ(why, "");
    EXPECT_EQ(modesBefore, std::vector<mode_t>{0600});
    EXPECT_EQ(static_cast<mode_t>(fs::status(PathOf("Files/Private")).permissions()), 0600u);
}

TEST_F(WholeFile, RefusesWhatIsNoRegularFileAndSaysWhy) {
    tree.Write("Files/Folder/inside", "");
    tree.Write("Files/Plain", "a file\n");
    ASSERT_EQ(mkfifo(PathOf("Files/Fifo").c_str(), 0600), 0);
    fs::create_symlink("Loop", PathOf("Files/Loop"));
    fs::create_symlink("Fifo", PathOf("Files/ToFifo"));
    const struct {
        std::string target;
        const char* reason;
    } refused[] = {
        {"Files/Folder", "a folder is in the way"},
        {"Files/Fifo", "not a regular file"},
        {"Files/ToFifo", "not a regular file"},
        {"Files/Loop", "too many levels of symbolic links"},
        {"Files/" + std::string(300, 'n'), "File name too long"},
        {"Files/Plain/Below", "Not a directory"},
        {"Nowhere/File", "No such file or directory"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(Write(c.target, "new\n"), c.reason);
    }
    if (fs::exists("/dev/full")) {
        std::string why;
        EXPECT_FALSE(QERN::platform::WriteFileWhole("/dev/full", "new\n", why));
        EXPECT_EQ(why, "not a regular file");
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
    EXPECT_TRUE(fs::is_fifo(PathOf("Files/Fifo")));
    EXPECT_EQ(FilesIn("Files"),
              (std::vector<std::string>{"Fifo", "Folder", "Loop", "Plain", "ToFifo"}));
}

// A write cut short (by a file size limit, as by a full disk) and a rename that fails (onto an
// immutable file) are failures that leave the old file and no new one.
TEST_F(WholeFile, AFailedWriteOrRenameLeavesTheOldFileAndNoOther) {
    tree.Write("Files/Mine", "old\n");
    {
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.Set());
        EXPECT_EQ(Write("Files/Mine", std::string(100, 'x')), "File too large");
    }
    EXPECT_EQ(ReadFileText(PathOf("Files/Mine")), "old\n");
    EXPECT_EQ(FilesIn("Files"), std::vector<std::string>{"Mine"});

    // Only root may make a file immutable, and only where the file system has the flag.
    const std::string chattr = "chattr +i " + PathOf("Files/Mine") + " 2>/dev/null";
    if (geteuid() != 0 || std::system(chattr.c_str()) != 0) {
        GTEST_SKIP() << "no immutable file here";
    }
    const std::string renamed = Write("Files/Mine", "new\n");
    EXPECT_EQ(std::system(("chattr -i " + PathOf("Files/Mine")).c_str()), 0);
    EXPECT_EQ(renamed, "Operation not permitted");
    EXPECT_EQ(ReadFileText(PathOf("Files/Mine")), "old\n");
    EXPECT_EQ(FilesIn("Files"), std::vector<std::string>{"Mine"});
}

// What a writer killed before its rename left is cleared by the next write of that file, once
// its process is gone; a live writer's file, another file's and the user's own stay.
TEST_F(WholeFile, TheNextWriteClearsWhatAKilledWriterOfThatFileLeft) {
    const std::string dead = std::to_string(EndedProcess());
    const std::string live = std::to_string(getppid());
    const std::vector<std::string> kept = {".Mine.partial-" + live + "-3",
                                           ".Other.partial-" + dead + "-1",
                                           ".Mine.partial-" + dead + "-1x", "Mine"};
    for (const std::string& name : kept) {
        tree.Write("Files/" + name, "kept\n");
    }
    tree.Write("Files/.Mine.partial-" + dead + "-1", "left by a killed writer\n");
    tree.Write("Files/.Mine.partial-" + dead + "-12", "left by a killed writer\n");
    // Another user's leftover is theirs, whatever process its name gives (only root can plant
    // one here).
    std::vector<std::string> expected = kept;
    const std::string others = ".Mine.partial-" + dead + "-5";
    tree.Write("Files/" + others, "another user's\n");
    if (chown(PathOf("Files/" + others).c_str(), geteuid() + 1, getegid()) == 0) {
        expected.push_back(others);
    } else {
        fs::remove(PathOf("Files/" + others));
    }
    EXPECT_EQ(Write("Files/Mine", "new\n"), "");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn("Files"), expected);

    // A name too long to hold the mark whole beside the target's is cut, and found again; a
    // leftover's name cut from another long name that begins the same is not this one's, at
    // whatever length it was cut.
    fs::create_directories(PathOf("Long"));
    const std::string longName(250, 'n');
    tree.Write("Long/" + longName, "old\n");
    std::vector<std::string> lookAlike;
    for (size_t cut = 150; cut <= 230; ++cut) {
        lookAlike.push_back("." + longName.substr(0, cut) + ".partial-" + dead + "-1");
        tree.Write("Long/" + lookAlike.back(), "another file's\n");
    }
    lookAlike.push_back(longName);
    std::sort(lookAlike.begin(), lookAlike.end());
    EXPECT_EQ(Write("Long/" + longName, "new\n"), "");
    EXPECT_EQ(ReadFileText(PathOf("Long/" + longName)), "new\n");
    EXPECT_EQ(FilesIn("Long"), lookAlike);
}

// Writers on several threads at once (as several runners on one picture) each replace the file
// whole; none fails for another's sake.
TEST_F(WholeFile, WritersAtOnceEachReplaceTheFileWhole) {
    const int kWriters = 4, kWrites = 50;
    std::vector<std::thread> writers;
    std::vector<int> failures(kWriters, 0);
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            const std::string content(1000 + w, static_cast<char>('a' + w));
            for (int i = 0; i < kWrites; ++i) {
                failures[w] += Write("Shared", content).empty() ? 0 : 1;
            }
        });
    }
    for (std::thread& t : writers) {
        t.join();
    }
    EXPECT_EQ(failures, std::vector<int>(kWriters, 0));
    const std::string last = ReadFileText(PathOf("Shared"));
    ASSERT_GE(last.size(), 1000u);
    EXPECT_EQ(last, std::string(last.size(), static_cast<char>('a' + last.size() - 1000)));
    EXPECT_EQ(FilesIn(""), std::vector<std::string>{"Shared"});
}

}  // namespace

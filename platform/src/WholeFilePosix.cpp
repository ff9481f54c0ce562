// Files replaced whole on POSIX: a new file made exclusively beside the target, written, flushed
// to the disk and renamed over the target.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/WholeFile.h"

namespace QERN::platform {

namespace {

namespace fs = std::filesystem;

// Links followed from a target before it counts as a loop, as many as Linux itself follows.
const int kMostLinks = 40;
// Names tried for the new file before giving up.
const int kTemporaryNames = 100;
// The longest file name most file systems hold, in bytes.
const size_t kMostNameBytes = 255;
// What marks a new file, between the target's name and the writer's process id.
const char kPartialMark[] = ".partial-";
// Room for the mark, the leading dot, a process id and a count.
const size_t kMarkAndNumbers = sizeof kPartialMark + 1 + 2 * 20 + 1;

bool Fails(std::string& why, const std::string& reason) {
    why = reason;
    return false;
}

// The file a path stands for, through any symbolic links: false with the reason when it is no
// file to replace (a folder, a device, a loop of links) or cannot be looked at.
bool ResolveTarget(const std::string& path, fs::path& target, std::string& reason) {
    target = path;
    for (int link = 0; link <= kMostLinks; ++link) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(target, ec);
        switch (status.type()) {
            case fs::file_type::not_found:
            case fs::file_type::regular:
                return true;
            case fs::file_type::directory:
                reason = "a folder is in the way";
                return false;
            case fs::file_type::symlink: {
                const fs::path next = fs::read_symlink(target, ec);
                if (ec) {
                    reason = ec.message();
                    return false;
                }
                target = next.is_absolute() ? next : target.parent_path() / next;
                continue;
            }
            case fs::file_type::none:
            case fs::file_type::unknown:
                reason = ec ? ec.message() : "cannot be looked at";
                return false;
            default:
                reason = "not a regular file";
                return false;
        }
    }
    reason = "too many levels of symbolic links";
    return false;
}

// ".NAME.partial-": what the new files of the target NAME begin with. A NAME too long for the
// whole name to fit in a file name is cut and ends in "~" and a hash of it whole, so that the
// leftovers of another long name that begins the same are not taken for this one's.
std::string PartialPrefix(const fs::path& target) {
    std::string name = target.filename().string();
    if (name.size() > kMostNameBytes - kMarkAndNumbers) {
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (const unsigned char c : name) {
            hash = (hash ^ c) * 16777619u;
        }
        char tail[10];
        std::snprintf(tail, sizeof tail, "~%08x", static_cast<unsigned>(hash));
        name.resize(kMostNameBytes - kMarkAndNumbers - (sizeof tail - 1));
        name += tail;
    }
    return "." + name + kPartialMark;
}

// The process id in a new file's name ("PID-N" after the prefix); 0 when the rest is not that.
pid_t WriterOf(const std::string& rest) {
    const size_t dash = rest.find_first_not_of("0123456789");
    const bool named = dash > 0 && dash <= 9 && dash != std::string::npos && rest[dash] == '-' &&
                       dash + 1 < rest.size() &&
                       rest.find_first_not_of("0123456789", dash + 1) == std::string::npos;
    return named ? static_cast<pid_t>(std::stol(rest.substr(0, dash))) : 0;
}

// Removes the new files of the target that processes now gone left behind (killed while they
// wrote). Those of live processes, this one's included, may be in the middle of a write; those of
// another user are theirs, and their writer may be a process this one cannot see (in another
// process namespace).
void RemoveLeftovers(const fs::path& folder, const std::string& prefix) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const pid_t writer = WriterOf(name.substr(prefix.size()));
        if (writer <= 0 || writer == getpid() || kill(writer, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat status;
        if (fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == geteuid()) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

// Creates a new file of a name no file has beside the target, of MODE (less the umask); -1 with
// the reason when none can be made. O_EXCL never opens what is there, a symbolic link included.
int CreateNew(const fs::path& folder, const std::string& prefix, mode_t mode, fs::path& made,
              std::string& reason) {
    static std::atomic<unsigned long> count{0};  // writers on several threads take their own
    const std::string stem = prefix + std::to_string(getpid()) + "-";
    for (int tries = 0; tries < kTemporaryNames; ++tries) {
        made = folder / (stem + std::to_string(++count));
        const int fd =
            open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            reason = std::strerror(errno);
            return -1;
        }
    }
    reason = "no free name for a file beside it";
    return -1;
}

// Gives the new file the old one's owner, where this process may, and its mode: a replaced file
// keeps who may read it.
bool TakeOver(int fd, const struct stat& old, std::string& reason) {
    struct stat now;
    if (fstat(fd, &now) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        // Only root may give a file away; anyone else keeps the file as theirs.
        (void)!fchown(fd, old.st_uid, old.st_gid);
    }
    if (fchmod(fd, old.st_mode & 07777) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteAll(int fd, std::string_view content, std::string& reason) {
    while (!content.empty()) {
        const ssize_t put = write(fd, content.data(), content.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            reason = std::strerror(errno);
            return false;
        }
        if (put == 0) {
            reason = "nothing written";  // would otherwise be asked again for ever
            return false;
        }
        content.remove_prefix(static_cast<size_t>(put));
    }
    // On the disk before the rename, so that a crash after it finds the new file whole.
    if (fsync(fd) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// The rename on the disk too, so that a crash after a save finds the new file under its name.
// The file is already in place, so a folder that cannot be synced (some file systems refuse)
// does not make the write fail.
void SyncFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)!fsync(fd);
        close(fd);
    }
}

}  // namespace

bool WriteFileWhole(const std::string& path, std::string_view content, std::string& why) {
    std::string reason;
    fs::path target;
    if (!ResolveTarget(path, target, reason)) {
        return Fails(why, reason);
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = PartialPrefix(target);
    RemoveLeftovers(folder, prefix);
    struct stat old;
    const bool replacing = lstat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        return Fails(why, "not a regular file");  // made since it was resolved
    }
    // A file that replaces another is its writer's alone until it takes the old file's mode:
    // another user who opened it before could read what it holds once written.
    const mode_t mode =
        replacing ? S_IRUSR | S_IWUSR : S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    fs::path made;
    const int fd = CreateNew(folder, prefix, mode, made, reason);
    if (fd < 0) {
        return Fails(why, reason);
    }
    bool done = (!replacing || TakeOver(fd, old, reason)) && WriteAll(fd, content, reason);
    if (close(fd) != 0 && done) {
        done = false;
        reason = std::strerror(errno);
    }
    if (done && rename(made.c_str(), target.c_str()) != 0) {
        done = false;
        reason = std::strerror(errno);
    }
    if (!done) {
        unlink(made.c_str());
        return Fails(why, reason);
    }
    SyncFolder(folder);
    return true;
}

}  // namespace QERN::platform

#include "platform/store/MoveAside.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace eng::storefile {
namespace {

// The write-ahead log and its index, and a rollback journal, belong to the file:
// left behind they would be replayed into the fresh store.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// symlink_status does not follow links, so a dangling link still counts as taking the name.
bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Side names count too: a leftover "x.corrupt-1-wal" alone rules out N = 1, since SQLite would
// pair it with the moved file.
bool isFree(const std::string& target) {
    if (exists(target)) return false;
    for (const char* side : kSideFiles)
        if (exists(target + side)) return false;
    return true;
}

// rename() would silently replace a file that appeared since we looked.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // No atomic refusal here (a file system or C library without it): look first.
    if (exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string moveAside(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        if (!isFree(target)) continue;
        int err = renameNoReplace(path, target);
        if (err == EEXIST) continue;
        if (err != 0) throw std::system_error(err, std::generic_category(), "cannot rename '" + path + "'");
        for (const char* side : kSideFiles) {
            if (!exists(path + side)) continue;
            std::string sideTarget = target + side;
            if (int sideErr = renameNoReplace(path + side, sideTarget))
                throw std::system_error(sideErr, std::generic_category(), "cannot rename '" + path + side + "'");
        }
        syncFolderOf(path);
        return target;
    }
}

void syncFolderOf(const std::string& path) {
    // A bare name such as "progress.db" has an empty parent, which stands for the current
    // directory.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace eng::storefile

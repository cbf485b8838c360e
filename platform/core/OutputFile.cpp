#include "platform/core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace eng {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void failWith(int error) { throw std::runtime_error(std::strerror(error)); }

// The file a symbolic link leads to is the one the player meant: the link stays.
fs::path followed(const fs::path& p) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(p, ec))) {
        fs::path target = fs::canonical(p, ec);
        if (!ec) return target;
    }
    return p;
}

// What a new file gets from the process's umask, read back at once.
mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(std::string path) : target_(followed(path).string()) {
    struct stat st {};
    bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        file_ = std::fopen(target_.c_str(), "wb");
        if (!file_) failWith(errno);
        return;
    }
    fs::path t(target_);
    temporary_ = (t.parent_path() / ("." + t.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary_.data());
    if (fd < 0) {
        int error = errno;
        temporary_.clear();
        failWith(error);
    }
    ::fchmod(fd, exists ? (st.st_mode & 07777) : newFileMode());
    file_ = ::fdopen(fd, "w+b");
    if (!file_) {
        int error = errno;
        ::close(fd);
        ::unlink(temporary_.c_str());
        temporary_.clear();
        failWith(error);
    }
}

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::commit() {
    if (!file_) throw std::runtime_error("already written");
    // A write that failed earlier left its reason in errno, and every write since failed alike.
    int error = std::ferror(file_) ? (errno ? errno : EIO) : 0;
    if (!error && std::fflush(file_) != 0) error = errno;
    if (!error && !temporary_.empty() && ::fsync(::fileno(file_)) != 0) error = errno;
    int closed = std::fclose(file_);
    file_ = nullptr;
    if (!error && closed != 0) error = errno;
    if (!error && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
    if (error) failWith(error);
    temporary_.clear();
}

void writeWholeFile(const std::string& path, std::string_view bytes) {
    OutputFile out(path);
    std::fwrite(bytes.data(), 1, bytes.size(), out.stream());
    out.commit();
}

}  // namespace eng

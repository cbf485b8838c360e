#pragma once
// A file the game writes for the player (a recording, spoken dialogue, a screenshot), whole or
// not at all: the bytes go to a temporary file in the target's folder, which takes the
// target's place only once every byte is on disk. Until then, and if any write fails, the
// target keeps what it held. A target that cannot be replaced (a device such as /dev/stdout or
// /dev/full, a pipe) is written directly, and its failures are told the same way.
#include <cstdio>
#include <string>
#include <string_view>

namespace eng {

class OutputFile {
public:
    // Throws std::runtime_error with the reason ("No such file or directory") when no file
    // can be made for `path`.
    explicit OutputFile(std::string path);
    // One never committed leaves no temporary file behind.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* stream() { return file_; }
    // Every byte flushed and synced, then in the target's place. Throws std::runtime_error
    // with the reason ("No space left on device") when any write failed; the target is left
    // as it was.
    void commit();

private:
    std::string target_;
    std::string temporary_;  // empty when the target is written directly
    std::FILE* file_ = nullptr;
};

// `bytes` into `path` as an OutputFile; throws std::runtime_error with the reason.
void writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace eng

#pragma once
// A mono 16-bit PCM WAV file that grows line by line. The header is brought up to date after
// every append, so the file is whole whenever a line has been written, even if the game stops.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace eng {

class WavWriter {
public:
    // Creates (or empties) the file; throws std::runtime_error naming it when it cannot be written.
    WavWriter(std::string path, int sampleRate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Throws std::runtime_error naming the file when the write fails.
    void append(std::span<const int16_t> samples);

private:
    void writeHeader();
    [[noreturn]] void fail(const char* doing) const;

    std::string path_;
    std::FILE* file_ = nullptr;
    int sampleRate_;
    uint32_t dataBytes_ = 0;
};

}  // namespace eng

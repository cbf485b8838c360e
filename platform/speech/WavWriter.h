#pragma once
// A mono 16-bit PCM WAV file that grows line by line, beside its target until it is finished
// (an OutputFile): the file before stays until every line is in. The header is brought up to
// date after every append, so what is written is whole whenever a line has been.
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/OutputFile.h"

namespace eng {

class WavWriter {
public:
    // Throws std::runtime_error naming the file when it cannot be made.
    WavWriter(std::string path, int sampleRate);
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Throws std::runtime_error naming the file when the write fails.
    void append(std::span<const int16_t> samples);
    // Every line in the target's place; throws std::runtime_error naming the file when it cannot be.
    void finish();

private:
    void writeHeader();
    [[noreturn]] void fail(const char* doing) const;

    std::string path_;
    OutputFile out_;
    int sampleRate_;
    uint32_t dataBytes_ = 0;
};

}  // namespace eng

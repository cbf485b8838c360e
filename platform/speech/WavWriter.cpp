/*
 * Turns runs of 16-bit samples into a mono WAV file through an OutputFile. The constructor writes
 * a header for zero data bytes; append() adds samples at the end, counts them in dataBytes_ and
 * has writeHeader() write the start again with the new sizes. finish() comes last and commits the
 * file. Failures surface as runtime_error with the path in the message.
 */
#include "platform/speech/WavWriter.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace eng {

namespace {

// The bytes writeHeader() puts out: 12 for RIFF, size and WAVE, 24 for the fmt chunk, 8 for the
// data tag and size. The two must change together.
constexpr uint32_t kHeaderBytes = 44;
// Sizes are 32-bit: stop short of them rather than write a header that lies.
constexpr uint32_t kMaxDataBytes = 0xFFFFFFFFu - kHeaderBytes;

void put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

namespace {

OutputFile made(const std::string& path) {
    try {
        return OutputFile(path);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot write " + path + ": " + e.what());
    }
}

}  // namespace

// made() receives path_, not the parameter, which has been moved from by then; this relies on
// path_ being declared before out_.
WavWriter::WavWriter(std::string path, int sampleRate)
    : path_(std::move(path)), out_(made(path_)), sampleRate_(sampleRate) {
    writeHeader();
}

void WavWriter::finish() {
    try {
        out_.commit();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot write " + path_ + ": " + e.what());
    }
}

void WavWriter::append(std::span<const int16_t> samples) {
    std::vector<unsigned char> bytes;
    bytes.reserve(samples.size() * 2);
    for (int16_t s : samples) put16(bytes, uint16_t(s));  // little-endian whatever the machine
    // Written as a subtraction because a 32-bit sum could wrap; dataBytes_ never passes the limit.
    // Checked before writing, so a refused append leaves the file as it was.
    if (bytes.size() > kMaxDataBytes - dataBytes_) throw std::runtime_error(path_ + ": the speech file is full");
    // writeHeader() leaves the stream just behind the header, so without this seek the samples
    // would overwrite earlier ones.
    if (std::fseek(out_.stream(), 0, SEEK_END) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), out_.stream()) != bytes.size())
        fail("cannot write");
    dataBytes_ += uint32_t(bytes.size());
    writeHeader();
}

void WavWriter::writeHeader() {
    std::vector<unsigned char> h;
    putTag(h, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes: 100 samples are 200 data
    // bytes, which gives 36 + 200 = 236.
    put32(h, kHeaderBytes - 8 + dataBytes_);
    putTag(h, "WAVE");
    putTag(h, "fmt ");
    put32(h, 16);  // fmt chunk size
    put16(h, 1);   // PCM
    put16(h, 1);   // mono
    put32(h, uint32_t(sampleRate_));
    put32(h, uint32_t(sampleRate_) * 2);  // bytes per second
    put16(h, 2);                          // bytes per sample frame
    put16(h, 16);                         // bits per sample
    putTag(h, "data");
    put32(h, dataBytes_);
    if (std::fseek(out_.stream(), 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), out_.stream()) != h.size() ||
        std::fflush(out_.stream()) != 0)
        fail("cannot write");
}

void WavWriter::fail(const char* doing) const {
    throw std::runtime_error(std::string(doing) + " " + path_ + ": " + std::strerror(errno));
}

}  // namespace eng

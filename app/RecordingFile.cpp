#include "app/RecordingFile.h"

#include <cstdio>
#include <stdexcept>

#include "app/Options.h"
#include "platform/core/OutputFile.h"

namespace app {

namespace {

// Five seconds of 0.02 s frames: what a kill can cost.
constexpr long kFramesBetweenWrites = 250;

}  // namespace

RecordingFile::RecordingFile(const Recorder& recorder, std::string path) : recorder_(recorder), path_(std::move(path)) {
    try {
        eng::OutputFile probe(path_);  // dropped unwritten: the file before stays
    } catch (const std::runtime_error& e) {
        throw UsageError("cannot write the recording to " + path_ + ": " + e.what());
    }
}

bool RecordingFile::write() {
    try {
        recorder_.save(path_);
        told_.clear();
        return true;
    } catch (const std::runtime_error& e) {
        if (told_ != e.what()) std::fprintf(stderr, "puppy: %s\n", e.what());
        told_ = e.what();
        return false;
    }
}

void RecordingFile::frameDone(long frame) {
    if (frame % kFramesBetweenWrites == 0) write();
}

}  // namespace app

#pragma once
// The recording on disk: written once the first scene is in, every few seconds of play and at
// the end, each time whole, so that a game killed at any moment leaves a scenario of the
// session up to its last write. A write that fails is told once, in one line.
#include <string>

#include "app/Recorder.h"

namespace app {

class RecordingFile {
public:
    // Throws a UsageError, naming the file, when no file can be made at `path`.
    RecordingFile(const Recorder& recorder, std::string path);

    // The session so far into the file; false when it could not be written.
    bool write();
    // Writes the session after every few seconds' worth of frames.
    void frameDone(long frame);

private:
    const Recorder& recorder_;
    std::string path_;
    std::string told_;  // the last failure said
};

}  // namespace app

// `puppy play --speech-to FILE`: the game's speech goes into a WAV file, also headless.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/unit/support/Fixture.h"

namespace {

namespace fs = std::filesystem;

std::string program() {
    // An empty PUPPY_EXE counts as unset. The fallback is the file "puppy" beside the running test
    // binary, found through Linux's /proc.
    if (const char* p = std::getenv("PUPPY_EXE"); p && *p) return p;
    return (fs::read_symlink("/proc/self/exe").parent_path() / "puppy").string();
}

class SpeechTo : public ::testing::Test {
protected:
    // The exit status; the program's standard error goes to `err`.
    int play(const std::string& speechTo) {
        // The single quotes keep a path with spaces in one piece, and the save file lies in the
        // test's temporary folder. Each run overwrites err, so it holds the last run's messages
        // only.
        std::string command = "'" + program() + "' play --headless --seconds 0.1 --scene GamePlay --save '" +
                              dir.file("progress.db") + "' --speech-to '" + speechTo + "' >/dev/null 2>'" + err + "'";
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. A program ended by a signal gives
        // -1, which matches no status the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Must be declared before err, whose initializer uses it.
    puppy_test::TempDir dir;
    std::string err = dir.file("stderr");
};

TEST_F(SpeechTo, WritesAWavFileThatIsWholeWhenTheGameEnds) {
    std::string wav = dir.file("speech.wav");
    ASSERT_EQ(play(wav), 0) << puppy_test::readBytes(err);
    std::string bytes = puppy_test::readBytes(wav);
    // A plain WAV header takes 44 bytes: 12 for RIFF, 24 for the format chunk and 8 for the data
    // chunk's header, which therefore starts at 36.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    EXPECT_EQ(bytes.substr(36, 4), "data");
}

TEST_F(SpeechTo, AFileThatCannotBeWrittenIsOneLineAndStatusTwo) {
    std::string wav = dir.file("missing/folder/speech.wav");
    EXPECT_EQ(play(wav), 2);
    std::string message = puppy_test::readBytes(err);
    EXPECT_NE(message.find(wav), std::string::npos) << message;
    // The first newline must also be the last character. An empty message would pass this check,
    // but the one above already rules it out.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
}

// espeak-ng brings some thirty sound libraries with it: only a run that speaks may load it.
class SpeechLibrary : public SpeechTo {
protected:
    // Whether the dynamic loader opened espeak-ng during `arguments`.
    bool loadsEspeak(const std::string& arguments) {
        // LD_DEBUG=files makes glibc's loader report the libraries it opens on standard error,
        // including those opened while the program runs.
        std::string command = "LD_DEBUG=files '" + program() + "' " + arguments + " >/dev/null 2>'" + err + "'";
        int status = std::system(command.c_str());
        // A run that failed early would not mention the library either, and would look like one
        // that never needed it.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << puppy_test::readBytes(err);
        return puppy_test::readBytes(err).find("libespeak-ng") != std::string::npos;
    }
};

TEST_F(SpeechLibrary, IsOpenedOnlyWhenSomethingIsSpoken) {
    EXPECT_FALSE(loadsEspeak("check '" PUPPY_SOURCE_DIR "/scenes/GamePlay.json'"));
    EXPECT_FALSE(loadsEspeak("play --headless --seconds 0.1 --scene GamePlay --save '" + dir.file("a.db") + "'"));
    // Differs from the run before only in its save file and --speech-to, so the option accounts
    // for the library being opened.
    EXPECT_TRUE(loadsEspeak("play --headless --seconds 0.1 --scene GamePlay --save '" + dir.file("b.db") +
                            "' --speech-to '" + dir.file("speech.wav") + "'"));
}

}  // namespace

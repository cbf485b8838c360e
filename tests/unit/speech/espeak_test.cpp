// The espeak-ng backend, heard back through the WAV file it writes instead of the sound output.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/speech/Speech.h"
#include "platform/speech/espeak/EspeakSpeechBackend.h"
#include "tests/unit/support/Fixture.h"

namespace {

using Backend = eng::EspeakSpeechBackend;

// Mono samples and their rate as read back from a file. A file too short to read leaves both
// empty, and then seconds() gives 0 instead of dividing by zero.
struct Wav {
    int sampleRate = 0;
    std::vector<int16_t> samples;
    double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0; }
    // Works in int because the size of the lowest sample, 32768, does not fit in int16_t. No
    // samples give 0, the same as silence.
    int peak() const {
        int p = 0;
        for (int16_t s : samples) p = std::max(p, std::abs(int(s)));
        return p;
    }
};

// Reads a little-endian number of up to four bytes, starting from its highest byte: E8 03 gives
// 0x03E8 = 1000. The cast to uint8_t keeps a byte above 7F from being sign-extended over the
// others.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// Reads a mono 16-bit PCM file whose header agrees with its size; a test failure otherwise.
Wav readWav(const std::string& path) {
    std::string b = puppy_test::readBytes(path);
    Wav w;
    EXPECT_GE(b.size(), 44u) << path;
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value, so
    // this return is what keeps the reads below inside the string.
    if (b.size() < 44) return w;
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(b.substr(8, 4), "WAVE");
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself.
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(b.substr(12, 4), "fmt ");
    EXPECT_EQ(le(b, 20, 2), 1u);   // PCM
    EXPECT_EQ(le(b, 22, 2), 1u);   // mono
    EXPECT_EQ(le(b, 34, 2), 16u);  // bits
    w.sampleRate = int(le(b, 24, 4));
    // Bytes per second: one channel of two bytes per sample.
    EXPECT_EQ(le(b, 28, 4), uint32_t(w.sampleRate) * 2);
    EXPECT_EQ(b.substr(36, 4), "data");
    uint32_t bytes = le(b, 40, 4);
    EXPECT_EQ(bytes, b.size() - 44);
    // The cast to int16_t brings the sign back: FF FF reads as 65535 and becomes -1. The i + 1
    // bound leaves out an odd last byte.
    for (size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(int16_t(le(b, i, 2)));
    return w;
}

struct Line {
    std::string text;
    float rate = 1, pitch = 1, volume = 1;
};

class EspeakSpeech : public ::testing::Test {
protected:
    EspeakSpeech() { engine.log().setEcho(false); }

    // Speaks the lines through the speech service into a fresh file, as the game's dialogue
    // would; the file is whole once the backend is gone.
    Wav speakAll(const std::vector<Line>& lines, const char* voice = "Microsoft David Desktop") {
        // A new number for each call, so several recordings in one test do not share a file.
        std::string path = dir.file("speech" + std::to_string(++files_) + ".wav");
        auto& speech = engine.service<eng::Speech>();
        speech.setBackend(std::make_unique<Backend>(path));
        // Asked while espeak-ng is in place, since the answer depends on the current backend.
        voiceFound = speech.findVoice(voice).has_value();
        for (const auto& l : lines) speech.speak(l.text, speech.findVoice(voice), l.rate, l.pitch, l.volume);
        // The next call needs this as well: constructing a second Backend while this one lives
        // throws.
        speech.setBackend(nullptr);  // back to headless, after every queued line is written
        return readWav(path);
    }

    // Members are destroyed in reverse order, so the engine outlives dir. Tests that hand the
    // service a backend writing into dir take it out again before they end.
    eng::Engine engine;
    puppy_test::TempDir dir;
    bool voiceFound = false;  // by the last speakAll, on espeak-ng

private:
    int files_ = 0;
};

TEST_F(EspeakSpeech, ALineWithNoVoiceFoundIsSpokenWithTheDefaultVoice) {
    Wav w = speakAll({{"Find the bone and bring it to the boy."}});
    EXPECT_GT(w.sampleRate, 8000);
    EXPECT_GT(w.seconds(), 0.3);
    EXPECT_LT(w.seconds(), 10.0);
    EXPECT_GT(w.peak(), 1000);
    // A high peak could be a single click, so more than a tenth of the samples must be louder than
    // 100.
    size_t sounding = std::count_if(w.samples.begin(), w.samples.end(), [](int16_t s) { return std::abs(s) > 100; });
    EXPECT_GT(sounding, w.samples.size() / 10);
    EXPECT_FALSE(voiceFound);
}

TEST_F(EspeakSpeech, RateAndVolumeChangeWhatIsHeard) {
    const std::string text = "Good dog, now find the ball.";
    // Lengths are compared with this recording rather than with fixed seconds, as the pace belongs
    // to the voice.
    const Wav normal = speakAll({{text}});
    struct Case {
        const char* what;
        Line line;
        double minLength, maxLength;  // relative to the normal line
        bool silent;
    };
    const std::vector<Case> cases = {
        {"twice as fast", {text, 2, 1, 1}, 0.3, 0.75, false},
        {"half as fast", {text, 0.5f, 1, 1}, 1.4, 3.0, false},
        {"no volume", {text, 1, 1, 0}, 0.8, 1.2, true},
        {"higher pitch, same pace", {text, 1, 1.5f, 1}, 0.8, 1.2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Wav w = speakAll({c.line});
        EXPECT_GT(w.seconds(), c.minLength * normal.seconds());
        EXPECT_LT(w.seconds(), c.maxLength * normal.seconds());
        // No volume must still write samples, all of them zero. An empty file also has a peak of
        // 0, but it fails the length check above.
        EXPECT_EQ(w.peak() == 0, c.silent);
    }
}

TEST_F(EspeakSpeech, EveryLineIsWrittenOneAfterAnother) {
    const double one = speakAll({{"Good dog!"}}).seconds();
    const double two = speakAll({{"Find the bone."}}).seconds();
    const Wav both = speakAll({{"Good dog!"}, {""}, {"Find the bone."}});
    // The empty line in the middle may add no noticeable time. If the two lines last 0.8 and 1.2 s
    // alone, the joint file must last between 1.8 and 2.2 s.
    EXPECT_NEAR(both.seconds(), one + two, 0.1 * (one + two));
}

// Handed to a sink (the sound output), as the windowed game speaks.
TEST_F(EspeakSpeech, AStopDropsTheLinesWaitingAndSilencesWhatTheSinkHolds) {
    std::mutex m;
    std::condition_variable heard;
    std::vector<bool> deliveredAfterStop;
    std::atomic<bool> stopped{false};
    int silenced = 0;
    // Declared after the locals its callbacks capture, so it is destroyed before them even when
    // the ASSERT below leaves the test early.
    auto backend = std::make_unique<Backend>(
        [&](std::span<const int16_t>, int) {
            std::lock_guard lock(m);
            // Notes for each delivery whether it came after the stop. The list is guarded by m
            // because the test waits on it while the backend delivers.
            deliveredAfterStop.push_back(stopped.load());
            heard.notify_all();
        },
        [&] { ++silenced; });
    const std::string long_line =
        "Mum: Mia has left her school bag on our porch, and her bus comes soon! Then take the dog food to "
        "Grandpa's kennel, over the road, and mind the cars on the way there and back.";
    auto line = [](std::string text) { return eng::Utterance{std::move(text), std::nullopt, 1, 1, 1}; };
    // Eight long lines, so that plenty is still waiting when the stop comes.
    for (int i = 0; i < 8; ++i) backend->speak(line(long_line + " " + std::to_string(i)), nullptr);
    backend->stop();
    // Set only once stop() has returned and before the next line is handed over, so that line's
    // delivery is sure to be marked true. A late delivery of an old line would be marked true as
    // well and raise the count at the end.
    stopped = true;
    // Read without a lock right after stop(), so the silencing callback has to have run by the
    // time stop() returns.
    EXPECT_EQ(silenced, 1);
    backend->speak(line("Home safe."), nullptr);
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(heard.wait_for(lock, std::chrono::seconds(20), [&] {
            return std::count(deliveredAfterStop.begin(), deliveredAfterStop.end(), true) > 0;
        }));
    }
    // Ends the backend first, so the list can be read without the lock and a late delivery has had
    // its chance to show.
    backend.reset();
    EXPECT_EQ(std::count(deliveredAfterStop.begin(), deliveredAfterStop.end(), true), 1)
        << "only the line said after the stop reaches the sink after it";
}

TEST_F(EspeakSpeech, VoicesAreEspeakNgsOwnByName) {
    auto& speech = engine.service<eng::Speech>();
    speech.setBackend(std::make_unique<Backend>(dir.file("voices.wav")));
    EXPECT_FALSE(speech.findVoice("Microsoft David Desktop"));
    auto voice = speech.findVoice("English (America)");
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->id, "gmw/en-US");
    // Must come before speakAll, which constructs its own Backend while the service still holds
    // the previous one; two at once throw.
    speech.setBackend(nullptr);

    Wav w = speakAll({{"Find the bone."}}, "English (America)");
    EXPECT_GT(w.peak(), 1000);
}

TEST_F(EspeakSpeech, SettingsAreHeldToEspeakNgsRanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float rate, pitch, volume;
        Backend::Settings expected;
    };
    // A factor of 1 stands for 175, 50 and 100, and the others scale from there before being held
    // to the range: rate 3 would be 525 and becomes 450, rate 0.1 would be 17.5 and becomes 80,
    // pitch 2.5 would be 125 and becomes 100. NaN compares false with both ends of a range, so it
    // needs its own treatment and gives the same as 1.
    const std::vector<Case> cases = {
        {1, 1, 1, {175, 50, 100}}, {2, 0.5f, 0.5f, {350, 25, 50}}, {3, 2.5f, 1.5f, {450, 100, 100}},
        {0.1f, 0, 0, {80, 0, 0}},  {-1, -1, -1, {80, 0, 0}},       {nan, nan, nan, {175, 50, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.pitch << " " << c.volume);
        EXPECT_EQ(Backend::settingsFor(c.rate, c.pitch, c.volume), c.expected);
    }
}

TEST_F(EspeakSpeech, AFileThatCannotBeWrittenIsRefusedByName) {
    std::string path = dir.file("no/such/folder/speech.wav");
    try {
        // The folder does not exist, so the constructor itself must fail, before any line is
        // spoken, with the path in its message.
        Backend b(path);
        FAIL() << "started";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // It gave espeak-ng back: the next one starts.
    EXPECT_NO_THROW(Backend(dir.file("after.wav")));
}

TEST_F(EspeakSpeech, OnlyOneBackendSpeaksAtATime) {
    auto first = std::make_unique<Backend>(dir.file("first.wav"));
    // A std::logic_error, unlike the runtime_error for a bad file: the refusal is about the
    // caller's use, not the path. The claim lasts as long as the object, so reset() frees it for
    // the third.
    EXPECT_THROW(Backend(dir.file("second.wav")), std::logic_error);
    first.reset();
    EXPECT_NO_THROW(Backend(dir.file("third.wav")));
}

}  // namespace

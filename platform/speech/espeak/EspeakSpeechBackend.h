#pragma once
// Speaks through espeak-ng, on the device's own sound output or into a WAV file (so that speech
// can be heard back without a sound card). One worker thread of this backend owns the
// synthesizer; speak() only queues the line, so a frame never waits for speech. Lines are
// spoken one after the other in the order given; none cuts off another, only stop() does.
//
// The game gives rate, pitch and volume with 1 as the normal value of each. On espeak-ng:
//   rate r   -> r x 175 words per minute (espeak-ng's normal), held to its range 80..450
//   pitch p  -> base pitch p x 50 on its 0..100 scale (50 normal), held to 0..100
//   volume v -> amplitude v x 100 (100 is its normal, undistorted level), held to 0..100
// A setting that is not a number counts as normal. A line without a voice (none of that name
// on the device) is spoken with espeak-ng's default voice.
//
// espeak-ng keeps its state per process: only one of these backends may live at a time, and
// all of them in one run speak to the same kind of output (the first one's).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/speech/SpeechBackend.h"

namespace eng {

class WavWriter;

class EspeakSpeechBackend final : public SpeechBackend {
public:
    struct Settings {
        int rate, pitch, volume;  // espeak-ng's own units
        bool operator==(const Settings&) const = default;
    };
    static Settings settingsFor(float rate, float pitch, float volume);

    // Each throws std::runtime_error when espeak-ng cannot start or the file cannot be written,
    // and std::logic_error while another of these backends lives or when an earlier one in
    // this run spoke to the other kind of output.
    // On the device's sound output.
    EspeakSpeechBackend();
    // Every line into one WAV file (emptied first), each appended as it is spoken.
    explicit EspeakSpeechBackend(std::string wavPath);
    // Every line's samples (mono, 16-bit, at espeak-ng's rate) handed to `sink` on this
    // backend's thread, a whole line at a time: for a sound output that mixes speech in.
    // `silence`, when given, drops what the sink holds but has not played yet; it is called
    // on the game's thread by stop().
    using SampleSink = std::function<void(std::span<const int16_t> samples, int sampleRate)>;
    explicit EspeakSpeechBackend(SampleSink sink, std::function<void()> silence = {});
    // A file gets every line queued so far; the device falls silent at once.
    ~EspeakSpeechBackend() override;
    EspeakSpeechBackend(const EspeakSpeechBackend&) = delete;
    EspeakSpeechBackend& operator=(const EspeakSpeechBackend&) = delete;

    // espeak-ng's voices by their names ("English (Great Britain)").
    std::vector<SpeechVoice> voices() const override { return voices_; }
    void speak(const Utterance& utterance, const SpeechVoice* voice) override;
    // Lines waiting are dropped, and so is one being made; the device stops the one it says.
    void stop() override;

private:
    struct Line {
        std::string text;
        std::string voiceId;  // empty: the default voice
        Settings settings;
    };

    void start();
    void run(std::string& failure);
    // `said` is the count of stops when the line was taken: a stop since silences it.
    void sayOnDevice(const Line& line, uint64_t said);
    // Hands the samples of a line on; empty, or what went wrong.
    std::string deliver(const std::vector<int16_t>& samples, std::optional<WavWriter>& wav);
    // Chooses the line's voice and settings and hands it to espeak-ng.
    bool synthesize(const Line& line);
    void noteProblem(std::string problem);

    // Samples are handed back, not played by espeak-ng itself.
    bool synchronous() const { return wavPath_ || sink_; }

    std::optional<std::string> wavPath_;  // none: the device, or the sink
    SampleSink sink_;
    std::function<void()> silence_;
    std::vector<SpeechVoice> voices_;  // written by the worker before the constructor returns

    std::mutex mutex_;
    std::condition_variable wake_;
    bool started_ = false;
    std::deque<Line> queue_;
    uint64_t stops_ = 0;
    bool cancel_ = false;  // the device is to stop the line it says
    bool closing_ = false;
    std::string problem_;  // the worker's first trouble, for the engine log
    bool problemLogged_ = false;
    std::thread worker_;
};

}  // namespace eng

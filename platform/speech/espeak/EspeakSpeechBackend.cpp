#include "platform/speech/espeak/EspeakSpeechBackend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/speech/espeak/EspeakLibrary.h"

#include "platform/core/Engine.h"
#include "platform/speech/WavWriter.h"

namespace eng {

namespace {

std::atomic<bool> g_live{false};

// espeak-ng cannot be shut down and started again within one process (the second shutdown
// hangs), nor switch between handing samples back and playing them. So it is started once, for
// the output the first backend asks for, and stays up until the process ends. Only the worker
// of the one live backend touches it.
struct Session {
    bool started = false;
    bool device = false;
    int sampleRate = 0;
    std::vector<SpeechVoice> voices;
};
Session g_session;
const EspeakLibrary* g_es = nullptr;  // set with the session

// Empty when espeak-ng runs, else why it does not.
std::string startSession(bool device) {
    if (g_session.started) return {};
    std::string notLoaded;
    g_es = EspeakLibrary::open(&notLoaded);
    if (!g_es) return notLoaded;
    g_es->InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = g_es->Initialize(&context);
    if (status == ENS_OK)
        status = g_es->InitializeOutput(device ? ENOUTPUT_MODE_SPEAK_AUDIO : ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) {
        char message[512] = "";
        g_es->GetStatusCodeMessage(status, message, sizeof message);
        g_es->ClearErrorContext(&context);
        return std::string("espeak-ng could not start (is espeak-ng-data installed?): ") + message;
    }
    g_session = {true, device, g_es->GetSampleRate(), {}};
    for (const espeak_VOICE** v = g_es->ListVoices(nullptr); v && *v; ++v)
        g_session.voices.push_back({(*v)->name, (*v)->identifier});
    return {};
}
// The samples of the line being written into a file; touched only by the worker thread.
std::vector<int16_t>* g_samples = nullptr;

constexpr const char* kDefaultVoice = "en";  // espeak-ng's own default

int collectSamples(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && g_samples) g_samples->insert(g_samples->end(), wav, wav + count);
    return 0;  // go on synthesizing
}

int held(float value, double normal, int lo, int hi) {
    if (std::isnan(value)) value = 1;
    return int(std::clamp(std::round(double(value) * normal), double(lo), double(hi)));
}

}  // namespace

EspeakSpeechBackend::Settings EspeakSpeechBackend::settingsFor(float rate, float pitch, float volume) {
    return {held(rate, espeakRATE_NORMAL, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), held(pitch, 50, 0, 100),
            held(volume, 100, 0, 100)};
}

EspeakSpeechBackend::EspeakSpeechBackend() { start(); }

EspeakSpeechBackend::EspeakSpeechBackend(std::string wavPath) : wavPath_(std::move(wavPath)) { start(); }

EspeakSpeechBackend::EspeakSpeechBackend(SampleSink sink, std::function<void()> silence)
    : sink_(std::move(sink)), silence_(std::move(silence)) {
    start();
}

EspeakSpeechBackend::~EspeakSpeechBackend() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    worker_.join();
    g_live = false;
}

void EspeakSpeechBackend::start() {
    if (g_live.exchange(true)) throw std::logic_error("espeak-ng already speaks for another speech backend");
    if (g_session.started && g_session.device != !synchronous()) {
        g_live = false;
        throw std::logic_error(g_session.device ? "espeak-ng speaks on the device in this run, not into samples"
                                                : "espeak-ng speaks into samples in this run, not on the device");
    }
    std::string failure;
    worker_ = std::thread([this, &failure] { run(failure); });
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return started_; });
    if (failure.empty()) return;
    lock.unlock();
    worker_.join();  // it has given up
    g_live = false;
    throw std::runtime_error(failure);
}

void EspeakSpeechBackend::run(std::string& failure) {
    auto started = [&](std::string why) {
        std::lock_guard lock(mutex_);
        failure = std::move(why);
        started_ = true;
        wake_.notify_all();
    };
    // A file is written line by line as fast as espeak-ng synthesizes; the device is fed by
    // espeak-ng's own playback, which can be cancelled when the game ends.
    if (std::string why = startSession(!synchronous()); !why.empty()) {
        started(why);
        return;
    }
    std::optional<WavWriter> wav;
    std::vector<int16_t> samples;
    if (wavPath_) {
        try {
            wav.emplace(*wavPath_, g_session.sampleRate);
        } catch (const std::exception& e) {
            started(e.what());
            return;
        }
    }
    if (synchronous()) {
        g_samples = &samples;
        g_es->SetSynthCallback(collectSamples);
    }
    voices_ = g_session.voices;
    started("");

    for (;;) {
        Line line;
        uint64_t said = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return closing_ || !queue_.empty(); });
            if (queue_.empty() || (closing_ && !wav)) break;  // a file gets every line queued
            line = std::move(queue_.front());
            queue_.pop_front();
            said = stops_;
            cancel_ = false;
        }
        if (!synchronous()) {
            sayOnDevice(line, said);
            continue;
        }
        samples.clear();
        if (!synthesize(line)) noteProblem("espeak-ng could not synthesize \"" + line.text + "\"");
        std::string problem;
        {
            // Under the lock: a stop either comes after these samples are handed on (and
            // silences them there) or before (and they are dropped here).
            std::lock_guard lock(mutex_);
            if (said == stops_) problem = deliver(samples, wav);
        }
        if (!problem.empty()) noteProblem(problem);
    }
    if (wav) {
        try {
            wav->finish();
        } catch (const std::exception& e) {
            noteProblem(e.what());
        }
    }
    if (!synchronous()) g_es->Cancel();
    g_samples = nullptr;
}

std::string EspeakSpeechBackend::deliver(const std::vector<int16_t>& samples, std::optional<WavWriter>& wav) {
    if (sink_) {
        sink_(samples, g_session.sampleRate);
        return {};
    }
    try {
        wav->append(samples);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

void EspeakSpeechBackend::sayOnDevice(const Line& line, uint64_t said) {
    {
        std::lock_guard lock(mutex_);
        if (said != stops_) return;
    }
    if (!synthesize(line)) {
        noteProblem("espeak-ng could not speak on the device's sound output");
        return;
    }
    // The next line's voice and settings must not change this one while it is still heard.
    std::unique_lock lock(mutex_);
    while (g_es->IsPlaying())
        if (wake_.wait_for(lock, std::chrono::milliseconds(20), [&] { return closing_ || cancel_; })) {
            if (cancel_) g_es->Cancel();
            return;
        }
}

bool EspeakSpeechBackend::synthesize(const Line& line) {
    if (line.voiceId.empty() || g_es->SetVoiceByName(line.voiceId.c_str()) != EE_OK)
        g_es->SetVoiceByName(kDefaultVoice);
    // After the voice: choosing a voice resets them.
    g_es->SetParameter(espeakRATE, line.settings.rate, 0);
    g_es->SetParameter(espeakPITCH, line.settings.pitch, 0);
    g_es->SetParameter(espeakVOLUME, line.settings.volume, 0);
    return g_es->Synth(line.text.c_str(), line.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                       nullptr) == EE_OK;
}

void EspeakSpeechBackend::noteProblem(std::string problem) {
    std::lock_guard lock(mutex_);
    if (problem_.empty()) problem_ = std::move(problem);
}

void EspeakSpeechBackend::stop() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        ++stops_;
        cancel_ = true;
    }
    wake_.notify_all();
    if (silence_) silence_();
}

void EspeakSpeechBackend::speak(const Utterance& utterance, const SpeechVoice* voice) {
    Line line{utterance.text, voice ? voice->id : std::string(),
              settingsFor(utterance.rate, utterance.pitch, utterance.volume)};
    std::string problem;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(line));
        // The worker cannot write the engine log; its trouble is told here, once.
        if (!problem_.empty() && !problemLogged_) {
            problemLogged_ = true;
            problem = problem_;
        }
    }
    wake_.notify_all();
    if (!problem.empty())
        if (Engine* e = Engine::currentOrNull()) e->log().warning("speech: " + problem);
}

}  // namespace eng

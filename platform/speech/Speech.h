#pragma once
// The speech synthesizer: find a voice by name, speak a text. Every utterance is recorded
// here, whichever backend speaks it, so that what was said can be read back headless.
// A backend hands speech to the device and returns at once; the caller never waits for it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Speech {
public:
    struct Voice {
        std::string name;  // as asked for ("Microsoft David Desktop")
        std::string id;    // the backend's own name for it
    };
    struct Utterance {
        std::string text;
        std::optional<std::string> voice;  // none when no voice was found
        float rate = 1, pitch = 1, volume = 1;
    };

    class Backend {
    public:
        virtual ~Backend() = default;
        virtual std::vector<Voice> voices() const = 0;
        // Starts speaking (or queues) and returns at once; `voice` is null for the default voice.
        virtual void speak(const Utterance& utterance, const Voice* voice) = 0;
    };

    Speech();  // the headless backend
    ~Speech();

    // The voice of exactly that name, or none.
    std::optional<Voice> findVoice(std::string_view name) const;
    // Returns the utterance's number (1 for the first).
    int speak(std::string text, const std::optional<Voice>& voice, float rate = 1, float pitch = 1, float volume = 1);
    const std::vector<Utterance>& utterances() const { return utterances_; }

    Backend& backend() { return *backend_; }
    void setBackend(std::unique_ptr<Backend> backend);

private:
    std::unique_ptr<Backend> backend_;
    std::vector<Utterance> utterances_;
};

}  // namespace eng

#pragma once
// The one seam every platform service plugs its backend into: speech (SpeechBackend), sound
// output (SoundBackend), opening addresses (UrlBackend), and the window and input to come
// (WindowBackend, InputBackend). Each service has one backend interface, a headless backend
// that records what it was asked to do (what tests and scenarios read), and, where there is
// one yet, a real one in a folder named after its library (speech/espeak/, device/xdg/), chosen
// at start-up.
#include <memory>

namespace eng {

template <class Backend, class Headless>
class BackendSeam {
public:
    BackendSeam() : backend_(std::make_unique<Headless>()) {}

    Backend& backend() const { return *backend_; }
    // Null puts a fresh headless backend back.
    void setBackend(std::unique_ptr<Backend> backend) {
        backend_ = backend ? std::move(backend) : std::make_unique<Headless>();
    }
    // The recording backend, or null while a real one is plugged in.
    Headless* headless() const { return dynamic_cast<Headless*>(backend_.get()); }

private:
    std::unique_ptr<Backend> backend_;
};

}  // namespace eng

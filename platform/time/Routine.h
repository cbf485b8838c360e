#pragma once
// Timed routines as C++20 coroutines: a routine returns eng::Routine and co_awaits the waits.
// The engine's scheduler (platform/core) runs them; this file needs nothing from the engine.
//
//   eng::Routine Activity::OnActivityInitIEnumerator(float timer) {
//       co_await eng::waitSeconds(timer);
//       OnInit.fire();
//   }
#include <exception>
#include <functional>
#include <utility>

#include "platform/time/Coroutine.h"

namespace eng {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        // Suspended at birth: the scheduler decides whether the routine may run at all.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Wait {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

// Scaled seconds; 0 ends on the next frame, never the same one.
inline Wait waitSeconds(double seconds) { return Wait{{WaitKind::Seconds, seconds, {}}}; }
// The next frame, whatever the time scale.
inline Wait nextFrame() { return Wait{{WaitKind::NextFrame, 0, {}}}; }
inline Wait endOfFrame() { return Wait{{WaitKind::EndOfFrame, 0, {}}}; }
// Checked once a frame.
inline Wait waitUntil(std::function<bool()> condition) { return Wait{{WaitKind::Until, 0, std::move(condition)}}; }

}  // namespace eng

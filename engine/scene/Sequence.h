// Timed sequences written as coroutines:
//
//   engine::Sequence GameController_sur::LevelCompletedRoutine() {
//       hide(...);
//       co_await engine::wait(3.5f);
//       ...
//   }
//   startSequence(LevelCompletedRoutine());
//
// A sequence runs at once up to its first wait, then resumes in the timed-sequence phase of
// the frame in which its wait is over. Waits count scaled game time.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t slot = 0;
        std::exception_ptr error;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    // The scheduler takes the coroutine over when the sequence starts.
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// Identifies a started sequence or scheduled call; stale once it has ended.
struct SequenceId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    [[nodiscard]] bool isNull() const { return slot == 0; }
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Wait d seconds of game time (held while the time scale is 0). wait(0) resumes next frame.
inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitNextFrame nextFrame() { return {}; }
// Checked once a frame from the next frame on; resumes in the frame it first holds.
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }

// For awaitables outside the scheduler (an HTTP request, say): park the sequence and wake
// it later from the game thread; it resumes in the next timed-sequence phase.
struct ParkTicket {
    uint32_t slot = 0;
    uint32_t generation = 0;
};
ParkTicket park(Sequence::Handle h);
void wake(ParkTicket t);

}  // namespace engine

// The one scheduler of timed sequences and scheduled calls. Waits sit in a due-time queue,
// so a frame in which nothing is due costs a single look at the queue's head.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Sequence.h"

namespace engine {

class Scene;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a sequence owned by `owner` (a component, or null for the scene) and runs it up
    // to its first wait.
    SequenceId start(Sequence sequence, ObjectHandle owner, const Scene* scene);
    // Calls `fn` after `delay` seconds of game time, owned like a sequence.
    SequenceId schedule(std::function<void()> fn, float delay, ObjectHandle owner, const Scene* scene);

    void stop(SequenceId id);
    void stopScene(const Scene* scene);
    void stopAll();
    // Records owned by `owner` now belong to `scene` (an object moved to the persistent scene).
    void rehome(ObjectHandle owner, const Scene* scene);
    [[nodiscard]] bool isRunning(SequenceId id) const;
    [[nodiscard]] size_t liveCount() const { return live_; }

    // Phase 5 of the frame: resumes everything due, in the order the waits began.
    void resumeDue(double gameTime, int64_t frame);

    // Used by the awaitables.
    void waitFor(uint32_t slot, double seconds);
    void waitNextFrame(uint32_t slot);
    void waitUntil(uint32_t slot, std::function<bool()> condition);
    ParkTicket park(uint32_t slot);
    void wake(ParkTicket t);
    void finished(uint32_t slot);
    void setClock(double gameTime, int64_t frame) {
        now_ = gameTime;
        frame_ = frame;
    }

    static Scheduler* current();
    static void setCurrent(Scheduler* s);

private:
    struct Record {
        Sequence::Handle coroutine;
        bool isCall = false;  // a scheduled call: its function is in calls_
        ObjectHandle owner;
        const Scene* scene = nullptr;
        uint32_t generation = 1;
        uint32_t waitToken = 0;  // bumped on every wait, so stale queue entries are skipped
        bool live = false;
        bool running = false;    // being resumed right now
        bool stopRequested = false;
    };
    struct Ticket {
        uint64_t order;  // when the wait began, for resuming in that order
        int64_t frame;   // frame the wait began in (-1: may resume in the next phase)
        uint32_t slot;
        uint32_t token;
    };
    struct Due {
        double time;
        Ticket ticket;
        bool operator>(const Due& o) const {
            return time != o.time ? time > o.time : ticket.order > o.ticket.order;
        }
    };
    struct Condition {
        Ticket ticket;
        std::function<bool()> holds;
    };

    uint32_t allocate();
    void release(uint32_t slot);
    void resume(uint32_t slot);
    void enqueue(uint32_t slot, double due);
    [[nodiscard]] bool current(const Ticket& t) const {
        const Record& r = records_[t.slot];
        return r.live && r.waitToken == t.token;
    }

    std::vector<Record> records_{1};
    std::vector<std::function<void()>> calls_{1};  // by slot, kept apart to keep records small
    std::vector<uint32_t> free_;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
    std::vector<Ticket> nextFrame_;  // waits of 0 s, next-frame waits and woken parks
    std::vector<Condition> conditions_;
    // Scratch space reused every frame.
    std::vector<Ticket> batch_;
    std::vector<Ticket> carry_;
    std::vector<Due> notYet_;
    std::vector<Condition> conditionCarry_;
    uint64_t order_ = 0;
    double now_ = 0;
    int64_t frame_ = 0;
    size_t live_ = 0;
};

}  // namespace engine

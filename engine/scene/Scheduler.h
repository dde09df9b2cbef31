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
    void stopOwnedBy(ObjectHandle owner);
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
        std::function<void()> call;
        ObjectHandle owner;
        const Scene* scene = nullptr;
        uint32_t generation = 1;
        uint32_t waitToken = 0;  // bumped on every wait, so stale queue entries are skipped
        bool live = false;
        bool running = false;    // being resumed right now
        bool stopRequested = false;
    };
    struct Due {
        double time;
        uint64_t order;
        int64_t frame;  // frame the wait began in
        uint32_t slot;
        uint32_t token;
        bool operator>(const Due& o) const { return time != o.time ? time > o.time : order > o.order; }
    };
    struct Pending {
        uint64_t order;
        int64_t frame;
        uint32_t slot;
        uint32_t token;
        std::function<bool()> condition;
    };

    uint32_t allocate();
    void release(uint32_t slot);
    void resume(uint32_t slot);
    void enqueue(uint32_t slot, double due);

    std::vector<Record> records_{1};
    std::vector<uint32_t> free_;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
    std::vector<Pending> nextFrame_;  // next-frame waits and woken parks
    std::vector<Pending> conditions_;
    std::vector<Due> batch_;
    uint64_t order_ = 0;
    double now_ = 0;
    int64_t frame_ = 0;
    size_t live_ = 0;
};

}  // namespace engine

/*
 * Runs coroutines and delayed function calls out of slots in records_, where slot 0 stays unused
 * so that it can mean none. A wait bumps the slot's waitToken and files a ticket with that token
 * in the due-time heap, the next-frame list or the condition list. Once a frame resumeDue()
 * gathers the ripe tickets, orders them by when their waits began and passes those still current
 * to resume(). stop() doesn't search the queues: the token moves on, and the leftover ticket is
 * skipped when it is met.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
Scheduler* g_current = nullptr;
// Waits compare game time with a little slack so that 210 frames of 1/60 s make 3.5 s.
constexpr double kTimeSlack = 1e-7;
}  // namespace

Scheduler* Scheduler::current() { return g_current; }
void Scheduler::setCurrent(Scheduler* s) { g_current = s; }

Scheduler::~Scheduler() {
    stopAll();
    if (g_current == this) g_current = nullptr;
}

uint32_t Scheduler::allocate() {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
        calls_.emplace_back();
    }
    Record& r = records_[slot];
    r.live = true;
    r.running = false;
    r.stopRequested = false;
    // Counted on, not reset, so a ticket left over from the slot's previous user can't match the
    // new one.
    r.waitToken++;
    ++live_;
    return slot;
}

void Scheduler::release(uint32_t slot) {
    Record& r = records_[slot];
    if (!r.live) return;
    r.live = false;
    r.generation++;
    r.waitToken++;
    if (r.isCall) calls_[slot] = nullptr;
    r.isCall = false;
    r.owner = {};
    r.scene = nullptr;
    // The record is settled before h.destroy(), because destructors in the coroutine frame may
    // call back into the scheduler, which can reuse the slot or grow records_ and leave r
    // dangling.
    auto h = std::exchange(r.coroutine, {});
    --live_;
    free_.push_back(slot);
    if (h) h.destroy();
}

SequenceId Scheduler::start(Sequence sequence, ObjectHandle owner, const Scene* scene) {
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    uint32_t slot = allocate();
    Record& r = records_[slot];
    r.coroutine = h;
    r.owner = owner;
    r.scene = scene;
    h.promise().scheduler = this;
    h.promise().slot = slot;
    // Taken before resume(), which may end the sequence at once and bump the generation; the
    // caller then holds an id that is already stale.
    SequenceId id{slot, r.generation};
    resume(slot);
    return id;
}

SequenceId Scheduler::schedule(std::function<void()> fn, float delay, ObjectHandle owner, const Scene* scene) {
    uint32_t slot = allocate();
    Record& r = records_[slot];
    r.isCall = true;
    calls_[slot] = std::move(fn);
    r.owner = owner;
    r.scene = scene;
    SequenceId id{slot, r.generation};
    // A negative delay counts as 0, and even then fn is left to a later resumeDue(). With now_ at
    // 10 and a delay of 3.5 the call falls due at 13.5.
    enqueue(slot, now_ + std::max(0.0f, delay));
    return id;
}

void Scheduler::enqueue(uint32_t slot, double due) {
    Record& r = records_[slot];
    r.waitToken++;
    if (due <= now_) {
        // Due at once: it resumes in the next frame, through the cheap next-frame list.
        nextFrame_.push_back(Ticket{order_++, frame_, slot, r.waitToken});
        return;
    }
    due_.push(Due{due, Ticket{order_++, frame_, slot, r.waitToken}});
}

void Scheduler::waitFor(uint32_t slot, double seconds) { enqueue(slot, now_ + std::max(0.0, seconds)); }

void Scheduler::waitNextFrame(uint32_t slot) {
    Record& r = records_[slot];
    r.waitToken++;
    nextFrame_.push_back(Ticket{order_++, frame_, slot, r.waitToken});
}

void Scheduler::waitUntil(uint32_t slot, std::function<bool()> condition) {
    Record& r = records_[slot];
    r.waitToken++;
    conditions_.push_back(Condition{Ticket{order_++, frame_, slot, r.waitToken}, std::move(condition)});
}

ParkTicket Scheduler::park(uint32_t slot) {
    Record& r = records_[slot];
    r.waitToken++;
    // The ticket's generation field carries the wait token, not the record's generation. No queue
    // gets an entry, so the sequence stays suspended until wake() or a stop.
    return ParkTicket{slot, r.waitToken};
}

void Scheduler::wake(ParkTicket t) {
    if (t.slot == 0 || t.slot >= records_.size()) return;
    Record& r = records_[t.slot];
    // A ticket works once: parked with token 5, the first wake() moves the record to 6 and queues
    // it, and a second call with 5 returns here.
    if (!r.live || r.waitToken != t.generation) return;
    r.waitToken++;
    // -1: a woken sequence may resume in the very next timed-sequence phase.
    nextFrame_.push_back(Ticket{order_++, -1, t.slot, r.waitToken});
}

void Scheduler::stop(SequenceId id) {
    if (id.slot == 0 || id.slot >= records_.size()) return;
    Record& r = records_[id.slot];
    if (!r.live || r.generation != id.generation) return;
    // A coroutine must not be destroyed while it executes, so resume() releases the record once
    // control is back there.
    if (r.running) {
        // Stopping itself (or its owner): it ends when it next suspends.
        r.stopRequested = true;
        r.waitToken++;
        return;
    }
    release(id.slot);
}

bool Scheduler::isRunning(SequenceId id) const {
    if (id.slot == 0 || id.slot >= records_.size()) return false;
    const Record& r = records_[id.slot];
    return r.live && r.generation == id.generation && !r.stopRequested;
}

void Scheduler::stopScene(const Scene* scene) {
    // Going through stop() means that a sequence stopping its own scene is flagged, not destroyed
    // while it runs.
    for (uint32_t i = 1; i < records_.size(); ++i)
        if (records_[i].live && records_[i].scene == scene) stop({i, records_[i].generation});
}

void Scheduler::rehome(ObjectHandle owner, const Scene* scene) {
    for (uint32_t i = 1; i < records_.size(); ++i)
        if (records_[i].live && records_[i].owner == owner) records_[i].scene = scene;
}

void Scheduler::stopAll() {
    for (uint32_t i = 1; i < records_.size(); ++i)
        if (records_[i].live) release(i);
    due_ = {};
    nextFrame_.clear();
    conditions_.clear();
}

void Scheduler::finished(uint32_t slot) {
    Record& r = records_[slot];
    // Must come before release(), which destroys the frame holding the promise and its error.
    // Rethrowing gives access to the stored exception's message.
    if (r.coroutine && r.coroutine.promise().error) {
        try {
            std::rethrow_exception(r.coroutine.promise().error);
        } catch (const std::exception& e) {
            Log::exception(e.what(), "in a timed sequence");
        } catch (...) {
            Log::exception("unknown exception", "in a timed sequence");
        }
    }
}

void Scheduler::resume(uint32_t slot) {
    Record& r = records_[slot];
    if (r.coroutine) {
        Sequence::Handle h = r.coroutine;
        r.running = true;
        h.resume();
        Record& after = records_[slot];  // records_ may have grown meanwhile
        after.running = false;
        if (h.done()) {
            finished(slot);
            release(slot);
        } else if (after.stopRequested) {
            release(slot);
        }
    } else if (r.isCall) {
        // Moved out first, since the call may schedule more work and make calls_ reallocate under
        // the running function.
        auto call = std::move(calls_[slot]);
        r.running = true;
        try {
            call();
        } catch (const std::exception& e) {
            Log::exception(e.what(), "in a scheduled call");
        }
        records_[slot].running = false;
        release(slot);
    }
}

void Scheduler::resumeDue(double gameTime, int64_t frame) {
    now_ = gameTime;
    frame_ = frame;
    batch_.clear();

    while (!due_.empty() && due_.top().time <= gameTime + kTimeSlack) {
        Due d = due_.top();
        due_.pop();
        if (!current(d.ticket)) continue;
        if (d.ticket.frame >= frame) notYet_.push_back(d);  // began this frame: never the same one
        else batch_.push_back(d.ticket);
    }
    for (const Due& d : notYet_) due_.push(d);
    notYet_.clear();

    // Next-frame waits: usually the bulk, already in the order they began.
    carry_.clear();
    carry_.swap(nextFrame_);
    for (const Ticket& t : carry_)
        if (t.frame >= frame && current(t)) nextFrame_.push_back(t);

    if (!conditions_.empty()) {
        conditionCarry_.clear();
        std::vector<Condition> check;
        // Taken out of conditions_ so that holds() can add new ones without disturbing this loop.
        // A condition that throws a std::exception counts as not holding and is asked again next
        // frame.
        check.swap(conditions_);
        for (Condition& c : check) {
            if (!current(c.ticket)) continue;
            bool holds = false;
            if (c.ticket.frame < frame) {
                try {
                    holds = c.holds();
                } catch (const std::exception& e) {
                    Log::exception(e.what(), "in a wait condition");
                }
            }
            if (holds) batch_.push_back(c.ticket);
            else conditionCarry_.push_back(std::move(c));
        }
        // Conditions added while checking (none are, but keep them if so) come after.
        for (Condition& c : conditions_) conditionCarry_.push_back(std::move(c));
        conditions_.swap(conditionCarry_);
    }

    auto byOrder = [](const Ticket& x, const Ticket& y) { return x.order < y.order; };
    // With nothing else due, carry_ runs as it is: order_ only grows, so it is already sorted.
    std::vector<Ticket>* run = &carry_;
    if (!batch_.empty()) {
        // Timed waits and conditions are due too: merge everything into one ordered batch.
        for (const Ticket& t : carry_)
            if (t.frame < frame) batch_.push_back(t);
        // The heap yields tickets by due time. If a 2 s wait with order 7 and a 1.9 s wait with
        // order 9 ripen in the same frame, they may come out as 9, 7 and are put back to 7, 9.
        if (!std::is_sorted(batch_.begin(), batch_.end(), byOrder)) std::sort(batch_.begin(), batch_.end(), byOrder);
        run = &batch_;
    }
    // Resuming may start new waits; they go to the queues, never to this batch.
    for (const Ticket& t : *run)
        if (t.frame < frame && current(t)) resume(t.slot);  // an earlier one may have stopped it
    batch_.clear();
    carry_.clear();
}

// With an empty body the coroutine stays suspended at its end, so done() is true while the frame
// still exists for finished() to read and release() to destroy.
void Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type>) noexcept {}

static Scheduler& schedulerOf(Sequence::Handle h) {
    Scheduler* s = h.promise().scheduler;
    assert(s && "a sequence must be started through startSequence before it waits");
    return *s;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const { schedulerOf(h).waitFor(h.promise().slot, seconds); }
void WaitNextFrame::await_suspend(Sequence::Handle h) const { schedulerOf(h).waitNextFrame(h.promise().slot); }
void WaitUntil::await_suspend(Sequence::Handle h) const {
    schedulerOf(h).waitUntil(h.promise().slot, condition);
}
ParkTicket park(Sequence::Handle h) { return schedulerOf(h).park(h.promise().slot); }
void wake(ParkTicket t) {
    if (Scheduler* s = Scheduler::current()) s->wake(t);
}

}  // namespace engine

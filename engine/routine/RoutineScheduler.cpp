/*
 * Keeps suspended coroutines in a vector sorted by id and resumes those whose wait is over. Start
 * adds a record and runs it to its first wait; ResumeTimed and ResumeDrawn later scan the records
 * and go through Resume, which also wakes a parent waiting for a child that has just finished.
 * Ending or stopping a routine only marks its record. Sweep alone destroys the frame and erases
 * the record, so it must not run during a scan, which walks the vector by index.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine {

// Frames are recycled per 64-byte size class; routines only start on the main thread.
namespace {
constexpr size_t kClassBytes = 64;
constexpr size_t kClasses = 64;  // pooled up to 4 KiB
struct FreeNode { FreeNode* next; };
std::array<FreeNode*, kClasses> free_lists{};
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    // Rounds up to whole classes: 100 bytes give class 2, a block of 128 bytes.
    const size_t cls = (size + kClassBytes - 1) / kClassBytes;
    if (cls < kClasses && free_lists[cls]) {
        FreeNode* n = free_lists[cls];
        free_lists[cls] = n->next;
        return n;
    }
    // A pooled block gets the full size of its class, because a later and larger frame of the same
    // class may reuse it.
    return ::operator new(cls < kClasses ? cls * kClassBytes : size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    const size_t cls = (size + kClassBytes - 1) / kClassBytes;
    if (cls < kClasses) {
        // The link is stored in the freed block itself, and the block stays on its list for the
        // next frame of that class.
        auto* n = static_cast<FreeNode*>(p);
        n->next = free_lists[cls];
        free_lists[cls] = n;
        return;
    }
    ::operator delete(p);
}

RoutineScheduler::~RoutineScheduler() {
    for (Record& r : records_)
        if (r.handle) r.handle.destroy();
}

RoutineScheduler::Record* RoutineScheduler::Find(uint64_t id) {
    // Ids only grow, Add appends and Sweep keeps the order, so a binary search works. The pointer
    // found is good only until the next Add or Sweep.
    auto it = std::lower_bound(records_.begin(), records_.end(), id,
                               [](const Record& r, uint64_t v) { return r.id < v; });
    return it != records_.end() && it->id == id ? &*it : nullptr;
}

const RoutineScheduler::Record* RoutineScheduler::Find(uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

size_t RoutineScheduler::Add(Component* owner, Routine::Handle h) {
    Record r;
    r.handle = h;
    r.owner = owner;
    r.id = nextId_++;
    // An awaiter has only the coroutine handle, so the id in the promise is its way back to the
    // record.
    h.promise().id = r.id;
    records_.push_back(r);
    return records_.size() - 1;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine) return {};
    const size_t index = Add(owner, routine.Release());
    const uint64_t id = records_[index].id;
    Resume(index);
    // Looked up again by id, since the routine may have started others and made the vector move
    // its records.
    const Record* r = Find(id);
    return r && !r->stopped ? RoutineHandle{id} : RoutineHandle{};
}

uint64_t RoutineScheduler::StartChild(Routine::Handle parent, Routine child) {
    const Record* p = Find(parent.promise().id);
    if (!p || p->stopped) {
        // A stopped routine only runs on to its next wait: its child never runs, and the parent stays suspended.
        const size_t index = Add(nullptr, child.Release());
        // Marked as stopped, the child's frame is destroyed by the next Sweep without having run.
        // The id returned is not 0, which is what keeps the parent suspended.
        records_[index].stopped = true;
        return records_[index].id;
    }
    const RoutineHandle h = Start(p->owner, std::move(child));
    if (!h) return 0;
    // The waiter is set only after the child has reached its first wait. A child that ends at once
    // therefore wakes nobody, and the 0 returned above lets the parent carry on.
    if (Record* c = Find(h.id)) c->waiter = parent.promise().id;
    return h.id;
}

void RoutineScheduler::Resume(size_t index) {
    Record* r = &records_[index];
    const uint64_t id = r->id;
    Routine::Handle h = r->handle;
    // While this is set, Sweep leaves the frame alone and the scans do not resume it a second
    // time.
    r->running = true;
    h.resume();
    r = Find(id);  // the vector may have grown while the routine ran
    r->running = false;
    if (auto error = h.promise().error) {
        h.promise().error = nullptr;
        try { std::rethrow_exception(error); }
        catch (const std::exception& e) { Log("routine failed: {}", e.what()); }
        catch (...) { Log("routine failed"); }
        // This skips the direct wake-up below. A parent waiting for the failed routine goes on in
        // a later ResumeTimed, where Ready takes a stopped child as ended.
        r->stopped = true;
    }
    if (h.done() && !r->stopped) {
        r->stopped = true;
        if (r->waiter) {
            // The parent goes on at once, without waiting for the next scan, but only if it still
            // waits for this very child.
            const uint64_t waiter = r->waiter;
            Record* w = Find(waiter);
            if (w && !w->stopped && !w->running && w->handle.promise().wait.kind == WaitKind::Child &&
                w->handle.promise().wait.child == id)
                Resume(size_t(w - records_.data()));
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Stopping a routine stops the chain of children it is waiting for.
    for (Record* r = Find(handle.id); r;) {
        r->stopped = true;
        const WaitState& w = r->handle.promise().wait;
        // A running routine still carries the wait state of its previous wait, so its child link
        // is not followed. If A waits for B and B for C, stopping A marks all three.
        r = !r->running && w.kind == WaitKind::Child ? Find(w.child) : nullptr;
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Children are started under their parent's owner, so they are caught here without following
    // the chain.
    for (Record& r : records_)
        if (r.owner == owner) r.stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Record* r = Find(handle.id);
    return r && !r->stopped;
}

bool RoutineScheduler::Ready(const Record& r, uint64_t frame, double time,
                             double realTime) const {
    const WaitState& w = r.handle.promise().wait;
    // The frame number sits above the low three bits of the stamp: 83 >> 3 is 10, so that wait can
    // end from frame 11 on.
    const bool laterFrame = (w.stamp >> 3) < frame;
    // Lets a sum of frame times that falls just short of the wait through rounding still count as
    // reached.
    constexpr double kEpsilon = 1e-9;
    switch (w.kind) {
        case WaitKind::NextFrame: return laterFrame;
        case WaitKind::Seconds: return laterFrame && time - w.since + kEpsilon >= w.seconds;
        case WaitKind::RealSeconds: return laterFrame && realTime - w.since + kEpsilon >= w.seconds;
        case WaitKind::Until: return laterFrame && (!w.until || w.until());
        case WaitKind::Child: {
            const Record* c = Find(w.child);
            // A missing record means the child was already swept; without this case the parent
            // would wait for ever.
            return !c || c->stopped;
        }
        case WaitKind::FrameDrawn:
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::ResumeTimed(uint64_t frame, double time, double realTime) {
    // Fixed before the loop: routines started during the scan are appended behind it and have
    // already run to their first wait.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = records_[i];
        if (r.stopped || r.running) continue;
        if (Ready(r, frame, time, realTime)) Resume(i);
    }
}

void RoutineScheduler::ResumeDrawn(uint64_t stamp) {
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = records_[i];
        if (r.stopped || r.running) continue;
        const WaitState& w = r.handle.promise().wait;
        // A wait that began at this stamp or later is left for a later call.
        if (w.kind == WaitKind::FrameDrawn && w.stamp < stamp) Resume(i);
    }
}

void RoutineScheduler::Sweep() {
    std::erase_if(records_, [](Record& r) {
        // A routine stopped while it runs is still executing in its frame, so it is left for a
        // later sweep.
        if (!r.stopped || r.running) return false;
        r.handle.destroy();
        return true;
    });
}

size_t RoutineScheduler::Count() const {
    return size_t(std::count_if(records_.begin(), records_.end(), [](const Record& r) { return !r.stopped; }));
}

}  // namespace engine

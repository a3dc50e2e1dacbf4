#pragma once
// Timed routines on C++20 coroutines. This is the only header that includes <coroutine>.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

// How a suspended routine waits; set by the awaitables below.
enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, FrameDrawn, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double since = 0;          // game or real time when the wait began
    double seconds = 0;
    uint64_t stamp = 0;        // frame and phase when the wait began
    std::function<bool()> until;
    uint64_t child = 0;        // routine id waited for
};

// The return type of a routine: `Routine CRMove() { ...; co_await NextFrame{}; ... }`.
// A routine does nothing until a component starts it; it then runs at once up to its first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitState wait;
        uint64_t id = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Coroutine frames come from a free list so that steady play does not touch the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

    // `co_await OtherRoutine()` starts the child on the same component and resumes when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

// Identifies a started routine; stopping a finished or stopped routine does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace routine_detail {
uint64_t NowStamp();
double NowTime();
double NowRealTime();
// Starts child under the owner of the routine `parent`; returns its id, 0 when it already ended.
uint64_t StartChild(Routine::Handle parent, Routine child);
}  // namespace routine_detail

// Base of the simple waits: fills the promise's wait state and suspends.
template <class Derived>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        WaitState& w = h.promise().wait;
        w = WaitState{};
        w.stamp = routine_detail::NowStamp();
        static_cast<Derived*>(this)->Fill(w);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame : WaitAwaiter<NextFrame> {
    void Fill(WaitState& w) { w.kind = WaitKind::NextFrame; }
};

// Resumes in the first frame whose scaled game time has advanced by at least `seconds`.
struct Seconds : WaitAwaiter<Seconds> {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    void Fill(WaitState& w) { w.kind = WaitKind::Seconds; w.seconds = seconds; w.since = routine_detail::NowTime(); }
};

// Like Seconds, on real time (ignores the time scale).
struct RealSeconds : WaitAwaiter<RealSeconds> {
    explicit RealSeconds(double s) : seconds(s) {}
    double seconds;
    void Fill(WaitState& w) { w.kind = WaitKind::RealSeconds; w.seconds = seconds; w.since = routine_detail::NowRealTime(); }
};

// Resumes after the current frame has been rendered.
struct FrameDrawn : WaitAwaiter<FrameDrawn> {
    void Fill(WaitState& w) { w.kind = WaitKind::FrameDrawn; }
};

// Resumes in the first later frame in which the predicate holds.
struct Until : WaitAwaiter<Until> {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void Fill(WaitState& w) { w.kind = WaitKind::Until; w.until = std::move(predicate); }
};

struct Routine::ChildAwaiter {
    Routine child;
    uint64_t childId = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle parent) {
        childId = routine_detail::StartChild(parent, std::move(child));
        if (childId == 0) return false;  // ended at once: carry on without suspending
        WaitState& w = parent.promise().wait;
        w = WaitState{};
        w.kind = WaitKind::Child;
        w.child = childId;
        w.stamp = routine_detail::NowStamp();
        return true;
    }
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

}  // namespace engine

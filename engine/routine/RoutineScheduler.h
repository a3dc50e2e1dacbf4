#pragma once
#include "engine/routine/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

// Owns every running routine and resumes them in the frame phases the engine calls.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; an empty handle when it already ended.
    RoutineHandle Start(Component* owner, Routine routine);
    uint64_t StartChild(Routine::Handle parent, Routine child);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    // Routine phase: next frame, seconds, real seconds, predicates, finished children.
    void ResumeTimed(uint64_t frame, double time, double realTime);
    // After the frame was rendered.
    void ResumeDrawn(uint64_t stamp);
    // Frees the frames of ended and stopped routines.
    void Sweep();

    size_t Count() const;  // routines still running

private:
    struct Record {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint64_t id = 0;
        uint64_t waiter = 0;  // a parent routine waiting for this one
        bool stopped = false;
        bool running = false;
    };
    Record* Find(uint64_t id);
    const Record* Find(uint64_t id) const;
    size_t Add(Component* owner, Routine::Handle h);
    void Resume(size_t index);
    bool Ready(const Record& r, uint64_t frame, double time, double realTime) const;

    std::vector<Record> records_;
    uint64_t nextId_ = 1;
};

}  // namespace engine

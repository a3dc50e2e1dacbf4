/*
 * Owns the game objects and drives them frame by frame: input, queued main-thread work, fixed
 * steps, starts, updates, timed routines, late updates, rendering, then scene changes. Destruction
 * has two stages: DestroyNow runs the callbacks and marks things destroyed, and FreeDestroyed
 * releases the memory later. That delay keeps the raw component pointers in behaviours_ and
 * pendingStart_ valid while a frame walks them. Scene requests likewise wait for EndFrame, so no
 * scene is torn down in the middle of an update.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Engine* current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 10;

// The lower execution order wins, and creation sequence breaks a tie.
bool RunsBefore(int orderA, uint64_t seqA, int orderB, uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}
}  // namespace

namespace routine_detail {
uint64_t NowStamp() { return Engine::Get().Stamp(); }
double NowTime() { return Engine::Get().time().time; }
double NowRealTime() { return Engine::Get().time().realtimeSinceStartup; }
uint64_t StartChild(Routine::Handle parent, Routine child) {
    return Engine::Get().routines().StartChild(parent, std::move(child));
}
}  // namespace routine_detail

Engine::Engine() : queue_(std::make_shared<MainThreadQueue>()) {
    if (current) throw std::logic_error("only one engine may exist at a time");
    current = this;
}

Engine::~Engine() {
    // By index: teardown callbacks may create objects, which are torn down in turn.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (GameObject& o = *objects_[i]; !o.destroyed_ && !o.transform_.parent_) DestroyNow(o);
    // The raw pointers in behaviours_ go before the objects that own the components, and current
    // is cleared last so that Engine::Get still works during the teardown.
    routines_.Sweep();
    behaviours_.clear();
    objects_.clear();
    services_.Clear();
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Register(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

// A component that has already started keeps its place in behaviours_, so enabling it again must
// not queue it for another start.
void Engine::Enqueue(Component* c) {
    if (!c->started_) pendingStart_.push_back(c);
}

void Engine::Frame(float dt, double realSeconds) {
    if (dt < 0) dt = 0;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    // Real time ignores timeScale; a negative realSeconds means that no measurement was given, and
    // dt stands in for it.
    time_.realtimeSinceStartup += realSeconds >= 0 ? realSeconds : dt;

    phase_ = 0;
    input_.BeginFrame();
    RunSystems(Phase::Input);
    queue_->Drain();

    fixedAccumulator_ += time_.deltaTime;
    // With a fixed step of 0.02, a delta of 0.05 runs two steps and carries 0.01 over. A delta of
    // 0.5 stops after ten steps, and the remaining 0.3 is discarded below. The 1e-9 keeps rounding
    // from delaying a step that is just due.
    for (int steps = 0; fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame; ++steps) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        RunSystems(Phase::Fixed);
    }
    if (fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;  // too far behind: drop the rest

    RunStarts();
    // Taken after RunStarts, the step that inserts into behaviours_. Nothing is erased until
    // EndFrame, so the same count and indices serve the late updates too, and a component enabled
    // during an update waits for the next frame.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_[i]; !c->destroyed_ && c->IsActiveAndEnabled()) c->OnUpdate();

    phase_ = 1;
    routines_.ResumeTimed(time_.frameCount, time_.time, time_.realtimeSinceStartup);

    phase_ = 2;
    for (size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_[i]; !c->destroyed_ && c->IsActiveAndEnabled()) c->OnLateUpdate();
    RunSystems(Phase::LateUpdate);
    RunSystems(Phase::Render);

    phase_ = 3;
    // Comes after the render systems, so these routines resume once the frame has been drawn.
    routines_.ResumeDrawn(Stamp());

    phase_ = 4;
    EndFrame();
    RunSystems(Phase::EndOfFrame);
    phase_ = 0;
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    // Sequences are unique, so this order is total and a plain sort needs no stable buffer.
    std::sort(pendingStart_.begin(), pendingStart_.end(), [](const Component* a, const Component* b) {
        return RunsBefore(a->ExecutionOrder(), a->sequence_, b->ExecutionOrder(), b->sequence_);
    });
    // The size is read on each pass because OnStart may enable further components; those are
    // appended and start in this same frame, after the sorted ones.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Disabling and enabling before the first start leaves two entries, and started_ skips the
        // second. A component that is disabled now loses its entry, and enabling it queues it
        // again.
        if (c->destroyed_ || c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        const int order = c->ExecutionOrder();
        // Finds the place that keeps behaviours_ sorted by order and sequence. A late component
        // with order -1 goes ahead of running ones with order 0.
        auto at = std::upper_bound(behaviours_.begin(), behaviours_.end(), c, [order](const Component* x, const Component* y) {
            return RunsBefore(order, x->sequence_, y->ExecutionOrder(), y->sequence_);
        });
        behaviours_.insert(at, c);
        c->OnStart();
    }
    pendingStart_.clear();
}

void Engine::RunSystems(Phase phase) {
    ++runningSystems_;
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase && systems_[i].step) systems_[i].step();
    // Calls may nest, so only the outermost one erases the emptied entries; an earlier erase would
    // shift the indices of a loop still running.
    if (--runningSystems_ == 0 && std::exchange(systemsRemoved_, false))
        std::erase_if(systems_, [](const System& s) { return !s.step; });
}

void Engine::EndFrame() {
    if (!pendingScene_.empty()) {
        // The name is cleared before the switch, so a LoadScene made by the new scene's builder
        // survives until the next frame.
        const std::string name = std::exchange(pendingScene_, {});
        SwitchScene(name);
    } else if (!asyncLoads_.empty()) {
        // Only the front load advances to activation, so loads finish in the order they were
        // requested, and one that is not allowed to activate holds back those behind it. A direct
        // LoadScene goes first.
        PendingAsync& a = asyncLoads_.front();
        const double elapsed = time_.realtimeSinceStartup - a.started;
        // Progress stops at 0.9 until activation: one second into a two-second load gives 0.45.
        a.load->progress = a.seconds > 0 ? float(std::min(0.9, 0.9 * elapsed / a.seconds)) : 0.9f;
        if (elapsed >= a.seconds) {
            a.load->progress = 0.9f;
            if (a.load->allowSceneActivation) {
                // Copied because the erase invalidates a, and the caller's handle still has to be
                // marked done after the switch.
                auto load = a.load;
                asyncLoads_.erase(asyncLoads_.begin());
                SwitchScene(load->scene);
                load->progress = 1;
                load->isDone = true;
            }
        }
    }
    FreeDestroyed();
}

void Engine::FreeDestroyed() {
    routines_.Sweep();
    if (!anythingDestroyed_) return;
    anythingDestroyed_ = false;
    // The lists of raw pointers are filtered first, while the components they point to still exist
    // to be asked.
    std::erase_if(behaviours_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    // Handles components destroyed singly on living objects; a destroyed object takes its
    // components along below.
    for (auto& o : objects_)
        if (!o->destroyed_)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Engine::SwitchScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log("scene '{}' is not registered", name);
        return;
    }
    // Only roots are chosen, since DestroyNow takes the children along; a child of a persistent
    // root therefore survives. The loop rereads the size, so unparented, non-persistent objects
    // created by teardown callbacks go too.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.destroyed_ && !o.transform_.parent_ && !o.persistent_) DestroyNow(o);
    }
    // Frees the old scene before the builder creates the new one.
    FreeDestroyed();
    activeScene_ = name;
    if (it->second.builder) it->second.builder();
}

void Engine::RegisterScene(std::string name, SceneBuilder builder, double loadSeconds) {
    // Registering a name again replaces its builder and load time.
    scenes_[std::move(name)] = Scene{std::move(builder), loadSeconds};
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log("scene '{}' is not registered", name);
        return;
    }
    // Only noted here and carried out in EndFrame; a second request in the same frame replaces the
    // first.
    pendingScene_ = name;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->scene = name;
    if (!HasScene(name)) {
        Log("scene '{}' is not registered", name);
        // The caller still gets a handle, already done, so waiting for isDone does not hang on an
        // unknown name.
        load->isDone = true;
        return load;
    }
    asyncLoads_.push_back({load, time_.realtimeSinceStartup, scenes_[name].loadSeconds});
    return load;
}

GameObject* Engine::Find(std::string_view name) const {
    // With several matches, the one registered first wins.
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

size_t Engine::ObjectCount() const {
    return size_t(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyed_; }));
}

Engine::SystemId Engine::AddSystem(Phase phase, std::function<void()> step) {
    // Steps of the same phase run in the order they were added.
    systems_.push_back({nextSystem_, phase, std::move(step)});
    return nextSystem_++;
}

void Engine::RemoveSystem(SystemId id) {
    // Clearing in place keeps indices stable while systems run.
    for (System& s : systems_)
        if (s.id == id) s.step = nullptr;
    if (runningSystems_ > 0) systemsRemoved_ = true;
    else std::erase_if(systems_, [](const System& s) { return !s.step; });
}

void Engine::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    if (Transform* parent = object.transform_.parent_) {
        // Only the top object is unlinked from its parent; the links inside the subtree stay, as
        // the teardown below walks them.
        std::erase(parent->children_, &object.transform_);
        object.transform_.parent_ = nullptr;
    }
    anythingDestroyed_ = true;
    struct Teardown {
        Engine& engine;
        // Works in three passes: disable this object's components, tear down the children
        // completely, then run this object's OnDestroy callbacks. A parent's OnDestroy thus runs
        // after those of its children. Both flags are set first, so callbacks already see the
        // object as gone.
        void operator()(GameObject& o) {
            o.destroyed_ = true;
            o.activeInHierarchy_ = false;
            for (size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                engine.routines_.StopAll(&c);
                if (c.enabledCalled_) {
                    // Cleared before the callback, so that a nested disable or destroy does not
                    // run OnDisable twice.
                    c.enabledCalled_ = false;
                    c.OnDisable();
                }
            }
            for (size_t i = 0; i < o.transform_.children_.size(); ++i)
                (*this)(o.transform_.children_[i]->gameObject());
            for (size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                if (c.destroyed_) continue;
                c.destroyed_ = true;
                // A component whose OnCreate never ran gets no OnDestroy.
                if (c.created_) c.OnDestroy();
                engine.routines_.StopAll(&c);
                c.MarkDestroyed();
            }
            o.MarkDestroyed();
        }
    };
    Teardown{*this}(object);
}

// Destroys one component while its object lives on; the memory is released by FreeDestroyed.
void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    anythingDestroyed_ = true;
    routines_.StopAll(&c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    c.destroyed_ = true;
    if (c.created_) c.OnDestroy();
    // OnDisable ran before destroyed_ was set and could still start a routine, so they are stopped
    // once more.
    routines_.StopAll(&c);
    c.MarkDestroyed();
}

}  // namespace engine

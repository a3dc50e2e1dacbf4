#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"

#include <glm/vec2.hpp>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The services other engine libraries own; each library defines its accessor below.
class AppLinks;
class AudioMixer;
class Clock;
class HttpClient;
class PhysicsWorld;
class Platform;
class Renderer;
class ShareSheet;
class Store;

// Points of the frame where engine systems (physics, audio, tweens, rendering) hook in.
enum class Phase {
    Input,       // after the pointer state of the frame is known
    Fixed,       // once per fixed physics step (trigger events happen here)
    LateUpdate,  // after the components' late updates (tweens, audio, particles)
    Render,      // draws the frame; the backend calls Renderer::MarkFrameDrawn when it drew
    EndOfFrame,  // after destruction and scene switches
};

// An asynchronous scene load. Progress rises while the scene loads and stops at 0.9 until
// allowSceneActivation is set; the switch then happens at the end of that frame.
struct AsyncLoad {
    std::string scene;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// The engine: owns the objects of the scene, runs the frame loop and holds the clocks,
// the pointer, the scenes, the main-thread queue and every service. One engine is current at
// a time; what it holds is reached by a lowercase accessor, as in Engine::Get().audio().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // Runs one frame: input, fixed steps, starts, updates, routines, late updates, render,
    // frame-drawn routines, deferred destruction and scene switch. realSeconds defaults to dt.
    void Frame(float dt, double realSeconds = -1);

    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }

    Input& input() { return input_; }
    glm::ivec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

    // Scenes.
    using SceneBuilder = std::function<void()>;
    void RegisterScene(std::string name, SceneBuilder builder, double loadSeconds = 0.2);
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    void LoadScene(const std::string& name);  // takes effect at the end of the frame
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }

    // Queries over live objects (inactive ones only where said).
    GameObject* Find(std::string_view name) const;  // active objects only
    GameObject* FindIncludingInactive(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_))
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    size_t ObjectCount() const;  // live objects

    // Systems hooked into the frame.
    using SystemId = uint64_t;
    SystemId AddSystem(Phase phase, std::function<void()> step);
    void RemoveSystem(SystemId id);

    MainThreadQueue& mainThread() { return *queue_; }
    std::shared_ptr<MainThreadQueue> mainThreadShared() { return queue_; }
    RoutineScheduler& routines() { return routines_; }
    Clock& clock();                // the local wall clock (engine/core/Clock.h)

    // The services, each defined by its library (link it to call its accessor). A backend or a
    // test puts its own in place with services().Set<T>(…); each new engine starts afresh.
    AudioMixer& audio();           // engine/audio
    Platform& platform();          // engine/platform: a recording stand-in until a backend replaces it
    HttpClient& http();            // engine/platform: libcurl unless replaced
    ShareSheet& shareSheet();      // engine/platform
    AppLinks& appLinks();          // engine/platform
    Store& prefs();                // engine/store: in memory until PlayerPrefs::Use
    Renderer* renderer();          // engine/render: the drawing renderer, none headless
    PhysicsWorld* physics();       // engine/physics: the installed world, if any
    Services& services() { return services_; }

private:
    friend uint64_t routine_detail::NowStamp();
    // Frame phase stamp used by routines (frame * 8 + phase).
    uint64_t Stamp() const { return time_.frameCount * 8 + phase_; }

    friend class GameObject;
    friend class Component;
    void Register(std::unique_ptr<GameObject> object);
    void Enqueue(Component* component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RunStarts();
    void RunSystems(Phase phase);
    void EndFrame();
    void FreeDestroyed();
    void SwitchScene(const std::string& name);

    struct Scene { SceneBuilder builder; double loadSeconds; };
    struct System { SystemId id; Phase phase; std::function<void()> step; };
    struct PendingAsync { std::shared_ptr<AsyncLoad> load; double started; double seconds; };

    Time time_;
    Input input_;
    glm::ivec2 screenSize_{540, 960};
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_;   // started or starting components, by execution order
    std::vector<Component*> pendingStart_;
    uint64_t nextSequence_ = 1;
    bool anythingDestroyed_ = false;
    std::map<std::string, Scene> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<PendingAsync> asyncLoads_;
    std::deque<System> systems_;  // a deque: systems added by a running step leave it in place
    SystemId nextSystem_ = 1;
    int runningSystems_ = 0;     // removals wait until no step is running
    bool systemsRemoved_ = false;
    double fixedAccumulator_ = 0;
    uint64_t phase_ = 0;
    std::shared_ptr<MainThreadQueue> queue_;
    RoutineScheduler routines_;
    Services services_;
};

}  // namespace engine

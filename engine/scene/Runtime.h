#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/System.h"
#include "engine/task/TaskScheduler.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;

// Owns the loaded scenes and runs the frame: input, fixed steps, Update, tasks, LateUpdate, late
// systems, rendering, end-of-frame tasks, deferred destroys and scene switches.
class Runtime {
public:
    static Runtime& Get();
    // Destroys every object and scene and restarts the clock; start-up and tests begin here.
    static void Reset();

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    // The loaded scenes, the persistent one last.
    std::vector<Scene*> loadedScenes() const;

    // Replaces the active scene with an empty one of that name, destroying the old scene's objects.
    Scene& ReplaceActiveScene(std::string name);

    // Advances one frame by the given unscaled seconds; real time advances by realSeconds.
    void Frame(float unscaledSeconds, double realSeconds);
    void Frame(float unscaledSeconds) { Frame(unscaledSeconds, unscaledSeconds); }

    // The application's focus, pause and quit, raised by the driver from the window's events (or by
    // a test) and sent at once to every behaviour taking frame steps.
    void ApplicationFocus(bool focused);
    void ApplicationPause(bool paused);
    void ApplicationQuit();

    void AddSystem(System* system);
    void RemoveSystem(System* system);

    TaskScheduler& tasks() { return tasks_; }

    void RequestDestroy(Object* target, float delay);
    void DontDestroyOnLoad(GameObject* object);
    // Runs after the deferred destroys of this frame (scene switches use it).
    void AtEndOfFrame(std::function<void()> action);

    // Thread-safe: queued and delivered at the start of the next frame.
    void SendMessage(std::string objectName, std::string methodName, std::string text);

    // Life-cycle plumbing used by objects and behaviours.
    void OnComponentActivated(Component* component);
    void OnComponentDeactivated(Component* component);
    void OnBehaviourEnabled(Behaviour* behaviour);
    void OnBehaviourDisabled(Behaviour* behaviour);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);

    size_t liveBehaviourCount() const { return dispatch_.size() - dispatchHoles_; }

private:
    Runtime();
    ~Runtime();

    struct DelayedDestroy {
        Ref<Object> target;
        double time;
    };
    struct Message {
        std::string objectName;
        std::string methodName;
        std::string text;
    };

    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);
    void FlushStarts();
    template <auto Step, typename... Args> void Dispatch(Args... args);
    template <auto Hook, typename... Args> void CallSystems(Args... args);
    void CompactDispatch();
    void DeliverMessages();
    void ProcessDestroys();
    void DestroyScene(std::unique_ptr<Scene> scene);

    // Declared first so it outlives the scenes whose behaviours still hold tasks at exit.
    TaskScheduler tasks_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<System*> systems_;
    // How many passes over systems_ are under way; removals leave holes until the last one ends.
    int systemPasses_ = 0;
    std::vector<Behaviour*> dispatch_;
    size_t dispatchHoles_ = 0;
    std::vector<Ref<Behaviour>> pendingStarts_;
    // Room the start and destroy passes keep for their batches between frames.
    std::vector<Ref<Behaviour>> spareStarts_;
    std::vector<Ref<Behaviour>> spareWaiting_;
    std::vector<Ref<Object>> pendingDestroys_;
    std::vector<Ref<Object>> spareDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::function<void()>> endOfFrameActions_;
    std::mutex messagesMutex_;
    std::vector<Message> messages_;
};

// Destroys the object or component at the end of the frame (or after delay seconds of game time).
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Moves the object's root to the persistent scene so it survives scene loads.
void DontDestroyOnLoad(GameObject* object);
// Queues a one-string message to the component of a named object that registered the method name.
void SendMessage(std::string objectName, std::string methodName, std::string text);

} // namespace engine

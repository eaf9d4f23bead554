/*
 * Drives the life cycle of components and the order of work within a frame. A component that
 * becomes active is awoken once and then enabled; a behaviour is also queued for Start, and once
 * started it joins the dispatch list that Frame walks for its fixed, normal and late updates.
 * Callbacks may change the lists being walked, so removals leave null holes and additions wait for
 * a later pass. Requested destroys are carried out near the end of the frame, then the
 * end-of-frame actions run, then a second destroy pass takes what those actions asked for.
 */
#include "engine/scene/Runtime.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StepHold.h"

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
constexpr const char* kStartSceneName = "Untitled";

} // namespace

Runtime::Runtime()
    : activeScene_(std::make_unique<Scene>(kStartSceneName)),
      persistentScene_(std::make_unique<Scene>(kPersistentSceneName)) {}

Runtime::~Runtime() = default;

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

void Runtime::Reset() {
    Runtime& runtime = Get();
    // The new scene is in place before the old one's objects go, so callbacks that ask for the
    // active scene during the teardown get a live one. The queues are cleared afterwards, which
    // also drops what those callbacks queued.
    runtime.DestroyScene(std::exchange(runtime.activeScene_, std::make_unique<Scene>(kStartSceneName)));
    runtime.DestroyScene(
        std::exchange(runtime.persistentScene_, std::make_unique<Scene>(kPersistentSceneName)));
    runtime.tasks_.Clear();
    runtime.dispatch_.clear();
    runtime.dispatchHoles_ = 0;
    runtime.pendingStarts_.clear();
    runtime.pendingDestroys_.clear();
    runtime.delayedDestroys_.clear();
    runtime.endOfFrameActions_.clear();
    runtime.systems_.clear();
    StepHold::Reset();
    {
        std::lock_guard lock(runtime.messagesMutex_);
        runtime.messages_.clear();
    }
    Time::Reset();
}

std::vector<Scene*> Runtime::loadedScenes() const {
    return {activeScene_.get(), persistentScene_.get()};
}

Scene& Runtime::ReplaceActiveScene(std::string name) {
    DestroyScene(std::exchange(activeScene_, std::make_unique<Scene>(std::move(name))));
    return *activeScene_;
}

void Runtime::DestroyScene(std::unique_ptr<Scene> scene) {
    // DestroyNow ends in Scene::Release, which takes the root off roots_, so the list shrinks with
    // each turn. Roots that callbacks add to this scene meanwhile are destroyed too.
    while (!scene->roots_.empty()) {
        DestroyNow(scene->roots_.back());
    }
}

void Runtime::AddSystem(System* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void Runtime::RemoveSystem(System* system) {
    // While a pass walks the list, a removed system leaves a hole, so the walk neither skips the
    // next one nor calls one that may already be gone.
    if (systemPasses_ > 0) {
        std::replace(systems_.begin(), systems_.end(), system, static_cast<System*>(nullptr));
    } else {
        std::erase(systems_, system);
    }
}

template <auto Hook, typename... Args> void Runtime::CallSystems(Args... args) {
    ++systemPasses_;
    // Systems added during the pass get their first call in the next one.
    const size_t count = systems_.size();
    // The size is checked again on each turn because a hook can shrink the list, as Reset does by
    // clearing it.
    for (size_t i = 0; i < count && i < systems_.size(); ++i) {
        if (System* system = systems_[i]; system && !StepHold::Waits(system)) {
            (system->*Hook)(args...);
        }
    }
    // A hook may start another pass, so the holes are erased only when the outermost one ends;
    // erasing sooner would shift entries under the outer walk.
    if (--systemPasses_ == 0) {
        std::erase(systems_, nullptr);
    }
}

void Runtime::OnComponentActivated(Component* component) {
    if (component->destroyed_) {
        return;
    }
    if (!component->awoken_) {
        // Set before the call, so an activation raised from inside Awake does not run Awake twice.
        component->awoken_ = true;
        component->Awake();
    }
    // Awake may have switched the object off, disabled the component or destroyed it, so the state
    // is read again here.
    if (component->gameObject_->activeInHierarchy() && component->IsEnabledSelf() && !component->destroyed_) {
        component->OnEnable();
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            Register(behaviour);
        }
    }
}

void Runtime::OnComponentDeactivated(Component* component) {
    // A component that was never awoken or is itself disabled has had no matching OnEnable, so it
    // gets no OnDisable.
    if (component->destroyed_ || !component->awoken_ || !component->IsEnabledSelf()) {
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        Unregister(behaviour);
        behaviour->StopAllCoroutines();
    }
    component->OnDisable();
}

void Runtime::OnBehaviourEnabled(Behaviour* behaviour) {
    behaviour->OnEnable();
    // OnEnable may switch the behaviour off again, and then it must not be registered.
    if (behaviour->isActiveAndEnabled()) {
        Register(behaviour);
    }
}

void Runtime::OnBehaviourDisabled(Behaviour* behaviour) {
    Unregister(behaviour);
    behaviour->StopAllCoroutines();
    behaviour->OnDisable();
}

// An unstarted behaviour goes to the pending starts and a started one to the dispatch list. The
// slot number and the pendingStart_ flag keep it from entering either list twice.
void Runtime::Register(Behaviour* behaviour) {
    if (behaviour->started_) {
        if (behaviour->dispatchSlot_ < 0) {
            behaviour->dispatchSlot_ = static_cast<int>(dispatch_.size());
            dispatch_.push_back(behaviour);
        }
    } else if (!behaviour->pendingStart_) {
        behaviour->pendingStart_ = true;
        pendingStarts_.emplace_back(behaviour);
    }
}

void Runtime::Unregister(Behaviour* behaviour) {
    if (behaviour->dispatchSlot_ >= 0) {
        // The slot is emptied rather than erased because Dispatch may be walking the list and
        // other behaviours store their own slot numbers. A pending start is left queued;
        // FlushStarts drops it if the behaviour is still off.
        dispatch_[static_cast<size_t>(behaviour->dispatchSlot_)] = nullptr;
        behaviour->dispatchSlot_ = -1;
        ++dispatchHoles_;
    }
}

void Runtime::FlushStarts() {
    // Behaviours that wait out a held frame stay pending, to start when the steps go on. The batch's
    // and the waiting list's room is kept between frames; a call from within a Start takes its own.
    std::vector<Ref<Behaviour>> waiting = std::move(spareWaiting_);
    std::vector<Ref<Behaviour>> batch = std::move(spareStarts_);
    // A Start may enable further behaviours; the loop repeats so that these also start before the
    // coming step.
    while (!pendingStarts_.empty()) {
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Behaviour* behaviour = ref.get();
            if (!behaviour) {
                continue;
            }
            if (StepHold::Waits(behaviour)) {
                waiting.push_back(std::move(ref));
                continue;
            }
            // Cleared even when the start is skipped below, since Register would otherwise refuse
            // to queue the behaviour again.
            behaviour->pendingStart_ = false;
            // One switched off before its first frame starts when it is next switched on.
            if (behaviour->started_ || !behaviour->isActiveAndEnabled()) {
                continue;
            }
            // Set before Start, so a behaviour switched off and on inside it goes to the dispatch
            // list instead of being started again.
            behaviour->started_ = true;
            behaviour->Start();
            if (behaviour->isActiveAndEnabled()) {
                Register(behaviour);
            }
        }
        batch.clear();
    }
    pendingStarts_.swap(waiting);
    spareWaiting_ = std::move(waiting);
    spareStarts_ = std::move(batch);
}

template <auto Step, typename... Args> void Runtime::Dispatch(Args... args) {
    FlushStarts();
    // Behaviours enabled during the pass get their first call in the next pass.
    size_t count = dispatch_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = dispatch_[i]; behaviour && !StepHold::Waits(behaviour)) {
            (behaviour->*Step)(args...);
        }
    }
    CompactDispatch();
}

void Runtime::ApplicationFocus(bool focused) {
    Dispatch<&Component::OnApplicationFocus>(focused);
}

void Runtime::ApplicationPause(bool paused) {
    Dispatch<&Component::OnApplicationPause>(paused);
}

void Runtime::ApplicationQuit() {
    Dispatch<&Component::OnApplicationQuit>();
}

void Runtime::CompactDispatch() {
    // With 100 slots, compaction waits for 29 holes, as 29 * 4 = 116. The added 16 keeps short
    // lists from being compacted for a few holes.
    if (dispatchHoles_ * 4 < dispatch_.size() + 16) {
        return;
    }
    size_t write = 0;
    for (Behaviour* behaviour : dispatch_) {
        if (behaviour) {
            behaviour->dispatchSlot_ = static_cast<int>(write);
            // The write position never passes the read position, so packing in place is possible
            // and keeps the dispatch order.
            dispatch_[write++] = behaviour;
        }
    }
    dispatch_.resize(write);
    dispatchHoles_ = 0;
}

void Runtime::Frame(float unscaledSeconds, double realSeconds) {
    // A held frame keeps scaled time, the fixed steps, tasks and messages where they are.
    bool resuming = false;
    const bool held = StepHold::BeginFrame(resuming);
    Time::frameCount_ += 1;
    Time::unscaledDeltaTime_ = unscaledSeconds;
    // The cap applies before the scale: 2 seconds with a maximum of 0.5 and a scale of 0.5 advance
    // scaled time by 0.25. Unscaled time still gains the full 2.
    Time::deltaTime_ = held ? 0 : std::min(unscaledSeconds, Time::maximumDeltaTime) * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += unscaledSeconds;
    Time::realtime_ += realSeconds;

    if (!held) {
        DeliverMessages();
    }
    if (resuming) {
        ApplicationPause(false);
    }
    CallSystems<&System::OnFrameStart>();

    int steps = 0;
    const float frameDelta = Time::deltaTime_;
    // With a fixed step of 0.02, fixed time 0 and time 0.05, steps run at 0.02 and 0.04; the
    // remaining 0.01 carries over to the next frame.
    while (!held && Time::fixedTime_ + Time::fixedDeltaTime_ <= Time::time_) {
        if (steps == Time::maxFixedStepsPerFrame) {
            // At the step limit the backlog is dropped, so one slow frame does not burden the
            // following frames with catch-up steps.
            Time::fixedTime_ = Time::time_;
            break;
        }
        Time::fixedTime_ += Time::fixedDeltaTime_;
        Time::inFixedStep_ = true;
        Time::deltaTime_ = Time::fixedDeltaTime_;
        Dispatch<&Component::FixedUpdate>();
        CallSystems<&System::OnFixedStep>(Time::fixedDeltaTime_);
        Time::fixedStepCount_ += 1;
        Time::inFixedStep_ = false;
        // Fixed updates read the fixed step as their delta; the frame's own delta is restored
        // before tasks resume and before Update.
        Time::deltaTime_ = frameDelta;
        tasks_.ResumeFixedStep();
        ++steps;
    }

    // Update and LateUpdate are dispatched on held frames too, because StepHold::Waits decides for
    // each behaviour whether it is skipped.
    Dispatch<&Component::Update>();
    if (!held) {
        tasks_.ResumeFrame();
    }
    Dispatch<&Component::LateUpdate>();
    CallSystems<&System::OnLateFrame>();
    CallSystems<&System::OnRender>();
    if (!held) {
        tasks_.ResumeEndOfFrame();
    }
    StepHold::EndFrame();
    ProcessDestroys();

    // The list is moved out first, so an action queued by another action waits for the end of the
    // next frame.
    auto actions = std::move(endOfFrameActions_);
    endOfFrameActions_.clear();
    for (auto& action : actions) {
        action();
    }
    ProcessDestroys();
}

void Runtime::RequestDestroy(Object* target, float delay) {
    if (!target) {
        return;
    }
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(target), Time::time() + delay});
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        // DestroyNow sets this flag as it begins, so two requests in one frame can both be queued;
        // the second then finds an empty Ref in ProcessDestroys and does nothing.
        if (object->destroyRequested_) {
            return;
        }
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        if (component == component->transform()) {
            Log::Error("A Transform cannot be destroyed; destroy its object instead");
            return;
        }
    }
    pendingDestroys_.emplace_back(target);
}

void Runtime::ProcessDestroys() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->target) {
            it = delayedDestroys_.erase(it);
        } else if (Time::time() >= it->time) {
            // Delays count scaled time: a delay of 2 requested at time 10 falls due in the first
            // pass at 12 or later, and joins the batch below.
            pendingDestroys_.push_back(it->target);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; those go in the same pass.
    // The batch's room is kept between frames.
    std::vector<Ref<Object>> batch = std::move(spareDestroys_);
    while (!pendingDestroys_.empty()) {
        batch.swap(pendingDestroys_);
        for (auto& ref : batch) {
            Object* target = ref.get();
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(component);
            }
        }
        batch.clear();
    }
    spareDestroys_ = std::move(batch);
}

void Runtime::DestroyNow(GameObject* object) {
    // Switch the whole subtree off first, so OnDisable runs before any OnDestroy.
    object->destroyRequested_ = true;
    object->UpdateActiveInHierarchy();
    // Parents come before their children in this list, so OnDestroy runs from the top down, while
    // the release below goes in reverse and frees children before parents.
    std::vector<GameObject*> subtree{object};
    for (size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroyRequested_ = true;
        for (Transform* child : subtree[i]->transform()->children()) {
            subtree.push_back(child->gameObject());
        }
    }
    for (GameObject* member : subtree) {
        // Indexed because OnDestroy may add components and reallocate the vector; those added are
        // destroyed by the same loop.
        for (size_t i = 0; i < member->components_.size(); ++i) {
            Component* component = member->components_[i].get();
            if (!component->destroyed_) {
                DestroyComponentNow(component);
            }
        }
    }
    object->transform()->DetachFromParent();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* member = *it;
        member->scene_->Release(member);
    }
}

void Runtime::DestroyComponentNow(Component* component) {
    if (component->destroyed_) {
        return;
    }
    GameObject* object = component->gameObject_;
    bool isTransform = component == object->transform();
    if (component->awoken_ && object->activeInHierarchy() && component->IsEnabledSelf()) {
        OnComponentDeactivated(component);
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        // OnDisable may have switched the behaviour back on or started coroutines. The dispatch
        // list holds raw pointers, so both ties are cut again before the component can be freed.
        Unregister(behaviour);
        behaviour->StopAllCoroutines();
    }
    // Set before OnDestroy, so a nested destroy of the same component returns at once and
    // GetComponent no longer finds it.
    component->destroyed_ = true;
    if (component->awoken_ && !isTransform) {
        component->OnDestroy();
    }
    // Components of an object that is itself going stay in its vector until the object is freed,
    // which keeps DestroyNow's indices valid.
    if (!isTransform && !object->destroyRequested_) {
        auto& components = object->components_;
        auto it = std::find_if(components.begin(), components.end(),
                               [component](const auto& owned) { return owned.get() == component; });
        // Ownership is taken out before the erase, so the destructor runs only once the vector is
        // consistent again.
        std::unique_ptr<Component> owned = std::move(*it);
        components.erase(it);
    }
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    object->transform()->root()->gameObject()->MoveToScene(persistentScene_.get());
}

void Runtime::AtEndOfFrame(std::function<void()> action) {
    endOfFrameActions_.push_back(std::move(action));
}

void Runtime::SendMessage(std::string objectName, std::string methodName, std::string text) {
    std::lock_guard lock(messagesMutex_);
    messages_.push_back({std::move(objectName), std::move(methodName), std::move(text)});
}

void Runtime::DeliverMessages() {
    std::vector<Message> messages;
    {
        std::lock_guard lock(messagesMutex_);
        // Swapping under the lock lets handlers run without it; a handler that calls SendMessage
        // does not deadlock, and its message waits for a later delivery.
        messages.swap(messages_);
    }
    for (const Message& message : messages) {
        GameObject* target = GameObject::Find(message.objectName);
        if (!target) {
            Log::Warning("SendMessage: no object named '" + message.objectName + "' for " +
                         message.methodName);
            continue;
        }
        const Component::MessageHandler* handler = nullptr;
        for (const auto& component : target->components()) {
            if (component->isActiveAndEnabled()) {
                handler = component->FindMessageHandler(message.methodName);
                if (handler) {
                    break;
                }
            }
        }
        if (!handler) {
            Log::Warning("SendMessage: '" + message.objectName + "' has no receiver for " +
                         message.methodName);
            continue;
        }
        // The handler is copied because the call may remove or replace the registered one while it
        // runs.
        Component::MessageHandler call = *handler;
        call(message.text);
    }
}

void Destroy(GameObject* object, float delay) {
    Runtime::Get().RequestDestroy(object, delay);
}
void Destroy(Component* component, float delay) {
    Runtime::Get().RequestDestroy(component, delay);
}
void DontDestroyOnLoad(GameObject* object) {
    Runtime::Get().DontDestroyOnLoad(object);
}
void SendMessage(std::string objectName, std::string methodName, std::string text) {
    Runtime::Get().SendMessage(std::move(objectName), std::move(methodName), std::move(text));
}

} // namespace engine

#pragma once

#include "engine/scene/Component.h"
#include "engine/task/Coroutine.h"

#include <memory>
#include <vector>

namespace engine {

class Task;

// A component that can be switched off, receives the frame steps and runs resumable tasks.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsEnabledSelf() const override { return enabled_; }

    // Runs the task's first step at once; later steps are resumed by the engine. The task stops when
    // this behaviour is disabled or destroyed.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

private:
    friend class Runtime;
    friend class ObjectTree;

    bool enabled_ = true;
    bool started_ = false;
    bool pendingStart_ = false;
    int dispatchSlot_ = -1;
    std::vector<std::weak_ptr<CoroutineState>> coroutines_;
};

} // namespace engine

#pragma once

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/scene/Behaviour.h"
#include "engine/serial/AssetPath.h"

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;
struct AnimatorStateTransition;

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

// Plays an animator controller's states on its object and the children its curves name: Play jumps,
// CrossFade blends over a time, parameters drive the controller's transitions. One layer (0);
// layer −1 in the calls means "the layer", as in the common engine. Stepped after LateUpdate.
class Animator : public Behaviour {
public:
    static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

    ~Animator() override;

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    // From normalizedTime; without one, a state already playing carries on and another starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kNoTime);
    // Blends to the state over normalizedTransitionDuration times the current state's length.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kNoTime);
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kNoTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float fixedTimeOffset = 0);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The clips the layer's current state plays: one per state (no blend trees), none without a state
    // or on a layer past the one there is.
    int GetCurrentAnimatorClipInfoCount(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Advances by seconds of game time (already scaled or not, by the update mode) and sets the pose.
    void Step(float seconds);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // A stable hash of a state or parameter name (CRC-32, as the common engine).
    static int StringToHash(std::string_view name);
    static const std::vector<Animator*>& all();

private:
    struct Playing {
        int state = -1;
        // Seconds played at the state's speed.
        float time = 0;
    };

    void StartTransition(int state, float seconds, float startTime);
    void TakeTransitions();
    bool ConditionsHold(const AnimatorStateTransition& transition) const;
    float StateLength(int state) const;
    AnimatorStateInfo Info(const Playing& playing) const;
    float* Parameter(std::string_view name, const char* caller);
    const float* Parameter(std::string_view name) const;

    AssetPath controllerPath_;
    std::shared_ptr<AnimatorController> controller_;
    std::vector<float> parameters_;
    Playing current_;
    Playing next_;
    bool inTransition_ = false;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    AnimationPose pose_;
    bool registered_ = false;
};

} // namespace engine

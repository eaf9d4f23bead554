/*
 * Runs a state machine over a controller's states and poses the object from their clips. The
 * controller holds the shared description, while this component keeps its own parameter values,
 * the current state and, during a fade, the next one. Play, the CrossFade calls and the
 * controller's transitions all change these fields, and Step advances them, samples one or two
 * clips into the pose and applies it. States and parameters are handled as indices into the
 * controller's lists, so SetController has to reset everything that holds such an index.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

namespace {

std::vector<Animator*>& Registry() {
    static std::vector<Animator*> animators;
    return animators;
}

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            // One step of the bit-reversed CRC-32 division, lowest bit first; eight steps give the
            // table entry for one byte.
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

} // namespace

int Animator::StringToHash(std::string_view name) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : name) {
        crc = table[(crc ^ static_cast<uint8_t>(c)) & 0xFF] ^ (crc >> 8);
    }
    // The final inversion is part of standard CRC-32: "123456789" gives 0xCBF43926, which as an
    // int is -873187034. Negative hashes are therefore ordinary values, not a sign of failure.
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

Animator::~Animator() {
    // An animator destroyed while still enabled must leave the list, or the next walk over all()
    // would meet a dangling pointer.
    if (registered_) {
        std::erase(Registry(), this);
    }
}

const std::vector<Animator*>& Animator::all() {
    return Registry();
}

void Animator::Fields(FieldVisitor& v) {
    v("controller", controllerPath_);
    v("speed", speed);
    v("updateMode", updateMode);
}

void Animator::Awake() {
    // A controller set from code before Awake takes precedence over the one named by the path.
    if (!controller_ && !controllerPath_.empty()) {
        SetController(Assets::Load<AnimatorController>(controllerPath_.path));
    }
}

void Animator::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
}

void Animator::OnDisable() {
    if (registered_) {
        std::erase(Registry(), this);
        registered_ = false;
    }
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // parameters_ runs parallel to the controller's parameter list, one float per entry at the
    // same index, so it is rebuilt whenever the controller changes. Values set earlier are lost
    // and start again from the defaults.
    parameters_.clear();
    inTransition_ = false;
    current_ = {};
    if (controller_) {
        for (const AnimatorControllerParameter& parameter : controller_->parameters) {
            parameters_.push_back(parameter.defaultValue);
        }
        current_.state = controller_->defaultState;
    }
}

float Animator::StateLength(int state) const {
    const AnimationClip* clip = controller_->states[static_cast<size_t>(state)].clip.get();
    return clip ? clip->length : 0.0f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int state = controller_ ? controller_->FindState(stateHash) : -1;
    // A layer of -1 or 0 passes; a higher one is refused even when the state exists.
    if (state < 0 || layer > 0) {
        Log::Warning("Animator on " + gameObject()->name + ": no state to play with that name");
        return;
    }
    // Calling Play each frame without a time does not restart the state. During a fade this
    // shortcut is skipped, so playing the current state ends the fade and starts it again from 0.
    if (normalizedTime == kNoTime && state == current_.state && !inTransition_) {
        return;
    }
    current_ = {state, normalizedTime == kNoTime ? 0.0f : normalizedTime * StateLength(state)};
    inTransition_ = false;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int state = controller_ ? controller_->FindState(stateHash) : -1;
    if (state < 0 || layer > 0) {
        Log::Warning("Animator on " + gameObject()->name + ": no state to cross-fade to with that name");
        return;
    }
    // The duration is a share of the current state's length and the offset a share of the
    // target's. From a 2 s state to a 4 s one, a duration of 0.25 and an offset of 0.5 mean a fade
    // of 0.5 s that starts the target at 2 s. With no current state the duration comes to 0, which
    // makes StartTransition jump.
    float sourceLength = current_.state >= 0 ? StateLength(current_.state) : 0.0f;
    float offset = normalizedTimeOffset == kNoTime ? 0.0f : normalizedTimeOffset;
    StartTransition(state, normalizedTransitionDuration * sourceLength, offset * StateLength(state));
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float fixedTimeOffset) {
    int state = controller_ ? controller_->FindState(StringToHash(stateName)) : -1;
    if (state < 0 || layer > 0) {
        Log::Warning("Animator on " + gameObject()->name + ": no state " + std::string(stateName));
        return;
    }
    // Both values are already in seconds, so no state length enters here.
    StartTransition(state, seconds, fixedTimeOffset);
}

void Animator::StartTransition(int state, float seconds, float startTime) {
    // Jumping at once when there is nothing to fade from, or no time to do it in, also keeps
    // transitionDuration_ above zero for the division in Step.
    if (seconds <= 0 || current_.state < 0) {
        current_ = {state, startTime};
        inTransition_ = false;
        return;
    }
    // current_ stays the source until the fade ends. A fade begun during another replaces its
    // target and counts from zero again.
    next_ = {state, startTime};
    inTransition_ = true;
    transitionElapsed_ = 0;
    transitionDuration_ = seconds;
}

float* Animator::Parameter(std::string_view name, const char* caller) {
    int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        Log::Warning(std::string("Animator.") + caller + ": no parameter " + std::string(name) + " on " +
                     gameObject()->name);
        return nullptr;
    }
    // The pointer leads into parameters_ and holds only until SetController refills that list, so
    // callers use it at once.
    return &parameters_[static_cast<size_t>(index)];
}

const float* Animator::Parameter(std::string_view name) const {
    int index = controller_ ? controller_->FindParameter(name) : -1;
    // Unlike the overload used by the setters, this one logs nothing; the getters turn null into
    // false or 0.
    return index < 0 ? nullptr : &parameters_[static_cast<size_t>(index)];
}

void Animator::SetTrigger(std::string_view name) {
    if (float* value = Parameter(name, "SetTrigger")) {
        *value = 1;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (float* value = Parameter(name, "ResetTrigger")) {
        *value = 0;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (float* slot = Parameter(name, "SetBool")) {
        *slot = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const float* value = Parameter(name);
    return value && *value != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (float* slot = Parameter(name, "SetFloat")) {
        *slot = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const float* value = Parameter(name);
    return value ? *value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (float* slot = Parameter(name, "SetInteger")) {
        *slot = static_cast<float>(value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    const float* value = Parameter(name);
    // The cast drops the fraction toward zero, so a parameter set to 2.7 as a float reads as 2.
    return value ? static_cast<int>(*value) : 0;
}

// All conditions must hold. An empty list counts as true, which is what lets a transition depend
// on its exit time alone.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        float value = parameters_[static_cast<size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value != 0;
            break;
        case AnimatorConditionMode::IfNot:
            holds = value == 0;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = value == condition.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = value != condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::TakeTransitions() {
    float length = StateLength(current_.state);
    // The time is not wrapped, so it keeps growing in a looping state: 5 s into a 2 s clip gives
    // 2.5. A state without length counts as played through once, so exit times up to 1 are met at
    // once.
    float normalized = length > 0 ? current_.time / length : 1.0f;
    for (const AnimatorStateTransition& transition : controller_->transitions) {
        // A negative source stands for any state, except that such a transition does not lead back
        // into the state already playing.
        bool fromHere =
            transition.from < 0 ? transition.to != current_.state : transition.from == current_.state;
        // An exit time of 0 or more must be reached in addition to the conditions. With neither an
        // exit time nor a condition, the transition does not fire by itself.
        if (!fromHere || (transition.exitTime >= 0 && normalized < transition.exitTime) ||
            (transition.exitTime < 0 && transition.conditions.empty()) || !ConditionsHold(transition)) {
            continue;
        }
        // A transition uses up the triggers it tested.
        for (const AnimatorCondition& condition : transition.conditions) {
            if (controller_->parameters[static_cast<size_t>(condition.parameter)].type ==
                AnimatorControllerParameterType::Trigger) {
                parameters_[static_cast<size_t>(condition.parameter)] = 0;
            }
        }
        // The first match in list order wins and the search ends, so one step starts at most one
        // transition.
        StartTransition(transition.to, transition.duration, 0);
        return;
    }
}

void Animator::Step(float seconds) {
    if (!controller_ || current_.state < 0) {
        return;
    }
    const float dt = seconds * speed;
    current_.time += dt * controller_->states[static_cast<size_t>(current_.state)].speed;
    if (inTransition_) {
        next_.time += dt * controller_->states[static_cast<size_t>(next_.state)].speed;
        // The fade runs on the animator's speed alone; the speeds of the two states affect just
        // their own clip times.
        transitionElapsed_ += dt;
        if (transitionElapsed_ >= transitionDuration_) {
            // The target brings along the time it gathered during the fade, so its clip continues
            // without a jump.
            current_ = next_;
            inTransition_ = false;
        }
    }
    // Transitions are looked at only outside a fade, so a trigger set during one stays set until
    // it ends. This comes before sampling so that a zero-length transition shows its new state in
    // the same step.
    if (!inTransition_) {
        TakeTransitions();
    }
    // A quarter of the way through a fade the source weighs 0.75 and the target 0.25. A fade begun
    // in this very step has weight 0, and Add then leaves the target out.
    float weight = inTransition_ ? std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f) : 0.0f;
    const AnimationClip* from = controller_->states[static_cast<size_t>(current_.state)].clip.get();
    if (from) {
        pose_.Add(*from, *transform(), current_.time, 1.0f - weight);
    }
    if (inTransition_) {
        if (const AnimationClip* to = controller_->states[static_cast<size_t>(next_.state)].clip.get()) {
            pose_.Add(*to, *transform(), next_.time, weight);
        }
    }
    pose_.Apply();
}

AnimatorStateInfo Animator::Info(const Playing& playing) const {
    AnimatorStateInfo info;
    if (!controller_ || playing.state < 0) {
        return info;
    }
    const AnimatorState& state = controller_->states[static_cast<size_t>(playing.state)];
    info.shortNameHash = state.nameHash;
    info.fullPathHash = state.fullPathHash;
    info.length = StateLength(playing.state);
    // May exceed 1: the whole part counts finished rounds and the fraction is the place within the
    // current one.
    info.normalizedTime = info.length > 0 ? playing.time / info.length : 0.0f;
    info.speed = state.speed;
    info.loop = state.clip && state.clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    // During a fade this still describes the state being left; the one being entered comes from
    // GetNextAnimatorStateInfo.
    return Info(current_);
}

int Animator::GetCurrentAnimatorClipInfoCount(int layer) const {
    return layer <= 0 && controller_ && current_.state >= 0 ? 1 : 0;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const {
    return inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int) const {
    return inTransition_;
}

bool Animator::HasState(int, int stateHash) const {
    return controller_ && controller_->FindState(stateHash) >= 0;
}

} // namespace engine

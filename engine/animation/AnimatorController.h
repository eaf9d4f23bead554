#pragma once

#include "engine/assets/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultValue = 0;
};

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// A move between states, taken when all its conditions hold and, with an exit time, once the source
// state has played that far (normalised).
struct AnimatorStateTransition {
    // −1: from any state.
    int from = -1;
    int to = -1;
    // Seconds of cross-fade.
    float duration = 0;
    // Negative: no exit time.
    float exitTime = -1;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;
    float speed = 1;
    std::shared_ptr<AnimationClip> clip;
};

// The states, parameters and transitions an animator plays, from content JSON:
// {"parameters": [{"name", "type": "Float"|"Int"|"Bool"|"Trigger", "default"}], "defaultState",
//  "states": [{"name", "speed", "clip": asset path, or "length", "loop", "curves" inline}],
//  "transitions": [{"from": state or "Any", "to", "duration", "exitTime",
//                   "conditions": [{"parameter", "mode": "If"|"IfNot"|"Greater"|"Less"|"Equals"|"NotEqual",
//                                   "threshold"}]}]}
class AnimatorController : public Asset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    int defaultState = 0;

    // By short name hash or full path hash; −1 when there is none.
    int FindState(int hash) const;
    int FindParameter(std::string_view name) const;
    // The clips of all states, as the common engine's animationClips.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

    static std::shared_ptr<AnimatorController> Decode(const std::string& path, std::string_view bytes);
};

} // namespace engine

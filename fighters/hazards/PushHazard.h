#pragma once

#include "fighters/hazards/PushData.h"

#include "framework/countdowns/CountdownData.h"

#include "engine/scene/Behaviour.h"

#include <any>
#include <vector>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace Zor {

class Role;

// Scenery that pushes characters about, each one at most once per interval: a character resting
// against it or standing in it is not pushed every physics step.
class PushHazard : public engine::Behaviour {
public:
    PushHazard();

    void OnDestroy() override;

    // The countdown's end: the character it carries may be pushed again.
    void RemovePushedData(const std::any& obj);

    // Characters pushed within the last interval.
    std::vector<PushData> pushedDatas;
    // Bound to RemovePushedData when the hazard is made.
    Framework::CountdownCallback RemovePushDataAction;

protected:
    // The character of a collider on the character layer that this hazard may push now; else null.
    Role* PushableRole(const engine::Collider* other) const;
    // Where the character stands and faces: its ragdoll's root bone, else its own object.
    static const engine::Transform& RootOf(const Role& role);
    // Keeps the character out of reach for the interval, in seconds.
    void RecordPush(Role* role, float interval);
};

} // namespace Zor

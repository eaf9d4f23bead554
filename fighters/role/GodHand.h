#pragma once

#include "fighters/role/GodHandType.h"
#include "fighters/scenery/SeeThroughScenery.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Coroutine.h"
#include "engine/task/Task.h"

#include <glm/vec3.hpp>
#include <limits>

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
} // namespace engine

namespace Zor {

class APRPartHolder;
class Role;

// The rescue hand that comes for a stuck character: it pushes the character away, or comes down from
// above, takes it by its root bone and lifts it toward the middle of the arena. Tree and rock scenery
// near it turns see-through while it works, and it removes its own object when done. Its character
// steps it from its own frame step.
class GodHand : public engine::Behaviour {
public:
    enum class State { moveToTarget = 0, grabTarget = 1, addForce = 2, loose = 3 };

    // A state's wait when the animation cannot give one (no state playing, or a state of speed 0): the
    // wait of one clip at speed 1.
    static constexpr float kFallbackStateTime = 1;
    // Share of the bounce state's wait after which the push lands.
    static constexpr float kBounceRatio = 0.8f;
    // The point counts as at the character within this distance.
    static constexpr float kGrabDistance = 0.2f;
    // Seconds between two see-through checks.
    static constexpr float kTransparentCheckInterval = 0.2f;
    // Degrees a random push may turn away, either way, from the way back into the arena: as wide as a
    // fallen fighter's fan of diamonds. A push square to that way, at the very edge, slides along it
    // and over.
    static constexpr float kMaxPushTurn = 60;

    void Fields(engine::FieldVisitor& visitor) override;

    // Takes on the character and the kind of rescue and puts the hand in its starting place; without
    // a character the hand removes itself.
    void Init(Role* role, GodHandType handType);
    // The per-frame step, from the character's frame step.
    void OnUpdate();
    // A hand whose character is gone is no longer stepped by it, so it removes itself here.
    void Update() override;
    // Lets go of a held character and gives the scenery back its looks, however the hand ends.
    void OnDestroy() override;

    // A random horizontal unit direction within kMaxPushTurn of the way from the arena edge nearest
    // the character back to the arena's centre (any one without an arena), or world +x when the
    // bounce is not random.
    glm::vec3 GetRandomCanMoveDir() const;
    // Fades the tree and rock scenery near the hand and gives back what it left.
    void CheckTransparent();
    void DestroySelf();
    // Seconds the hand animation's current state takes, by its speed and its clips.
    float CurStateTime() const;

    // The character being rescued.
    Role* targetRole() const { return targetRole_.get(); }

    // The hand's contact part; a held character's root joint is connected to its rigid body.
    engine::Ref<engine::GameObject> touchObj;
    // The points of the hand brought to the character for a lift and for a bounce.
    engine::Ref<engine::GameObject> grabCenter;
    engine::Ref<engine::GameObject> bounceCenter;
    // The hand's animation: trigger "bounce", states "takeRole" and "looseRole".
    engine::Ref<engine::Animator> anim;
    // Approach and lift speed, units per second.
    float moveSpeed = 5;
    // Height above the character's root at which a lift starts.
    float initHeight = 10;
    // Seconds a held character is lifted.
    float upTime = 1.5f;
    // Seconds from the release (or the push) to removal.
    float looseTime = 1.5f;
    // The push goes in a random horizontal direction; when clear, along world +x.
    bool isRandomDir = true;
    // Current state.
    State state = State::moveToTarget;
    // The kind of rescue.
    GodHandType type = GodHandType::moveUp;
    // Init has run.
    bool isInit = false;
    // The character is held.
    bool grabbing = false;
    // Seconds of approach so far.
    float toTargetTime = 0;
    // Last approach distance.
    float lastDistance = std::numeric_limits<float>::max();
    // Game time of the last state start.
    float startUpTime = 0;
    // Game time of the last see-through check.
    float transparentCheckTime = 0;
    // Where the hand's point starts.
    glm::vec3 initCenterPos{0.0f};
    // The push direction, or for a lift the horizontal direction toward the arena's centre.
    glm::vec3 randomDir{0.0f};
    // Hand position minus its point's position.
    glm::vec3 centerRootOffset{0.0f};
    // Hand position minus the character's root position when the grab begins.
    glm::vec3 preGrabbingOffset{0.0f};
    // The rigid body of touchObj.
    engine::Ref<engine::Rigidbody> rigid;
    // The held root part; null while nothing is held.
    engine::Ref<APRPartHolder> targetPartHolder;
    // grabCenter or bounceCenter.
    engine::Ref<engine::GameObject> pointCenter;
    // The tree and rock scenery this hand has made see-through.
    SeeThroughScenery seeThrough;

private:
    void MoveToTarget(const glm::vec3& rootPos);
    void UpdateGrab(const glm::vec3& rootPos);
    void UpdateBounce();
    engine::Task GrabTask(float waitTime);
    // Takes the character's root bone on the touch part and keeps its body off everything but the ground.
    void HoldRole();
    // Ends the lift: the character is let go and the hand opens.
    void LooseRole();
    // Gives a held character its joint and layers back; nothing when none is held.
    void LetGoRole();
    void PlayState(const char* stateName);
    glm::vec3 PointPosition() const;

    // The character being rescued.
    engine::Ref<Role> targetRole_;
    // The running grab task.
    engine::Coroutine grabTask_;
};

} // namespace Zor

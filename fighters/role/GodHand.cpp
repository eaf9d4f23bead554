/*
 * Steps the hand that frees a stuck character, as a small state machine driven from that
 * character's own frame step. Init picks one of two paths: a push goes from addForce to loose, a
 * lift from moveToTarget through grabTarget to loose, and loose ends with the object destroyed.
 * The states share startUpTime, which is set again at each stage that is timed by it. However the
 * hand ends, OnDestroy lets the character go and restores the scenery.
 */
#include "fighters/role/GodHand.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/util/MathUtil.h"
#include "framework/util/PosUtility.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/rules/GameRuleMng.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/task/Wait.h"

#include <cmath>
#include <string>

namespace Zor {

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kRight{1, 0, 0};

float Now() {
    return static_cast<float>(engine::Time::time());
}

const WeaponsDatabase* WeaponDB() {
    const Main* main = Main::Instance.get();
    return main ? main->weaponDB : nullptr;
}

// Where a lift carries its character: the arena's centre, or the world's origin in a scene without one.
glm::vec3 MapCenter() {
    const Main* main = Main::Instance.get();
    const MapManager* map = main ? main->mapMng.get() : nullptr;
    const engine::Transform* center = map ? map->centerPoint.get() : nullptr;
    return center ? center->position() : glm::vec3(0.0f);
}

// A zero direction has no facing, so the hand then keeps the rotation it has.
void Look(engine::Transform& hand, const glm::vec3& dir) {
    if (dir != glm::vec3(0.0f)) {
        hand.LookAt(hand.position() + dir);
    }
}

} // namespace

void GodHand::Fields(engine::FieldVisitor& visitor) {
    visitor("touchObj", touchObj);
    visitor("grabCenter", grabCenter);
    visitor("bounceCenter", bounceCenter);
    visitor("anim", anim);
    visitor("moveSpeed", moveSpeed);
    visitor("initHeight", initHeight);
    visitor("upTime", upTime);
    visitor("looseTime", looseTime);
    visitor("isRandomDir", isRandomDir);
}

void GodHand::Init(Role* role, GodHandType handType) {
    if (!role || !role->rCurPosRoot) {
        DestroySelf();
        return;
    }
    // A request whose payload held no GodHandType arrives here as Null and ends here.
    if (handType != GodHandType::addFroce && handType != GodHandType::moveUp) {
        engine::Log::Error("GodHand: no rescue of kind " + std::to_string(static_cast<int>(handType)) +
                           " for " + role->gameObject()->name);
        DestroySelf();
        return;
    }
    isInit = true;
    seeThrough.RestoreAll();
    // A missing body is reported but does not stop the rescue: the hand still comes and leaves,
    // and HoldRole then leaves the joint alone.
    rigid = touchObj ? touchObj->GetComponent<engine::Rigidbody>() : nullptr;
    if (!rigid) {
        engine::Log::Error("GodHand " + gameObject()->name +
                           ": the touch part has no rigid body to hold a character by");
    }
    targetRole_ = role;
    type = handType;
    toTargetTime = 0;
    transparentCheckTime = Now();
    const glm::vec3 rootPos = role->rCurPosRoot->position();
    if (type == GodHandType::addFroce) {
        state = State::addForce;
        startUpTime = Now();
        initCenterPos = rootPos;
        if (anim) {
            anim->SetTrigger("bounce");
        }
        pointCenter = bounceCenter;
        // Reads targetRole_ to find the nearest edge, so the character must be stored before this
        // call.
        randomDir = GetRandomCanMoveDir();
        Look(*transform(), randomDir);
    } else {
        state = State::moveToTarget;
        initCenterPos = rootPos + glm::vec3(0, initHeight, 0);
        Look(*transform(), kRight);
        // Zero when the character stands right at the centre; the lift then goes straight up.
        randomDir = Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(MapCenter() - rootPos));
        if (anim) {
            // The animation stands still during the approach; MoveToTarget sets the speed back to
            // 1 when the grab begins.
            anim->speed = 0;
        }
        pointCenter = grabCenter;
    }
    if (!pointCenter) {
        engine::Log::Error("GodHand " + gameObject()->name +
                           ": no point to bring to the character; the hand's own place serves");
    }
    // Measured after the turn, since turning the hand swings its point around. With the hand at
    // (0, 0, 0) and the point at (0, -1, 0) the offset is (0, 1, 0), so a start at (3, 10, 2) puts
    // the hand at (3, 11, 2) and the point exactly on the start.
    centerRootOffset = transform()->position() - PointPosition();
    transform()->SetPosition(initCenterPos + centerRootOffset);
}

void GodHand::OnUpdate() {
    if (!isInit) {
        return;
    }
    Role* role = targetRole_.get();
    // A character that leaves the arena or dies in mid-rescue ends the hand at once; OnDestroy
    // then does the letting go.
    if (!role || role->IsOutside || role->IsDead || !role->rCurPosRoot) {
        DestroySelf();
        return;
    }
    const glm::vec3 rootPos = role->rCurPosRoot->position();
    switch (state) {
    case State::moveToTarget:
        MoveToTarget(rootPos);
        break;
    case State::grabTarget:
        UpdateGrab(rootPos);
        break;
    case State::addForce:
        UpdateBounce();
        break;
    case State::loose:
        if (Now() - startUpTime >= looseTime) {
            DestroySelf();
            return;
        }
        break;
    }
    if (Now() - transparentCheckTime > kTransparentCheckInterval) {
        CheckTransparent();
        transparentCheckTime = Now();
    }
}

void GodHand::Update() {
    // isInit keeps a hand that has just been made, and has no character yet, from removing itself.
    if (isInit && !targetRole_) {
        DestroySelf();
    }
}

void GodHand::OnDestroy() {
    // Stopped before the release, so that a waiting GrabTask cannot take hold of the character
    // after it was let go.
    StopAllCoroutines();
    LetGoRole();
    seeThrough.RestoreAll();
}

glm::vec3 GodHand::GetRandomCanMoveDir() const {
    if (!isRandomDir) {
        return kRight;
    }
    // A push frees a character stuck at the edge or on a wall; it must not send it over the edge, so
    // it goes back into the arena, within kMaxPushTurn of the way from the nearest edge to the centre.
    glm::vec3 edge(0.0f);
    glm::vec3 inward(0.0f);
    const Role* role = targetRole_.get();
    if (role && role->GetEdgeInwardDir(edge, inward) && inward != glm::vec3(0.0f)) {
        // With inward (-1, 0, 0) the push stays within 60 degrees of it, so at least half of its
        // strength (cos 60) points back into the arena.
        return Framework::PosUtility::RotateDir(inward, kUp,
                                                engine::Random::Range(-kMaxPushTurn, kMaxPushTurn));
    }
    return Framework::PosUtility::GetRandomPlaneDir();
}

void GodHand::CheckTransparent() {
    const WeaponsDatabase* db = WeaponDB();
    if (!db || !touchObj) {
        return;
    }
    seeThrough.FadeNear(touchObj->transform()->position(), db->wallMask);
}

void GodHand::DestroySelf() {
    engine::Destroy(gameObject());
}

float GodHand::CurStateTime() const {
    const engine::Animator* animator = anim.get();
    const int clips = animator ? animator->GetCurrentAnimatorClipInfoCount(0) : 0;
    const float speed = animator ? std::abs(animator->GetCurrentAnimatorStateInfo(0).speed) : 0.0f;
    // A state that does not play would keep the hand, and every later hand of its character, waiting.
    if (clips == 0 || speed == 0) {
        return kFallbackStateTime;
    }
    // One clip at speed 2 gives 0.5 s, at speed 0.5 it gives 2 s; the speed's sign was dropped
    // above, so a state played backwards waits as long.
    return 1 / speed * static_cast<float>(clips);
}

void GodHand::MoveToTarget(const glm::vec3& rootPos) {
    toTargetTime += engine::Time::deltaTime();
    // The place is worked out anew from the start point along the current line to the character,
    // so the approach follows one that moves. At speed 5 the point is 5 units along after 1 s, and
    // reaches a character standing 10 below in about 2 s.
    transform()->SetPosition(
        initCenterPos + Framework::MathUtil::Normalize(rootPos - initCenterPos) * moveSpeed * toTargetTime +
        centerRootOffset);
    const float distance = glm::distance(rootPos, PointPosition());
    // A distance that stops shrinking also starts the grab. A frame of 0.1 s at speed 5 moves 0.5
    // units, so the point can jump from 0.24 above the character to 0.26 below it and miss the 0.2
    // range.
    if (distance >= kGrabDistance && distance < lastDistance) {
        lastDistance = distance;
        return;
    }
    state = State::grabTarget;
    PlayState("takeRole");
    if (anim) {
        anim->speed = 1;
    }
    preGrabbingOffset = transform()->position() - rootPos;
    grabTask_ = StartCoroutine(GrabTask(CurStateTime()));
}

void GodHand::UpdateGrab(const glm::vec3& rootPos) {
    // Until HoldRole has run the hand follows the character; from then on the hand leads, and the
    // locked root joint pulls the character along.
    if (!grabbing) {
        transform()->SetPosition(rootPos + preGrabbingOffset);
        return;
    }
    if (Now() - startUpTime >= upTime) {
        LooseRole();
        return;
    }
    // Up and sideways in equal parts: at speed 5 about 3.5 units per second each, so a lift of 1.5
    // s gains about 5.3 units of height and as much toward the centre.
    transform()->SetPosition(transform()->position() + Framework::MathUtil::Normalize(kUp + randomDir) *
                                                           engine::Time::deltaTime() * moveSpeed);
}

void GodHand::UpdateBounce() {
    if (Now() - startUpTime < CurStateTime() * kBounceRatio) {
        return;
    }
    if (APRController* apr = targetRole_ ? targetRole_->apr.get() : nullptr) {
        const auto force = static_cast<float>(GameRuleMng::RemoveFromWallForce());
        apr->AddForce(randomDir * force, engine::ForceMode::Impulse);
    }
    // The wait for removal starts here, and the change of state in the same step makes the push
    // land just once.
    startUpTime = Now();
    state = State::loose;
}

engine::Task GodHand::GrabTask(float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    HoldRole();
}

void GodHand::HoldRole() {
    Role* role = targetRole_.get();
    APRController* apr = role ? role->apr.get() : nullptr;
    if (!targetPartHolder && apr) {
        targetPartHolder = apr->GetBodyPart(Const::RootIdx);
        engine::ConfigurableJoint* joint = targetPartHolder ? targetPartHolder->joint : nullptr;
        if (joint && rigid) {
            joint->SetConnectedBody(rigid.get());
            // With its three linear motions locked, the root cannot drift away from the touch part
            // while the hand moves.
            joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Locked;
        } else {
            engine::Log::Error("GodHand: " + role->gameObject()->name +
                               " has no root joint to hold, or the hand no body");
        }
        apr->UpdateRotationMatrix();
    }
    if (const WeaponsDatabase* db = WeaponDB(); apr && db) {
        apr->SetRoleLayer(db->onlyGroundLayer);
    }
    // Set even when no joint could be connected, so that the lift still runs out after upTime and
    // the hand goes away.
    grabbing = true;
    startUpTime = Now();
}

void GodHand::LooseRole() {
    state = State::loose;
    startUpTime = Now();
    StopCoroutine(grabTask_);
    LetGoRole();
    PlayState("looseRole");
}

void GodHand::LetGoRole() {
    // LooseRole and OnDestroy both come here; after the first release neither flag is left, so the
    // second call changes nothing.
    if (!grabbing && !targetPartHolder) {
        return;
    }
    grabbing = false;
    if (APRPartHolder* part = targetPartHolder.get()) {
        if (part->joint) {
            part->joint->SetConnectedBody(nullptr);
        }
        part->ResetFromFixedProjection();
    }
    targetPartHolder = nullptr;
    if (APRController* apr = targetRole_ ? targetRole_->apr.get() : nullptr) {
        apr->UpdateRotationMatrix();
        apr->ResetRoleLayer();
    }
}

void GodHand::PlayState(const char* stateName) {
    if (anim) {
        anim->Play(stateName);
    }
}

glm::vec3 GodHand::PointPosition() const {
    // Without a point the hand's own place is used, which makes centerRootOffset zero.
    return pointCenter ? pointCenter->transform()->position() : transform()->position();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GodHand)

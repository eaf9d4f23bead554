/*
 * Checks when the kill camera shows a victim, from where, and what ends the showing. ShowTarget()
 * picks the victim, the following frame places and enables the camera, and the death events of the
 * victim and of the user end it. A locked showing ignores the user's view and can be replaced only
 * by another locked one; an unlocked showing depends on whether the victim's root bone is in that
 * view.
 */
#include "CameraFixture.h"

#include "game/cameras/HitCamera.h"

#include <glm/gtc/quaternion.hpp>

namespace Zor {
namespace {

// The kill camera of a battle and two victims, each with its hit-camera anchor.
class HitCameraTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("HitCamera");
        // The child camera is created before the component is added and PostInit() runs, so it is
        // already there for the rig.
        engine::GameObject::Create("Camera", object->transform())->AddComponent<engine::Camera>();
        hitCamera = object->AddComponent<HitCamera>();
        hitCamera->PostInit();
        first = Victim("First", {0, -5, 30});
        second = Victim("Second", {8, -5, 30});
    }

    // The anchor hangs 2 above and 3 in front of the character on the side of the user's camera,
    // tilted by 20 degrees. For the first victim at (0, -5, 30) it therefore stands at (0, -3,
    // 27).
    static Role* Victim(const char* name, const glm::vec3& position) {
        Role* role = MakeRole(name);
        role->transform()->SetPosition(position);
        engine::Transform* anchor =
            engine::GameObject::Create("HitCameraPoint", role->transform())->transform();
        anchor->SetLocalPosition({0, 2, -3});
        anchor->SetLocalEulerAngles({20, 0, 0});
        role->hitCameraTrans = anchor;
        return role;
    }
    bool Shown() const { return hitCamera->mCamera->enabled(); }

    HitCamera* hitCamera = nullptr;
    Role* first = nullptr;
    Role* second = nullptr;
};

TEST_F(HitCameraTest, ALockedShowingFramesTheVictimsAnchorEvenInsideTheUsersView) {
    EXPECT_FALSE(Shown());
    // Makes sure the victim is in view; otherwise the showing would not prove that the lock
    // overrides the view test.
    ASSERT_TRUE(main->cameraMng->IsPointInMainView(first->rCurPosRoot->position()));
    hitCamera->ShowTarget(first, true);
    Frame();
    EXPECT_TRUE(Shown());
    const engine::Transform* anchor = first->hitCameraTrans.get();
    EXPECT_EQ(hitCamera->mCamera->transform()->position(), anchor->position());
    // A quaternion and its negative are the same rotation, so the absolute dot product of 1 means
    // equal orientation.
    EXPECT_NEAR(std::abs(glm::dot(hitCamera->mCamera->transform()->rotation(), anchor->rotation())), 1,
                1e-5f);
}

TEST_F(HitCameraTest, ALaterLockedVictimReplacesTheFirstWhoseDeathNoLongerEndsTheShowing) {
    hitCamera->ShowTarget(first, true);
    Frame();
    hitCamera->ShowTarget(second, true);
    Frame();
    // The first victim's death must not reach the camera any more, or it would cut off the second
    // one's showing.
    first->DeadAction.Invoke();
    Frame();
    EXPECT_EQ(hitCamera->targetRole.get(), second);
    EXPECT_TRUE(Shown());
    // No frame follows, so the showing has to end within the event itself.
    second->DeadAction.Invoke();
    EXPECT_FALSE(hitCamera->targetRole);
    EXPECT_FALSE(hitCamera->lockTarget);
    EXPECT_FALSE(Shown());
}

TEST_F(HitCameraTest, RefusedRequestsLeaveTheShowingAlone) {
    Role* noAnchor = MakeRole("NoAnchor");
    hitCamera->ShowTarget(first, true);
    // Three kinds of refusal: an unlocked request during a locked showing, a victim without an
    // anchor, and no victim at all. The last two are refused even though they ask for a lock.
    hitCamera->ShowTarget(second, false);
    hitCamera->ShowTarget(noAnchor, true);
    hitCamera->ShowTarget(nullptr, true);
    EXPECT_EQ(hitCamera->targetRole.get(), first);
    EXPECT_TRUE(hitCamera->lockTarget);
}

TEST_F(HitCameraTest, AnUnlockedVictimIsShownOnlyOutsideTheUsersView) {
    // Without countdowns the unlocked showing has no end, so only the view decides.
    main->countdownHelper = nullptr;
    hitCamera->ShowTarget(first, false);
    Frame();
    EXPECT_FALSE(Shown());
    // Moving behind the camera is not enough, because depth is not tested and the point would
    // still project into the view.
    first->transform()->SetPosition({0, -5, -30});
    // Moves only the root bone far to the side. It is the root, not the character's own position,
    // that the view test uses.
    first->rCurPosRoot->SetLocalPosition({500, 0, 0});
    Frame();
    EXPECT_TRUE(Shown());
}

TEST_F(HitCameraTest, TheUsersDeathEndsTheShowingAndTheListening) {
    hitCamera->ShowTarget(first, true);
    Frame();
    self->DeadAction.Invoke();
    EXPECT_FALSE(hitCamera->targetRole);
    EXPECT_FALSE(Shown());
    // The showing had listened to the user's death. A listener left behind would pile up with each
    // showing and act on one already over.
    EXPECT_FALSE(self->DeadAction.HasListeners());
}

} // namespace
} // namespace Zor

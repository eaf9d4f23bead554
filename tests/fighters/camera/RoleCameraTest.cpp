/*
 * Checks how a character's camera part fades walls that block the view and how it moves the camera
 * rig. The fixture builds one small character with a root bone, a centre-of-mass marker, a rig and
 * a camera, then the tests drive RoleCamera by calling OnUpdate or the position methods. Fading
 * follows the line from the camera to the root bone, so tests move the bone or add walls and then
 * compare targetTransparents with the walls' materials. A physics step has to come between adding
 * a wall and the occlusion pass.
 */
#include "fighters/camera/RoleCamera.h"

#include "../FighterFixture.h"
#include "game/cameras/MainCamera.h"

#include "engine/render/assets/Material.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <set>

namespace Zor {
namespace {

constexpr const char* kWallMaterial = "Assets/ABData/Materials/Wall.mat";

// A character object at the origin with its root bone at (0, 1, 0) and a camera rig under its
// centre-of-mass marker, 7 up and 10 behind, looking down at the marker; the user's character with its
// camera on, as the control hand-over leaves it.
class RoleCameraTest : public FighterFixture {
protected:
    // With the marker at (0, 1, 0) and no turn, the camera sits at (0, 8, -10). A slope of 7 down
    // over 10 along is almost exactly 35 degrees, the pitch given to the rig, so it looks straight
    // at the marker.
    static constexpr glm::vec3 kRigLocal{0, 7, -10};

    void SetUp() override {
        FighterFixture::SetUp();
        MakeMain();
        BuildCharacter(0);
    }

    // The character, facing that many degrees round the vertical when its rig is made.
    void BuildCharacter(float yaw) {
        engine::GameObject* owner = engine::GameObject::Create("Fighter");
        owner->transform()->SetEulerAngles({0, yaw, 0});
        role = owner->AddComponent<Role>();
        root = engine::GameObject::Create("Root", owner->transform())->transform();
        root->SetLocalPosition({0, 1, 0});
        role->rCurPosRoot = root;
        comp = engine::GameObject::Create("COMP", owner->transform())->transform();
        comp->SetLocalPosition({0, 1, 0});
        engine::GameObject* rigObject = engine::GameObject::Create("MainCamera", comp);
        rigObject->transform()->SetLocalPosition(kRigLocal);
        rigObject->transform()->SetLocalEulerAngles({35, 0, 0});
        rig = rigObject->AddComponent<MainCamera>();
        camera = engine::GameObject::Create("Camera", rigObject->transform())->AddComponent<engine::Camera>();
        // The rig must be assigned before Init, which finds its camera through the role's
        // mainCamera.
        role->mainCamera = rig;
        roleCamera = owner->AddComponent<RoleCamera>();
        roleCamera->Init(role);
        // Init switches the camera off, so it is turned on again here; with the camera off,
        // OnUpdate fades nothing.
        camera->SetEnabled(true);
        role->realControll = true;
    }

    // A wall on the wall layer, its looks on a child with the shipped wall material.
    static engine::GameObject* Wall(const glm::vec3& position, const glm::vec3& size) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(engine::LayerMask::NameToLayer(Const::WallLayerMask));
        wall->transform()->SetPosition(position);
        // The collider sits on the unscaled parent and just the child mesh is scaled, so the size
        // is not applied to the box a second time.
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
        engine::GameObject* mesh = engine::GameObject::Create("Mesh", wall->transform());
        mesh->transform()->SetLocalScale(size);
        mesh->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Assets::Load<engine::Material>(kWallMaterial));
        return wall;
    }
    // Gives the material the renderer uses at this moment, which may be the shared asset or the
    // wall's own copy.
    static const engine::Material& Looks(engine::GameObject* wall) {
        return *wall->GetComponentInChildren<engine::MeshRenderer>()->sharedMaterial();
    }
    // A wall counts as faded when keyword, alpha, blend factor and depth writing all agree. It is
    // not the plain opposite of Opaque: a half-changed material fails both checks.
    static bool Faded(engine::GameObject* wall) {
        const engine::Material& material = Looks(wall);
        return material.IsKeywordEnabled("_ALPHABLEND_ON") && material.color().a == 0.5f &&
               material.drawState().srcBlend == engine::Material::SrcAlpha && !material.drawState().zWrite;
    }
    static bool Opaque(engine::GameObject* wall) {
        const engine::Material::DrawState& state = Looks(wall).drawState();
        return state.srcBlend == engine::Material::One && state.dstBlend == engine::Material::Zero &&
               state.zWrite && state.renderQueue == engine::Material::kDefaultQueue;
    }
    // A set makes the comparison independent of the order in which the ray query reports walls. A
    // handle whose wall is gone would appear as a null entry and so spoil the match.
    std::set<engine::GameObject*> FadedSet() const {
        std::set<engine::GameObject*> out;
        for (const auto& wall : roleCamera->targetTransparents) {
            out.insert(wall.get());
        }
        return out;
    }
    // The physics world takes the new colliders in, then the occlusion pass runs.
    void Pass() {
        Step();
        roleCamera->OnUpdate();
    }

public:
    // Public, so the case tables' functions can reach them.
    Role* role = nullptr;
    engine::Transform* root = nullptr;
    engine::Transform* comp = nullptr;
    MainCamera* rig = nullptr;
    engine::Camera* camera = nullptr;
    RoleCamera* roleCamera = nullptr;
};

TEST_F(RoleCameraTest, InitTakesTheRigsCameraAndSwitchesItOff) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* otherRole = other->AddComponent<Role>();
    engine::GameObject* marker = engine::GameObject::Create("COMP", other->transform());
    engine::GameObject* rigObject = engine::GameObject::Create("Rig", marker->transform());
    otherRole->mainCamera = rigObject->AddComponent<MainCamera>();
    auto* otherCamera =
        engine::GameObject::Create("Camera", rigObject->transform())->AddComponent<engine::Camera>();
    auto* part = other->AddComponent<RoleCamera>();
    part->Init(otherRole);
    EXPECT_EQ(part->mCamera.get(), otherCamera);
    EXPECT_FALSE(otherCamera->enabled());

    // A role without a rig must still get through Init and end up with no camera.
    auto* bare = engine::GameObject::Create("NoRig")->AddComponent<Role>();
    auto* bareCamera = bare->gameObject()->AddComponent<RoleCamera>();
    bareCamera->Init(bare);
    EXPECT_FALSE(bareCamera->mCamera);
}

TEST_F(RoleCameraTest, TheFadedWallsAreExactlyThoseInLineThisFrame) {
    // The sight line runs from (0, 8, -10) to (0, 1, 0). At z = -6 it is at height 5.2 and crosses
    // the first wall, which covers x from -2 to 2; at z = -3 it crosses the second, covering -2 to
    // 12. The third ends at x = -18 and is missed.
    engine::GameObject* near = Wall({0, 2, -6}, {4, 20, 0.5f});
    engine::GameObject* wide = Wall({5, 2, -3}, {14, 20, 0.5f});
    engine::GameObject* aside = Wall({-20, 2, -3}, {4, 20, 0.5f});
    Pass();
    EXPECT_EQ(FadedSet(), (std::set<engine::GameObject*>{near, wide}));
    EXPECT_TRUE(Faded(near));
    EXPECT_TRUE(Faded(wide));
    EXPECT_TRUE(Opaque(aside));

    // Out from behind the near wall, still behind the wide one: the near one is opaque again at once.
    root->SetPosition({6, 1, 0});
    // With the root at x = 6 the line passes z = -6 at x = 2.4, just beyond the near wall's edge
    // at 2, and z = -3 at x = 4.2, still inside the wide one. The walls did not move, so no
    // physics step is needed.
    roleCamera->OnUpdate();
    EXPECT_EQ(FadedSet(), (std::set<engine::GameObject*>{wide}));
    EXPECT_TRUE(Opaque(near));
    EXPECT_TRUE(Faded(wide));

    // At x = 20 the line reaches z = -3 at x = 14, past the wide wall's edge at 12.
    root->SetPosition({20, 1, 0});
    roleCamera->OnUpdate();
    EXPECT_TRUE(FadedSet().empty());
    EXPECT_TRUE(Opaque(wide));

    const auto shared = engine::Assets::Load<engine::Material>(kWallMaterial);
    EXPECT_FALSE(shared->IsKeywordEnabled("_ALPHABLEND_ON")) << "only each wall's own copy fades";
    EXPECT_EQ(shared->color().a, 1.0f);
}

TEST_F(RoleCameraTest, AtMostTheTenWallsTheRayQueryReturnsFade) {
    std::vector<engine::GameObject*> walls;
    // The centres run from z = -9 to -1.3 in steps of 0.7, all between camera and character, so
    // twelve walls compete for ten places.
    for (int i = 0; i < 12; ++i) {
        walls.push_back(Wall({0, 2, -9.0f + 0.7f * static_cast<float>(i)}, {4, 20, 0.2f}));
    }
    Pass();
    // Which ten come back is up to the query, so the expected walls are read from hitInfos.
    // Collecting them in a set also proves that the ten hits are ten different walls.
    std::set<engine::GameObject*> returned;
    for (const engine::RaycastHit& hit : roleCamera->hitInfos) {
        returned.insert(hit.collider->gameObject());
    }
    EXPECT_EQ(returned.size(), 10u);
    EXPECT_EQ(FadedSet(), returned);
    const auto faded =
        std::count_if(walls.begin(), walls.end(), [](engine::GameObject* w) { return Faded(w); });
    EXPECT_EQ(faded, 10);
}

TEST_F(RoleCameraTest, OnlyTheUsersCharacterWithItsCameraOnFadesWalls) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // fixture as an argument.
        void (*apply)(RoleCameraTest&);
    };
    const Case cases[] = {
        {"computer-controlled", [](RoleCameraTest& t) { t.role->realControll = false; }},
        {"camera switched off", [](RoleCameraTest& t) { t.camera->SetEnabled(false); }},
        {"rig object inactive", [](RoleCameraTest& t) { t.rig->gameObject()->SetActive(false); }},
    };
    engine::GameObject* wall = Wall({0, 2, -6}, {4, 20, 0.5f});
    Step();
    for (const Case& c : cases) {
        // Everything that allows fading is restored before each case, so that a case tests its own
        // single change and not one left by the case before.
        role->realControll = true;
        camera->SetEnabled(true);
        rig->gameObject()->SetActive(true);
        c.apply(*this);
        roleCamera->OnUpdate();
        EXPECT_TRUE(roleCamera->targetTransparents.empty()) << c.what;
        EXPECT_TRUE(Opaque(wall)) << c.what;
    }
}

// Walls faded for a character must not stay see-through for the rest of the round once it no
// longer shows them: at death, and when control or the camera leaves it.
TEST_F(RoleCameraTest, FadedWallsAreRestoredWhenTheCharacterStopsShowingThem) {
    struct Case {
        const char* what;
        void (*apply)(RoleCameraTest&);
    };
    const Case cases[] = {
        {"death", [](RoleCameraTest& t) { t.roleCamera->OnDie(); }},
        {"control leaves",
         [](RoleCameraTest& t) {
             t.role->realControll = false;
             t.roleCamera->OnUpdate();
         }},
        {"camera switched off",
         [](RoleCameraTest& t) {
             t.camera->SetEnabled(false);
             t.roleCamera->OnUpdate();
         }},
    };
    engine::GameObject* wall = Wall({0, 2, -6}, {4, 20, 0.5f});
    Step();
    for (const Case& c : cases) {
        role->realControll = true;
        camera->SetEnabled(true);
        // The wall has to be faded again for each case, or the later checks would pass on a wall
        // that was opaque all along.
        roleCamera->OnUpdate();
        ASSERT_TRUE(Faded(wall)) << c.what;
        // Death restores the walls inside OnDie itself, while the other two cases need the next
        // OnUpdate to notice the change.
        c.apply(*this);
        EXPECT_TRUE(roleCamera->targetTransparents.empty()) << c.what;
        EXPECT_TRUE(Opaque(wall)) << c.what;
    }
}

TEST_F(RoleCameraTest, AFadedWallThatIsDestroyedLeavesTheSet) {
    engine::GameObject* gone = Wall({0, 2, -6}, {4, 20, 0.5f});
    engine::GameObject* kept = Wall({0, 2, -3}, {4, 20, 0.5f});
    Pass();
    ASSERT_EQ(roleCamera->targetTransparents.size(), 2u);
    // The second pass steps the world before updating, so the destroyed wall has left the scene by
    // the time the ray is cast.
    engine::Destroy(gone);
    Pass();
    EXPECT_EQ(FadedSet(), (std::set<engine::GameObject*>{kept}));
}

TEST_F(RoleCameraTest, UnderATurnedCharacterTheRigLooksTheWorldsWayAndPullsBackAlongItsForward) {
    // Whichever way the character faces, the rig's offset from the character grows by the pull-back.
    for (float yaw : {0.0f, 90.0f, 180.0f}) {
        BuildCharacter(yaw);
        Step();
        const float pitch = glm::radians(35.0f);
        // At 35 degrees down the expected direction is about (0, -0.574, 0.819) for all three
        // turns of the character.
        ExpectNear(camera->transform()->forward(), {0, -std::sin(pitch), std::cos(pitch)},
                   "the rig looks the world's way, not the character's");
        const float start = glm::length(rig->transform()->position() - comp->position());
        roleCamera->SetRoleCameraPos(rig, 2, 1);
        // Pulling back by 2 along the view direction moves (0, 7, -10) to about (0, 8.15, -11.64).
        // The view direction runs through the marker, so the distance grows by the full 2, from
        // about 12.21 to 14.21.
        const glm::vec3 pulled = kRigLocal - rig->initForward() * 2.0f;
        ExpectNear(rig->targetPosition, pulled, "pull-back target");
        Step();
        EXPECT_NEAR(glm::length(rig->transform()->position() - comp->position()), start + 2, 1e-3f)
            << "yaw " << yaw;
        // The multiplier applies to the already pulled-back offset, so the distance becomes about
        // 14.21 * 1.5 = 21.31. The order matters: scaling first and then adding 2 would give about
        // 20.31.
        roleCamera->SetCameraYoffsetMulti(rig, 1.5f, 1);
        ExpectNear(rig->targetPosition, pulled * 1.5f, "multiplied target");
        Step();
        EXPECT_NEAR(glm::length(rig->transform()->position() - comp->position()), (start + 2) * 1.5f, 1e-3f)
            << "yaw " << yaw;
    }
    // These are the values of the character built last; each round has its own RoleCamera, so
    // nothing adds up over the three turns.
    EXPECT_FLOAT_EQ(roleCamera->curCameraYOffset, 2);
    EXPECT_FLOAT_EQ(roleCamera->curCameraYoffsetMulti, 1.5f);
    // A new game clears both the pull-back and the multiplier, which brings the computed position
    // back to the rig's starting place.
    roleCamera->OnGameStart();
    EXPECT_FLOAT_EQ(roleCamera->curCameraYOffset, 0);
    EXPECT_FLOAT_EQ(roleCamera->curCameraYoffsetMulti, 1);
    ExpectNear(roleCamera->GetCameraLocalPos(rig), kRigLocal);
}

TEST_F(RoleCameraTest, WithoutARigThePositionCallsChangeNothing) {
    // The values are not even remembered for later: a call without a rig leaves the stored offset
    // at 0 and the multiplier at 1.
    roleCamera->SetRoleCameraPos(nullptr, 3, 1);
    roleCamera->SetCameraYoffsetMulti(nullptr, 2, 1);
    EXPECT_FLOAT_EQ(roleCamera->curCameraYOffset, 0);
    EXPECT_FLOAT_EQ(roleCamera->curCameraYoffsetMulti, 1);
}

TEST_F(RoleCameraTest, TheRigFollowsTheCharactersCentreOfMass) {
    // The first step lets the rig take its place, so the offset measured next is the one it should
    // keep after the marker jumps.
    Step();
    const glm::vec3 offset = rig->transform()->position() - comp->position();
    comp->SetPosition({5, 2, 8});
    Step();
    ExpectNear(rig->transform()->position(), glm::vec3(5, 2, 8) + offset);
}

TEST_F(RoleCameraTest, TheShowcaseWithoutATemplateLastsNothingAndChangesNothing) {
    EXPECT_FLOAT_EQ(roleCamera->ShowRecordBigMoveCamera(), 0);
    EXPECT_EQ(roleCamera->mCamera.get(), camera);
    EXPECT_TRUE(rig->gameObject()->activeSelf());
    EXPECT_FALSE(roleCamera->bigMoveRecordCameraGO);
    // Hiding a showcase that was not started must leave the camera alone too.
    roleCamera->HideRecordBigMoveCamera();
    EXPECT_EQ(roleCamera->mCamera.get(), camera);
}

} // namespace
} // namespace Zor

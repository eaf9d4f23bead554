#include "TemplateFixture.h"

#include "../../engine/core/LogCapture.h"

#include "data/static/SDRole.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/ragdoll/walking/BaseAPRWalking.h"
#include "game/Main.h"
#include "game/debug/GM.h"
#include "game/MapManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serial/Instantiate.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Zor;

namespace {

constexpr int kBoneCount = 17;
const char* const kTemplates[] = {"VuroVir", "Rooster", "Wolf"};
const RoleType kTypes[] = {RoleType::MainPlayer, RoleType::LitAnimal, RoleType::WildAnimal};

// A rooster's peck on the victim, struck at the given point: it pushes away from that point.
AttackInfo Peck(Role* victim, const glm::vec3& from) {
    AttackInfo peck;
    peck.victim = victim;
    peck.hitObjType = HitObjType::Weapon;
    peck.hitPoint = from;
    peck.hitYOffset = 0.1f;
    peck.hitForce = 500;
    peck.hitForceDecrease = 0.8f;
    peck.hitTime = 0.5f;
    return peck;
}

// Templates on their own, set up the way the arena's driver sets up its characters.
class FighterTemplateTest : public TemplateFixture {
protected:
    // The bone objects a template names on its ragdoll controller, in bone order.
    static std::vector<engine::GameObject*> Bones(const APRController& apr) {
        std::vector<engine::GameObject*> bones;
        for (size_t i = 0; i < kBoneFields.size(); ++i) {
            if (BoneField field = kBoneFields[i]) {
                bones.push_back((apr.*field).get());
            } else {
                const engine::Ref<engine::Rigidbody>& hand =
                    static_cast<int>(i) == Const::RightHandIdx ? apr.RightHand : apr.LeftHand;
                bones.push_back(hand ? hand->gameObject() : nullptr);
            }
        }
        return bones;
    }
    void SetUp() override {
        TemplateFixture::SetUp();
        // As in the arena, the characters get no AI: a rooster's own would walk it off after a hit and
        // blur what the body alone does.
        MakeMain()->gm->aiClose = true;
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
    }
    static engine::GameObject* Spawn(const std::string& prefabName, const glm::vec3& position) {
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Roles/" + prefabName);
        return prefab ? engine::Instantiate(*prefab, position, glm::quat(1, 0, 0, 0)) : nullptr;
    }
    // The template of that index set up as its kind, the way the arena's driver sets one up.
    static Role* SpawnCharacter(int index, const glm::vec3& position) {
        engine::GameObject* object = Spawn(kTemplates[index], position);
        Role* role = object ? object->GetComponent<Role>() : nullptr;
        if (role) {
            role->Init(kTypes[index], kTemplates[index]);
        }
        return role;
    }
    // One frame of one physics step with the character's own steps, as the driver runs them.
    static void StepCharacter(Role& role, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            role.OnUpdate();
            role.OnFixedUpdate();
            Step();
        }
    }
};

TEST_F(FighterTemplateTest, EveryCharacterRowNamesATemplateThatCarriesWhatItsCodeLooksUp) {
    const int roleLayer = engine::LayerMask::NameToLayer("Role");
    const int pickLayer = engine::LayerMask::NameToLayer("RolePick");
    ASSERT_FALSE(StaticData::SDRole::dataList.empty());
    for (const StaticData::SDRole& row : StaticData::SDRole::dataList) {
        SCOPED_TRACE(row.id + " -> " + row.prefabName);
        LogCapture log;
        engine::GameObject* object = Spawn(row.prefabName, {0, 0.02f, 0});
        ASSERT_NE(object, nullptr);
        Role* role = object->GetComponent<Role>();
        APRController* apr = object->GetComponent<APRController>();
        ASSERT_NE(role, nullptr);
        ASSERT_NE(apr, nullptr);
        EXPECT_NE(object->GetComponent<RoleInput>(), nullptr);
        EXPECT_NE(apr->COMP.get(), nullptr);
        EXPECT_NE(role->hitCameraTrans.get(), nullptr);
        EXPECT_FLOAT_EQ(apr->balanceHeight, 2.5f);
        EXPECT_FLOAT_EQ(apr->moveSpeed, 10);

        const std::vector<engine::GameObject*> bones = Bones(*apr);
        for (int index = 0; index < kBoneCount; ++index) {
            engine::GameObject* bone = bones[index];
            ASSERT_NE(bone, nullptr) << "bone " << index;
            SCOPED_TRACE(bone->name);
            EXPECT_NE(bone->GetComponent<APRPartHolder>(), nullptr);
            EXPECT_NE(bone->GetComponent<engine::ConfigurableJoint>(), nullptr);
            EXPECT_NE(bone->GetComponent<engine::Rigidbody>(), nullptr);
            EXPECT_NE(bone->GetComponent<engine::Collider>(), nullptr);
            EXPECT_EQ(bone->layer(), roleLayer);
        }
        // Only the root's joint holds on to the world; every other bone hangs from another bone.
        for (int index = 1; index < kBoneCount; ++index) {
            EXPECT_NE(bones[index]->GetComponent<engine::ConfigurableJoint>()->connectedBody(), nullptr)
                << bones[index]->name;
        }
        std::vector<engine::Rigidbody*> bodies;
        object->GetComponentsInChildren(bodies);
        EXPECT_EQ(bodies.size(), static_cast<size_t>(kBoneCount)) << "no body outside the bones";

        engine::GameObject* bodyCollider = object->FindInChildren("BodyCollider");
        ASSERT_NE(bodyCollider, nullptr);
        EXPECT_NE(bodyCollider->GetComponent<engine::BoxCollider>(), nullptr);
        std::vector<engine::Collider*> colliders;
        object->GetComponentsInChildren(colliders);
        int pickTriggers = 0;
        for (engine::Collider* collider : colliders) {
            pickTriggers += collider->isTrigger() && collider->gameObject()->layer() == pickLayer &&
                            collider->gameObject()->CompareTag("Player");
        }
        EXPECT_EQ(pickTriggers, 1) << "one pick-up ring";
        EXPECT_NE(bones[0]->GetComponent<engine::AudioListener>(), nullptr);

        role->Init(RoleType::MainPlayer, row.id);
        EXPECT_EQ(role->rCurPosRoot.get(), bones[0]->transform());
        EXPECT_EQ(role->bodyCollider.get(), bodyCollider->GetComponent<engine::BoxCollider>());
        EXPECT_EQ(apr->GetAPRPartCount(), kBoneCount);
        for (int index = 0; index < kBoneCount; ++index) {
            EXPECT_NE(apr->GetBodyPart(index), nullptr) << "bone " << index;
        }
        EXPECT_TRUE(apr->walkingConfig != nullptr) << "walking type " << row.walkingType;
        for (const std::string& line : log.lines) {
            EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
        }
        engine::Runtime::Get().DestroyNow(object);
    }
}

TEST_F(FighterTemplateTest, EachStandsTenSecondsOnFlatGround) {
    Ground(0);
    std::vector<Role*> roles;
    for (int i = 0; i < 3; ++i) {
        roles.push_back(SpawnCharacter(i, {i * 6.0f - 6, 0.02f, 0}));
        ASSERT_NE(roles.back(), nullptr);
    }
    std::vector<float> standing;
    for (Role* role : roles) {
        standing.push_back(RootPosition(*role).y);
    }
    for (int step = 1; step <= 500; ++step) {
        for (Role* role : roles) {
            role->OnUpdate();
            role->OnFixedUpdate();
        }
        Step();
        if (step % 50 != 0) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(kTemplates[i]) + " after " + std::to_string(step / 50) + " s");
            ASSERT_NEAR(RootPosition(*roles[i]).y, standing[i], 0.25f);
            ASSERT_GT(Uprightness(*roles[i]), 0.95f);
            ASSERT_TRUE(roles[i]->isOnGround);
        }
    }
}

// The bodies are weighed for the two pushes a character takes most: the landing kick lifts it about a
// metre and it lands standing; a rooster's peck shoves it a few metres and it stays upright.
TEST_F(FighterTemplateTest, ALandingKickIsAHopAndAPeckARealShove) {
    Ground(0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kTemplates[i]);
        Role* role = SpawnCharacter(i, {i * 10.0f - 10, 0.02f, 0});
        ASSERT_NE(role, nullptr);
        StepCharacter(*role, 50);
        const float standing = RootPosition(*role).y;
        role->OutGround();
        float top = standing;
        for (int step = 0; step < 150; ++step) {
            StepCharacter(*role);
            top = std::max(top, RootPosition(*role).y);
        }
        EXPECT_GT(top - standing, 0.4f);
        EXPECT_LT(top - standing, 1.5f);
        EXPECT_NEAR(RootPosition(*role).y, standing, 0.1f) << "lands on its feet";

        const glm::vec3 before = RootPosition(*role);
        role->OnBeHit(Peck(role, before - glm::vec3(1, 1, 0)), true);
        StepCharacter(*role, 100);
        const float shove = RootPosition(*role).x - before.x;
        EXPECT_GT(shove, 2);
        EXPECT_LT(shove, 6);
        EXPECT_GT(Uprightness(*role), 0.95f);
    }
}

// The arena as a player meets it: the driver sets its three fighters up and steps them.
class FighterArenaTest : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        user = StartArena();
        ASSERT_NE(user, nullptr);
    }

    Role* user = nullptr;
};

TEST_F(FighterArenaTest, TheDriverSetsUpEveryFighterAndOnlyTheUserHearsTheWorld) {
    EXPECT_TRUE(user->realControll);
    for (const char* name : {"Rooster", "Wolf"}) {
        Role* animal = Character(name);
        ASSERT_NE(animal, nullptr) << name;
        EXPECT_TRUE(animal->isInit) << name;
        EXPECT_FALSE(animal->realControll) << name;
    }
    EXPECT_EQ(Character("Rooster")->rType, RoleType::LitAnimal);
    EXPECT_EQ(Character("Wolf")->rType, RoleType::WildAnimal);
    EXPECT_EQ(engine::AudioListener::active(),
              user->rCurPosRoot->gameObject()->GetComponent<engine::AudioListener>());
    ASSERT_NE(Main::Instance.get(), nullptr);
    EXPECT_NE(Main::Instance->mapMng.get(), nullptr);
    // The south edge of the 24 x 24 platform is 9 from the user's start.
    EXPECT_NEAR(Main::Instance->mapMng->GetMinEdgeDistance(RootPosition(*user)), 9, 0.2f);
}

// A held key and a held drag: the two ways a player walks the fighter.
struct HeldInput {
    const char* name;
    void (*press)();
    void (*release)();
};

const HeldInput kHeldInputs[] = {
    {"key W", [] { engine::Input::InjectKey(engine::KeyCode::W, true); },
     [] { engine::Input::InjectKey(engine::KeyCode::W, false); }},
    {"drag up",
     [] {
         engine::Input::InjectTouch(0, engine::Input::TouchAction::Down, {360, 400});
         TemplateFixture::Step();
         engine::Input::InjectTouch(0, engine::Input::TouchAction::Move, {360, 600});
     },
     [] {
         engine::Input::InjectTouch(0, engine::Input::TouchAction::Up, {360, 600});
     }},
};

TEST_F(FighterArenaTest, TheUserWalksFiveMetresStraightUnderHeldInputAndStaysUpright) {
    for (const HeldInput& input : kHeldInputs) {
        SCOPED_TRACE(input.name);
        if (&input != kHeldInputs) {
            TearDown();
            SetUp();
        }
        const glm::vec3 start = RootPosition(*user);
        input.press();
        int steps = 0;
        // At 10 a second, five metres take well under three seconds.
        while (RootPosition(*user).z - start.z < 5 && steps < 150) {
            Step();
            ++steps;
            ASSERT_GT(Uprightness(*user), 0.8f) << "after " << steps << " steps";
        }
        input.release();
        EXPECT_LT(steps, 150) << "walked only " << RootPosition(*user).z - start.z;
        EXPECT_NEAR(RootPosition(*user).x, start.x, 0.5f) << "straight ahead";
        EXPECT_NEAR(RootPosition(*user).y, start.y, 0.4f);
        EXPECT_GT(glm::dot(user->rCurPosRoot->forward(), glm::vec3(0, 0, 1)), 0.8f)
            << "faces the way it walks";
        Step(50);
        EXPECT_GT(Uprightness(*user), 0.9f) << "stands again once the input is let go";
    }
}

// The rooster and the wolf walk on their own gaits under the direction the AI writes into their input.
TEST_F(FighterArenaTest, TheAnimalsWalkStraightUnderTheAIsInputAndStayUpright) {
    for (const char* name : {"Rooster", "Wolf"}) {
        SCOPED_TRACE(name);
        Role* animal = Character(name);
        ASSERT_NE(animal, nullptr);
        const glm::vec3 start = RootPosition(*animal);
        animal->rInput->SetOuterInput(0, -1);
        for (int step = 0; step < 60; ++step) {
            Step();
            ASSERT_GT(Uprightness(*animal), 0.9f) << "after " << step + 1 << " steps";
        }
        animal->rInput->SetOuterInput(0, 0);
        EXPECT_LT(RootPosition(*animal).z - start.z, -6) << "more than 6 m in 1.2 s";
        EXPECT_NEAR(RootPosition(*animal).x, start.x, 0.5f);
        EXPECT_NEAR(RootPosition(*animal).y, start.y, 0.3f);
    }
}

TEST_F(FighterArenaTest, AFighterPeckedOffTheEdgeFalls) {
    Role* wolf = Character("Wolf");
    ASSERT_NE(wolf, nullptr);
    const float standing = RootPosition(*wolf).y;
    // Two metres from the east edge, pecked from the west.
    wolf->apr->SetPosition({10, standing, 1});
    Step(10);
    wolf->OnBeHit(Peck(wolf, RootPosition(*wolf) - glm::vec3(1, 1, 0)), true);
    // A wolf judged dead below the platform is gone: follow it while it is there.
    const engine::Ref<Role> falling = wolf;
    glm::vec3 last = RootPosition(*wolf);
    for (int step = 0; step < 150 && falling; ++step) {
        last = RootPosition(*falling);
        Step();
    }
    EXPECT_GT(last.x, 12) << "past the edge";
    EXPECT_LT(last.y, standing - 5) << "and below the platform";
}

TEST_F(FighterArenaTest, TheUserWalksOffTheEdgeAndFalls) {
    const float standing = RootPosition(*user).y;
    engine::Input::InjectKey(engine::KeyCode::S, true);
    Step(200);
    EXPECT_LT(RootPosition(*user).z, -12) << "past the south edge";
    EXPECT_LT(RootPosition(*user).y, standing - 5) << "and below the platform";
}

} // namespace

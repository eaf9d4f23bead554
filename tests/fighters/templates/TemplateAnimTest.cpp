/*
 * Checks the state-driven ragdoll animations first as data on the fighter prefabs, then as
 * behaviour in a running arena. The data test never steps the simulation: it reads the
 * configurations from the state animator and asks whether they name bones the ragdoll has and keep
 * their turns within bounds. The arena tests drive the user's fighter by injected keys or direct
 * calls, step, and then compare the animator's state with the Normal player's current animation
 * and, in two of them, the joint targets.
 */
#include "TemplateFixture.h"

#include "data/static/SDWeapon.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/ragdoll/APRAnimPlayer.h"
#include "fighters/ragdoll/APRAnimType.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/role/RoleStateAnim.h"

#include "engine/input/KeyCode.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/serial/Instantiate.h"

#include <set>
#include <string>

using namespace Zor;

namespace {

// Paired by index with kTypes, so entry 1 is Rooster set up as a LitAnimal. The loop over them
// runs to a literal 3, so a new template needs an entry in both arrays and a higher bound.
const char* const kTemplates[] = {"VuroVir", "Rooster", "Wolf"};
const RoleType kTypes[] = {RoleType::MainPlayer, RoleType::LitAnimal, RoleType::WildAnimal};

class TemplateAnimTest : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        MakeMain();
        // The weapon check looks its rows up in SDWeapon, so the tables have to be loaded before
        // the test body runs.
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
    }
};

// What the state step can play: a walk and the flail of a fighter held aloft, both looping over timed
// frames that turn bones the character has. The root's target is its facing, so no frame turns it.
TEST_F(TemplateAnimTest, EveryTemplateLoopsAWalkAndAFlailOverItsOwnBones) {
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(kTemplates[index]);
        auto prefab =
            engine::Assets::LoadPrefab(std::string("Assets/ABData/Prefabs/Roles/") + kTemplates[index]);
        ASSERT_TRUE(prefab);
        engine::GameObject* object = engine::Instantiate(*prefab, {0, 0.02f, 0}, glm::quat(1, 0, 0, 0));
        Role* role = object->GetComponent<Role>();
        role->Init(kTypes[index], kTemplates[index]);
        RoleStateAnim* stateAnim = role->rStateAnim.get();
        ASSERT_NE(stateAnim, nullptr);
        // Both must hold the same ragdoll, or the bones checked below would not be the ones the
        // animator turns.
        EXPECT_EQ(stateAnim->apr.get(), role->apr.get());
        EXPECT_EQ(stateAnim->CurState(), RoleState::Idle);

        for (const RoleStatePhysicsAnimConfig& config : stateAnim->statePhyAnimCfgs) {
            EXPECT_TRUE(config.stateID == RoleState::Walking || config.stateID == RoleState::Sorption)
                << "state " << static_cast<int>(config.stateID) << " would never play";
        }
        for (RoleState state : {RoleState::Walking, RoleState::Sorption}) {
            const PhysicsAnim* anim = stateAnim->GetStateAnim(state);
            ASSERT_NE(anim, nullptr) << "state " << static_cast<int>(state);
            EXPECT_TRUE(anim->loop);
            // A loop over a single frame would hold one pose, so movement needs at least two.
            EXPECT_GE(anim->frameConfigs.size(), 2u);
            // Gathered over all frames of the animation; a bone repeated in several frames counts
            // once, so the check after the loop asks for three different bones.
            std::set<int> bones;
            for (const PhysicsAnimFrameCfg& frame : anim->frameConfigs) {
                EXPECT_GT(frame.frameTime, 0);
                EXPECT_FALSE(frame.aprPartCfgs.empty());
                for (const PhyAnimAPRPartCfg& cfg : frame.aprPartCfgs) {
                    EXPECT_NE(cfg.posIndex, Const::RootIdx);
                    EXPECT_NE(role->apr->GetBodyPart(cfg.posIndex), nullptr) << "bone " << cfg.posIndex;
                    EXPECT_TRUE(cfg.notUseRotation) << "a setting that does nothing, bone " << cfg.posIndex;
                    // The vector ends up as the x, y and z of a quaternion whose w is 1, so a
                    // length of 1.2 is a turn of 2 * atan(1.2), about 100 degrees.
                    EXPECT_LT(glm::length(cfg.rotation), 1.2f) << "bone " << cfg.posIndex;
                    bones.insert(cfg.posIndex);
                }
            }
            EXPECT_GE(bones.size(), 3u) << "state " << static_cast<int>(state);
        }
        // The weapon attack animations name weapon rows and turn bones the character has, the root
        // excepted, by at most a raised arm.
        for (const WeaponAtkPhysicsAnimConfig& config : stateAnim->weaponAtkPhyAnimCfgs) {
            SCOPED_TRACE(config.itemID);
            EXPECT_NE(StaticData::SDWeapon::GetData(config.itemID), nullptr);
            // Looser than for the state animations: one frame is enough, and neither its time nor
            // looping is checked.
            EXPECT_FALSE(config.anim.frameConfigs.empty());
            for (const PhysicsAnimFrameCfg& frame : config.anim.frameConfigs) {
                for (const PhyAnimAPRPartCfg& cfg : frame.aprPartCfgs) {
                    EXPECT_NE(cfg.posIndex, Const::RootIdx);
                    EXPECT_NE(role->apr->GetBodyPart(cfg.posIndex), nullptr) << "bone " << cfg.posIndex;
                    EXPECT_TRUE(cfg.notUseRotation) << "a setting that does nothing, bone " << cfg.posIndex;
                    // By the same measure as above, a length of 1.5 is about 113 degrees.
                    EXPECT_LT(glm::length(cfg.rotation), 1.5f) << "bone " << cfg.posIndex;
                }
            }
        }
        // The next template spawns at the same spot, so this one has to be gone before the loop
        // goes round.
        engine::Runtime::Get().DestroyNow(object);
    }
}

// The arena as the player meets it: the user's fighter, landed.
class ArenaAnimTest : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        user = StartArena();
        // A fatal failure in SetUp makes the test framework skip the test body, which is why the
        // tests use both pointers without checking them.
        ASSERT_NE(user, nullptr);
        stateAnim = user->rStateAnim.get();
        ASSERT_NE(stateAnim, nullptr);
    }
    const APRAnimPlayer& Normal() const { return *user->apr->animPlayers.at(APRAnimType::Normal); }
    glm::quat BodyTarget() const { return user->apr->GetBodyPart(Const::BodyIdx)->joint->targetRotation; }
    // The target stored with the body part's default configuration, which is the pose a stopped
    // walk has to return to.
    glm::quat BodyDefault() const {
        return user->apr->GetBodyPart(Const::BodyIdx)->defaultConfig.targetRotation;
    }

    Role* user = nullptr;
    RoleStateAnim* stateAnim = nullptr;
};

TEST_F(ArenaAnimTest, TheUsersWalkSwaysTheBodyFromSideToSideUntilItStops) {
    EXPECT_EQ(stateAnim->CurState(), RoleState::Idle);
    EXPECT_FALSE(Normal().curAnim.has_value());
    engine::Input::InjectKey(engine::KeyCode::W, true);
    Step(5);
    EXPECT_EQ(stateAnim->CurState(), RoleState::Walking);
    EXPECT_TRUE(Normal().curAnim.has_value());
    // Ordered, so after the loop the first element is the furthest sway one way and the last the
    // furthest the other way.
    std::set<float> sways;
    for (int step = 0; step < 30; ++step) {
        Step();
        sways.insert(BodyTarget().z);
    }
    // With w near 1, a z of 0.01 is a turn of a little over one degree: enough to tell a real sway
    // from a body that stays still.
    EXPECT_GT(*sways.rbegin(), 0.01f) << "rolls one way";
    EXPECT_LT(*sways.begin(), -0.01f) << "and the other";
    // The cosine of the lean, so 0.8 allows the root to tilt by about 37 degrees while walking.
    EXPECT_GT(Uprightness(*user), 0.8f);

    engine::Input::InjectKey(engine::KeyCode::W, false);
    Step(3);
    EXPECT_EQ(stateAnim->CurState(), RoleState::Idle);
    EXPECT_FALSE(Normal().curAnim.has_value());
    // Compared exactly: three steps after the key is released the target must be the default
    // itself, not a value still easing towards it.
    EXPECT_EQ(BodyTarget(), BodyDefault()) << "stopping gives the body its pose back";
}

TEST_F(ArenaAnimTest, WalkingOffTheEdgeEndsTheWalkForTheFall) {
    engine::Input::InjectKey(engine::KeyCode::S, true);
    int steps = 0;
    // The step limit ends the loop if the fighter never leaves the platform; the assertion after
    // it then reports that.
    while (!user->apr->InAir && steps < 200) {
        Step();
        ++steps;
        // InAir is tested again because the step just taken may have changed it. The first ten
        // steps are exempt, which leaves the walk time to begin.
        if (!user->apr->InAir && steps > 10) {
            EXPECT_EQ(stateAnim->CurState(), RoleState::Walking) << "after " << steps << " steps";
        }
    }
    ASSERT_TRUE(user->apr->InAir) << "still on the platform";
    // The loop stops right after the step that raised InAir, so the state gets one more step to
    // follow it.
    Step();
    EXPECT_EQ(stateAnim->CurState(), RoleState::Air);
    EXPECT_FALSE(Normal().curAnim.has_value()) << "the fall plays nothing";
}

TEST_F(ArenaAnimTest, AFighterHeldAloftFlailsAndLetGoStandsIdle) {
    // The hold is made of these two flags alone; no other fighter or force lifts the user.
    user->apr->SetCanMove(false, true);
    stateAnim->SetIsAbsorping(true);
    Step(2);
    EXPECT_EQ(stateAnim->CurState(), RoleState::Sorption);
    // Fatal, because the lines below read the current frame's configuration, which needs an
    // animation playing.
    ASSERT_TRUE(Normal().curAnim.has_value());
    const glm::vec3 arm = Normal().curPhyAnimFrameCfg->aprPartCfgs[0].rotation;
    const glm::quat target =
        user->apr->GetBodyPart(Normal().curPhyAnimFrameCfg->aprPartCfgs[0].posIndex)->joint->targetRotation;
    // The rotation goes into the joint as it stands, with w fixed at 1 and no normalising: (0.5,
    // 0, 0) would give the quaternion (1, 0.5, 0, 0).
    EXPECT_EQ(target, glm::quat(1, arm.x, arm.y, arm.z));
    stateAnim->SetIsAbsorping(false);
    user->apr->SetCanMove(true, true);
    Step(2);
    EXPECT_EQ(stateAnim->CurState(), RoleState::Idle);
    EXPECT_FALSE(Normal().curAnim.has_value());
}

} // namespace

#include "tests/fighters/ArenaLanding.h"
#include "tests/fighters/FighterFixture.h"

#include "data/static/SDConstant.h"
#include "data/static/SDWeaponBigMove.h"
#include "fighters/camera/RoleCamera.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponData.h"
#include "game/cameras/MainCamera.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace Zor;

namespace {

constexpr float kFrame = 1.0f / 60;

Role* Character(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<Role>() : nullptr;
}

// The shipped fighter test arena, landed: the user's alpaca holds a gun with a super skill.
class LeadInTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        // The keyboard reaches the arena through the input system, as on the desktop.
        PlayArenaByTouch();
        ASSERT_TRUE(LoadLandedArena([] { Frames(1); }));
        user = Character("Fighter");
        ASSERT_TRUE(user && user->realControll && user->mainCamera && user->mainCamera->anim);
        ASSERT_NE(user->GenerWeapon("Bazooka"), nullptr);
        Frames(2);
        holder = user->rWeapon.get();
        row = holder->GetCurWeapon()->GetWeaponData()->sdBigMove;
        ASSERT_NE(row, nullptr);
        step = engine::Time::fixedDeltaTime();
        slow = StaticData::SDConstant::GetFloat("BigMoveSlowTimeMulti").value_or(0);
        leadIn = StaticData::SDConstant::GetFloat("BigMoveSlowTime").value_or(0);
        ASSERT_GT(slow, 0);
        ASSERT_LT(slow, 1);
        ASSERT_GT(leadIn, 0.5f);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Time::SetTimeScale(1);
        FighterFixture::TearDown();
    }

    // The arena's energy key fills the user's bar, so the skill's staged lead-in begins.
    void StartLeadIn() const {
        ASSERT_FALSE(holder->InBigMoveAnim());
        engine::Input::InjectKey(engine::KeyCode::E, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::E, false);
        ASSERT_TRUE(holder->InBigMoveAnim()) << "the energy key starts the user's skill";
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    // Frames for that many seconds of real time.
    static void RealSeconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    void ExpectNormalTime(const std::string& when) const {
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << when;
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), step) << when;
    }
    bool CameraIn(const char* state) const {
        return user->mainCamera->anim->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    Role* user = nullptr;
    RoleWeapon* holder = nullptr;
    const StaticData::SDWeaponBigMove* row = nullptr;
    // The physics step, the slowed time scale and the lead-in's real-time length.
    float step = 0;
    float slow = 0;
    float leadIn = 0;
};

// During the lead-in the game runs at "BigMoveSlowTimeMulti" of its speed with the physics step slowed
// alike, the camera plays its skill swoop and the bar stays full; after its real-time length the game runs
// at normal speed, the skill is active and the camera is raised for it.
TEST_F(LeadInTest, TheLeadInSlowsTheGameForItsRealTimeLengthThenTheSkillStarts) {
    StartLeadIn();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), slow);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), step * slow);
    EXPECT_FALSE(holder->IsInBigMove);
    EXPECT_TRUE(CameraIn("BigMove"));
    const double gameStart = engine::Time::time();
    RealSeconds(leadIn - 4 * kFrame);
    EXPECT_TRUE(holder->InBigMoveAnim()) << "the wait is in real time, not stretched by the slow motion";
    EXPECT_FALSE(holder->IsInBigMove);
    EXPECT_FLOAT_EQ(user->curEnergy, user->maxEnergy()) << "the bar drains only once the skill is active";
    EXPECT_NEAR(engine::Time::time() - gameStart, (leadIn - 4 * kFrame) * slow, 2 * kFrame);

    Frames(5);
    ExpectNormalTime("after the lead-in");
    EXPECT_FALSE(holder->InBigMoveAnim());
    EXPECT_TRUE(holder->IsInBigMove);
    EXPECT_TRUE(CameraIn("Default"));
    EXPECT_FLOAT_EQ(user->rCamera->curCameraYoffsetMulti, row->cameraOffsetMulti);
    EXPECT_LT(user->curEnergy, user->maxEnergy());
}

// Whatever cuts the lead-in short puts the time scale and the physics step back at once, and the skill
// never becomes active: the user's death, victory, a new weapon, a hand-over of control, the fighter's
// destruction and a scene change.
struct Cut {
    const char* what;
    void (*cut)(Role* user);
    // The fighter is still there to look at afterwards.
    bool stays;
};

class LeadInCutTest : public LeadInTest, public ::testing::WithParamInterface<Cut> {};

TEST_P(LeadInCutTest, CuttingTheLeadInShortRestoresTimeAndNeverStartsTheSkill) {
    const Cut& cut = GetParam();
    engine::Ref<Role> fighter = user;
    StartLeadIn();
    Frames(10);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), slow);
    cut.cut(user);
    Frames(2);
    ExpectNormalTime(cut.what);
    RealSeconds(leadIn);
    ExpectNormalTime(cut.what);
    if (!cut.stays) {
        EXPECT_FALSE(fighter);
        return;
    }
    ASSERT_TRUE(fighter);
    EXPECT_FALSE(holder->InBigMoveAnim()) << cut.what;
    EXPECT_FALSE(holder->IsInBigMove) << cut.what;
    EXPECT_FALSE(holder->bigMoveEft) << cut.what;
    EXPECT_FLOAT_EQ(user->curEnergy, 0) << cut.what;
    EXPECT_TRUE(CameraIn("Default")) << cut.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, LeadInCutTest,
    ::testing::Values(Cut{"death", [](Role* user) { user->OnDie(); }, true},
                      Cut{"victory", [](Role* user) { user->rWeapon->OnSelfWinGame(); }, true},
                      Cut{"new weapon", [](Role* user) { user->GenerWeapon("Bat"); }, true},
                      Cut{"hand-over",
                          [](Role* user) {
                              Role* wolf = Character("Wolf");
                              ASSERT_NE(wolf, nullptr);
                              Main::Instance->selfBattlePlayer->SetRole(wolf);
                              EXPECT_FALSE(user->realControll);
                          },
                          true},
                      Cut{"destroyed", [](Role* user) { engine::Destroy(user->gameObject()); }, false},
                      Cut{"scene change", [](Role*) { engine::SceneManager::LoadScene("PhysicsTestArena"); },
                          true}),
    [](const ::testing::TestParamInfo<Cut>& info) {
        std::string name = info.param.what;
        std::erase(name, ' ');
        std::erase(name, '-');
        return name;
    });

} // namespace

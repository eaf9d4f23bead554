/*
 * Drives single weapons through pick-up, blocking, aiming, hitting, dropping and rebirth, raising
 * their touch actions by hand instead of waiting for bodies to collide. The fixture loads the
 * tables, builds the main object, selects a normal fight and registers a ring screen whose handler
 * counts opens and closes. Tests spawn weapons and fighters, call an action, run as many steps as
 * the wait or movement needs, and read the state left on the weapon, its holder and the ring. The
 * main object reads the game mode through a pointer to the fixture's config, so a test can change
 * the mode as it runs.
 */
#include "tests/engine/core/LogCapture.h"
#include "tests/fighters/FighterFixture.h"

#include "data/static/SDGameRule.h"
#include "data/static/SDWeapon.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/weapons/ETriggerType.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponData.h"
#include "fighters/weapons/WeaponDropedData.h"
#include "fighters/weapons/WeaponManager.h"
#include "fighters/weapons/WeaponRotation.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "fighters/weapons/handlers/WildAnimalWeaponHandler.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/IUIHandler.h"
#include "framework/screens/UIMgr.h"
#include "framework/util/MathUtil.h"
#include "game/GameConfig.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/LineRenderer.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

using namespace Zor;

namespace {

// The ring screen's opens (with their data) and closes.
class RingHandler : public Framework::IUIHandler {
public:
    // The opener must pass the reason first and the seconds second, with exactly these types:
    // any_cast throws on a double or an int where a float is expected, and at throws when an entry
    // is missing.
    void OnShow(const Data& data) override {
        ++opens;
        reason = std::any_cast<ETriggerType>(data.at(0));
        seconds = std::any_cast<float>(data.at(1));
    }
    void OnClose() override { ++closes; }

    int opens = 0;
    int closes = 0;
    // These two keep the values of the latest open; a close leaves them as they are.
    ETriggerType reason = ETriggerType::None;
    float seconds = 0;
};

} // namespace

// Shipped weapons and fighters in an arena battle, with the ring screen registered.
class WeaponTest : public FighterFixture {
protected:
    // Where ground weapons lie, out of the fighters' reach: the touches are handed to them by the test.
    static inline const glm::vec3 kAway{20, 0.2f, 0};

    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
        main = MakeMain();
        main->weaponDB->Init();
        config.type = GameType::NormalFight;
        // The main object gets a pointer, not a copy, so later writes to config.type take effect
        // without setting it again.
        main->curGameConfig = &config;
        Framework::UIController::TemplateLoader loader;
        // Whatever template name is asked for, a bare object comes back, so the ring needs no
        // screen asset.
        loader.load = [](const std::string&) { return engine::GameObject::Create("Ring"); };
        main->uiMgr = std::make_unique<Framework::UIMgr>(loader);
        main->uiMgr->RegisterUI(Framework::CircleTipsUI, 0, 0, "Ring", std::make_unique<RingHandler>());
        // The manager owns the handler after the registration, so this pointer is good only as
        // long as main->uiMgr lives.
        ring = main->uiMgr->GetUIHandler<RingHandler>(Framework::CircleTipsUI);
    }
    void TearDown() override {
        // config is a member of this fixture, so the main object lets go of it before the base
        // class tears the world down.
        main->curGameConfig = nullptr;
        FighterFixture::TearDown();
    }

    // A missing prefab records a failure and gives null, as does a prefab without a Weapon on its
    // top object, so callers assert the result before using it.
    static Weapon* SpawnWeapon(const std::string& prefab, const glm::vec3& position) {
        auto loaded = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Weapon/" + prefab);
        if (!loaded) {
            ADD_FAILURE() << "no weapon " << prefab;
            return nullptr;
        }
        // glm takes the w part first, so this quaternion is the identity: the weapon spawns
        // unturned.
        return engine::Instantiate(*loaded, position, glm::quat(1, 0, 0, 0))->GetComponent<Weapon>();
    }
    static Role* SpawnCharacter(const std::string& name, RoleType type, const glm::vec3& position) {
        return SpawnShipped(name, type, position);
    }
    // The shipped fighter held by a player slot: the user's own when self.
    static Role* SpawnFighterRole(const glm::vec3& position, bool self) {
        Role* role = SpawnCharacter("VuroVir", RoleType::MainPlayer, position);
        if (role) {
            // The slot flag is what lets a fighter take weapons, as the refused toucher below
            // shows; realControll then tells the user's fighter from the computer's, which decides
            // whether the ring appears.
            role->controlledByPlayer = true;
            role->realControll = self;
        }
        return role;
    }
    // One of the fighter's bone colliders, on the role layer.
    static engine::Collider* BodyCollider(Role* role) {
        // Gives null when the fighter has no Root/Body bone or the bone has no collider.
        return Child(role->gameObject(), "Root/Body")
                   ? Child(role->gameObject(), "Root/Body")->GetComponent<engine::Collider>()
                   : nullptr;
    }
    // Rounded to the nearest whole step, so a time that is not a multiple of kStep can be off by
    // up to half a step.
    static void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }

    Main* main = nullptr;
    GameConfig config;
    RingHandler* ring = nullptr;
};

TEST_F(WeaponTest, StandingOnAGroundWeaponForItsWaitTakesIt) {
    Weapon* bat = SpawnWeapon("Bat_Ground", kAway);
    Role* user = SpawnFighterRole({0, 0, 0}, true);
    ASSERT_TRUE(bat && user);
    ASSERT_TRUE(user->CanPickUpWeapon());

    // The touch names the picker and opens the ring at once, before any step runs; pickedRole
    // stays empty until the wait is over.
    bat->TriggerEnterAction(PickCollider(user));
    EXPECT_EQ(bat->tryPickedRole.get(), user);
    EXPECT_EQ(ring->opens, 1);
    EXPECT_EQ(ring->reason, ETriggerType::BattleWeapon);
    EXPECT_FLOAT_EQ(ring->seconds, 1.2f);

    // The two runs add up to 1.3 s and so straddle the 1.2 s wait, with a tenth of a second to
    // spare on either side for step rounding.
    StepSeconds(1.1f);
    EXPECT_EQ(bat->pickedRole.get(), nullptr) << "not before 1.2 s";
    StepSeconds(0.2f);
    EXPECT_EQ(bat->pickedRole.get(), user);
    EXPECT_EQ(user->rWeapon->GetCurWeapon()->itemID, "Bat");
    EXPECT_EQ(bat->tryPickedRole.get(), nullptr);
    EXPECT_EQ(ring->closes, 1);
}

TEST_F(WeaponTest, LeavingOrSwitchingTheWeaponOffCancelsTheWait) {
    struct Case {
        const char* name;
        bool deactivate;
    };
    for (const Case& c : {Case{"leaving", false}, Case{"switched off", true}}) {
        SCOPED_TRACE(c.name);
        Weapon* bat = SpawnWeapon("Bat_Ground", kAway);
        Role* user = SpawnFighterRole({0, 0, 0}, true);
        ASSERT_TRUE(bat && user);
        // The ring's counts run on through both cases, so each case compares against its own
        // starting count.
        const int closesBefore = ring->closes;

        bat->TriggerEnterAction(PickCollider(user));
        StepSeconds(0.6f);
        if (c.deactivate) {
            bat->gameObject()->SetActive(false);
        } else {
            bat->TriggerLeaveAction(PickCollider(user));
        }
        // Both ways out must clear the picker and close the ring immediately, since no step has
        // run since the cancel.
        EXPECT_EQ(bat->tryPickedRole.get(), nullptr);
        EXPECT_EQ(ring->closes, closesBefore + 1);
        // With the 0.6 s before the cancel this makes 1.8 s, past the 1.2 s wait, so a countdown
        // that was still running would have handed the weapon over by now.
        StepSeconds(1.2f);
        EXPECT_EQ(bat->pickedRole.get(), nullptr);
        EXPECT_FALSE(user->rWeapon->HasWeapon());
        // Destroyed on the spot rather than at a later step, so that the next case does not start
        // with this weapon and fighter still around.
        engine::Runtime::Get().DestroyNow(bat->gameObject());
        engine::Runtime::Get().DestroyNow(user->gameObject());
    }
}

TEST_F(WeaponTest, TheRingIsTheUsersOnly) {
    Weapon* bat = SpawnWeapon("Bat_Ground", kAway);
    Role* computer = SpawnFighterRole({0, 0, 0}, false);
    ASSERT_TRUE(bat && computer);
    // Some other wait of the user's has the ring open.
    main->uiMgr->OpenUISync(Framework::CircleTipsUI, {ETriggerType::Closet, 1.0f});

    bat->TriggerEnterAction(PickCollider(computer));
    EXPECT_EQ(bat->tryPickedRole.get(), computer);
    bat->TriggerLeaveAction(PickCollider(computer));
    EXPECT_EQ(bat->tryPickedRole.get(), nullptr);
    // The one open is the closet wait's own, made by the test above; the computer's touch and
    // leave must add nothing to either count.
    EXPECT_EQ(ring->opens, 1) << "the computer's wait shows no ring";
    EXPECT_EQ(ring->closes, 0) << "nor closes the user's";
}

TEST_F(WeaponTest, TwoPickersInOneStepTheFirstTakesItAndTheLateOneCannotCancel) {
    Weapon* bat = SpawnWeapon("Bat_Ground", kAway);
    Role* first = SpawnFighterRole({0, 0, 0}, false);
    Role* second = SpawnFighterRole({0.5f, 0, 0}, false);
    ASSERT_TRUE(bat && first && second);

    bat->TriggerEnterAction(PickCollider(first));
    bat->TriggerEnterAction(PickCollider(second));
    EXPECT_EQ(bat->tryPickedRole.get(), first);
    // Only the fighter whose wait is running can cancel it, so the second one's leaving must not
    // touch the first one's countdown.
    bat->TriggerLeaveAction(PickCollider(second));
    StepSeconds(1.3f);
    EXPECT_EQ(bat->pickedRole.get(), first);
    EXPECT_TRUE(first->rWeapon->HasWeapon());
    EXPECT_FALSE(second->rWeapon->HasWeapon());
}

TEST_F(WeaponTest, AToucherThatMayNotTakeWeaponsNeitherWaitsNorBlocks) {
    Weapon* bat = SpawnWeapon("Bat_Ground", kAway);
    Role* free = SpawnFighterRole({0, 0, 0}, false);
    Role* eligible = SpawnFighterRole({0.5f, 0, 0}, false);
    ASSERT_TRUE(bat && free && eligible);
    free->controlledByPlayer = false;

    // Asked directly first, then through the touch, so both the refusal and its lack of effect on
    // the weapon are seen.
    EXPECT_FALSE(bat->StartPick(free));
    bat->TriggerEnterAction(PickCollider(free));
    EXPECT_EQ(bat->tryPickedRole.get(), nullptr);
    bat->TriggerEnterAction(PickCollider(eligible));
    EXPECT_EQ(bat->tryPickedRole.get(), eligible);
    // The waiting fighter loses its right before the wait ends: nobody takes the weapon.
    eligible->IsDead = true;
    StepSeconds(1.3f);
    EXPECT_EQ(bat->pickedRole.get(), nullptr);
    EXPECT_FALSE(eligible->rWeapon->HasWeapon());
    // A take that fails at the end of the wait still clears the picker, so the weapon is not left
    // reserved for a fighter that cannot have it.
    EXPECT_EQ(bat->tryPickedRole.get(), nullptr);
}

TEST_F(WeaponTest, BlocksWithinHalfTheBlockAngleInWholeDegrees) {
    Weapon* bat = SpawnWeapon("Bat_Hand", {0, 1, 0});
    ASSERT_TRUE(bat && bat->blockDir);
    struct Case {
        int blockAngle;
        float degrees;
        bool blocked;
    };
    // Half the angle is cut to whole degrees: 45 gives 22, so 22 is blocked and 22.4 is not,
    // although 22.5 would be the exact half; 91 gives 45. An angle of 0 blocks only a head-on
    // attack, and 360 blocks from every side.
    const Case cases[] = {{45, 0, true},  {45, 22, true},  {45, 22.4f, false}, {45, 23, false},
                          {91, 45, true}, {91, 46, false}, {90, 45, true},     {0, 0, true},
                          {0, 1, false},  {360, 180, true}};
    // A copy, so the loop can change the angle without touching the loaded table. The weapon
    // reaches it through data by pointer, which is why each new blockAngle counts without setting
    // weaponData again.
    StaticData::SDWeapon row = *StaticData::SDWeapon::GetData("Bat");
    WeaponData data;
    data.sdWeapon = &row;
    bat->weaponData = &data;
    // An attack is met head-on when it travels opposite to the block direction, so this is the
    // zero from which the cases measure their degrees.
    const glm::vec3 against = -bat->blockDir->forward();
    // A turn about an axis at right angles to the attack changes its direction by the full
    // c.degrees. The cross product needs a block direction that is not vertical, or it would be
    // zero and could not be normalized.
    const glm::vec3 side = glm::normalize(glm::cross(against, glm::vec3(0, 1, 0)));
    for (const Case& c : cases) {
        row.blockAngle = c.blockAngle;
        const glm::vec3 atkDir = glm::angleAxis(glm::radians(c.degrees), side) * against;
        // The factor 3 shows that the attack direction need not have unit length.
        EXPECT_EQ(bat->CanBlock(atkDir * 3.0f), c.blocked) << c.blockAngle << " at " << c.degrees;
    }
    // Without a block direction even the head-on attack, which every angle above blocked, gets
    // through.
    bat->blockDir = {};
    EXPECT_FALSE(bat->CanBlock(against));
}

TEST_F(WeaponTest, TheAimLineEndsOneUnitShortOfAWall) {
    Weapon* gun = SpawnWeapon("Bazooka_Hand", {0, 1, 0});
    ASSERT_TRUE(gun && gun->bulletInitPos);
    const WeaponData* data = gun->GetWeaponData();
    ASSERT_NE(data, nullptr);
    const float length = static_cast<float>(data->sdWeapon->shootLineLength);
    // The line is drawn during the frame step, so it is read only after one has run.
    gun->drawLine = true;
    Step();
    ASSERT_TRUE(gun->shootLine);
    const engine::LineRenderer& line = *gun->shootLine;
    const glm::vec3 start = line.GetPosition(0);
    const glm::vec3 forward = gun->bulletInitPos->forward();
    EXPECT_NEAR(glm::distance(start, line.GetPosition(1)), length, 1e-3f) << "no wall: the full length";

    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(engine::LayerMask::NameToLayer(Const::WallLayerMask));
    // The box is 1 thick along the aim, so its near face lies at 5.5 - 0.5 = 5 from the line's
    // start, and the line should end at 5 - 1 = 4.
    wall->transform()->SetPosition(start + forward * 5.5f);
    wall->transform()->SetForward(forward);
    wall->AddComponent<engine::BoxCollider>()->SetSize({6, 6, 1});
    Step();
    const glm::vec3 end = gun->shootLine->GetPosition(1);
    ExpectNear(end, gun->shootLine->GetPosition(0) + forward * 4.0f, "a unit short of the wall's face at 5");
}

TEST_F(WeaponTest, TheAimLineStaysFiniteWithoutATilingDivisorOrAMuzzleEffectLength) {
    Weapon* gun = SpawnWeapon("Bazooka_Hand", {0, 1, 0});
    ASSERT_TRUE(gun && gun->bulletInitPos);
    StaticData::SDWeapon row = *gun->GetWeaponData()->sdWeapon;
    // Both zeros would act as divisors, one for the texture tiling and one for the muzzle stretch,
    // and a division by them would give an infinity or NaN. The row is a copy, so the loaded table
    // keeps its speed.
    row.slTextureScrollSpeed = 0;
    WeaponData data;
    data.sdWeapon = &row;
    gun->weaponData = &data;
    gun->lineEftInitLength = 0;
    gun->drawLine = true;
    Step(3);
    ASSERT_TRUE(gun->shootLine);
    // The line may have no material, in which case there is no tiling to check.
    if (gun->shootLine->sharedMaterial()) {
        const glm::vec2 scale = gun->shootLine->sharedMaterial()->mainTextureScale();
        EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y));
    }
    const glm::vec3 muzzleScale = gun->bulletInitPos->localScale();
    EXPECT_TRUE(std::isfinite(muzzleScale.z));
    ExpectNear(muzzleScale, gun->bulletInitPosInitScale, "no length to stretch against");
}

TEST_F(WeaponTest, AHeldMeleeWeaponHitsWhatItTouchesWithTheWeaponsForce) {
    Role* attacker = SpawnFighterRole({0, 0, 0}, false);
    Role* victim = SpawnFighterRole({8, 0, 0}, false);
    Weapon* ground = SpawnWeapon("Bat_Ground", kAway);
    ASSERT_TRUE(attacker && victim && ground);
    attacker->rWeapon->GetWeapon(ground, true);
    Weapon* bat = attacker->rWeapon->GetCurWeapon();
    ASSERT_NE(bat, nullptr);
    // The buff multiplies the upgrade force: a force of 20 would land as 30.
    attacker->rWeapon->SetHitForceBuff("MapItem", 1.5f);
    std::vector<AttackInfo> landed;
    attacker->AtkSuccessAction.Add(Framework::Callback<const AttackInfo&>(
        [&landed](const AttackInfo& info) { landed.push_back(info); }));

    // The hit lands inside this call, so the list is read without running a step.
    bat->TriggerEnterAction(BodyCollider(victim));
    ASSERT_EQ(landed.size(), 1u);
    const AttackInfo& hit = landed[0];
    const StaticData::SDWeapon& row = *StaticData::SDWeapon::GetData("Bat");
    const float force = attacker->rWeapon->GetWeaponUpdgradeData(EWeaponProperty::hitForce);
    EXPECT_GT(force, 0);
    EXPECT_FLOAT_EQ(hit.hitForce, force * 1.5f);
    EXPECT_FLOAT_EQ(hit.hitTime, attacker->rWeapon->GetWeaponUpdgradeData(EWeaponProperty::hitTime));
    // The numbers come from two places: force and time from the upgrade numbers at the holder's
    // level, while the force decrease, the height offset and the damage are taken straight from
    // the weapon's row.
    EXPECT_FLOAT_EQ(hit.hitForceDecrease, row.hitImpulse);
    EXPECT_FLOAT_EQ(hit.hitYOffset, row.hitYOffset);
    EXPECT_EQ(hit.damage, row.damage);
    EXPECT_EQ(hit.hitObjType, HitObjType::Weapon);
    EXPECT_EQ(hit.victim.get(), victim);
    EXPECT_TRUE(victim->beHit);
    EXPECT_EQ(victim->lastBeHitRole.get(), attacker);

    // A victim already reeling, or the holder itself, takes nothing more.
    bat->TriggerEnterAction(BodyCollider(victim));
    bat->TriggerEnterAction(BodyCollider(attacker));
    // No step has run since the first hit, so the victim is still in its hit state, and the count
    // stays at 1.
    EXPECT_EQ(landed.size(), 1u);
}

TEST_F(WeaponTest, AHeldGunsMuzzleOnTheHoldersBoneGoesWithTheGun) {
    Role* holder = SpawnFighterRole({0, 0, 0}, false);
    Weapon* ground = SpawnWeapon("Bazooka_Ground", kAway);
    ASSERT_TRUE(holder && ground);
    holder->rWeapon->GetWeapon(ground, true);
    Weapon* gun = holder->rWeapon->GetCurWeapon();
    ASSERT_TRUE(gun && gun->bulletInitPos);
    // The reference is taken before the gun goes, as it turns false once its object is destroyed.
    const engine::Ref<engine::Transform> muzzle = gun->bulletInitPos;
    ASSERT_FALSE(muzzle->IsChildOf(gun->transform())) << "the muzzle is lent to the holder's bone";
    ASSERT_TRUE(muzzle->IsChildOf(holder->transform()));

    // The muzzle is not below the gun in the hierarchy, so destroying the gun does not take it
    // along by itself; the gun has to remove it.
    engine::Destroy(gun->gameObject());
    Step();
    EXPECT_FALSE(muzzle) << "a kept fighter would gather a muzzle from every gun it ever held";
}

TEST_F(WeaponTest, AWolfsBiteIsLoggedAsInformationOnly) {
    Ground(0);
    Role* wolf = SpawnCharacter("Wolf", RoleType::WildAnimal, {0, 0, 0});
    Weapon* mouth = SpawnWeapon("WolfMouse_Ground", {0, 0.2f, 0});
    ASSERT_TRUE(wolf && mouth && wolf->rWeapon && wolf->rCurPosRoot);
    wolf->rWeapon->GetWeapon(mouth, true);
    wolf->rWeapon->SetCanAtk(true, true);
    auto* handler = dynamic_cast<WildAnimalWeaponHandler*>(wolf->rWeapon->curHandler());
    ASSERT_NE(handler, nullptr);
    // Past the bite's cooldown, with a fighter right in front of the wolf's root.
    StepSeconds(2);
    Role* target = SpawnFighterRole({0, 0, 0}, false);
    ASSERT_NE(target, nullptr);
    const glm::vec3 ahead =
        Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(wolf->rCurPosRoot->forward()));
    // The bite looks at the characters' rCurPosRoot, not at their top objects. The top object is
    // therefore shifted by the gap between where the target's root is and where it should be, two
    // units ahead of the wolf's root.
    engine::Transform* body = target->gameObject()->transform();
    body->SetPosition(body->position() + wolf->rCurPosRoot->position() + ahead * 2.0f -
                      target->rCurPosRoot->position());
    // Capturing starts just before the bite, so messages from the spawning and the cooldown steps
    // do not count.
    LogCapture log;
    ASSERT_TRUE(handler->TryStartAtkOn(target));
    EXPECT_TRUE(log.Contains("info: startAtk"));
    EXPECT_FALSE(log.Contains("error: startAtk"));
    EXPECT_FALSE(log.Contains("warning: startAtk"));
}

TEST_F(WeaponTest, ADroppedWeaponIsListedInABattleAndDestroyedAtHome) {
    struct Case {
        GameType game;
        bool listed;
        bool destroyed;
    };
    // The third mode shows that the two outcomes are separate: there the weapon is neither listed
    // nor destroyed.
    for (const Case& c : {Case{GameType::NormalFight, true, false}, Case{GameType::Home, false, true},
                          Case{GameType::BonusCoin, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.game));
        config.type = c.game;
        // The list outlives each case, so it is emptied for the count below to be this drop's
        // alone.
        main->weaponMng->dropedWeapons.clear();
        Weapon* bat = SpawnWeapon("Bat_Ground", kAway);
        ASSERT_NE(bat, nullptr);
        // The aim line is switched on and the spin off, the reverse of what a ground weapon needs,
        // so the drop has to change both.
        bat->drawLine = true;
        bat->wRotation->SetEnabled(false);
        bat->OnDroped(WeaponDropedData{});
        EXPECT_EQ(main->weaponMng->dropedWeapons.size(), c.listed ? 1u : 0u);
        EXPECT_FALSE(bat->drawLine);
        EXPECT_TRUE(bat->wRotation->enabled()) << "spinning on the ground again";
        EXPECT_TRUE(bat->rigid->isKinematic());
        // The reference tells whether the weapon survives the next step; a weapon that does is
        // destroyed by hand before the next case.
        const engine::Ref<engine::GameObject> object(bat->gameObject());
        Step();
        EXPECT_EQ(!object, c.destroyed);
        if (object) {
            engine::Runtime::Get().DestroyNow(object.get());
        }
    }
}

TEST_F(WeaponTest, ARebornWeaponGlidesAtItsRowsRateAndWaitsOutTheNoPickInterval) {
    Weapon* bat = SpawnWeapon("Bat_Ground", kAway);
    ASSERT_NE(bat, nullptr);
    Step();
    const StaticData::SDWeapon& row = *StaticData::SDWeapon::GetData("Bat");
    // The pause comes from the game rule row of the mode the fixture selected, so the test follows
    // the table instead of a fixed number.
    const float noPick = StaticData::SDGameRule::GetData("NormalFight")->weaponPickedUpItval;
    ASSERT_GT(noPick, 1);
    bat->OnRebirth({30, 0, 0}, {10, 0, 0}, 1);
    EXPECT_TRUE(bat->inMoveTime);
    EXPECT_FLOAT_EQ(bat->curMoveSpeedInterpo, row.dropSpeedRate);
    EXPECT_TRUE(bat->isInCantPickedTime);
    // Ten steps are enough to see the weapon leave x = 30 towards 10, whatever its rate.
    Step(10);
    EXPECT_LT(bat->transform()->position().x, 30);
    StepSeconds(noPick + 0.1f);
    EXPECT_FALSE(bat->inMoveTime);
    EXPECT_FALSE(bat->isInCantPickedTime);
    // Both points handed to OnRebirth have a height of 0, yet the weapon must come to rest at the
    // height it keeps in initRootPosY.
    EXPECT_FLOAT_EQ(bat->transform()->position().y, bat->initRootPosY) << "settled at its resting height";
}

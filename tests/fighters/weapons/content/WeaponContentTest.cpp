/*
 * Checks the shipped weapon content against the weapon table and the code that uses it. The
 * content tests build a main object, load the tables, spawn prefabs by the names the rows give,
 * and look for the components, layers, materials and effects that each row's settings call for.
 * Fighters are then initialised to see that they have an attach point and an attack animation for
 * the weapons they can carry. A last test plays an arena, where the user picks a weapon up from
 * the ground and hits another fighter with it.
 */
#include "tests/engine/core/LogCapture.h"
#include "tests/fighters/templates/TemplateFixture.h"

#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponBigMove.h"
#include "fighters/items/ItemCollisionHolder.h"
#include "fighters/role/RoleStateAnim.h"
#include "fighters/weapons/BigMoveType.h"
#include "fighters/weapons/LineEftHolder.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponAtkType.h"
#include "fighters/weapons/WeaponBlockPoint.h"
#include "fighters/weapons/WeaponRotation.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/Main.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/serial/Instantiate.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Zor;

namespace {

// The rows hold bare names, so these folders are put in front of them. For the row Bat, the skin
// path and the suffix _01.mat give Assets/ABData/Materials/Weapon/Bat_01.mat.
const std::string kWeaponPath = "Assets/ABData/Prefabs/Weapon/";
const std::string kEffectPath = "Assets/ABData/Effects/";
const std::string kSkinPath = "Assets/ABData/Materials/Weapon/";
// The rows whose held form keeps its own materials.
const std::vector<std::string> kUnskinned = {"Saliva", "Saliva1", "CoinPusher", "WolfMouse"};

class WeaponContentTest : public TemplateFixture {
protected:
    // The weapon database is initialised last, when the main object that owns it exists and the
    // tables are loaded.
    void SetUp() override {
        TemplateFixture::SetUp();
        MakeMain();
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
        Main::Instance->weaponDB->Init();
    }
    // Gives null when the prefab can't be loaded, so a wrong name in a row shows up as a failed
    // check in the caller. The quaternion is the identity, w first.
    static engine::GameObject* Spawn(const std::string& path, const glm::vec3& position = glm::vec3(0)) {
        auto prefab = engine::Assets::LoadPrefab(path);
        return prefab ? engine::Instantiate(*prefab, position, glm::quat(1, 0, 0, 0)) : nullptr;
    }
    static void ExpectNoErrors(const LogCapture& log) {
        for (const std::string& line : log.lines) {
            // rfind with position 0 matches at the start of the line only, so a line that merely
            // mentions an error further on is accepted.
            EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
        }
    }
    // Every relay of the object sits on a trigger of the item layer, and there is at least one.
    static void ExpectItemTriggers(engine::GameObject* object) {
        std::vector<ItemCollisionHolder*> relays;
        object->GetComponentsInChildren(relays);
        // An ASSERT in this helper ends the helper alone; the calling test carries on with its
        // next check.
        ASSERT_FALSE(relays.empty()) << object->name << " has no collider relay";
        for (ItemCollisionHolder* relay : relays) {
            auto* collider = relay->gameObject()->GetComponent<engine::Collider>();
            ASSERT_NE(collider, nullptr) << relay->gameObject()->name;
            EXPECT_TRUE(collider->isTrigger()) << relay->gameObject()->name;
            EXPECT_EQ(relay->gameObject()->layer(), engine::LayerMask::NameToLayer("Item"));
        }
    }
    // A row without a big move has an empty id, which gives null without a lookup. Callers test
    // the pointer before reading the move's type.
    static const StaticData::SDWeaponBigMove* BigMove(const StaticData::SDWeapon& row) {
        return row.bigMoveID.empty() ? nullptr : StaticData::SDWeaponBigMove::GetData(row.bigMoveID);
    }
};

TEST_F(WeaponContentTest, EveryWeaponRowHasAGroundAndAHandTemplateWithWhatItsCodeLooksUp) {
    // The fixed count keeps the loop from passing on an empty table. It has to be raised when a
    // weapon row is added.
    ASSERT_EQ(StaticData::SDWeapon::dataList.size(), 12u);
    for (const StaticData::SDWeapon& row : StaticData::SDWeapon::dataList) {
        SCOPED_TRACE(row.id);
        // One capture per row, opened before anything is spawned, so an error logged while loading
        // is reported under that row's id.
        LogCapture log;
        engine::GameObject* ground = Spawn(kWeaponPath + row.groundPrefab);
        ASSERT_NE(ground, nullptr);
        Weapon* lying = ground->GetComponent<Weapon>();
        ASSERT_NE(lying, nullptr);
        EXPECT_EQ(lying->itemID, row.id);
        // The addresses are compared: the weapon must point at the database's own entry and not at
        // a copy.
        EXPECT_EQ(lying->GetWeaponData(), &Main::Instance->weaponDB->weaponsDic.at(row.id));
        ASSERT_NE(lying->rigid.get(), nullptr);
        // A kinematic body isn't moved by gravity or contacts, so the weapon stays where it was
        // put on the ground.
        EXPECT_TRUE(lying->rigid->isKinematic());
        EXPECT_NE(lying->wRotation.get(), nullptr);
        EXPECT_NE(lying->noHolderEftParent.get(), nullptr);
        EXPECT_GT(lying->initRootPosY, 0);
        ExpectItemTriggers(ground);

        engine::GameObject* held = Spawn(kWeaponPath + row.handPrefab);
        ASSERT_NE(held, nullptr);
        Weapon* weapon = held->GetComponent<Weapon>();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->itemID, row.id);
        // The body and joint must be those on the held object itself. Two nulls would also compare
        // equal, which is why the null checks follow.
        EXPECT_EQ(weapon->rigid.get(), held->GetComponent<engine::Rigidbody>());
        EXPECT_EQ(weapon->joint.get(), held->GetComponent<engine::ConfigurableJoint>());
        ASSERT_NE(weapon->rigid.get(), nullptr);
        ASSERT_NE(weapon->joint.get(), nullptr);
        ExpectItemTriggers(held);

        const StaticData::SDWeaponBigMove* bigMove = BigMove(row);
        // Bullets come either from the normal attack or from a spear-shooting big move. Both need
        // a muzzle, and so does a weapon with sorption, even if it doesn't shoot.
        const bool shoots = row.atkType == static_cast<int>(WeaponAtkType::Bullet) ||
                            (bigMove && bigMove->bigMoveType == static_cast<int>(BigMoveType::SpearShoot));
        if (shoots || row.sorption) {
            ASSERT_NE(weapon->bulletInitPos.get(), nullptr) << "a muzzle";
            EXPECT_EQ(weapon->bulletInitPos->gameObject()->name, "BulletInitPos");
        }
        if (row.sorption) {
            // Reading bulletInitPos is fine here, because sorption is part of the condition above
            // and a missing muzzle has already ended the test.
            EXPECT_NE(weapon->bulletInitPos->gameObject()->GetComponent<engine::Rigidbody>(), nullptr)
                << "the held character is pinned to the muzzle's body";
        }
        if (bigMove && bigMove->bigMoveType == static_cast<int>(BigMoveType::SpearShoot)) {
            EXPECT_NE(weapon->enabledPart.get(), nullptr) << "the part hidden while it flies";
        }
        if (row.canBlock) {
            EXPECT_NE(weapon->blockDir.get(), nullptr);
            std::vector<WeaponBlockPoint*> points;
            held->GetComponentsInChildren(points);
            ASSERT_FALSE(points.empty());
            for (WeaponBlockPoint* point : points) {
                // Each block point must refer back to this very weapon and sit on the layer for
                // blocking, unlike the relays, which sit on the item layer.
                EXPECT_EQ(point->weapon.get(), weapon);
                EXPECT_EQ(point->gameObject()->layer(), engine::LayerMask::NameToLayer("Block"));
            }
        }
        if (bigMove) {
            EXPECT_NE(held->FindInChildren("Eff_Skill"), nullptr) << "the super-skill glow";
        }
        if (weapon->lineEftHolder) {
            EXPECT_NE(weapon->lineEndPoint.get(), nullptr) << "the stretching muzzle needs its far end";
        }
        if (!row.shootlinePrefab.empty()) {
            engine::GameObject* line = Spawn(kEffectPath + row.shootlinePrefab);
            ASSERT_NE(line, nullptr);
            EXPECT_NE(line->GetComponent<engine::LineRenderer>(), nullptr);
        }
        // A copy of the row's hit effects, so that the optional shoot effect can be appended and
        // checked in the same loop.
        std::vector<std::string> effects = row.hitEftsList;
        if (!row.shootEft.empty()) {
            effects.push_back(row.shootEft);
        }
        for (const std::string& effect : effects) {
            EXPECT_NE(Spawn(kEffectPath + effect), nullptr) << effect;
        }
        // Rows outside the exception list need both skin materials, named after the row's id: Bat
        // needs Bat_01.mat and Bat_02.mat.
        if (std::find(kUnskinned.begin(), kUnskinned.end(), row.id) == kUnskinned.end()) {
            for (const char* suffix : {"_01.mat", "_02.mat"}) {
                EXPECT_NE(engine::Assets::Load<engine::Material>(kSkinPath + row.id + suffix), nullptr)
                    << suffix;
            }
        }
        // Checked last, so it also covers messages logged while the effects and skins were
        // loading.
        ExpectNoErrors(log);
    }
}

// The weapon takes its renderers' own material copies as it is made, before the renderers on its
// children have woken: each copy must still be of the material its content names, not plain white.
TEST_F(WeaponContentTest, AGroundWeaponIsDrawnInTheMaterialsItsContentNames) {
    engine::GameObject* bat = Spawn("Assets/ABData/Prefabs/Weapon/Bat_Ground");
    ASSERT_NE(bat, nullptr);
    const auto skin = engine::Assets::Load<engine::Material>("Assets/ABData/Materials/Weapon/Bat_01.mat");
    ASSERT_NE(skin, nullptr);
    std::vector<engine::MeshRenderer*> renderers;
    bat->GetComponentsInChildren(renderers, true);
    int skinned = 0;
    for (engine::MeshRenderer* renderer : renderers) {
        ASSERT_NE(renderer->sharedMaterial(), nullptr) << renderer->gameObject()->name;
        // The renderers hold copies, so the skin can't be recognised by its address and the
        // colours are compared instead. One matching part is enough, as others may use different
        // materials.
        skinned += renderer->sharedMaterial()->color() == skin->color() ? 1 : 0;
    }
    EXPECT_GT(skinned, 0) << "no part of the bat is drawn in its skin";
}

TEST_F(WeaponContentTest, TheFightersCarryTheAttachPointsAndAttackAnimationsOfTheirWeapons) {
    struct Case {
        const char* templateName;
        RoleType type;
        std::vector<std::string> weapons;
    };
    std::vector<std::string> fighterWeapons;
    for (const StaticData::SDWeapon& row : StaticData::SDWeapon::dataList) {
        // WolfMouse is left out because the Wolf case checks it. Every other row must fit the
        // fighter template, including rows added later.
        if (row.id != "WolfMouse") {
            fighterWeapons.push_back(row.id);
        }
    }
    const Case cases[] = {{"VuroVir", RoleType::MainPlayer, fighterWeapons},
                          {"Wolf", RoleType::WildAnimal, {"WolfMouse"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        LogCapture log;
        engine::GameObject* object = Spawn(std::string("Assets/ABData/Prefabs/Roles/") + c.templateName);
        ASSERT_NE(object, nullptr);
        Role* role = object->GetComponent<Role>();
        // Init comes before the checks, which read the role as it stands once it has its type and
        // name.
        role->Init(c.type, c.templateName);
        ASSERT_NE(role->rWeapon.get(), nullptr);
        const auto* anims = object->GetComponent<RoleStateAnim>();
        ASSERT_NE(anims, nullptr);
        for (const std::string& id : c.weapons) {
            SCOPED_TRACE(id);
            const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(id);
            ASSERT_NE(row, nullptr);
            ASSERT_FALSE(row->cntedBodyPartIdx.empty());
            // A weapon may name several body parts, and each needs its own root. The root has to
            // hang below that part's transform, or the weapon wouldn't follow the limb.
            for (int32_t bone : row->cntedBodyPartIdx) {
                auto point = role->rWeapon->rWeaponRootsDic.find(bone);
                ASSERT_NE(point, role->rWeapon->rWeaponRootsDic.end()) << "bone " << bone;
                ASSERT_NE(point->second.root.get(), nullptr);
                EXPECT_TRUE(point->second.root->IsChildOf(role->apr->GetBodyPart(bone)->transform()));
            }
            EXPECT_NE(anims->GetWeaponAtkAnim(id), nullptr) << "an attack animation";
        }
        ExpectNoErrors(log);
        // Destroyed at once, so that the first fighter is gone before the second one is made.
        engine::Runtime::Get().DestroyNow(object);
    }
}

// The arena as the user plays it, with its own main object: walking onto a weapon and standing there
// takes it after the pick-up wait, and the weapon then strikes a fighter that comes within its reach.
class WeaponArenaTest : public TemplateFixture {};

TEST_F(WeaponArenaTest, TheUserStandingOnAWeaponTakesItAndStrikesAFighterInReach) {
    Role* user = StartArena();
    ASSERT_NE(user, nullptr);
    engine::GameObject* bat = engine::GameObject::Find("Bat_Ground");
    ASSERT_NE(bat, nullptr);
    const glm::vec3 spot = bat->transform()->position();
    // Only x and z are taken from the weapon. The user keeps the height of its own root and is not
    // sunk to the level of the weapon on the ground.
    user->apr->SetPosition(glm::vec3(spot.x, RootPosition(*user).y, spot.z));
    Step(25);
    EXPECT_FALSE(user->rWeapon->HasWeapon()) << "half a second on it is not enough";
    // With the 25 steps before, this makes 70. At 0.02 s a step, that is 1.4 s on the spot, past
    // the pick-up wait.
    Step(45);
    ASSERT_TRUE(user->rWeapon->HasWeapon()) << "1.2 s on it takes it";
    EXPECT_EQ(user->rWeapon->GetCurWeapon()->itemID, "Bat");
    EXPECT_FALSE(bat->activeSelf()) << "the ground weapon gave way to the one in the hand";

    Role* victim = Character("FighterNormal");
    ASSERT_NE(victim, nullptr);
    // The victim is put 1.6 units in front of the user, along the forward axis of its root, and
    // keeps its own height.
    const glm::vec3 at = RootPosition(*user) + user->apr->Root->transform()->forward() * 1.6f;
    victim->apr->SetPosition(glm::vec3(at.x, RootPosition(*victim).y, at.z));
    bool struck = false;
    // The test only steps the game and gives no attack command. It waits up to 150 steps, 3 s, and
    // stops at the first hit credited to the user.
    for (int step = 0; step < 150 && !struck; ++step) {
        Step();
        struck = victim->lastBeHitRole.get() == user;
    }
    EXPECT_TRUE(struck) << "the swinging bat strikes the fighter in front";
}

} // namespace

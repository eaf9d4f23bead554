/*
 * Dresses fighters made from the shipped templates and checks what they wear, how they look and
 * how their parachute behaves. Costumes are objects hung on bones, one for each slot, while a skin
 * swaps the texture of the fighter's own body material. The parachute follows the role's isLeafing
 * flag and its height above the ground. Tables and the main object must be ready before a fighter
 * is spawned, and many checks wait a frame, because replaced or removed objects are gone only
 * after it.
 */
#include "tests/engine/core/LogCapture.h"
#include "tests/fighters/FighterFixture.h"

#include "data/archives/DressArchive.h"
#include "data/static/SDDress.h"
#include "fighters/dress/EDressType.h"
#include "fighters/dress/RoleDress.h"
#include "fighters/role/Player.h"
#include "game/cameras/MainCamera.h"
#include "screens/closet/UIClosetHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/render/components/Renderer.h"

#include <map>
#include <optional>

using namespace Zor;

namespace {

// Table rows, the dress component and the archive take slots as plain integers, so the enum is
// converted once here.
constexpr int kSkin = static_cast<int>(EDressType::Skin);
constexpr int kHead = static_cast<int>(EDressType::Head);
constexpr int kBody = static_cast<int>(EDressType::Body);
constexpr int kFoot = static_cast<int>(EDressType::Foot);
constexpr int kNeck = static_cast<int>(EDressType::Neck);

// The direct children of a transform with that name.
int ChildrenNamed(const engine::Transform* parent, const std::string& name) {
    // Counts direct children only, which shows whether a replaced object was left behind beside
    // its successor.
    int count = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        count += parent->GetChild(i)->gameObject()->name == name ? 1 : 0;
    }
    return count;
}

} // namespace

// The shipped fighter templates dressed over the shipped costume table, with a loader alive the way
// the main object keeps one.
class RoleDressTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        // The tables first: their loader goes with them, and the main object's stays the run's loader.
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
        MakeMain();
    }

    // The template set up as a character of that kind, with its costume part on its head, neck and body.
    static Role* Spawn(const std::string& prefabName, RoleType type,
                       const glm::vec3& position = {0, 2.2f, 0}) {
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Roles/" + prefabName);
        if (!prefab) {
            ADD_FAILURE() << "no template " << prefabName;
            return nullptr;
        }
        engine::GameObject* object = engine::Instantiate(*prefab, position, glm::quat(1, 0, 0, 0));
        Role* role = object->GetComponent<Role>();
        // The role is set up before the dress component, whose own setup needs the bones of the
        // role's ragdoll controller.
        role->Init(type, prefabName);
        RoleDress* dress = object->GetComponent<RoleDress>();
        // A template may already carry the component; adding it only when absent avoids a second
        // one.
        if (!dress) {
            dress = object->AddComponent<RoleDress>();
        }
        APRController& apr = *role->apr;
        dress->Init(apr.Head->transform(), apr.Neck1->transform(), apr.Body->transform());
        return role;
    }
    // Expects a role from Spawn, which guarantees that the component exists.
    static RoleDress& Dress(Role* role) { return *role->gameObject()->GetComponent<RoleDress>(); }
    static std::shared_ptr<engine::Texture2D> SkinTexture(const std::string& id) {
        // The id must have a row in the costume table, as the row is used without a null check.
        const StaticData::SDDress* row = StaticData::SDDress::GetData(id);
        return engine::Assets::Load<engine::Texture2D>(RoleDress::kSkinTexturePath + row->prefabName +
                                                       ".tga");
    }
    // The body shows the skin of that id: its texture holds that skin's pixels.
    static bool Shows(const RoleDress& dress, const std::string& skinId) {
        auto shown = std::dynamic_pointer_cast<engine::Texture2D>(dress.bodyMaterial()->mainTexture());
        auto skin = SkinTexture(skinId);
        return shown && skin && shown->pixels() == skin->pixels();
    }
    // Takes the bone as a member pointer, so a test names the controller's field and gets the
    // transform behind it.
    static engine::Transform* Bone(Role* role, const engine::Ref<engine::GameObject> APRController::*bone) {
        return ((*role->apr).*bone)->transform();
    }
};

TEST_F(RoleDressTest, CostumeTemplatePathsFollowTheSlotAndSkinsAndUnknownIdsHaveNone) {
    // The part of the id before the underscore matches the folder and the rest matches the
    // template, as Head_Cap gives Head/Cap. Skins have no path because they are textures.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Head_Cap", "Assets/ABData/Prefabs/Dress/Head/Cap"},
        {"Body_Vest", "Assets/ABData/Prefabs/Dress/Body/Vest"},
        {"Foot_Boots", "Assets/ABData/Prefabs/Dress/Foot/Boots"},
        {"Neck_Bell", "Assets/ABData/Prefabs/Dress/Neck/Bell"},
        {"Skin_Pink", std::nullopt},
        {"Head_Crown", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [id, path] : cases) {
        EXPECT_EQ(UIClosetHandler::GetDressPrefabPath(id), path) << id;
    }
}

TEST_F(RoleDressTest, EveryCostumeRowHasItsShippedTemplateOrSkinTexture) {
    // With an empty table the loop would check nothing and the test would pass.
    ASSERT_FALSE(StaticData::SDDress::dataList.empty());
    for (const StaticData::SDDress& row : StaticData::SDDress::dataList) {
        SCOPED_TRACE(row.id);
        // A skin row names a texture, so it is checked by loading that and skips the template
        // checks below.
        if (row.type == kSkin) {
            auto texture = SkinTexture(row.id);
            ASSERT_TRUE(texture);
            EXPECT_GT(texture->width(), 0);
            continue;
        }
        std::optional<std::string> path = UIClosetHandler::GetDressPrefabPath(row.id);
        ASSERT_TRUE(path);
        auto prefab = engine::Assets::LoadPrefab(*path);
        ASSERT_TRUE(prefab);
        engine::GameObject* costume = engine::Instantiate(*prefab, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        std::vector<engine::Renderer*> renderers;
        std::vector<engine::Collider*> colliders;
        // Inactive children are included, so a hidden collider is found as well.
        costume->GetComponentsInChildren(renderers, true);
        costume->GetComponentsInChildren(colliders, true);
        EXPECT_FALSE(renderers.empty());
        // A costume that collided would push the ragdoll's own bones apart.
        EXPECT_TRUE(colliders.empty());
    }
}

TEST_F(RoleDressTest, CostumesHangOnTheirBonesOnTheBonesLayerAndASecondOneReplacesTheFirst) {
    Role* role = Spawn("VuroVir", RoleType::MainPlayer);
    ASSERT_TRUE(role);
    RoleDress& dress = Dress(role);
    const std::pair<const char*, int> worn[] = {
        {"Head_Cap", kHead}, {"Body_Vest", kBody}, {"Neck_Bell", kNeck}};
    for (const auto& [id, slot] : worn) {
        dress.AddDress(id);
        const RoleDressItem* item = dress.WornItem(slot);
        // The item and its object are both checked, as an item can outlast the costume it held.
        ASSERT_TRUE(item && item->gameObject) << id;
        EXPECT_EQ(item->itemId, id);
        EXPECT_EQ(item->gameObject->transform()->parent(), item->parent.get()) << id;
        std::vector<engine::Renderer*> renderers;
        item->gameObject->GetComponentsInChildren(renderers, true);
        for (engine::Renderer* renderer : renderers) {
            // The costume takes the layer of the bone it hangs on, on its nested parts too,
            // whatever layer its template had.
            EXPECT_EQ(renderer->gameObject()->layer(), item->parent->gameObject()->layer()) << id;
        }
    }
    engine::Transform* head = Bone(role, &APRController::Head);
    EXPECT_EQ(dress.WornItem(kHead)->parent.get(), head);
    EXPECT_EQ(dress.WornItem(kBody)->parent.get(), Bone(role, &APRController::Body));
    EXPECT_EQ(dress.WornItem(kNeck)->parent.get(), Bone(role, &APRController::Neck1));

    // The reference is kept across the replacement, so it can later show that the old object is
    // gone.
    engine::Ref<engine::GameObject> first = dress.WornItem(kHead)->gameObject;
    dress.AddDress("Head_Cap");
    engine::Ref<engine::GameObject> second = dress.WornItem(kHead)->gameObject;
    ASSERT_TRUE(second);
    // Putting on the same id again still makes a new object; the old one is not reused.
    EXPECT_FALSE(second.SameTarget(first));
    Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    // Both costumes have the same name, so a leftover first one would make this 2.
    EXPECT_EQ(ChildrenNamed(head, second->name), 1);

    // Ids without a row and foot costumes change nothing that shows.
    dress.AddDress("Head_Crown");
    dress.AddDress("");
    dress.AddDress("Foot_Boots");
    Step();
    EXPECT_TRUE(second);
    EXPECT_EQ(dress.WornItem(kFoot), nullptr);
}

TEST_F(RoleDressTest, TakingOffTheSkinSlotRestoresTheDefaultSkinAndLeavesTheCostumes) {
    Role* role = Spawn("VuroVir", RoleType::MainPlayer);
    ASSERT_TRUE(role);
    RoleDress& dress = Dress(role);
    ASSERT_TRUE(dress.bodyMaterial());
    // Holding the texture itself allows a check by identity, stricter than comparing pixels.
    const std::shared_ptr<engine::Texture> defaultSkin = dress.bodyMaterial()->mainTexture();
    dress.AddDress("Skin_Pink");
    dress.AddDress("Head_Cap");
    EXPECT_TRUE(Shows(dress, "Skin_Pink"));

    // Clearing a slot with nothing in it must not disturb the skin.
    dress.TakeOff(kFoot);
    EXPECT_TRUE(Shows(dress, "Skin_Pink"));
    dress.TakeOff(kSkin);
    EXPECT_EQ(dress.bodyMaterial()->mainTexture(), defaultSkin);
    EXPECT_EQ(dress.WornItem(kHead)->itemId, "Head_Cap");

    dress.AddDress("Skin_Cream");
    dress.TakeOffAll();
    EXPECT_EQ(dress.bodyMaterial()->mainTexture(), defaultSkin);
    // The slot's item stays after undressing, with an empty id; its object disappears after the
    // next frame.
    EXPECT_EQ(dress.WornItem(kHead)->itemId, "");
    Step();
    EXPECT_FALSE(dress.WornItem(kHead)->gameObject);
}

TEST_F(RoleDressTest, ASkinRecoloursOnlyItsOwnFighterEverywhereOnItsBody) {
    Role* pink = Spawn("VuroVir", RoleType::MainPlayer, {-5, 2.2f, 0});
    Role* plain = Spawn("VuroVir", RoleType::MainPlayer, {5, 2.2f, 0});
    ASSERT_TRUE(pink && plain);
    // This is the shared material asset. Were a skin written into it rather than into a fighter's
    // own copy, other fighters using it would change colour too.
    const std::shared_ptr<engine::Material> shipped =
        engine::Assets::Load<engine::Material>("Assets/ABData/Materials/Wool.mat");
    const std::shared_ptr<engine::Texture> shippedSkin = shipped->mainTexture();
    Dress(pink).AddDress("Skin_Pink");

    EXPECT_TRUE(Shows(Dress(pink), "Skin_Pink"));
    EXPECT_EQ(Dress(plain).bodyMaterial()->mainTexture(), shippedSkin);
    EXPECT_EQ(shipped->mainTexture(), shippedSkin);
    // Every wool renderer of the pink fighter draws its one body material, and none of the other's does.
    auto bodyRenderers = [](Role* role) {
        std::vector<engine::Renderer*> renderers, body;
        role->gameObject()->GetComponentsInChildren(renderers, true);
        for (engine::Renderer* renderer : renderers) {
            // Matching by pointer finds the parts that draw exactly this fighter's material, not
            // an equal one.
            if (renderer->sharedMaterial().get() == Dress(role).bodyMaterial()) {
                body.push_back(renderer);
            }
        }
        return body;
    };
    // A lower bound rules out a skin that reaches just a few parts; comparing with the plain
    // fighter then shows that recolouring drops none.
    EXPECT_GT(bodyRenderers(pink).size(), 10u);
    EXPECT_EQ(bodyRenderers(pink).size(), bodyRenderers(plain).size());
    std::vector<engine::Renderer*> plainRenderers;
    plain->gameObject()->GetComponentsInChildren(plainRenderers, true);
    for (engine::Renderer* renderer : plainRenderers) {
        EXPECT_NE(renderer->sharedMaterial().get(), Dress(pink).bodyMaterial());
    }
}

TEST_F(RoleDressTest, TheUsersCharacterWearsTheStoredOutfitOnItsFirstFrameAndOthersDoNot) {
    // Tried on in the closet: worn like the stored outfit, without touching the documents.
    DressArchive::SetDressTry(kSkin, "Skin_Pink");
    DressArchive::SetDressTry(kHead, "Head_Cap");
    // An empty id stands for nothing worn in that slot, which the neck check below relies on.
    DressArchive::SetDressTry(kNeck, "");
    Role* user = Spawn("VuroVir", RoleType::MainPlayer, {-5, 2.2f, 0});
    Role* other = Spawn("VuroVir", RoleType::MainPlayer, {5, 2.2f, 0});
    ASSERT_TRUE(user && other);
    // The battle player's current role is what tells the user's character from the other one,
    // though both have the same role type. It is set before the first frame, when the outfit is
    // put on.
    Main::Instance->selfBattlePlayer = std::make_unique<Player>(0, true);
    Main::Instance->selfBattlePlayer->curRole = user;
    Step();
    EXPECT_TRUE(Shows(Dress(user), "Skin_Pink"));
    EXPECT_EQ(Dress(user).WornItem(kHead)->itemId, "Head_Cap");
    EXPECT_EQ(Dress(user).WornItem(kNeck)->itemId, "");
    EXPECT_FALSE(Shows(Dress(other), "Skin_Pink"));
    EXPECT_EQ(Dress(other).WornItem(kHead)->itemId, "");
    // The try-on choices are set through static calls and belong to no object of this test, so
    // they are emptied by hand. The neck is empty already.
    for (int slot : {kSkin, kHead}) {
        DressArchive::SetDressTry(slot, "");
    }
}

TEST_F(RoleDressTest, ChangingTheSkinTwiceLeavesOneHolderOfTheCurrentTexture) {
    Role* role = Spawn("VuroVir", RoleType::MainPlayer);
    ASSERT_TRUE(role);
    RoleDress& dress = Dress(role);
    dress.AddDress("Skin_Pink");
    dress.AddDress("Skin_Cream");
    Step();
    // Changing the skin must replace the SkinRef child, not add another beside it.
    EXPECT_EQ(ChildrenNamed(role->transform(), "SkinRef"), 1);
    EXPECT_TRUE(Shows(dress, "Skin_Cream"));
}

TEST_F(RoleDressTest, ARandomOutfitFillsEachSlotWithEvenOddsAndNeverShowsFeet) {
    Role* role = Spawn("VuroVir", RoleType::LitAnimal);
    ASSERT_TRUE(role);
    RoleDress& dress = Dress(role);
    const std::shared_ptr<engine::Texture> defaultSkin = dress.bodyMaterial()->mainTexture();
    // A fixed seed makes the outfits repeat from run to run, so the counts below do not vary by
    // chance.
    engine::Random::InitState(7);
    constexpr int kOutfits = 400;
    std::map<int, int> filled;
    for (int i = 0; i < kOutfits; ++i) {
        // Starting from nothing worn, a filled slot can come only from this round's draw.
        dress.TakeOffAll();
        dress.RandomSkin();
        for (int slot : {kHead, kBody, kNeck}) {
            filled[slot] += dress.WornItem(slot)->itemId.empty() ? 0 : 1;
        }
        // A skin leaves no costume object to look for, so a texture other than the default counts
        // as a filled slot.
        filled[kSkin] += dress.bodyMaterial()->mainTexture() != defaultSkin ? 1 : 0;
        EXPECT_EQ(dress.WornItem(kFoot), nullptr);
        // Lets the costumes just taken off disappear, so they do not pile up over 400 rounds.
        Step();
    }
    // Adding zero also creates the map entry, so a slot that was never filled is still checked and
    // fails. Even odds give about 200 of 400, and the bounds accept 161 to 239, four standard
    // deviations either way.
    for (const auto& [slot, count] : filled) {
        EXPECT_GT(count, kOutfits * 4 / 10) << "slot " << slot;
        EXPECT_LT(count, kOutfits * 6 / 10) << "slot " << slot;
    }
}

TEST_F(RoleDressTest, TheParachuteOpensWithinReachOfTheGroundDuringTheDropInAndFoldsAfterLanding) {
    const float rootStart = 60;
    Ground(0);
    Role* role = Spawn("VuroVir", RoleType::MainPlayer, {0, rootStart, 0});
    ASSERT_TRUE(role);
    RoleDress& dress = Dress(role);
    dress.OnGameStart();
    engine::GameObject* parachute = dress.parachute();
    ASSERT_TRUE(parachute);
    const std::string parachuteName = parachute->name;
    // The parachute hangs on the transform that follows the fighter's current position, and starts
    // out hidden.
    EXPECT_EQ(parachute->transform()->parent(), role->rCurPosRoot.get());
    EXPECT_FALSE(parachute->activeSelf());

    // The camera rig, pulled away from its place; opening the parachute sends it back.
    engine::GameObject* rig = engine::GameObject::Create("CameraRig", role->transform());
    rig->transform()->SetLocalPosition({0, 8, -12});
    auto* camera = rig->AddComponent<MainCamera>();
    role->mainCamera = camera;
    // Moves the target away from the rig's own place, so that its return can be seen.
    camera->SetTargetPos({0, 20, -30}, 0.1f, false);

    // This flag marks the drop; without it the fighter is not watched for opening.
    role->isLeafing = true;
    // The watch runs after the frame's physics, so it sees the root where that step left it.
    float lastHeight = rootStart;
    float rootHeight = rootStart;
    // The limit of 400 frames, 8 seconds, ends the loop if the parachute stays shut, and the
    // assertion after it then fails.
    for (int frame = 0; frame < 400 && !dress.openParachute(); ++frame) {
        // Keeping the height from before the step gives both sides of the crossing: above the
        // limit one frame earlier, at or below it now.
        lastHeight = rootHeight;
        Step();
        rootHeight = role->rCurPosRoot->position().y;
    }
    ASSERT_TRUE(dress.openParachute());
    // It opened on the first frame that found the ground within reach.
    EXPECT_LE(rootHeight, RoleDress::kParachuteOpenHeight);
    EXPECT_GT(lastHeight, RoleDress::kParachuteOpenHeight);
    EXPECT_TRUE(parachute->activeSelf());
    EXPECT_TRUE(role->apr->_beginParachute);
    engine::Animator* animator = parachute->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(RoleDress::kParachuteOpenState));
    // Both positions are the rig's local place, so the pulled-away target is back where the camera
    // started.
    ExpectNear(camera->targetPosition, camera->initialPosition(), "camera target");
    EXPECT_FLOAT_EQ(camera->moveRate, 0.1f);

    role->isLeafing = false;
    Step();
    EXPECT_FALSE(dress.openParachute());
    EXPECT_FALSE(role->apr->_beginParachute);
    // Closing plays an animation and leaves the object visible; StopParachute is what hides it.
    EXPECT_TRUE(parachute->activeSelf());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(RoleDress::kParachuteCloseState));
    dress.StopParachute();
    EXPECT_FALSE(parachute->activeSelf());

    // A new game start hangs a fresh folded one in its place.
    dress.OnGameStart();
    // The frame removes the first parachute, so the count of one shows that the new one took its
    // place.
    Step();
    EXPECT_EQ(ChildrenNamed(role->rCurPosRoot.get(), parachuteName), 1);
    EXPECT_FALSE(dress.parachute()->activeSelf());
}

TEST_F(RoleDressTest, AFighterDroppingCloseToTheGroundOpensOnTheFirstFrame) {
    Ground(0);
    // From 30 the ground is within reach at once, so no crossing of the limit is needed for
    // opening.
    Role* role = Spawn("VuroVir", RoleType::MainPlayer, {0, 30, 0});
    ASSERT_TRUE(role);
    Dress(role).OnGameStart();
    role->isLeafing = true;
    Step();
    EXPECT_TRUE(Dress(role).openParachute());
    EXPECT_TRUE(Dress(role).parachute()->activeSelf());
}

// The two animals never receive a parachute object, so each request has to cope with its absence
// and leave the ragdoll's parachute flag unset.
TEST_F(RoleDressTest, RoostersAndWolvesGetNoParachuteAndIgnoreItsRequests) {
    Ground(0);
    const std::pair<const char*, RoleType> animals[] = {{"Rooster", RoleType::LitAnimal},
                                                        {"Wolf", RoleType::WildAnimal}};
    for (const auto& [name, type] : animals) {
        Role* role = Spawn(name, type, {0, 20, 0});
        ASSERT_TRUE(role) << name;
        RoleDress& dress = Dress(role);
        dress.OnGameStart();
        EXPECT_EQ(dress.parachute(), nullptr) << name;
        // The drop flag is set as for a fighter, so the automatic opening is tried before the
        // direct requests.
        role->isLeafing = true;
        Step();
        dress.OpenParachute();
        dress.CloseParachute();
        dress.StopParachute();
        EXPECT_FALSE(role->apr->_beginParachute) << name;
        // Removes the animal immediately, so the next one does not spawn on top of it at the same
        // place.
        engine::Runtime::Get().DestroyNow(role->gameObject());
    }
}

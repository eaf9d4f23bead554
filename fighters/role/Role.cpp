/*
 * Runs one character as the hub of its parts: Init finds the components on its object and hands
 * itself to them, and OnUpdate and OnFixedUpdate step them afterwards. OnGameStart resets the
 * character and begins its drop-in, EndLeafing turns the drop-in into play, and OnDie winds
 * everything down. Hits, stun, standing still and being stuck run on countdowns whose ids are kept
 * here, so that a later event can cancel them. Energy, the shield and the choice of the first
 * weapon are worked out here too, while rHandler adds what differs by kind of character.
 */
#include "fighters/role/Role.h"

#include "ai/controller/RoleAI.h"
#include "data/archives/AdsArchive.h"
#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/static/SDConstant.h"
#include "data/static/SDItem.h"
#include "data/static/SDRandomNameConfigEn.h"
#include "data/static/SDRandomNameConfigZh.h"
#include "data/static/SDRole.h"
#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponUpgrade.h"
#include "fighters/camera/RoleCamera.h"
#include "fighters/dress/RoleDress.h"
#include "fighters/input/RoleInput.h"
#include "fighters/items/Diamond.h"
#include "fighters/items/ItemType.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/riding/RoleRider.h"
#include "fighters/role/GodHand.h"
#include "fighters/role/Player.h"
#include "fighters/role/RoleBottom.h"
#include "fighters/role/RoleShield.h"
#include "fighters/role/RoleStateAnim.h"
#include "fighters/role/RoleView.h"
#include "fighters/role/handlers/LitAnimalHandler.h"
#include "fighters/role/handlers/MainPlayerHandler.h"
#include "fighters/role/handlers/WildAnimalHandler.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponData.h"
#include "fighters/weapons/WeaponManager.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/audio/AudioMgr.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/util/MathUtil.h"
#include "framework/util/PosUtility.h"
#include "game/GameConfig.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/MainCamera.h"
#include "game/coinround/CoinPusherPlus.h"
#include "game/coinround/RoleBonusCoinPlus.h"
#include "game/debug/GM.h"
#include "game/home/HomeMgr.h"
#include "game/pools/PoolMgrCollection.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/GameResMng.h"
#include "screens/names/UINamePanelHandler.h"
#include "services/ads/AdsMgr.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace Zor {

namespace {

using Framework::MathUtil;

// The super-skill bar under the ground marker, its ring child, and its height over the marker.
constexpr const char* kBigMoveBarPath = "Assets/ABData/Effects/texiao/Vemt/Jindutiao";
constexpr const char* kBigMoveRing = "jindu";
constexpr float kBigMoveBarHeight = 0.5f;
// The template every rescue hand is made from.
constexpr const char* kGodHandPath = "Assets/ABData/Prefabs/CommonItems/GodHand";
// How long a hit reaction may last, whatever the hit's own time.
constexpr float kMaxBeHitTime = 3;
// Seconds a stuck state lasts before the rescue hand comes, and before standing still counts.
constexpr float kStuckTime = 2;
// Edge distance within which, and spot radius within which, a character counts as stuck at the edge.
constexpr float kNearEdgeDistance = 1.65f;
constexpr float kNearEdgeSpotRadius = 2;
// Distance and turn within which a character with move input counts as walking in place.
constexpr float kMoveInPlaceDistance = 2.5f;
constexpr float kMoveInPlaceAngle = 30;
// The upward impulse that lifts a character off the ground at its first landing.
constexpr float kOutGroundImpulse = 200;
// The coin round's pushers: the two a computer fighter draws from, and the user's default.
constexpr const char* kCoinPusher = "CoinPusher";
constexpr const char* kCoinPusher2 = "CoinPusher2";
// The shield's weapon row and its upgrade row, whose numbers the shield's shove uses.
constexpr const char* kShieldWeapon = "Shield";
constexpr const char* kShieldUpgrade = "Shield_1";
// The shield template, made once per character.
constexpr const char* kShieldPath = "Assets/ABData/Prefabs/CommonItems/Shield";
// What the debug switch gives the user per energy gain.
constexpr float kGMEnergyGain = 50;
// Computer fighters' energy factor: 1 up to this weapon level, then rising per level above the base.
constexpr int kAIEnergyFlatLvl = 6;
constexpr int kAIEnergyBaseLvl = 5;
constexpr float kAIEnergyPerLvl = 0.25f;
// Degrees of diamond fan per scattered diamond, and the widest fan.
constexpr int kDiamondFanStep = 20;
constexpr int kDiamondFanMax = 120;
// Where the ground weapon templates live.
constexpr const char* kWeaponPrefabPath = "Assets/ABData/Prefabs/Weapon/";
// The sound the user hears for a kill.
constexpr const char* kKillAudio = "Assets/ABData/Audios/jisha.ogg";
// The random-name row of both name tables.
constexpr const char* kRandomNameRow = "1";
// Heights above the ground marker of the head-up widgets and of the name label.
constexpr float kHeadUIHeight = 6;
constexpr float kNameUIHeight = 5;

// The flat unit facing of a transform; zero when it faces straight up or down.
glm::vec3 FlatForward(const engine::Transform& t) {
    return MathUtil::Normalize(MathUtil::ClearY(t.forward()));
}

// The angle in degrees between two directions; 0 when either has no direction.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 na = MathUtil::Normalize(a);
    const glm::vec3 nb = MathUtil::Normalize(b);
    // A missing direction counts as no turn, so the walking-in-place test in CheckInput takes it
    // as still facing the same way.
    if (na == glm::vec3(0.0f) || nb == glm::vec3(0.0f)) {
        return 0;
    }
    // Rounding can put the dot product of two unit vectors slightly above 1, where acos gives NaN;
    // the clamp prevents that.
    return glm::degrees(std::acos(glm::clamp(glm::dot(na, nb), -1.0f, 1.0f)));
}

// A uniformly random entry of the list; empty for an empty list.
const std::string& RandomEntry(const std::vector<std::string>& list) {
    // Static, because the function returns a reference and an empty list has no entry to refer to.
    // The index below relies on the integer Range leaving out its upper bound.
    static const std::string none;
    return list.empty() ? none
                        : list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

engine::Transform* BoneTransform(engine::GameObject* bone) {
    return bone ? bone->transform() : nullptr;
}

const WeaponsDatabase* WeaponDB() {
    const Main* main = Main::Instance.get();
    return main ? main->weaponDB : nullptr;
}

// Makes the super-skill bar under the ground marker, hidden, its ring ready to fill. Nothing without a
// resource loader (a test that builds none).
void InitBigMoveBar(RoleBottom& bottom, const std::string& owner) {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    if (!loader) {
        return;
    }
    engine::GameObject* bar = loader->InstantiatePrefab(kBigMoveBarPath);
    if (!bar) {
        engine::Log::Error("Role " + owner + ": cannot make the super-skill bar " + kBigMoveBarPath);
        return;
    }
    // Placed before it is parented, so that this height serves as the bar's height over the marker
    // rather than over the world's origin.
    bar->transform()->SetPosition(glm::vec3(0, kBigMoveBarHeight, 0));
    bar->transform()->SetParent(bottom.transform(), false);
    engine::GameObject* ring = bar->FindInChildren(kBigMoveRing);
    bottom.bigMoveProcessBar = ring ? ring->GetComponent<engine::Renderer>() : nullptr;
    // A bar without its ring is reported but kept, so it can still be shown and hidden as a whole;
    // it just has no renderer to fill.
    if (!bottom.bigMoveProcessBar) {
        engine::Log::Error("Role " + owner + ": the super-skill bar " + kBigMoveBarPath + " has no " +
                           kBigMoveRing + " renderer");
    }
    bottom.bigMoveEft = bar;
    // Stays hidden until EndLeafing turns it on, which it does for the user's character in a
    // normal fight.
    bottom.SetBigMoveEftActive(false);
}

// The user's landing at home hands the last game's results to the home island: the coin counter and
// the name panel give way to the top bar, and the manager takes the diamonds brought home, the kills
// and the rank, or the coin round's winnings.
void HandOverHome(int diamonds, int kills) {
    Main* main = Main::Instance.get();
    if (!main) {
        return;
    }
    if (Framework::UIMgr* ui = main->uiMgr.get()) {
        ui->CloseUI(Framework::EatCoinUI);
        ui->CloseUI(Framework::UINamePanel);
        ui->OpenUISync(Framework::TopUI);
    }
    HomeMgr* home = HomeMgr::instance.get();
    if (!home) {
        engine::Log::Error("Role: the user landed at home, but no HomeMgr is in the home scene");
        return;
    }
    // The current game is already the home scene, so the kind of game just finished comes from
    // lastGameConfig. Without one, or after any other kind, the manager gets zero diamonds and
    // kills but still the rank.
    switch (main->lastGameConfig ? main->lastGameConfig->type : GameType::Null) {
    case GameType::NormalFight:
        home->NormalEndLeafing(diamonds, kills, main->selfLastRank);
        break;
    case GameType::BonusCoin:
        // A coin round's winnings were counted on Main, so the two arguments of this function play
        // no part here.
        home->BonusCoinEndLeafing(main->bonusEatCoinCount, main->bonusEatDiamondCount);
        break;
    default:
        home->NormalEndLeafing(0, 0, main->selfLastRank);
        break;
    }
}

} // namespace

Role::Role() = default;

Role::~Role() = default;

void Role::Fields(engine::FieldVisitor& visitor) {
    visitor("mainCamera", mainCamera);
    visitor("hitCameraTrans", hitCameraTrans);
}

void Role::Init(RoleType type, const std::string& roleID) {
    // Bound once and kept as members, so that registering a countdown, or asking for the rescue
    // hand, just passes a ready callback along. They come before the row lookup and are therefore
    // set even when that fails.
    EndBeHitAction = Framework::Bind<&Role::OnEndBeHit>(this);
    EndHaloCDAction = Framework::Bind<&Role::EndHalo>(this);
    ResetNearWallAction = Framework::Bind<&Role::ResetNearWall>(this);
    OnWallAction = Framework::Bind<&Role::OnWallCDCallback>(this);
    OnRoleAction = Framework::Bind<&Role::OnRoleCDCallback>(this);
    LongStandingAction = Framework::Bind<&Role::SetLongStanding>(this);
    StartGodHandAction = Framework::Bind<&Role::StartGodHand>(this);

    rType = type;
    sdRole = StaticData::SDRole::GetData(roleID);
    if (!sdRole) {
        // isInit stays false, so the character takes no steps and no hits.
        engine::Log::Error("Role " + gameObject()->name + ": no SDRole row for role id \"" + roleID + "\"");
        return;
    }
    isInit = true;
    MakeHandler();

    // A template may lack some of these parts, so the rest of the class tests a part before using
    // it. Keep to that when adding a call.
    rAI = gameObject()->GetComponent<RoleAI>();
    rWeapon = gameObject()->GetComponent<RoleWeapon>();
    rInput = gameObject()->GetComponent<RoleInput>();
    rView = gameObject()->GetComponent<RoleView>();
    apr = gameObject()->GetComponent<APRController>();
    rigid = gameObject()->GetComponent<engine::Rigidbody>();
    rStateAnim = gameObject()->GetComponent<RoleStateAnim>();
    rCamera = gameObject()->GetComponent<RoleCamera>();
    rRider = gameObject()->GetComponent<RoleRider>();
    if (!rRider && type == RoleType::MainPlayer) {
        // Every fighter can climb on a mount; a template that carries the part tunes its fall-off speed.
        rRider = gameObject()->AddComponent<RoleRider>();
    }
    rDress = gameObject()->GetComponent<RoleDress>();
    if (!rDress) {
        rDress = gameObject()->AddComponent<RoleDress>();
    }

    engine::GameObject* rootBone = apr ? apr->Root.get() : nullptr;
    if (!rootBone) {
        engine::Log::Error("Role " + gameObject()->name + ": the ragdoll has no Root bone");
    }
    // The Root bone stands for the character's place from here on. When it is null, the stuck
    // checks, the marker and the rescue hand skip their work, and RootPosition falls back to the
    // object's own position.
    rCurPosRoot = rootBone ? rootBone->transform() : nullptr;

    rDress->Init(BoneTransform(apr ? apr->Head.get() : nullptr),
                 BoneTransform(apr ? apr->Neck1.get() : nullptr),
                 BoneTransform(apr ? apr->Body.get() : nullptr));
    if (rCamera) {
        rCamera->Init(this);
    }
    if (rInput) {
        rInput->Init(this);
    }
    if (apr) {
        apr->Init(this);
    }
    if (rWeapon) {
        rWeapon->Init(this);
    }
    if (rAI) {
        // The kind of mind and its id come from the row, one reason why nothing gets this far
        // without a row.
        rAI->Init(this, static_cast<RoleAIType>(sdRole->aiType), sdRole->aiID);
    }
    if (rView) {
        rView->Init(this);
    }
    if (rStateAnim) {
        rStateAnim->Init(this);
    }
    if (rRider) {
        rRider->Init(this);
    }

    // The marker is made on the first Init and reused by a later one.
    if (!rBottom) {
        engine::GameObject* bottom = engine::GameObject::Create("RoleBottom", transform());
        rBottom = bottom->AddComponent<RoleBottom>();
    }
    groundPoint = glm::vec3(0.0f);
    rBottom->transform()->SetPosition(glm::vec3(0.0f));

    // OnPlayerStartCtrl decides this again, because realControll takes its value for a slot there.
    SetAudioListener(Main::CurGameType() == GameType::Home || realControll);

    // The body is drawn by mesh renderers on its bones; each gives its own material, so that colouring
    // it for the super skill's glow reaches no other character.
    mats.clear();
    std::vector<engine::MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) {
        // Called for its effect: it gives the renderer its own copy, which sharedMaterial on the
        // next line then returns.
        renderer->material();
        mats.push_back(renderer->sharedMaterial());
    }

    if (engine::GameObject* body = gameObject()->FindInChildren("BodyCollider")) {
        bodyCollider = body->GetComponent<engine::BoxCollider>();
    }

    OnWall = false;
    longStanding = false;
    // Stays true until OnGround first reports the ground layer.
    neverOnGround = true;
    halo = false;
    InitDefense();

    ResetInputCheckValue();
    nearEdgeNotMoveTime = 0;
    // The edge check in CheckInput measures from this spot, so it starts where the character
    // stands now.
    nearEdgeStartMovePos = rCurPosRoot ? rCurPosRoot->position() : glm::vec3(0.0f);
    if (rStateAnim) {
        rStateAnim->PostInit();
    }
    InitBigMoveBar(*rBottom, gameObject()->name);
}

void Role::MakeHandler() {
    switch (rType) {
    case RoleType::WildAnimal:
        rHandler = std::make_unique<WildAnimalHandler>(this);
        break;
    case RoleType::LitAnimal:
        rHandler = std::make_unique<LitAnimalHandler>(this);
        break;
    case RoleType::MainPlayer:
        rHandler = std::make_unique<MainPlayerHandler>(this);
        break;
    // No handler is made for this kind; callers test rHandler, and CanBeHit then answers from its
    // own checks alone.
    case RoleType::Null:
        break;
    }
}

void Role::OnUpdate() {
    // Before a successful Init, or between StopUpdate and StartUpdate, nothing below runs. That
    // includes the rescue hand, which has no other caller for its step here.
    if (!isInit || lockUpdate) {
        return;
    }
    if (rInput) {
        rInput->OnUpdate();
    }
    if (apr) {
        apr->OnUpdate();
    }
    if (rWeapon) {
        rWeapon->OnUpdate();
    }
    if (rAI) {
        rAI->OnUpdate();
    }
    if (rCamera) {
        rCamera->OnUpdate();
    }
    // These two checks come after the input and ragdoll steps, so they judge this frame's input
    // and position rather than the last one's.
    CheckLongStanding();
    CheckInput();
    UpdateDefenese();
    if (rBonusCoin && Main::CurGameType() == GameType::BonusCoin) {
        rBonusCoin->OnUpdate();
    }
    if (rBottom) {
        UpdateBottom();
        // Below height 0 in a normal fight the marker is cleared, right after UpdateBottom has
        // moved it.
        if (Main::CurGameType() == GameType::NormalFight && rCurPosRoot && rCurPosRoot->position().y < 0) {
            rBottom->Clear();
        }
    }
    if (rHandler) {
        rHandler->Update();
    }
    UpdateMapItemBuffs();
    // A reaction is cut off after 3 s whatever its countdown says: a hit with a hitTime of 5 ends
    // here 2 s early. OnEndBeHit also drops the countdown, so the end does not come twice.
    if (beHit && engine::Time::time() - lastBeHitTime > kMaxBeHitTime) {
        OnEndBeHit({});
    }
    // Stepped last, so the hand works with where the character is after its own step this frame.
    if (GodHand* hand = godHand.get()) {
        hand->OnUpdate();
    }
}

void Role::OnFixedUpdate() {
    if (!isInit || lockUpdate) {
        return;
    }
    if (apr) {
        apr->OnFixedUpdate();
    }
    if (rRider) {
        rRider->OnFixedUpdate();
    }
    if (rStateAnim) {
        rStateAnim->OnFixedUpdate();
    }
}

void Role::OutSide() {
    if (IsOutside) {
        return;
    }
    if (rHandler) {
        rHandler->BeforeOutside();
    }
    if (rAI) {
        rAI->OnOutside();
    }
    if (rBottom) {
        rBottom->SetBigMoveEftActive(false);
    }
    if (Main::CurGameType() == GameType::Home) {
        const Main* main = Main::Instance.get();
        // At home the main camera goes back to its starting view when the user's home scene loses
        // sight of a character outside.
        if (MainCamera* camera = main && main->cameraMng ? main->cameraMng->mainCamera.get() : nullptr) {
            camera->BackToInit(-1);
        }
    }
}

void Role::OnBeHit(const AttackInfo& info, bool addForce) {
    OnStartBeHit(info, addForce);
}

void Role::OnStartBeHit(AttackInfo info, bool addForce) {
    // The state is written before any part is told, so a part that looks back at the character
    // finds the hit already in force with its attacker known. The record is a copy, so changes to
    // it do not reach the caller's.
    beHit = true;
    absorped = info.absorped;
    lastBeHitRole = info.attacker;
    lastBeHitTime = static_cast<float>(engine::Time::time());
    if (rHandler) {
        rHandler->BeforeStartBeHit(info, addForce);
    }
    if (apr) {
        apr->OnStartHit(info, addForce);
    }
    if (rView) {
        rView->OnHit();
    }
    if (rRider) {
        rRider->OnStartBehit(info);
    }
    // The mind hears nothing of a hit that holds the character; OnEndBeHit likewise returns before
    // telling it about the end of one.
    if (rAI && !info.absorped) {
        rAI->OnStartBeHit(info);
    }
    // A hit delivered straight to a character already in a reaction (a shield shove, a mount passing
    // a hit on) replaces the old one's end.
    Main::RemoveCountdown(hitCDIdx);
    // A hit without a duration still goes through the whole start and end, one right after the
    // other, so the parts see both.
    if (info.hitTime > 0) {
        hitCDIdx = Main::RegistCountdown(info.hitTime, EndBeHitAction);
    } else {
        OnEndBeHit({});
    }
}

// Reached from the hit's countdown, the 3 s limit in OnUpdate, a hit without duration, and OnDie.
// Removing the countdown first makes an early end final. A dead character is left as it is.
void Role::OnEndBeHit(const std::any& obj) {
    if (IsDead) {
        return;
    }
    Main::RemoveCountdown(hitCDIdx);
    beHit = false;
    if (rRider) {
        rRider->OnEndHit();
    }
    if (absorped) {
        // Cleared before the holder's weapon is told, so that a call coming back into this method
        // would take the ordinary path below. The holder is taken to be the attacker of the last
        // hit.
        absorped = false;
        // The end of a held character's hit is the end of its holder's whole hold.
        Role* holder = lastBeHitRole.get();
        if (Weapon* weapon = holder && holder->rWeapon ? holder->rWeapon->GetCurWeapon() : nullptr) {
            weapon->EndSorption();
        }
        return;
    }
    if (rAI) {
        rAI->OnEndBeHit();
    }
    if (rHandler) {
        rHandler->OnEndBeHit(obj);
    }
    if (apr) {
        apr->SetCanMove(true, false);
    }
}

// The question to ask before OnBeHit, which does not check by itself. DefenseHitRole goes around
// it on purpose and reaches characters that are already in a reaction.
bool Role::CanBeHit(Role* attacker) {
    if (!attacker || attacker->isLeafing) {
        return false;
    }
    if (!isInit || IsDead) {
        return false;
    }
    // A character held by this one's weapon cannot hit its holder.
    if (IsAbsorping() && IsRoleAbsorpedBySelf(attacker)) {
        return false;
    }
    // One reaction at a time: further ordinary hits are refused until OnEndBeHit clears the flag.
    if (beHit) {
        return false;
    }
    const Main* main = Main::Instance.get();
    if (realControll && main && main->gm && main->gm->selfCantAtk) {
        return false;
    }
    // The handler has the last word, after the rules that hold for every kind of character.
    return rHandler ? rHandler->CanBeHitPlus() : true;
}

void Role::GetItem(BaseItem* item) {
    if (!item) {
        return;
    }
    if (item->type == ItemType::Weapon) {
        if (Weapon* weapon = dynamic_cast<Weapon*>(item); weapon && rWeapon) {
            rWeapon->GetWeapon(weapon, true);
        }
        return;
    }
    // A common item is taken when its id has an SDItem row; one without a row is ignored.
    if (item->type == ItemType::MapItem ||
        (item->type == ItemType::Common && StaticData::SDItem::GetData(item->itemID))) {
        item->OnPickedUpSuccess(this, nullptr);
    }
}

void Role::StartHalo() {
    if (rInput) {
        // Input is switched off and its values are cleared as well, or a direction held at this
        // moment would go on moving the stunned character.
        rInput->canInput = false;
        rInput->ResetInputValue();
    }
    // A stunned holder lets go of whatever its weapon holds.
    if (Weapon* weapon = rWeapon ? rWeapon->GetCurWeapon() : nullptr) {
        weapon->ActiveEndSorption();
    }
    // A new stun replaces the running one instead of adding to it: with a haloTime of 2, stuns at
    // 0 s and 1 s end together at 3 s.
    Main::RemoveCountdown(haloCDIdx);
    haloCDIdx = Main::RegistCountdown(sdRole ? sdRole->haloTime : 0, EndHaloCDAction);
    halo = true;
    StartHaloAction.Invoke();
}

void Role::EndHalo(const std::any&) {
    // Lets the countdown and a change of slot both end the stun while listeners hear of it once.
    if (!halo) {
        return;
    }
    Main::RemoveCountdown(haloCDIdx);
    halo = false;
    if (rInput) {
        rInput->canInput = true;
    }
    EndHaloAction.Invoke();
}

void Role::StartUpdate() {
    lockUpdate = false;
}

void Role::StopUpdate() {
    // Stops the frame and physics steps here; countdowns registered with Main are not paused by
    // it.
    lockUpdate = true;
}

bool Role::CanPickUpWeapon() const {
    // Unlike CanPickUpItem this also asks for the MainPlayer kind, so a slot steering a borrowed
    // animal can collect items but no weapons.
    return controlledByPlayer && rType == RoleType::MainPlayer && rWeapon && !absorped && !IsDead;
}

bool Role::CanPickUpItem() const {
    return controlledByPlayer && !absorped && !IsDead;
}

void Role::OnTouchOtherRole(const engine::Collision& contact, Role* other) {
    if (rHandler) {
        rHandler->OnTouchOtherRole(contact, other);
    }
}

void Role::OnOtherRoleTriggerEnter(engine::Collider* collider, Role* other) {
    if (rHandler) {
        rHandler->OnOtherRoleTriggerEnter(collider, other);
    }
}

void Role::OnOtherRoleTriggerLeave(engine::Collider* collider, Role* other) {
    if (rHandler) {
        rHandler->OnOtherRoleTriggerLeave(collider, other);
    }
}

void Role::OnEndAtk() {
    if (rAI) {
        rAI->OnEndAtk();
    }
}

void Role::SetBodyCollider(bool enabled) {
    if (bodyCollider) {
        bodyCollider->SetEnabled(enabled);
    }
}

void Role::OnGround(int groundLayer) {
    const WeaponsDatabase* db = WeaponDB();
    // Any other layer, or a missing weapons database, clears the flag, so it tells what the last
    // report was and not whether the ground was ever reached.
    isOnGround = db && groundLayer == db->groundLayer;
    if (isOnGround) {
        neverOnGround = false;
    }
}

void Role::GroundCheck(const engine::RaycastHit* hit) {
    if (!CanCheckStuck()) {
        return;
    }
    const WeaponsDatabase* db = WeaponDB();
    const engine::Collider* col = hit ? hit->collider : nullptr;
    // -1 stands for nothing underneath; together with the col test below it ends both timers.
    const int layer = col ? col->gameObject()->layer() : -1;

    // Standing on a wall for 2 s brings a push, standing on another character for 2 s brings a
    // lift. Each has its own flag and id, so stepping from one onto the other cancels the first
    // and starts the second.
    WatchCountdown(col && db && layer == db->wallLayer, OnWall, onWallCDIdx, OnWallAction);
    WatchCountdown(col && db && layer == db->roleLayer, startOnRoleCheck, onRoleCDIdx, OnRoleAction);
}

void Role::SetGroundPoint(const glm::vec3& point) {
    groundPoint = point;
}

void Role::CheckInput() {
    if (!CanCheckStuck() || !rCurPosRoot) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const glm::vec3 rootPos = rCurPosRoot->position();

    // Main is used without a test because CanCheckStuck has already made sure it exists.
    const MapManager* map = Main::Instance->mapMng.get();
    const float edgeDistance = map ? map->GetMinEdgeDistance(rootPos) : MapManager::kNoEdgeDistance;
    const float spotDistance =
        glm::distance(MathUtil::ClearY(nearEdgeStartMovePos), MathUtil::ClearY(rootPos));
    // Both must hold: within 1.65 units of the edge, on either side of it, and within 2 units of
    // the noted spot. Waiting 1 unit from the edge brings a push after 2 s; walking 3 units along
    // the edge notes a new spot and starts the time again.
    if (std::abs(edgeDistance) < kNearEdgeDistance && spotDistance < kNearEdgeSpotRadius) {
        nearEdgeNotMoveTime += dt;
        if (nearEdgeNotMoveTime > kStuckTime) {
            StartGodHandAction(GodHandType::addFroce);
            nearEdgeNotMoveTime = 0;
        }
    } else {
        nearEdgeNotMoveTime = 0;
        nearEdgeStartMovePos = rootPos;
    }

    // The other way to be stuck: there is move input, yet after 2 s the character is still within
    // 2.5 units of where it began and has turned less than 30 degrees. That brings a lift.
    if (rInput && !rInput->IsMoveInputZero() && glm::distance(startMovePos, rootPos) < kMoveInPlaceDistance &&
        AngleBetween(startMoveDir, FlatForward(*rCurPosRoot)) < kMoveInPlaceAngle) {
        nearMovePosTime += dt;
        if (nearMovePosTime > kStuckTime) {
            nearMovePosTime = 0;
            StartGodHandAction(GodHandType::moveUp);
        }
        // Returns without a reset, so the starting place and facing stay fixed while the time adds
        // up. They stay after a lift is asked for too, so another 2 s without headway asks again.
        return;
    }
    ResetInputCheckValue();
}

void Role::CheckLongStanding() {
    const bool standing = rInput && rInput->IsMoveInputZero();
    // startStanding says that the timer was started, longStanding that it ran out. The first keeps
    // the timer from being registered in each frame, the second drops as soon as there is move
    // input.
    WatchCountdown(standing, startStanding, longstandingCDIdx, LongStandingAction);
    if (!standing) {
        longStanding = false;
    }
}

void Role::ResetInputCheckValue() {
    nearMovePosTime = 0;
    lowerPosTime = 0;
    // Place and flat facing become the new reference from which CheckInput measures headway.
    startMovePos = rCurPosRoot ? rCurPosRoot->position() : glm::vec3(0.0f);
    startMoveDir = rCurPosRoot ? FlatForward(*rCurPosRoot) : glm::vec3(0.0f);
}

void Role::StartGodHand(const std::any& obj) {
    // One hand at a time: the checks may ask again during a rescue, and such requests are dropped
    // until the hand has removed itself.
    if (godHand) {
        return;
    }
    const GodHandType* type = std::any_cast<GodHandType>(&obj);
    // A payload of another type becomes Null, which GodHand::Init reports before it removes the
    // hand.
    GenerGodHand(type ? *type : GodHandType::Null);
}

void Role::GenerGodHand(GodHandType type) {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* hand = loader ? loader->InstantiatePrefab(kGodHandPath) : nullptr;
    if (!hand) {
        engine::Log::Error("Role " + gameObject()->name + ": cannot make the rescue hand " + kGodHandPath);
        return;
    }
    godHand = hand->GetComponent<GodHand>();
    if (!godHand) {
        engine::Log::Error(std::string("Role ") + gameObject()->name + ": the rescue hand " + kGodHandPath +
                           " carries no GodHand");
        // Without its component nothing would ever remove this object, so it is destroyed here.
        engine::Destroy(hand);
        return;
    }
    godHand->Init(this, type);
}

void Role::ResetNearWall(const std::any&) {
    for (int32_t i = 0; i < nearWallsCount; ++i) {
        if (engine::Collider* wall = nearMoveWalls[static_cast<size_t>(i)].get()) {
            // The walls noted in nearMoveWalls become solid again. Each slot is emptied as well,
            // so a second call finds nothing left to change.
            wall->SetIsTrigger(false);
        }
        nearMoveWalls[static_cast<size_t>(i)].reset();
    }
}

// A countdown removed in the frame it was registered still ends (the helper only removes live ones);
// its id was given up then, and that is how the callbacks below recognise and ignore it.
void Role::OnWallCDCallback(const std::any&) {
    if (onWallCDIdx == -1) {
        return;
    }
    onWallCDIdx = -1;
    StartGodHandAction(GodHandType::addFroce);
    // Clearing the flag lets the next GroundCheck start a new 2 s timer if the character is still
    // on the wall, so the request for a push repeats until it is off. OnRoleCDCallback does the
    // same for a lift.
    OnWall = false;
}

void Role::OnRoleCDCallback(const std::any&) {
    if (onRoleCDIdx == -1) {
        return;
    }
    onRoleCDIdx = -1;
    StartGodHandAction(GodHandType::moveUp);
    startOnRoleCheck = false;
}

void Role::SetLongStanding(const std::any&) {
    if (longstandingCDIdx == -1) {
        return;
    }
    // startStanding is left set here, so the timer does not start over while the character goes on
    // standing; move input clears it through WatchCountdown.
    longstandingCDIdx = -1;
    longStanding = true;
}

void Role::InitName() {
    // First match wins: the row's fixed name, the user's stored name, then a random one in the
    // game's language for a computer's slot. A character in none of these cases keeps the name it
    // has.
    if (sdRole && !sdRole->fixedName.empty()) {
        roleName = sdRole->fixedName;
    } else if (realControll) {
        roleName = PlayerArchive::userName();
    } else if (controlledByPlayer) {
        const Main* main = Main::Instance.get();
        const bool chinese = main && main->languageType == 0;
        const auto* enRow = StaticData::SDRandomNameConfigEn::GetData(kRandomNameRow);
        const auto* zhRow = StaticData::SDRandomNameConfigZh::GetData(kRandomNameRow);
        const std::vector<std::string>* names =
            chinese ? (zhRow ? &zhRow->names : nullptr) : (enRow ? &enRow->names : nullptr);
        if (names && !names->empty()) {
            roleName = RandomEntry(*names);
        }
    }
}

void Role::OnGameStart() {
    IsOutside = false;
    beHit = false;
    IsDead = false;
    killCount = 0;
    RemoveAllMapItemBuffs();
    mapBuffCount = 0;
    curEnergy = 0;
    if (Main::CurGameType() == GameType::BonusCoin) {
        if (!rBonusCoin) {
            rBonusCoin = std::make_unique<RoleBonusCoinPlus>();
        }
        // The tally is made at the first coin round and set up again for each later one.
        rBonusCoin->Init(this);
    }
    if (sdRole) {
        curHP = sdRole->maxHP;
    }
    if (rHandler) {
        rHandler->BeforeGameStart();
    }
    if (rInput) {
        rInput->OnGameStart();
    }
    if (apr) {
        apr->OnGameStart();
    }
    if (rWeapon) {
        rWeapon->OnGameStart();
    }
    if (rDress) {
        rDress->OnGameStart();
    }
    if (rCamera) {
        rCamera->OnGameStart();
    }
    if (rView) {
        rView->UpdateStars();
    }
    if (rBottom) {
        // Matches curEnergy, which was set to 0 above without a redraw.
        rBottom->UpdateBigMoveScale(0);
    }
    InitDefense();
    // After the parts have had their own start, since the drop-in switches off walking, gravity
    // and attacks on them and a later start could undo that.
    StartLeafing();
    if (rAI) {
        rAI->AfterGameStart();
    }
}

void Role::StartLeafing() {
    // Keeps a drop-in that is already running from being set up a second time.
    if (isLeafing) {
        return;
    }
    if (apr) {
        apr->ResetAprMoveVal(true);
        apr->SetCanWalking(false);
        apr->RequireResetPose();
    }
    isLeafing = true;
    if (apr) {
        // Gravity, walking and attacks go off here and are handled again in EndLeafing; whoever
        // adds a switch to one of the two methods needs its counterpart in the other.
        apr->SetGravityIsOn(false);
    }
    if (rWeapon) {
        rWeapon->SetCanAtk(false, true);
    }
    // The camera moves to the drop-in pose just when the character has one and a main camera is
    // set; a pose also implies rCamera, which the calls below use untested.
    const engine::Transform* leafingPose = rCamera ? rCamera->leafingCameraPos.get() : nullptr;
    if (leafingPose && mainCamera) {
        const float rate = StaticData::SDConstant::GetFloat("RoleLeafingCameraLerp").value_or(0);
        rCamera->SetRoleCameraPos(mainCamera.get(), leafingPose->localPosition(), rate, false);
        rCamera->SetRoleCameraRotation(mainCamera.get(), leafingPose->localRotation(), rate);
    }
    if (rView) {
        rView->SetTrailState(ETrailState::Gold);
    }
    // The coin rain's counter stands over the fall home through the coins.
    const Main* main = Main::Instance.get();
    const GameResMng* spawning = main ? main->gameResMng.get() : nullptr;
    if (Main::CurGameType() == GameType::Home && spawning && spawning->isGenerCoin && main->uiMgr) {
        main->uiMgr->OpenUISync(Framework::EatCoinUI);
    }
}

void Role::EndLeafing() {
    // Makes landing a single event, so the diamonds, the home handover and the ads below are not
    // run twice for one drop-in.
    if (!isLeafing) {
        return;
    }
    if (apr) {
        apr->ResetAprMoveVal(false);
        apr->SetCanWalking(true);
    }
    isLeafing = false;
    if (MainCamera* camera = mainCamera.get()) {
        camera->BackToInit(-1);
    }
    if (apr) {
        apr->SetGravityIsOn(true);
    }
    if (rView) {
        rView->SetTrailState(ETrailState::Move);
    }
    if (rWeapon) {
        rWeapon->OnEndLeafing();
    }
    const Main* main = Main::Instance.get();
    if (Main::CurGameType() == GameType::Home && main && main->uiMgr) {
        main->uiMgr->CloseUI(Framework::EatCoinUI);
    }
    if (rBottom) {
        rBottom->gameObject()->SetActive(true);
        // The marker is shown for each character, the super-skill bar on it just for the user's in
        // a normal fight.
        rBottom->SetBigMoveEftActive(realControll && Main::CurGameType() == GameType::NormalFight);
    }
    // The diamonds the user brought home, read before the slot starts its count again.
    int broughtDiamonds = 0;
    if (controlledByPlayer) {
        if (Player* slot = GetPlayer()) {
            broughtDiamonds = slot->diamondCount;
            slot->IntDiamondCount();
        }
    }
    // rules is null for a computer's character, so its landing does not touch the round's rules or
    // the wall.
    if (GameRuleMng* rules = realControll && main ? main->gameRuleMng.get() : nullptr) {
        rules->AfterSelfEndLeafing();
        // The tutorial's wall only keeps the drop-in on the arena; once the user stands on it, the
        // fight is fought to the edge like every other.
        if (engine::GameObject* wall = rules->roundWall.get()) {
            wall->SetActive(false);
        }
    }
    if (realControll && Main::CurGameType() == GameType::Home) {
        HandOverHome(broughtDiamonds, killCount);
    }
    ShowNameLabels();
    if (AdsMgr* ads = realControll ? AdsMgr::Get() : nullptr) {
        ShowLandingAds(*ads);
    }
    if (rAI) {
        rAI->EndLeafing();
    }
}

void Role::ShowNameLabels() {
    const GameType type = Main::CurGameType();
    UINamePanelHandler* panel = UINamePanelHandler::Get();
    const Main* main = Main::Instance.get();
    if ((type != GameType::NormalFight && type != GameType::BonusCoin) || !panel || !main) {
        return;
    }
    // The whole panel is switched on by the landing of the user's current character; the others
    // change nothing on it here.
    if (main->selfBattlePlayer && main->selfBattlePlayer->curRole == this) {
        panel->ActiveAll();
    }
    if (type == GameType::NormalFight && realControll && PlayerArchive::defense()) {
        // 1 is a full mark, shown because a shield is ready at the start; UpdateDefenese later
        // fills it from 0 as the wait passes.
        panel->UpdateDefenseFillImage(this, 1);
    }
}

void Role::ShowLandingAds(AdsMgr& ads) {
    const GameType type = Main::CurGameType();
    if (type == GameType::Home) {
        ads.StartMessageADFull();
        return;
    }
    if (type != GameType::NormalFight && type != GameType::BonusCoin) {
        return;
    }
    // During the guide's first battle the interstitial and the banner are left out; the message
    // ads below still start.
    if (PlayerArchive::guideStep() != "firstBattle") {
        ads.PlayInterstitialAds("game_jl", {}, true);
        ads.StartHDBannerAds();
    }
    ads.StartMessageADFull();
    ads.PlayMessageADRight();
}

void Role::OutGround() {
    engine::GameObject* rootBone = apr ? apr->Root.get() : nullptr;
    if (engine::Rigidbody* body = rootBone ? rootBone->GetComponent<engine::Rigidbody>() : nullptr) {
        body->AddForce(glm::vec3(0, kOutGroundImpulse, 0), engine::ForceMode::Impulse);
    }
}

void Role::OnDie() {
    if (IsDead) {
        return;
    }
    // The drop-in is ended first, so gravity, walking and the camera are back to normal before the
    // parts handle the death.
    if (isLeafing) {
        EndLeafing();
    }
    // Has to come while IsDead is still false, because OnEndBeHit does nothing for a dead
    // character and the hit, or the holder's hold, would stay open.
    if (beHit) {
        OnEndBeHit({});
    }
    TryEndDefense();
    if (rHandler) {
        rHandler->BeforeDie();
    }
    absorped = false;
    if (rWeapon) {
        rWeapon->OnDie();
    }
    if (rCamera) {
        rCamera->OnDie();
    }
    if (apr) {
        apr->OnDead();
    }
    RemoveAllMapItemBuffs();
    // Timers are dropped before listeners and the slot hear of the death, so no stun end or rescue
    // request from this life comes due later.
    RemoveAllCountdowns();
    DeadAction.Invoke();
    if (controlledByPlayer) {
        if (Player* slot = GetPlayer()) {
            slot->OnRoleDead();
        }
    }
    if (rHandler) {
        rHandler->AfterDie();
    }
}

void Role::OnBattleEnd() {
    if (rAI) {
        rAI->OnBattleEnd();
    }
}

void Role::SetMainRoleWeapon() {
    if (!rWeapon) {
        return;
    }
    Main* main = Main::Instance.get();
    // Drawn once and used for whichever case applies, since a second draw could name another
    // weapon.
    const std::string id = ChooseMainRoleWeaponID();
    const GameType type = Main::CurGameType();
    if (type == GameType::BonusCoin) {
        // The coin round replaces whatever is held with the pusher. The user's weapon in use is
        // noted on Main just below, and the home case further down reads that note to hand the
        // weapon back.
        rWeapon->DropWeapon(false);
        GenerWeapon(id);
        if (main) {
            main->battleInitWeaponID = WeaponArchives::curUseWeapon();
        }
        const Weapon* held = rWeapon->GetCurWeapon();
        // Looked up on the weapon now in hand, so it has to follow GenerWeapon; null when the
        // pick-up left nothing in hand or the weapon has no such part.
        coinPusherPlus = held ? held->gameObject()->GetComponentInChildren<CoinPusherPlus>() : nullptr;
        if (rBonusCoin) {
            rBonusCoin->InitCoinPusher(coinPusherPlus.get());
        }
        rWeapon->InitWeaponUpdgradeData();
        return;
    }
    if (!id.empty() && !rWeapon->HasWeapon()) {
        GenerWeapon(id);
    }
    if (type == GameType::Home && main && !main->firstOpenGame) {
        // Gives back the weapon noted when the last game began; an empty id makes nothing.
        GenerWeapon(main->battleInitWeaponID);
    }
    if (type == GameType::NormalFight && rWeapon->HasWeapon()) {
        // A fighter carried over from home enters the battle with a fresh weapon of the chosen id.
        rWeapon->DropWeapon(false);
        GenerWeapon(id);
        rWeapon->InitWeaponUpdgradeData();
        if (main) {
            main->battleInitWeaponID = WeaponArchives::curUseWeapon();
        }
    }
}

std::string Role::ChooseMainRoleWeaponID() const {
    const Main* main = Main::Instance.get();
    MainRoleWeaponSource source;
    source.gameType = Main::CurGameType();
    source.lastTryWeapon = main ? main->lastTryWeapon : std::string();
    source.curUseWeapon = WeaponArchives::curUseWeapon();
    source.bigTuiTui = PlayerArchive::bigTuiTui();
    // The choice itself is in the static overload, which sees just its arguments apart from the
    // random draw, so the rules can be tried without a running game.
    return ChooseMainRoleWeaponID(sdRole, realControll, playerIdx, source);
}

std::string Role::ChooseMainRoleWeaponID(const StaticData::SDRole* row, bool isSelf, int32_t slotIdx,
                                         const MainRoleWeaponSource& source) {
    // In a coin round a computer fighter draws one of two pushers with about even odds, while the
    // user gets the stored one or the default.
    if (source.gameType == GameType::BonusCoin) {
        if (!isSelf) {
            return engine::Random::Range(0.0f, 1.0f) > 0.5f ? kCoinPusher2 : kCoinPusher;
        }
        return source.bigTuiTui.empty() ? kCoinPusher : source.bigTuiTui;
    }
    // Empty without a row or without entries; GenerWeapon takes an empty id as no weapon.
    const std::string rowWeapon = row ? RandomEntry(row->initWeaponID) : std::string();
    if (!isSelf) {
        return rowWeapon;
    }
    // For the user a weapon on trial comes first, then the weapon in use, then the row's. With A
    // on trial and B in use the answer is A; without a trial it is B in slot 0 and the row's
    // weapon in any other slot.
    if (!source.lastTryWeapon.empty()) {
        return source.lastTryWeapon;
    }
    if (source.curUseWeapon.empty() || slotIdx != 0) {
        return rowWeapon;
    }
    return source.curUseWeapon;
}

Weapon* Role::GenerWeapon(const std::string& id) {
    if (id.empty()) {
        return nullptr;
    }
    const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(id);
    if (!row) {
        engine::Log::Error("Role " + gameObject()->name + ": no SDWeapon row \"" + id + "\"");
        return nullptr;
    }
    Weapon* weapon = MakeGroundWeapon(*row);
    if (weapon) {
        // Whether the pick-up worked is not looked at, so the caller gets the weapon either way.
        weapon->TryPickedUp(this);
    }
    return weapon;
}

void Role::RebirthWeapon() {
    // For computer fighters alone, and not for a weapon marked dropDestroy: a new copy of the held
    // weapon's row goes back to the arena.
    Weapon* held = rWeapon && !realControll ? rWeapon->GetCurWeapon() : nullptr;
    const WeaponData* data = held && !held->dropDestroy ? held->GetWeaponData() : nullptr;
    Main* main = Main::Instance.get();
    if (!data || !rCurPosRoot || !main || !main->weaponMng) {
        return;
    }
    if (Weapon* copy = MakeGroundWeapon(*data->sdWeapon)) {
        // The height is cleared because the character may be far above or below the arena at this
        // moment; the copy belongs at height 0.
        main->weaponMng->RebirthWeapon(copy, MathUtil::ClearY(rCurPosRoot->position()));
    }
}

Weapon* Role::MakeGroundWeapon(const StaticData::SDWeapon& row) const {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    const std::string path = kWeaponPrefabPath + row.groundPrefab;
    engine::GameObject* made = loader ? loader->InstantiatePrefab(path) : nullptr;
    Weapon* weapon = made ? made->GetComponentInChildren<Weapon>(true) : nullptr;
    if (!weapon) {
        engine::Log::Error("Role " + gameObject()->name + ": cannot make the ground weapon " + path);
        // A template that loads but holds no Weapon is destroyed, or it would stay in the scene
        // with nobody owning it.
        if (made) {
            engine::Destroy(made);
        }
    }
    return weapon;
}

void Role::OutDiamond() {
    if (!controlledByPlayer || realControll || !rCurPosRoot) {
        return;
    }
    const Main* main = Main::Instance.get();
    const Player* slot = GetPlayer();
    glm::vec3 edge(0.0f);
    glm::vec3 inward(0.0f);
    // A true answer from GetEdgeInwardDir also proves that Main exists, which the loop below
    // relies on.
    if (!slot || !GetEdgeInwardDir(edge, inward)) {
        return;
    }
    const glm::vec3 origin = MathUtil::ClearY(rCurPosRoot->position());
    const int count = DiamondScatterCount(slot->diamondCount, AdsArchive::doubleDiamondTime() > 0);
    const float nearest = StaticData::SDConstant::GetFloat("DiamondRebirthDistance", 0).value_or(0);
    // Falls back to the nearest distance, so with one number configured the diamonds land at that
    // distance instead of anywhere down to 0.
    const float farthest = StaticData::SDConstant::GetFloat("DiamondRebirthDistance", 1).value_or(nearest);
    const float glideTime = StaticData::SDConstant::GetFloat("DiamondRebirthTime").value_or(0);
    for (const glm::vec3& dir : DiamondFanDirs(inward, count)) {
        const std::shared_ptr<DiamondPoolObj> entry = PoolMgrCollection::diamondPoolMgr.Spawn();
        if (Diamond* diamond = entry ? entry->diamond.get() : nullptr) {
            // The flight starts under the fallen fighter, but the landing distance counts from the
            // nearest edge point inward. However far out the fighter fell, the diamonds come down
            // inside the edge by the drawn distance.
            diamond->OnRebirth(origin, edge + dir * engine::Random::Range(nearest, farthest), glideTime);
            if (GameResMng* spawning = main->gameResMng.get()) {
                spawning->aliveDiamonds.emplace_back(diamond);
            }
        }
    }
}

// Answers false and leaves both outputs as they were without an arena, a centre point or a root
// bone. On true, inward can still be zero when the centre lies right over the edge point, so a
// caller that needs a direction has to test it.
bool Role::GetEdgeInwardDir(glm::vec3& edgePoint, glm::vec3& inward) const {
    const Main* main = Main::Instance.get();
    const MapManager* map = main ? main->mapMng.get() : nullptr;
    if (!map || !map->centerPoint || !rCurPosRoot) {
        return false;
    }
    float edgeDistance = 0;
    edgePoint = map->GetNearestEdgePoint(MathUtil::ClearY(rCurPosRoot->position()), edgeDistance);
    inward = MathUtil::Normalize(MathUtil::ClearY(map->centerPoint->position() - edgePoint));
    return true;
}

int Role::DiamondScatterCount(int slotDiamonds, bool doubled) {
    // With a DiamondRebirthCount of 3 and 4 diamonds in the slot this gives 7, or 14 when doubled.
    const int count = StaticData::SDConstant::GetInt("DiamondRebirthCount").value_or(0) + slotDiamonds;
    return doubled ? count * 2 : count;
}

std::vector<glm::vec3> Role::DiamondFanDirs(const glm::vec3& dir, int n) {
    std::vector<glm::vec3> dirs;
    if (n < 1) {
        return dirs;
    }
    // One diamond makes no fan: it flies straight along dir.
    const int spread = n > 1 ? std::clamp(kDiamondFanStep * n, 0, kDiamondFanMax) : 0;
    const float step = n > 1 ? static_cast<float>(spread) / static_cast<float>(n - 1) : 0;
    const float half = static_cast<float>(spread) * 0.5f;
    dirs.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        dirs.push_back(
            Framework::PosUtility::RotateDir(dir, glm::vec3(0, 1, 0), step * static_cast<float>(i) - half));
    }
    return dirs;
}

void Role::OnKillOthers(Role* other) {
    // Just characters steered by a slot count as kills; animals on their own do not.
    if (!other || !other->controlledByPlayer) {
        return;
    }
    killCount += 1;
    if (realControll) {
        Framework::AudioMgr::PlayAudioSync(kKillAudio, glm::vec3(0.0f), 1);
    }
}

void Role::OnHitTarget(const AttackInfo& info) {
    if (rHandler) {
        rHandler->OnHitTarget(info);
    }
    if (rAI) {
        rAI->OnHitTarget(info);
    }
    HitTargetAction.Invoke(info.victim.get());
    AtkSuccessAction.Invoke(info);
}

bool Role::IsAbsorping() const {
    const Weapon* weapon = rWeapon ? rWeapon->GetCurWeapon() : nullptr;
    return weapon && weapon->Absorping();
}

std::vector<Role*> Role::GetAbsorpedRoles() const {
    std::vector<Role*> held;
    if (IsAbsorping()) {
        for (const engine::Ref<Role>& role : rWeapon->GetCurWeapon()->absorpedRoles) {
            // Leaves out characters whose object is gone; being dead in the game is not what this
            // tests.
            if (Role* alive = role.get()) {
                held.push_back(alive);
            }
        }
    }
    return held;
}

bool Role::IsRoleAbsorpedBySelf(const Role* role) const {
    const std::vector<Role*> held = GetAbsorpedRoles();
    return std::find(held.begin(), held.end(), role) != held.end();
}

bool Role::CanBeTraced(const Role* traceOwner) const {
    // traceOwner is excluded so that nobody is picked as their own target.
    return isInit && traceOwner != this && !isLeafing && !IsOutside && !IsDead && !absorped;
}

void Role::DefenseHitRole(Role* target) {
    const StaticData::SDWeapon* shield = StaticData::SDWeapon::GetData(kShieldWeapon);
    const StaticData::SDWeaponUpgrade* upgrade = StaticData::SDWeaponUpgrade::GetData(kShieldUpgrade);
    // The numbers come from the shield's weapon and upgrade rows; a missing row leaves its share
    // at 0, and without a hitTime the reaction ends in the same call.
    AttackInfo info;
    info.attacker = this;
    info.victim = target;
    info.hitYOffset = shield ? shield->hitYOffset : 0;
    info.hitObjType = HitObjType::Shield;
    info.hitPoint = RootPosition();
    info.hitForce = upgrade ? static_cast<float>(upgrade->hitForce) : 0;
    info.hitTime = upgrade ? upgrade->hitTime : 0;
    info.hitForceDecrease = shield ? shield->hitImpulse : 0;
    if (target) {
        // Goes straight to the reaction without CanBeHit, so a shove also lands on a character
        // still reacting to an earlier hit.
        target->OnStartBeHit(info, true);
    }
    OnHitTarget(info);
}

void Role::AddEnergy(float count, bool force) {
    const bool inBigMove = rWeapon && rWeapon->IsInBigMove;
    // Energy comes in when the character may have a super skill, when the caller forces it, or
    // while a super skill is running.
    if (!hasEnergy() && !force && !inBigMove) {
        return;
    }
    const float max = maxEnergy();
    if (curEnergy >= max) {
        return;
    }
    const float old = curEnergy;
    if (realControll) {
        const Main* main = Main::Instance.get();
        // With the debug switch on, the user gets a fixed 50 per gain in place of count.
        curEnergy += main && main->gm && main->gm->energyPercentUp ? kGMEnergyGain : count;
    } else {
        const float multi = StaticData::SDConstant::GetFloat("AIBigMoveEnergyMulti").value_or(1);
        // For a computer fighter a count of 10 with a factor of 1 from the constants gives 10 up
        // to weapon level 6 and 17.5 at level 8.
        curEnergy += multi * count * AIEnergyLvlFactor(rWeapon ? rWeapon->GetWeaponLvl() : 0);
    }
    // Capped before the gain is measured, so the longer super skill and the listeners get what was
    // really added: 95 plus 20 with a maximum of 100 counts as 5.
    curEnergy = std::min(curEnergy, max);
    UpdateEnergyBar();
    // Energy gained during the super skill lengthens it by the same share of its length; the bar's
    // full mark is above 0 here, since a bar of 0 counts as full.
    if (inBigMove) {
        if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
            const float length = rWeapon->GetWeaponUpdgradeData(EWeaponProperty::continueTime);
            // The negative amount is what lengthens the countdown: 20 of 100 gained with a super
            // skill of 10 s changes it by -2, which is 2 s more.
            countdowns->ChangeTime(rWeapon->bigMoveCountDownIdx, -(curEnergy - old) / max * length);
        }
    }
    ChangeEnergyAction.Invoke(curEnergy - old);
    // Last, so that the bar and the listeners have the full value before the super skill starts.
    if (curEnergy >= max && rWeapon) {
        rWeapon->StartBigMove();
    }
}

void Role::RemoveEnergy(float count) {
    if (curEnergy <= 0) {
        return;
    }
    const float old = curEnergy;
    // Stops at 0, and listeners get the real change: taking 8 from 5 reports -5.
    curEnergy = std::max(curEnergy - count, 0.0f);
    UpdateEnergyBar();
    ChangeEnergyAction.Invoke(curEnergy - old);
}

bool Role::FullEnergy() const {
    // With the constant missing the maximum is 0, so the bar counts as full and AddEnergy adds
    // nothing.
    return curEnergy >= maxEnergy();
}

float Role::maxEnergy() const {
    return static_cast<float>(StaticData::SDConstant::GetInt("RoleMaxEnergy").value_or(0));
}

bool Role::hasEnergy() const {
    if (Main::CurGameType() != GameType::NormalFight) {
        return false;
    }
    // In a normal fight a computer fighter gathers energy with whatever it holds; the user needs a
    // weapon whose super skill the archive confirms.
    if (!realControll) {
        return true;
    }
    const Weapon* weapon = rWeapon ? rWeapon->GetCurWeapon() : nullptr;
    const WeaponData* data = weapon ? weapon->weaponData : nullptr;
    return data && data->sdWeapon && WeaponArchives::CheckWeaponHasSuperSkill(data->sdWeapon->id);
}

float Role::AIEnergyLvlFactor(int weaponLvl) {
    if (weaponLvl <= kAIEnergyFlatLvl) {
        return 1;
    }
    // The factor counts from level 5 but applies from level 7, so it steps from 1 at level 6 to
    // 1.5 at level 7, then 1.75 at level 8.
    return 1 + kAIEnergyPerLvl * static_cast<float>(weaponLvl - kAIEnergyBaseLvl);
}

void Role::InitDefense() {
    inDefense = false;
    if (Main::CurGameType() != GameType::NormalFight) {
        return;
    }
    // An end time in the far past makes the first shield available without a wait.
    defenseEndTime = std::numeric_limits<float>::lowest();
    defenseTime = StaticData::SDConstant::GetFloat("DefenseTime").value_or(0);
    resumeDefenseCount = StaticData::SDConstant::GetInt("DefenseCount").value_or(0);
    defenseInterval = StaticData::SDConstant::GetFloat("DefenseInterval").value_or(0);
}

bool Role::CanStartDefense() const {
    if (Main::CurGameType() != GameType::NormalFight) {
        return false;
    }
    if (realControll && !PlayerArchive::defense()) {
        return false;
    }
    if (isLeafing || inDefense || absorped || IsDead) {
        return false;
    }
    // The wait counts from the end of the last shield, not from its start, so a longer defenseTime
    // does not eat into it.
    return static_cast<float>(engine::Time::time()) - defenseEndTime > defenseInterval;
}

void Role::TryStartDefense() {
    if (!CanStartDefense()) {
        return;
    }
    inDefense = true;
    resumeDefenseCount -= 1;
    defenseTimer = static_cast<float>(engine::Time::time());
    // The shield object is made on first use and then kept, switched on and off. If it cannot be
    // made the defence still runs its time, just with nothing to show.
    if (!rShield) {
        Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
        engine::GameObject* made = loader ? loader->InstantiatePrefab(kShieldPath) : nullptr;
        if (made) {
            made->transform()->SetParent(transform(), false);
            if (RoleShield* shield = made->GetComponent<RoleShield>()) {
                rShield = shield;
                shield->Init(this, defenseTime);
            }
        }
    }
    if (RoleShield* shield = rShield.get()) {
        shield->gameObject()->SetActive(true);
        // Moved in the same call that shows it, or it would appear for a moment where it was last
        // used.
        UpdateShieldPos();
    }
}

void Role::TryEndDefense() {
    if (!inDefense) {
        return;
    }
    if (RoleShield* shield = rShield.get()) {
        shield->gameObject()->SetActive(false);
    }
    // Starts the wait that CanStartDefense and the fill in UpdateDefenese both measure; the fill
    // is set to 0 to match.
    defenseEndTime = static_cast<float>(engine::Time::time());
    inDefense = false;
    UpdateDefenseCDUI(0);
}

void Role::UpdateDefenese() {
    const float now = static_cast<float>(engine::Time::time());
    if (inDefense) {
        if (now - defenseTimer > defenseTime) {
            TryEndDefense();
        } else {
            UpdateShieldPos();
        }
        return;
    }
    // Waiting and ready split exactly at defenseInterval: up to it the mark fills, past it
    // CanStartDefense agrees. With an interval of 10 the mark stands at 0.4 after 4 s. The test
    // for an interval above 0 guards the division.
    if (Main::CurGameType() == GameType::NormalFight && now - defenseEndTime <= defenseInterval &&
        defenseInterval > 0) {
        UpdateDefenseCDUI((now - defenseEndTime) / defenseInterval);
    }
}

void Role::UpdateShieldPos() {
    RoleShield* shield = rShield.get();
    if (shield && rCurPosRoot) {
        shield->transform()->SetPosition(rCurPosRoot->position());
    }
}

void Role::UpdateDefenseCDUI(float ratio) {
    // Just the user has this mark on screen, and it is left alone once the character is out or
    // dead.
    if (!realControll || IsOutside || IsDead) {
        return;
    }
    if (UINamePanelHandler* panel = UINamePanelHandler::Get()) {
        panel->UpdateDefenseFillImage(this, ratio);
    }
}

void Role::RemoveDefenseResumeCount() {
    resumeDefenseCount -= 1;
}

void Role::PlayShieldHitEft() {
    if (RoleShield* shield = rShield.get()) {
        shield->PlayShieldHitEft();
    }
}

float Role::EnergyFill(float energy, float max) {
    // 25 of 100 gives 0.25; a maximum of 0 gives an empty bar rather than a division by zero.
    return max > 0 ? energy / max : 0;
}

void Role::UpdateEnergyBar() {
    if (rBottom) {
        rBottom->UpdateBigMoveScale(EnergyFill(curEnergy, maxEnergy()));
    }
}

Player* Role::GetPlayer() const {
    const Main* main = Main::Instance.get();
    // -1 means that no slot steers the character; an index without an entry also gives null, so
    // callers test the result.
    if (!main || playerIdx == -1) {
        return nullptr;
    }
    const auto found = main->playersDic.find(playerIdx);
    return found == main->playersDic.end() ? nullptr : found->second;
}

void Role::OnPlayerStartCtrl(int32_t idx, bool isSelf) {
    // Stored before the action below, because GetPlayer finds the slot by this index.
    playerIdx = idx;
    realControll = isSelf;
    controlledByPlayer = true;
    StartCtrlByPlayerAction.Invoke(GetPlayer());
    SetAudioListener(Main::CurGameType() == GameType::Home || realControll);
    SetOwnCamera(isSelf);
    // A stun from before the change of hands is ended, so the new slot can steer at once.
    if (halo) {
        EndHalo({});
    }
    if (rHandler) {
        rHandler->OnPlayerStartCtrl();
    }
}

void Role::OnPlayerEndCtrl() {
    // A super skill (and the user's staged lead-in) belongs to the slot that steers: handing the
    // character over ends it while the music and the time scale still follow this slot.
    if (rWeapon) {
        rWeapon->EndBigMove();
    }
    // Sent before the index is cleared; afterwards GetPlayer would return null and listeners could
    // not tell which slot left.
    LeavePlayerCtrlAction.Invoke(GetPlayer());
    playerIdx = -1;
    realControll = false;
    controlledByPlayer = false;
    SetOwnCamera(false);
    if (rHandler) {
        rHandler->OnPlayerEndCtrl();
    }
}

glm::vec3 Role::RootPosition() const {
    return rCurPosRoot ? rCurPosRoot->position() : transform()->position();
}

glm::vec3 Role::headUIPos() const {
    // Taken from the marker, which stays at ground height, so the widgets do not jump with the
    // swinging body. nameUIPos works the same way.
    const glm::vec3 base = rBottom ? rBottom->transform()->position() : transform()->position();
    return base + glm::vec3(0, kHeadUIHeight, 0);
}

glm::vec3 Role::nameUIPos() const {
    const glm::vec3 base = rBottom ? rBottom->transform()->position() : transform()->position();
    return base + glm::vec3(0, kNameUIHeight, 0);
}

void Role::RemoveAllCountdowns() {
    Main::RemoveCountdown(hitCDIdx);
    Main::RemoveCountdown(haloCDIdx);
    Main::RemoveCountdown(onWallCDIdx);
    Main::RemoveCountdown(onRoleCDIdx);
    Main::RemoveCountdown(longstandingCDIdx);
    // The flags have to fall together with their countdowns: WatchCountdown starts a timer just
    // when its flag is clear, so one left set would block that check from then on.
    halo = false;
    OnWall = false;
    startOnRoleCheck = false;
    startStanding = false;
}

bool Role::CanCheckStuck() const {
    const Main* main = Main::Instance.get();
    // Being stuck is judged in a started normal fight after the drop-in, when standing still over
    // the arena is no longer expected.
    return main && main->isStartGame && Main::CurGameType() == GameType::NormalFight && !isLeafing;
}

void Role::UpdateBottom() {
    if (isLeafing || !rCurPosRoot) {
        return;
    }
    const glm::vec3 root = rCurPosRoot->position();
    // Follows the body sideways but keeps the height of the last ground point: a root at (3, 5, 2)
    // over ground at 0 puts the marker at (3, 0, 2).
    rBottom->transform()->SetPosition(glm::vec3(root.x, groundPoint.y, root.z));
}

void Role::SetOwnCamera(bool on) {
    if (engine::Camera* camera = rCamera ? rCamera->mCamera.get() : nullptr) {
        // Switched with the slot, so the character's own camera is on just while the user steers
        // it.
        camera->SetEnabled(on);
    }
}

void Role::SetAudioListener(bool on) {
    engine::GameObject* rootBone = rCurPosRoot ? rCurPosRoot->gameObject() : nullptr;
    // The listener sits on the Root bone, so sound is heard from where the body is.
    engine::AudioListener* listener = rootBone ? rootBone->GetComponent<engine::AudioListener>() : nullptr;
    if (listener) {
        listener->SetEnabled(on);
    }
}

void Role::WatchCountdown(bool holds, bool& running, int32_t& idx,
                          const Framework::CountdownCallback& callback) {
    // Called with the current answer each time, this acts on changes: it registers when the
    // condition begins to hold and cancels when it stops. Holding for 1.5 s and then breaking off
    // brings no callback, and the next time needs the full 2 s again. Both running and idx belong
    // to the caller and have to be kept between calls.
    if (!holds) {
        Main::RemoveCountdown(idx);
        running = false;
    } else if (!running) {
        running = true;
        idx = Main::RegistCountdown(kStuckTime, callback);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Role)

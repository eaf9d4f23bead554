/*
 * Dresses a character by routing each costume row, by its type, either to a texture swap in the
 * body material or to a prefab copy hung on a bone. Awake takes the material and remembers its
 * texture as the default skin, and Init builds the bone slots; until then, bone costumes are
 * silently skipped. Adding a costume empties its slot first. The parachute runs separately: it is
 * prepared inactive at game start, and Update watches the drop-in to open and close it, with
 * openParachute_ remembering which step has been done.
 */
#include "fighters/dress/RoleDress.h"

#include "data/archives/DressArchive.h"
#include "data/static/SDDress.h"
#include "fighters/dress/EDressType.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/cameras/MainCamera.h"
#include "screens/closet/UIClosetHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace Zor {

namespace {

// Matches the EDressType values 0 to 4; RandomSkin loops up to it, so a new slot kind needs a
// higher count to be rolled.
constexpr int kSlotCount = 5;

void SetLayerRecursively(engine::Transform* transform, int layer) {
    transform->gameObject()->SetLayer(layer);
    for (int i = 0; i < transform->childCount(); ++i) {
        SetLayerRecursively(transform->GetChild(i), layer);
    }
}

bool IsUsersCurrentRole(const Role* role) {
    const Main* main = Main::Instance.get();
    return role && main && main->selfBattlePlayer && main->selfBattlePlayer->curRole.get() == role;
}

} // namespace

void RoleDress::Awake() {
    _groundLayerMask = engine::LayerMask::GetMask({Const::GroundLayerMask});
    // Done in Awake so that the default texture is remembered before Start can put on a stored
    // skin.
    TakeBodyMaterial();
}

void RoleDress::Start() {
    // The stored outfit belongs to the user's current character alone; other fighters and display
    // models are not dressed here. The role is looked up on the object, so this does not depend on
    // Init having run.
    if (IsUsersCurrentRole(gameObject()->GetComponent<Role>())) {
        RefreshSkin();
    }
}

void RoleDress::Update() {
    UpdateParachute();
}

void RoleDress::TakeBodyMaterial() {
    std::vector<engine::Renderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, true);
    // Without renderers _mat stays null, which the skin methods check before they use it.
    if (renderers.empty()) {
        return;
    }
    // The original must be read before material() gives the first renderer its own copy, since the
    // loop compares against it. With renderers drawing A, A and B, the first gets a copy of A, the
    // second is given that same copy, and the third keeps B.
    const std::shared_ptr<engine::Material> shared = renderers.front()->sharedMaterial();
    renderers.front()->material();
    _mat = renderers.front()->sharedMaterial();
    for (engine::Renderer* renderer : renderers) {
        if (renderer->sharedMaterial() == shared) {
            renderer->SetMaterial(_mat);
        }
    }
    _defaultTex = _mat->mainTexture();
}

void RoleDress::Init(engine::Transform* headTran, engine::Transform* neckTran, engine::Transform* bodyTran) {
    openParachute_ = false;
    _role = gameObject()->GetComponent<Role>();
    _apr = gameObject()->GetComponent<APRController>();
    // A repeated call refreshes the references above but keeps the slots; rebuilding them would
    // lose track of pieces already worn, and they could no longer be taken off.
    if (_inited) {
        return;
    }
    _inited = true;
    // Each bone slot starts with one item that knows its bone but holds no piece; WearOnBone later
    // fills that same item.
    auto slot = [](engine::Transform* bone) {
        RoleDressItem item;
        item.parent = bone;
        return std::vector<RoleDressItem>{item};
    };
    _dressItems[static_cast<int>(EDressType::Head)] = slot(headTran);
    _dressItems[static_cast<int>(EDressType::Body)] = slot(bodyTran);
    _dressItems[static_cast<int>(EDressType::Neck)] = slot(neckTran);
    _dressItems[static_cast<int>(EDressType::Foot)] = {};
}

void RoleDress::RefreshSkin() {
    // Slots that the stored outfit does not mention end up bare.
    TakeOffAll();
    for (const auto& [type, dressId] : DressArchive::curDressedItem()) {
        AddDress(dressId);
    }
}

void RoleDress::AddDress(const std::string& dressId) {
    const StaticData::SDDress* row = StaticData::SDDress::GetData(dressId);
    if (!row) {
        return;
    }
    // The old piece goes before the new one is loaded, so a costume that fails to load leaves a
    // bare slot, or the default skin.
    TakeOff(row->type);
    AddDressToBody(*row);
}

// Does not remove what the slot already holds; AddDress does that first. Foot costumes and unknown
// types reach the default case and put nothing on.
void RoleDress::AddDressToBody(const StaticData::SDDress& sdDress) {
    switch (static_cast<EDressType>(sdDress.type)) {
    case EDressType::Skin:
        WearSkin(sdDress);
        break;
    case EDressType::Head:
    case EDressType::Body:
    case EDressType::Neck:
        WearOnBone(sdDress);
        break;
    default:
        break;
    }
}

void RoleDress::WearSkin(const StaticData::SDDress& sdDress) {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    if (!loader) {
        engine::Log::Error("RoleDress: no resource manager to load the skin " + sdDress.id);
        return;
    }
    // Each skin texture has its own holder as its recorded user, so the previous holder is
    // destroyed before a new one is made.
    if (engine::GameObject* previous = _skinGo.get()) {
        engine::Destroy(previous);
    }
    engine::GameObject* holder = engine::GameObject::Create("SkinRef", transform());
    _skinGo = holder;
    std::shared_ptr<Framework::ResourceInfo> record =
        loader->LoadAssetSyncWithSuffix(kSkinTexturePath + sdDress.prefabName, Framework::EResSuffix::tga);
    std::shared_ptr<engine::Texture2D> texture =
        record ? record->RequireAsset<engine::Texture2D>(holder) : nullptr;
    // On failure the material keeps its present texture, which after AddDress is the default skin.
    if (!texture) {
        engine::Log::Error("RoleDress: no skin texture for " + sdDress.id);
        return;
    }
    if (_mat) {
        _mat->SetTexture("_MainTex", texture);
    }
}

void RoleDress::WearOnBone(const StaticData::SDDress& sdDress) {
    auto slot = _dressItems.find(sdDress.type);
    if (slot == _dressItems.end() || slot->second.empty()) {
        return;
    }
    RoleDressItem& item = slot->second.front();
    engine::Transform* bone = item.parent.get();
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    std::optional<std::string> path = UIClosetHandler::GetDressPrefabPath(sdDress.id);
    if (!bone || !loader || !path) {
        engine::Log::Error("RoleDress: " + gameObject()->name + " cannot wear " + sdDress.id);
        return;
    }
    engine::GameObject* worn = loader->InstantiatePrefab(*path);
    if (!worn) {
        engine::Log::Error("RoleDress: no costume template " + *path);
        return;
    }
    // The piece and all its children take the bone's layer, so they are treated like the body part
    // they hang on.
    SetLayerRecursively(worn->transform(), bone->gameObject()->layer());
    worn->transform()->SetParent(bone, false);
    // Recorded only once the instance exists, so the early exits above leave the item unchanged.
    item.gameObject = worn;
    item.itemId = sdDress.id;
}

// The skin branch relies on the map having no Skin entry: 0 is not found and restores the default
// skin, 3 finds the empty Foot list and does nothing, and an unknown number such as 7 matches
// neither.
void RoleDress::TakeOff(int equipType) {
    auto slot = _dressItems.find(equipType);
    if (slot != _dressItems.end()) {
        for (RoleDressItem& item : slot->second) {
            item.TakeOff();
        }
    } else if (equipType == static_cast<int>(EDressType::Skin)) {
        SetSkinDefault();
    }
}

void RoleDress::TakeOffAll() {
    for (auto& [type, items] : _dressItems) {
        for (RoleDressItem& item : items) {
            item.TakeOff();
        }
    }
    SetSkinDefault();
}

void RoleDress::SetSkinDefault() {
    if (_mat) {
        _mat->SetTexture("_MainTex", _defaultTex);
    }
}

void RoleDress::RandomSkin() {
    for (int type = 0; type < kSlotCount; ++type) {
        std::vector<const StaticData::SDDress*> rows = StaticData::SDDress::GetByType(type);
        // The upper bound of Range is exclusive, as its use as an index below shows: 0 to 49 out
        // of 0 to 99 is an even chance, and four rows give an index from 0 to 3. A slot that loses
        // the roll keeps what it wears.
        if (engine::Random::Range(0, 100) < 50 && !rows.empty()) {
            AddDress(rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))]->id);
        }
    }
}

void RoleDress::OnGameStart() {
    if (_role && _role->rType == RoleType::MainPlayer) {
        DressParachute();
    }
}

void RoleDress::DressParachute() {
    if (engine::GameObject* previous = _parachute.get()) {
        engine::Destroy(previous);
    }
    // Both references are cleared before the exits below, so a failed load leaves no parachute and
    // the open and close calls do nothing.
    _parachute = nullptr;
    _parachuteAniamtor = nullptr;
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* root = _apr ? _apr->Root.get() : nullptr;
    if (!loader || !root) {
        engine::Log::Error("RoleDress: " + gameObject()->name + " has no root bone for the parachute");
        return;
    }
    engine::GameObject* parachute = loader->InstantiatePrefab(kParachutePath);
    if (!parachute) {
        return;
    }
    parachute->transform()->SetParent(root->transform(), false);
    _parachute = parachute;
    _parachuteAniamtor = parachute->GetComponentInChildren<engine::Animator>(true);
    // Stays hidden until OpenParachute activates it.
    parachute->SetActive(false);
}

void RoleDress::OpenParachute() {
    engine::GameObject* parachute = _parachute.get();
    if (!parachute) {
        return;
    }
    parachute->SetActive(true);
    if (engine::Animator* animator = _parachuteAniamtor.get()) {
        animator->Play(kParachuteOpenState, 0, 0);
    }
    if (APRController* apr = _apr.get()) {
        apr->BeginParachute();
    }
    // -1 keeps the rig's move rate.
    if (MainCamera* camera = _role ? _role->mainCamera.get() : nullptr) {
        camera->BackToInit(-1);
    }
}

// Leaves the object active so that the folding animation can be seen; StopParachute is what hides
// it.
void RoleDress::CloseParachute() {
    if (!_parachute) {
        return;
    }
    if (APRController* apr = _apr.get()) {
        apr->StopParachute();
    }
    if (engine::Animator* animator = _parachuteAniamtor.get()) {
        animator->Play(kParachuteCloseState, 0, 0);
    }
}

void RoleDress::StopParachute() {
    if (engine::GameObject* parachute = _parachute.get()) {
        parachute->SetActive(false);
    }
}

// A non-null result does not mean that something is worn: after Init a bare bone slot still
// returns its item, which holds just the bone.
const RoleDressItem* RoleDress::WornItem(int equipType) const {
    auto slot = _dressItems.find(equipType);
    return slot == _dressItems.end() || slot->second.empty() ? nullptr : &slot->second.front();
}

void RoleDress::UpdateParachute() {
    Role* role = _role.get();
    APRController* apr = _apr.get();
    engine::GameObject* root = apr ? apr->Root.get() : nullptr;
    if (!role || !root) {
        return;
    }
    // The flag makes each step happen once per drop. With the root 60 above the ground the 45-long
    // ray misses; at 44 it hits, the parachute opens and the ray is no longer cast. When isLeafing
    // turns false, the other branch closes it and readies the flag for the next drop. The flag
    // also changes when there is no parachute object.
    if (role->isLeafing && !openParachute_) {
        if (engine::Physics::Raycast(root->transform()->position(), {0, -1, 0}, nullptr, kParachuteOpenHeight,
                                     _groundLayerMask)) {
            openParachute_ = true;
            OpenParachute();
        }
    } else if (openParachute_ && !role->isLeafing) {
        openParachute_ = false;
        CloseParachute();
    }
}

} // namespace Zor
ENGINE_REGISTER_COMPONENT(Zor::RoleDress)

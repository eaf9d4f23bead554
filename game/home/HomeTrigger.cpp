/*
 * Runs one furniture spot from set-up to purchase. After a delay, the coroutine begun in Start
 * either places the item stored for homePos and closes the zone, or lays an outline sized from the
 * box collider. While the zone is open, the player's enter and exit events decide which spot holds
 * the static _curTrigger, and with it the pop-up button and the lit floor plate. RefreshItem ends
 * that open state by dropping in a bought item. Filled spots join HomeMgr's triggerList, and
 * PlayDiamond sends a spot's payout through HomeMgr.
 */
#include "game/home/HomeTrigger.h"

#include "game/home/HomeMgr.h"
#include "game/home/QuadGroup.h"

#include "data/archives/HomeArchives.h"
#include "data/static/SDHome.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/config/GameConfigDatabase.h"
#include "game/pools/PoolMgrCollection.h"
#include "screens/home/UIHomeItemHandler.h"
#include "screens/top/UITopHandler.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Zor {

void HomeTrigger::Fields(engine::FieldVisitor& visitor) {
    visitor("homePos", homePos);
    visitor("defaultId", defaultId);
    visitor("roleStandPos", roleStandPos);
}

void HomeTrigger::Start() {
    StartCoroutine(InitRoutine());
}

// Only the spot that holds _curTrigger clears it, so destroying another spot leaves the player's
// current one in place.
void HomeTrigger::OnDestroy() {
    if (_curTrigger == this) {
        _curTrigger = nullptr;
    }
}

// The collider has to be found first, because MakeOutline measures it and InitItem ends in
// DisableTrigger, which switches it off. _inited is set last, so enter and exit events are ignored
// until the spot has been given its item or its outline. A missing collider does not keep a stored
// item from being placed.
engine::Task HomeTrigger::InitRoutine() {
    co_await engine::WaitForSeconds(kInitDelay);
    _boxCollider = gameObject()->GetComponent<engine::BoxCollider>();
    if (!_boxCollider) {
        engine::Log::Error("HomeTrigger on " + gameObject()->name + " has no box collider; the spot never opens");
    }
    if (const std::optional<std::string> stored = HomeArchives::GetItem(homePos)) {
        InitItem(*stored);
        AddToHomeList();
    } else {
        MakeOutline();
    }
    _inited = true;
}

void HomeTrigger::MakeOutline() {
    const engine::BoxCollider* box = _boxCollider.get();
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* outline = box && loader ? loader->InstantiatePrefab(kQuadGroupPath) : nullptr;
    QuadGroup* quad = outline ? outline->GetComponent<QuadGroup>() : nullptr;
    if (!quad) {
        // Without a box this stays silent, since InitRoutine has already logged the missing
        // collider.
        if (box) {
            engine::Log::Error(std::string("HomeTrigger: no outline made from ") + kQuadGroupPath);
        }
        return;
    }
    // The outline receives the spot's position and rotation but not its scale, so the scale is
    // multiplied into the size here. A zone 4 wide at scale 1 gives an outline of 4 * 1 * 0.9 =
    // 3.6.
    const glm::vec3 scale = transform()->lossyScale();
    quad->Init(box->size().x * scale.x * kOutlineShare, box->size().z * scale.z * kOutlineShare);
    // InitBottom reads the width, height and centre that Init works out, so it has to follow it.
    quad->InitBottom();
    outline->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    _quadGroup = quad;
}

engine::GameObject* HomeTrigger::GenerateItem(const std::string& itemId) {
    const StaticData::SDHome* row = StaticData::SDHome::GetData(itemId);
    if (!row) {
        engine::Log::Error("HomeTrigger " + gameObject()->name + ": the home table has no item " + itemId);
        return nullptr;
    }
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* made = loader ? loader->InstantiatePrefab(kItemFolder + row->prefabName) : nullptr;
    if (!made) {
        engine::Log::Error(std::string("HomeTrigger: no item made from ") + kItemFolder + row->prefabName);
        return nullptr;
    }
    made->transform()->SetParent(transform(), false);
    made->transform()->SetLocalPosition(glm::vec3(0.0f));
    return made;
}

void HomeTrigger::InitItem(const std::string& itemId) {
    // RebuildItem takes no id and reads _itemId, so the id is set before the call.
    _itemId = itemId;
    RebuildItem();
    DisableTrigger();
}

void HomeTrigger::RebuildItem() {
    if (engine::GameObject* old = _item.get()) {
        engine::Destroy(old);
    }
    _item = GenerateItem(_itemId);
    Framework::Util::ToggleRigibody(_item.get(), HomeItemCanMove());
}

void HomeTrigger::DisableTrigger() {
    if (engine::BoxCollider* box = _boxCollider.get()) {
        box->SetEnabled(false);
    }
    if (UIHomeItemHandler* hud = UIHomeItemHandler::Get()) {
        hud->HideBtn();
    }
    if (QuadGroup* quad = _quadGroup.get()) {
        engine::Destroy(quad->gameObject());
    }
    _quadGroup = nullptr;
    // A disabled zone reports no exit, so the spot lets go of the character itself.
    if (_curTrigger == this) {
        _curTrigger = nullptr;
    }
}

// Shows a purchase; this class itself only reads HomeArchives. The id is recorded before anything
// is made, so Reset and PlayDiamond can work from it even when GenerateItem returns null.
void HomeTrigger::RefreshItem(const std::string& itemId) {
    _itemId = itemId;
    if (engine::GameObject* old = _item.get()) {
        engine::Destroy(old);
    }
    engine::GameObject* made = GenerateItem(itemId);
    _item = made;
    if (made) {
        // Physics stays off during the fall so that the tween alone moves the item; the completion
        // callback turns it on if the configuration allows.
        Framework::Util::ToggleRigibody(made, false);
        if (PoolMgrCollection* pools = Main::Instance ? Main::Instance->poolMgrCollection : nullptr) {
            // The smoke is placed while the item still sits at its landing point. After the next
            // step lifts the item by kDropHeight, the same position would put the smoke in the
            // air.
            pools->GenerateEft(kLandSmokePath, made->transform()->position(), true, kLandSmokeTime);
        }
        made->transform()->SetLocalPosition(glm::vec3(0, kDropHeight, 0));
        StepRoleAside();
        // The callback runs kDropTime later, and Reset or another purchase may have destroyed the
        // item by then. The reference then reads null, where a raw pointer would dangle.
        const engine::Ref<engine::GameObject> dropped(made);
        engine::Tweens::LocalMove(made->transform(), glm::vec3(0.0f), kDropTime)
            ->SetEase(engine::Ease::OutQuart)
            .OnComplete([dropped] {
                if (engine::GameObject* landed = dropped.get(); landed && HomeItemCanMove()) {
                    Framework::Util::ToggleRigibody(landed, true);
                }
            });
    }
    DisableTrigger();
    AddToHomeList();
}

void HomeTrigger::StepRoleAside() const {
    const Role* self = CameraMng::SelfRole();
    engine::GameObject* root = self && self->apr ? self->apr->Root.get() : nullptr;
    const engine::GameObject* stand = roleStandPos.get();
    if (!root || !stand) {
        if (!stand) {
            engine::Log::Warning("HomeTrigger " + gameObject()->name + " has no roleStandPos; the character stays");
        }
        return;
    }
    engine::Tweens::Move(root->transform(), stand->transform()->position(), kStandMoveTime);
}

void HomeTrigger::AddToHomeList() {
    HomeMgr* mgr = HomeMgr::instance.get();
    if (!mgr) {
        return;
    }
    std::list<engine::Ref<HomeTrigger>>& list = mgr->triggerList;
    // A spot can arrive here again when its item is refreshed. A second entry would make anything
    // that walks the list handle the spot twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.emplace_back(this);
    }
}

// Destroys the item and makes a new one instead of moving it back, so whatever physics did to the
// old one is dropped with it. A spot without an item id is left alone.
void HomeTrigger::Reset() {
    if (_itemId.empty()) {
        return;
    }
    RebuildItem();
}

void HomeTrigger::PlayDiamond() {
    const StaticData::SDHome* row = _itemId.empty() ? nullptr : StaticData::SDHome::GetData(_itemId);
    HomeMgr* mgr = HomeMgr::instance.get();
    if (!row || !mgr || row->collectDiamond <= 0) {
        return;
    }
    const UITopHandler* top = UITopHandler::Get();
    const Framework::EffectCamera* effect = Framework::EffectCamera::instance.get();
    // Seen through the user's own camera, the one the player sees the island with.
    const glm::vec2 start = Framework::Util::WorldToUIPos(transform()->position(), CameraMng::SelfCamera(),
                                                          top ? top->rectTransform() : nullptr,
                                                          effect ? effect->camera.get() : nullptr);
    // This call credits the diamonds as well as flying the icons, so each call to PlayDiamond pays
    // out again.
    mgr->PlayDiamondEffect(row->collectDiamond, start);
}

HomeTrigger* HomeTrigger::curTrigger() {
    return _curTrigger.get();
}

bool HomeTrigger::IsPlayer(const engine::Collider* other) {
    return other && other->gameObject()->CompareTag(kPlayerTag);
}

// Items are movable when there is no game configuration to ask.
bool HomeTrigger::HomeItemCanMove() {
    const Main* main = Main::Instance.get();
    return main && main->gameCfgDB ? main->gameCfgDB->homeItemCanMove : true;
}

void HomeTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!_inited || !IsPlayer(other)) {
        return;
    }
    // Zones can overlap, so the player may enter this one before leaving the last. The previous
    // spot has to exit while _curTrigger still names it, or HandleExit would return early and
    // leave its plate lit.
    if (HomeTrigger* previous = _curTrigger.get(); previous && previous != this) {
        previous->HandleExit(other);
    }
    _curTrigger = this;
    if (UIHomeItemHandler* hud = UIHomeItemHandler::Get()) {
        hud->ShowBtn(this);
    }
    if (QuadGroup* quad = _quadGroup.get()) {
        quad->ToggleBottom(true);
    }
}

void HomeTrigger::OnTriggerExit(engine::Collider* other) {
    HandleExit(other);
}

// Only the current spot reacts. If the player goes from A into an overlapping B, B's enter already
// made A let go, so A's own later exit event stops here and does not hide B's button.
void HomeTrigger::HandleExit(engine::Collider* other) {
    if (!_inited || !IsPlayer(other) || _curTrigger != this) {
        return;
    }
    if (UIHomeItemHandler* hud = UIHomeItemHandler::Get()) {
        hud->HideBtn();
    }
    if (QuadGroup* quad = _quadGroup.get()) {
        quad->ToggleBottom(false);
    }
    _curTrigger = nullptr;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::HomeTrigger)

// The spawning manager's map items on their timer and the win diamonds.
#include "game/spawning/GameResMng.h"

#include "data/archives/AdsArchive.h"
#include "data/archives/PlayerArchive.h"
#include "data/static/SDConstant.h"
#include "data/static/SDMapItemConst.h"
#include "data/static/SDRandomMapItem.h"
#include "fighters/items/Diamond.h"
#include "fighters/items/MapItem.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/util/MathUtil.h"
#include "framework/util/PosUtility.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/debug/GM.h"
#include "game/pools/DiamondPoolObj.h"
#include "game/pools/PoolMgrCollection.h"
#include "game/rules/GameRuleMng.h"
#include "screens/LanguageHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <memory>
#include <glm/gtc/quaternion.hpp>

namespace Zor {

namespace {

// The effect that marks where a map item appears, and how long it stays.
constexpr char kMapItemGenerEft[] = "Assets/ABData/Effects/texiao/Vemt/Wenhao_1";
constexpr float kMapItemGenerEftTime = 1;
// Quick mode casts down from this high over a random arena point, this far, and places the item this
// far above the ground it hits.
constexpr float kQuickRayHeight = 20;
// Starting at a height of 20, a ray of 25 ends at -5, so ground up to 5 below the zero level is
// still found.
constexpr float kQuickRayLength = 25;
constexpr float kQuickItemLift = 1.5f;
// The win diamonds gather within this radius of the winner, from a third of it outwards, closing in
// by this factor per physics step.
constexpr float kAbsorpRadius = 10;
constexpr float kAbsorpInterpo = 0.05f;
// The win's task tip shows for the first battles only, with this duration.
constexpr int kWinTipMaxBattles = 7;
constexpr float kWinTipTime = 7.0f;
constexpr char kWinTipKey[] = "UITask_Home";

float NormalMapItemInterval() {
    const StaticData::SDMapItemConst* row = StaticData::SDMapItemConst::GetData("ItemGenerateTime");
    return row && !row->floatValues.empty() ? row->floatValues.front() : 0;
}

// Without the main object or its rule manager the answer is no. A missing gm does not block, since
// that switch can only turn items off.
bool MapItemsAllowed() {
    const Main* main = Main::Instance.get();
    const GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
    const bool switchedOff = main && main->gm && main->gm->notGenerMapItem;
    return !switchedOff && rules && rules->generMapItem;
}

} // namespace

// Needs mapItemGenerParent because this mode places items at spawn points; quick mode casts for
// the ground instead and starts without it.
void GameResMng::StartGenerMapItem() {
    if (!mapItemGenerParent || !MapItemsAllowed()) {
        return;
    }
    quickGenerMapItem = false;
    RestartMapItemCountdown(NormalMapItemInterval());
}

void GameResMng::StartQuickGenerMapItem() {
    if (!MapItemsAllowed()) {
        return;
    }
    // The countdown's tick reads this flag to choose how it places an item, so the flag is set
    // before the new countdown starts.
    quickGenerMapItem = true;
    RestartMapItemCountdown(StaticData::SDConstant::GetFloat("QuickMapItemGenerTime").value_or(0));
}

// The running countdown goes before the interval is checked, so an interval of 0 or less also ends
// the one in progress. Both callers read missing data as 0, which therefore means no map items.
void GameResMng::RestartMapItemCountdown(float interval) {
    Main::RemoveCountdown(mapItemGenerCDIdx);
    if (interval <= 0) {
        engine::Log::Warning("GameResMng: the map-item interval is not above 0; no map items come");
        return;
    }
    mapItemGenerTime = interval;
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        // The countdown carries its own id, so that a tick of one replaced or stopped in the frame it
        // was registered (still pending then, which a removal does not reach) can end it.
        auto id = std::make_shared<int32_t>(-1);
        // The parameter shares the id's storage with this function: it is handed over while still
        // -1, and the next line fills in the real id for the ticks to see.
        mapItemGenerCDIdx = countdowns->Regist(interval, CircleGenerMapItemAction, id, 1, {}, true);
        *id = mapItemGenerCDIdx;
    }
}

// The free points go too, so a later tick in normal mode finds no place until the list is filled
// again.
void GameResMng::StopGenerMapItem() {
    Main::RemoveCountdown(mapItemGenerCDIdx);
    canGenerMapItemPoints.clear();
}

void GameResMng::CircleGenerMapItem(const std::any& param) {
    const auto* id = std::any_cast<std::shared_ptr<int32_t>>(&param);
    if (!id || !*id || **id != mapItemGenerCDIdx) {
        if (Framework::CountdownHelper* countdowns = Main::Countdowns(); countdowns && id && *id) {
            // Ends the tick's own countdown, not the current one: if a tick carries id 4 while
            // mapItemGenerCDIdx is 7, countdown 4 is removed and 7 runs on.
            countdowns->Remove(**id);
        }
        return;
    }
    // Entries whose item was destroyed read null; they go first so that they do not count toward
    // the limit below.
    std::erase_if(aliveMapItems, [](const engine::Ref<MapItem>& item) { return !item; });
    const int maxCount = StaticData::SDConstant::GetInt("MaxMapItemGenerCount").value_or(0);
    glm::vec3 point(0);
    if (static_cast<int>(aliveMapItems.size()) > maxCount || !TryGetMapItemPoint(point)) {
        return;
    }
    const StaticData::SDRandomMapItem* row = StaticData::SDRandomMapItem::Draw();
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    if (!row || !loader) {
        return;
    }
    const std::string path = std::string(Const::MAP_ITEM_PATH) + row->prefabPath;
    engine::GameObject* made = loader->InstantiatePrefab(path, point, glm::quat(1, 0, 0, 0));
    MapItem* item = made ? made->GetComponentInChildren<MapItem>(true) : nullptr;
    if (!item) {
        engine::Log::Error("GameResMng: the map-item template " + path + " makes no map item");
        if (made) {
            // An instance without a MapItem never enters aliveMapItems, so nothing here would
            // track it; it is removed at once.
            engine::Destroy(made);
        }
        return;
    }
    item->Init(row->id, point);
    if (const Main* main = Main::Instance.get(); main && main->poolMgrCollection) {
        main->poolMgrCollection->GenerateEft(kMapItemGenerEft, point, true, kMapItemGenerEftTime);
    }
    aliveMapItems.emplace_back(item);
    // The exact comparison works because a normal-mode point is an unchanged copy from this list.
    // Altering point before this step would leave its spot listed as free, and a second item could
    // land on the first. A quick-mode point is normally not in the list, and then nothing is
    // erased.
    if (const auto free = std::find(canGenerMapItemPoints.begin(), canGenerMapItemPoints.end(), point);
        free != canGenerMapItemPoints.end()) {
        canGenerMapItemPoints.erase(free);
    }
}

bool GameResMng::TryGetMapItemPoint(glm::vec3& point) {
    if (!quickGenerMapItem) {
        if (canGenerMapItemPoints.empty()) {
            return false;
        }
        // The index relies on Range leaving out its upper bound: with 3 free points it must give
        // 0, 1 or 2.
        point = canGenerMapItemPoints[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(canGenerMapItemPoints.size())))];
        return true;
    }
    const Main* main = Main::Instance.get();
    const int groundMask = main && main->weaponDB ? main->weaponDB->groundMask : 0;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(Framework::PosUtility::GetRandomMapPos(kQuickRayHeight), glm::vec3(0, -1, 0), &hit,
                                  kQuickRayLength, groundMask)) {
        return false;
    }
    point = hit.point + glm::vec3(0, kQuickItemLift, 0);
    return true;
}

void GameResMng::OnSelfWinGame() {
    for (const engine::Ref<MapItem>& entry : aliveMapItems) {
        // An item with a pickedRole stays active. The others are hidden, not destroyed, so their
        // entries in aliveMapItems stay valid.
        if (MapItem* item = entry.get(); item && !item->pickedRole) {
            item->gameObject()->SetActive(false);
        }
    }
    AbsorpAllRes();
    const Main* main = Main::Instance.get();
    if (main && main->uiMgr && PlayerArchive::battleCnt() <= kWinTipMaxBattles) {
        main->uiMgr->OpenUISync(Framework::Desc, {LanguageHelper::GetText(kWinTipKey), kWinTipTime});
    }
}

void GameResMng::AbsorpAllRes() {
    const Main* main = Main::Instance.get();
    const Role* self = main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
    if (!self || !self->rCurPosRoot) {
        engine::Log::Warning("GameResMng: the winner has no character; the win diamonds stay away");
        return;
    }
    const glm::vec3 center = Framework::MathUtil::ClearY(self->rCurPosRoot->position());
    int count = StaticData::SDConstant::GetInt("ExtraDiamondsCount").value_or(0);
    // With ExtraDiamondsCount at 10, a doubleDiamondTime above 0 makes the count 20.
    if (AdsArchive::doubleDiamondTime() > 0) {
        count *= 2;
    }
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<DiamondPoolObj> entry = PoolMgrCollection::diamondPoolMgr.Spawn();
        if (Diamond* diamond = entry ? entry->diamond.get() : nullptr) {
            diamond->transform()->SetPosition(Framework::PosUtility::GetRandomMapPos(0));
            aliveDiamonds.emplace_back(diamond);
        }
    }
    // Runs after the new diamonds have joined the list, so those and the ones already lying in the
    // arena all move. Each gets its own target, about 3.3 to 10 units from the winner. ToTargetPos
    // must not add to or remove from aliveDiamonds, as that could invalidate this loop.
    for (const engine::Ref<Diamond>& entry : aliveDiamonds) {
        if (Diamond* diamond = entry.get()) {
            diamond->ToTargetPos(
                Framework::PosUtility::GetCircleRandomPoint(center, kAbsorpRadius / 3, kAbsorpRadius), kAbsorpInterpo);
        }
    }
}

} // namespace Zor

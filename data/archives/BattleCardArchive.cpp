/*
 * Keeps the battle card awards twice, in a file-level state and in the stored document; the
 * setters change both and then save. Init copies the document into the state, and the getters
 * answer from that copy, while HasBuff looks in the document itself. Scenes and buffs are checked
 * against each of the two lists separately, so neither list gets a duplicate from here.
 */
#include "data/archives/BattleCardArchive.h"

#include "data/docs/DataLinks.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"

#include <algorithm>
#include <map>

namespace Zor {

namespace {

struct State {
    std::map<std::string, bool> normalAwardMap;
    std::map<std::string, bool> extraAwardMap;
    std::vector<std::string> buffList;
    std::vector<std::string> sceneList;
    bool closet = false;
    EAwardType cup = EAwardType::None;
    bool magnet = false;
};

State state;

BattleCardDoc& BattleCard() {
    return *DocMgr::Get().battleCardDoc();
}
void Save() {
    DocMgr::Get().SaveBattleCardDoc();
}

// A template because it searches both the vectors of the state and the repeated fields of the
// document.
template <class List> bool Holds(const List& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

void AppendMissing(std::vector<std::string>& list, const std::string& item) {
    if (!Holds(list, item)) {
        list.push_back(item);
    }
}

} // namespace

void BattleCardArchive::Init() {
    state = State{};
    const BattleCardDoc& card = BattleCard();
    state.normalAwardMap.insert(card.normalaward().begin(), card.normalaward().end());
    state.extraAwardMap.insert(card.extraaward().begin(), card.extraaward().end());
    state.buffList.assign(card.buff().begin(), card.buff().end());
    state.sceneList.assign(card.scenelist().begin(), card.scenelist().end());
    state.closet = card.closet();
    // The document stores the number of the EAwardType value, so renumbering that enum would
    // change the meaning of existing saves.
    state.cup = static_cast<EAwardType>(card.cups());
    state.magnet = card.magnet();
}

const std::vector<std::string>& BattleCardArchive::sceneList() {
    return state.sceneList;
}
bool BattleCardArchive::closet() {
    return state.closet;
}
EAwardType BattleCardArchive::cup() {
    return state.cup;
}
bool BattleCardArchive::magnet() {
    return state.magnet;
}

bool BattleCardArchive::CheckAwardAccquired(const std::string& id, bool isNormal) {
    // Having an entry is what counts, not the bool stored with it. Normal and extra awards are
    // separate maps, so claiming an id as normal leaves the extra award of the same id open.
    return (isNormal ? state.normalAwardMap : state.extraAwardMap).contains(id);
}

void BattleCardArchive::AccquireAward(const std::string& id, bool isNormal) {
    (isNormal ? state.normalAwardMap : state.extraAwardMap)[id] = true;
    BattleCardDoc& card = BattleCard();
    (*(isNormal ? card.mutable_normalaward() : card.mutable_extraaward()))[id] = true;
    Save();
}

void BattleCardArchive::AddScene(const std::string& sceneId) {
    // The list in memory is completed before the stored one is tested, so it holds the scene even
    // when the method returns early.
    AppendMissing(state.sceneList, sceneId);
    BattleCardDoc& card = BattleCard();
    if (Holds(card.scenelist(), sceneId)) {
        return;
    }
    card.add_scenelist(sceneId);
    // A newly unlocked arena joins the arena battles at once and is the one the next battle loads.
    if (DataLinks::Get().sceneUnlocked) {
        DataLinks::Get().sceneUnlocked(sceneId);
    }
    Save();
}

void BattleCardArchive::AddBuff(const std::string& buff) {
    AppendMissing(state.buffList, buff);
    BattleCardDoc& card = BattleCard();
    if (Holds(card.buff(), buff)) {
        return;
    }
    card.add_buff(buff);
    Save();
}

bool BattleCardArchive::HasBuff(const std::string& key) {
    return Holds(BattleCard().buff(), key);
}

// Grants the closet; closet() is the method that reads it.
void BattleCardArchive::GetCloset() {
    state.closet = true;
    BattleCard().set_closet(true);
    Save();
}

void BattleCardArchive::AddMagnet() {
    state.magnet = true;
    BattleCard().set_magnet(true);
    Save();
}

void BattleCardArchive::GetCup(EAwardType cupType) {
    // The cups rank StoneCup, SilverCup, GoldedCup from low to high. With SilverCup held, StoneCup
    // is turned away and GoldedCup replaces it. The cup already held does not count as lower, so
    // it is written and saved again.
    bool lowers = (cupType == EAwardType::StoneCup &&
                   (state.cup == EAwardType::SilverCup || state.cup == EAwardType::GoldedCup)) ||
                  (cupType == EAwardType::SilverCup && state.cup == EAwardType::GoldedCup);
    if (lowers) {
        return;
    }
    state.cup = cupType;
    BattleCard().set_cups(static_cast<int>(cupType));
    Save();
}

// Returns the same list as sceneList(), by reference, so it shows scenes added later.
const std::vector<std::string>& BattleCardArchive::GetSceneList() {
    return state.sceneList;
}

} // namespace Zor

/*
 * Keeps furniture, bridge lengths and buildings in a file-level state filled by Init from the home
 * document. Queries read only the state, and each change goes to the state and the document before
 * the document is saved.
 */
#include "data/archives/HomeArchives.h"

#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"

#include <algorithm>
#include <vector>

namespace Zor {

namespace {

struct State {
    std::map<EHomePlace, std::string> homeItemDic;
    std::map<std::string, int> homeBrirge;
    std::vector<std::string> buildingList;
};

State state;

HomeDoc& Home() {
    return *DocMgr::Get().homeDoc();
}
void Save() {
    DocMgr::Get().SaveHomeDoc();
}

} // namespace

void HomeArchives::Init() {
    state = State{};
    const HomeDoc& home = Home();
    // The document keys furniture by plain number, so each key is cast back to its slot; SetItem
    // casts the other way.
    for (const auto& [place, id] : home.homepositem()) {
        state.homeItemDic[static_cast<EHomePlace>(place)] = id;
    }
    state.homeBrirge.insert(home.bridgeitem().begin(), home.bridgeitem().end());
    state.buildingList.assign(home.buildinglist().begin(), home.buildinglist().end());
}

const std::map<EHomePlace, std::string>& HomeArchives::homeItemDic() {
    return state.homeItemDic;
}

void HomeArchives::SetItem(EHomePlace place, const std::string& id) {
    state.homeItemDic[place] = id;
    HomeDoc& home = Home();
    (*home.mutable_homepositem())[static_cast<int>(place)] = id;
    // This stored list gathers each furniture id placed, once. Replacing a piece changes the slot
    // but leaves the old id in the list.
    if (std::find(home.homeitemlist().begin(), home.homeitemlist().end(), id) == home.homeitemlist().end()) {
        home.add_homeitemlist(id);
    }
    Save();
}

std::optional<std::string> HomeArchives::GetItem(EHomePlace place) {
    // Looks up with find, because the map's index operator would add an empty entry for a slot
    // that was only asked about.
    auto found = state.homeItemDic.find(place);
    if (found == state.homeItemDic.end()) {
        return std::nullopt;
    }
    return found->second;
}

void HomeArchives::AddBridge(const std::string& id) {
    // An unbuilt bridge has length 0, so the first call stores 1 and the second 2.
    int length = GetBridgeLength(id) + 1;
    state.homeBrirge[id] = length;
    (*Home().mutable_bridgeitem())[id] = length;
    Save();
}

int HomeArchives::GetBridgeLength(const std::string& bridgeId) {
    auto found = state.homeBrirge.find(bridgeId);
    return found == state.homeBrirge.end() ? 0 : found->second;
}

void HomeArchives::AddBuilding(const std::string& building) {
    state.buildingList.push_back(building);
    Home().add_buildinglist(building);
    Save();
}

bool HomeArchives::CheckBuilding(const std::string& building) {
    return std::find(state.buildingList.begin(), state.buildingList.end(), building) !=
           state.buildingList.end();
}

bool HomeArchives::CheckCanCollectDiamond() {
    return CheckBuilding("Bedroom") || CheckBuilding("LivingRoom");
}

} // namespace Zor

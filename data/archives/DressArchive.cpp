/*
 * Tracks owned and worn dresses in a file-level state that Init copies from the stored document.
 * Buying and wearing change the state and the document and then save, while trying on touches the
 * state alone. Queries read only the state, which is why a tried dress shows up in them.
 */
#include "data/archives/DressArchive.h"

#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "data/static/SDConstant.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace Zor {

namespace {

struct State {
    std::map<int, std::string> curDressedItem;
    std::vector<std::string> ownedDress;
};

State state;

DressDoc& Dress() {
    return *DocMgr::Get().dressDoc();
}
void Save() {
    DocMgr::Get().SaveDressItemDoc();
}

} // namespace

void DressArchive::Init() {
    state = State{};
    DressDoc& dress = Dress();
    std::optional<std::string_view> initDress = StaticData::SDConstant::GetString("InitDress");
    if (!initDress) {
        engine::Log::Warning("DressArchive: the designer constant InitDress is missing");
    } else if (std::find(dress.dresslist().begin(), dress.dresslist().end(), *initDress) ==
               dress.dresslist().end()) {
        // The dress goes into the document before the lists are copied below, so the owned list in
        // memory includes it from the first start.
        dress.add_dresslist(std::string(*initDress));
        Save();
    }
    state.curDressedItem.insert(dress.curdress().begin(), dress.curdress().end());
    state.ownedDress.assign(dress.dresslist().begin(), dress.dresslist().end());
}

const std::map<int, std::string>& DressArchive::curDressedItem() {
    return state.curDressedItem;
}

void DressArchive::AddDress(const std::string& id) {
    state.ownedDress.push_back(id);
    Dress().add_dresslist(id);
    Save();
}

bool DressArchive::HasDress(const std::string& id) {
    return std::find(state.ownedDress.begin(), state.ownedDress.end(), id) != state.ownedDress.end();
}

void DressArchive::SetDressUsed(int type, const std::string& id) {
    state.curDressedItem[type] = id;
    (*Dress().mutable_curdress())[type] = id;
    Save();
}

void DressArchive::SetDressTry(int type, const std::string& id) {
    // The document still holds the dress last worn in this slot, so that one comes back at the
    // next Init.
    state.curDressedItem[type] = id;
}

bool DressArchive::CheckItemDressed(int type, const std::string& id) {
    auto found = state.curDressedItem.find(type);
    // A slot without an entry matches no id, not even the empty one; a slot whose dress was taken
    // off does match the empty id.
    return found != state.curDressedItem.end() && found->second == id;
}

} // namespace Zor

/*
 * Turns the limb entries listed on the component into a lookup by item id, so that a caller
 * holding only the id can reach the entry. Init has to run after the list is filled and before
 * GetData, which finds nothing until then.
 */
#include "fighters/bodyparts/BodyPartDatabase.h"

#include "game/Main.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace Zor {

void BodyPartDatabase::Fields(engine::FieldVisitor& visitor) {
    visitor("bodyPartList", bodyPartList);
}

void BodyPartDatabase::Init() {
    // The index stores pointers into bodyPartList, so growing or shrinking that list afterwards
    // can leave them dangling until Init runs again.
    bodyPartDic.clear();
    for (size_t i = 0; i < bodyPartList.size(); ++i) {
        const BodyPartData& data = bodyPartList[i];
        if (data.itemID.empty()) {
            engine::Log::Error("BodyPartDatabase: entry " + std::to_string(i) + " has no itemID; left out");
            continue;
        }
        if (!bodyPartDic.emplace(data.itemID, &data).second) {
            engine::Log::Error("BodyPartDatabase: itemID " + data.itemID + " of entry " + std::to_string(i) +
                               " is taken by an earlier entry; left out");
        }
    }
}

const BodyPartData* BodyPartDatabase::GetData(std::string_view itemID) const {
    // std::less<> lets the map compare a string_view directly, without building a temporary
    // string.
    const auto found = bodyPartDic.find(itemID);
    return found == bodyPartDic.end() ? nullptr : found->second;
}

const BodyPartDatabase* BodyPartDatabase::OfMain() {
    const Main* main = Main::Instance.get();
    return main ? main->gameObject()->GetComponent<BodyPartDatabase>() : nullptr;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::BodyPartDatabase)

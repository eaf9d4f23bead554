#include "screens/closet/UIClosetHandler.h"

#include "data/static/SDDress.h"

#include <array>

namespace Zor {

namespace {

// The template folder of each slot type (EDressType order); the skin is a texture, not a template.
constexpr std::array<const char*, 5> kSlotFolders = {nullptr, "Head", "Body", "Foot", "Neck"};

} // namespace

std::optional<std::string> UIClosetHandler::GetDressPrefabPath(const std::string& id) {
    const StaticData::SDDress* row = StaticData::SDDress::GetData(id);
    if (!row || row->type < 0 || row->type >= static_cast<int>(kSlotFolders.size()) ||
        !kSlotFolders[static_cast<size_t>(row->type)]) {
        return std::nullopt;
    }
    return std::string("Assets/ABData/Prefabs/Dress/") + kSlotFolders[static_cast<size_t>(row->type)] + "/" +
           row->prefabName;
}

} // namespace Zor

#include "screens/closet/UIClosetHandler.h"

#include "data/static/SDDress.h"
#include "fighters/dress/EDressType.h"

namespace Zor {

std::optional<std::string> UIClosetHandler::GetDressPrefabPath(const std::string& id) {
    const StaticData::SDDress* row = StaticData::SDDress::GetData(id);
    if (!row) {
        return std::nullopt;
    }
    const char* folder = nullptr;
    switch (static_cast<EDressType>(row->type)) {
    case EDressType::Head:
        folder = "Head";
        break;
    case EDressType::Body:
        folder = "Body";
        break;
    case EDressType::Foot:
        folder = "Foot";
        break;
    case EDressType::Neck:
        folder = "Neck";
        break;
    default:
        return std::nullopt;
    }
    return std::string("Assets/ABData/Prefabs/Dress/") + folder + "/" + row->prefabName;
}

} // namespace Zor

#pragma once

#include <optional>
#include <string>

namespace Zor {

// The closet screen. Only its costume template lookup exists so far.
class UIClosetHandler {
public:
    // The template path of a costume by its slot: "Assets/ABData/Prefabs/Dress/<Head|Body|Foot|Neck>/"
    // + the row's prefabName; nothing for an id without a row and for a skin.
    static std::optional<std::string> GetDressPrefabPath(const std::string& id);
};

} // namespace Zor

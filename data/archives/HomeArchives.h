#pragma once

#include "data/archives/EHomePlace.h"

#include <map>
#include <optional>
#include <string>

namespace Zor {

// The home island: the furniture in each slot, the length of each bridge and the buildings built,
// mirrored in HOME. Every change saves HOME at once. Main thread only.
class HomeArchives {
public:
    // Fills the values from the loaded HOME.
    static void Init();

    // Slot to furniture id.
    static const std::map<EHomePlace, std::string>& homeItemDic();

    // Places furniture in a slot, replacing what stood there.
    static void SetItem(EHomePlace place, const std::string& id);
    // Nothing for a slot never filled.
    static std::optional<std::string> GetItem(EHomePlace place);
    // One more segment of the bridge.
    static void AddBridge(const std::string& id);
    // 0 for a bridge never built.
    static int GetBridgeLength(const std::string& bridgeId);
    // No duplicate check: the building screen only offers buildings not yet built.
    static void AddBuilding(const std::string& building);
    static bool CheckBuilding(const std::string& building);
    // A bedroom or a living room lets the home diamonds be collected.
    static bool CheckCanCollectDiamond();
};

} // namespace Zor

#pragma once

#include "framework/events/Callback.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace StaticData {
class SDMapItem;
}

namespace Zor {

class EftPoolObj;
class Role;

// One map buff a character holds: a value record, copied into its delayed action.
struct MapItemCDData {
    // The buff is in force.
    bool tag = false;
    // Id of the buff's end countdown; -1 when it has none.
    int32_t cdIdx = -1;
    // The buff's row.
    const StaticData::SDMapItem* sdMapItem = nullptr;
    // The character the buff acts on.
    engine::Ref<Role> pickedRole;
    // The effect that follows the character, out of its pool; null when the buff shows none.
    std::shared_ptr<EftPoolObj> effect;
    // Full asset path of that effect, the key of its pool.
    std::string eftPath;
    // Run once, with a copy of the record, after the row's activeDelayTime.
    Framework::Callback<const MapItemCDData&> delayActiveAction;
};

} // namespace Zor

#pragma once

#include "framework/pools/PoolObj.h"

#include "engine/core/Ref.h"

#include <memory>

namespace Zor {

class Diamond;

// One entry of the diamond pool: a diamond made from the dropped-diamond template, shown while out of
// the pool and hidden while in it.
class DiamondPoolObj : public Framework::PoolObj, public std::enable_shared_from_this<DiamondPoolObj> {
public:
    // A new entry with its own diamond, which points back to it; the entry is empty when the template
    // cannot be made.
    static std::shared_ptr<DiamondPoolObj> Create();

    void OnSpawn() override;
    void OnDespawn() override;

    // The diamond this entry owns.
    engine::Ref<Diamond> diamond;

private:
    // Shows or hides the diamond's object, when it still exists.
    void SetDiamondActive(bool active);
};

} // namespace Zor

#pragma once

#include "screens/building/UIPurchaseHandler.h"

#include "engine/core/Ref.h"

namespace Zor {

class BridgeTrigger;

// Screen 1013: one more plank of the bridge plot that opened it, for gold. It stays open for the next
// plank until the bridge is finished.
class UIBridgeHandler final : public UIPurchaseHandler {
public:
    UIBridgeHandler();

    // data: [BridgeTrigger*].
    void OnShow(const Data& data) override;
    void OnConfirmClick() override;

    // The registered handler, open or not; null before start-up registered it.
    static UIBridgeHandler* Get();

    BridgeTrigger* bridgeTrigger() const { return _bridgeTrigger.get(); }

private:
    // The plot that opened the screen.
    engine::Ref<BridgeTrigger> _bridgeTrigger;
};

} // namespace Zor
